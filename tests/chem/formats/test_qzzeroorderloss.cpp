// Zero-order bonds through the SMILES-text formats, which have no symbol for them: the write is
// done, the atoms keep their hydrogen counts, and one warning per molecule names the loss.
#include "chem/formats/qzzeroorderloss.h"

#include <gtest/gtest.h>

#include <cstdint>    // for uint32_t
#include <string>     // for std::string
#include <vector>     // for std::vector

#include "chem/io/qzformat.h"                       // for QZChem::QZFormat
#include "chem/model/qzbondbase.h"                  // for QZChem::QZBondBase
#include "chem/model/qzmol.h"                       // for QZChem::QZMol
#include "chem/smiles/qzsmilesparse.h"              // for QZChem::QZParseSmiles
#include "foundation/qziterhandle.h"                // for QZSystem::QZIterHandle
#include "tests/chem/formats/qzwritewarnings.h"     // for QZWriteWarnings::WriteRecorded

namespace qzzeroorderloss_test {

namespace {

// Cisplatin with its two ammines drawn as zero-order bonds to the metal.
void DrawCisplatin(QZChem::QZMol& mol) {
  ASSERT_TRUE(QZChem::QZParseSmiles(mol, "[NH3][Pt]([NH3])(Cl)Cl", false, false));
  QZChem::QZMolBase& base = mol;
  for (QZSystem::QZIterHandle<QZChem::QZBondBase> bond(base.GetBonds()); bond; ++bond) {
    if (bond->GetBgn()->GetAtomicNum() == 7 || bond->GetEnd()->GetAtomicNum() == 7) {
      bond->SetOrder(0);
    }
  }
  base.SetTitle("cisplatin");
}

class ZeroOrderLoss : public testing::TestWithParam<uint32_t> {};

TEST_P(ZeroOrderLoss, WrittenSingleWithOneWarning) {
  QZChem::QZMol mol;
  DrawCisplatin(mol);
  const QZWriteWarnings::Write write = QZWriteWarnings::WriteRecorded(mol, GetParam());
  ASSERT_EQ(write.result, QZChem::QZWriteResult::Done);
  EXPECT_EQ(write.Count("its 2 zero-order bonds are written as single bonds"), 1)
      << testing::PrintToString(write.warnings);
  EXPECT_NE(write.text.find("[NH3]"), std::string::npos) << write.text;
}

INSTANTIATE_TEST_SUITE_P(Formats, ZeroOrderLoss,
                         testing::Values(QZChem::QZFormat::SMI, QZChem::QZFormat::CAN,
                                         QZChem::QZFormat::CXSMILES, QZChem::QZFormat::CSV));

}  // namespace

}  // namespace qzzeroorderloss_test
