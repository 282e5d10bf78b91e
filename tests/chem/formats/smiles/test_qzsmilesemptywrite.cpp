// A molecule without atoms has no SMILES text, and an empty line reads back as no molecule: every
// SMILES line format refuses it with a warning instead of reporting a write of nothing as done.
#include <gtest/gtest.h>

#include <cstdint>  // for uint32_t
#include <string>   // for std::string

#include "chem/formats/dispatch/qzwritemolecule.h"  // for QZChem::QZWriteMoleculeByFormat
#include "chem/io/qzformat.h"                       // for QZChem::QZFormat
#include "chem/io/qzmolstream.h"                    // for QZChem::qzmolostream
#include "chem/io/qzwriteresult.h"                  // for QZChem::QZWriteResult
#include "chem/model/qzgraphmolecule.h"             // for QZChem::QZGraphMolecule
#include "tests/foundation/qzerrortesting.h"        // for QZErrorTesting::RecordingHandler

namespace qzsmilesemptywrite_test {

TEST(SmilesLineWrite, AMoleculeWithoutAtomsIsRefusedWithAWarning) {
  for (uint32_t format : {QZChem::QZFormat::SMI, QZChem::QZFormat::USM, QZChem::QZFormat::ISM,
                          QZChem::QZFormat::CAN, QZChem::QZFormat::CXSMILES}) {
    SCOPED_TRACE(format);
    QZErrorTesting::RecordingHandler handler;
    QZErrorTesting::ScopedHandler installed(handler);
    QZChem::QZGraphMolecule mol;
    mol.SetTitle("nothing");
    QZChem::qzmolostream oms;
    oms.openstring();
    oms.SetFormat(format);
    EXPECT_NE(QZChem::QZWriteMoleculeByFormat(oms, mol), QZChem::QZWriteResult::Done);
    EXPECT_EQ(oms.GetString(), "");
    ASSERT_FALSE(handler.Texts().empty());
    EXPECT_NE(handler.Texts().front().find("without atoms"), std::string::npos);
  }
}

}  // namespace qzsmilesemptywrite_test
