// The InChI and InChIKey writers: a molecule the InChI library refuses is a failed write that leaves
// nothing in the file, so that every line holds the molecule of a write reported done.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chem/formats/dispatch/qzreadmolecule.h"
#include "chem/formats/dispatch/qzwritemolecule.h"
#include "chem/io/qzformat.h"
#include "chem/io/qzmolstream.h"
#include "chem/model/qzgraphmolecule.h"
#include "tests/chem/formats/inchi/qzinchitesting.h"
#include "tests/foundation/qzerrortesting.h"

namespace qzinchiwriter_test {

namespace {

// Reads three SMILES from a string and writes each molecule as InChI or InChIKey, collecting the
// result of each write. The middle molecule is one the library refuses, so the test shows both
// that its write fails and that the writer carries on afterwards. Each row gives the format, the
// name used in the message and the complete expected output.
struct RefusedCase {
  uint32_t format;
  const char* what;
  const char* written;
};

TEST(InChIWriter, RefusedMoleculesWriteNothingAndFail) {
  const RefusedCase cases[] = {
      {QZChem::QZFormat::INCHI, "InChI", "InChI=1S/CH4/h1H4 methane\nInChI=1S/H2O/h1H2 water\n"},
      {QZChem::QZFormat::INCHIKEY, "InChIKey",
       "VNWKTOKETHGBQD-UHFFFAOYSA-N methane\nXLYOFNOQVPJJNP-UHFFFAOYSA-N water\n"},
  };
  for (const RefusedCase& row : cases) {
    SCOPED_TRACE(row.what);
    QZChem::qzmolistream in;
    in.SetFormat(QZChem::QZFormat::SMI);
    // The wildcard atom of the second line makes it the refused molecule. Placing it between two
    // good ones exposes a partial line or a leftover title in the output.
    ASSERT_TRUE(in.openstring(std::string("C methane\n*C wild\nO water\n")));
    QZChem::qzmolostream out;
    ASSERT_TRUE(out.SetFormat(row.format));
    ASSERT_TRUE(out.SetFlavor(row.format, QZInChITesting::kDefaultFlavor));
    ASSERT_TRUE(out.openstring());
    QZErrorTesting::RecordingHandler handler;
    std::vector<uint32_t> results;
    {
      QZErrorTesting::ScopedHandler scope(handler);
      QZChem::QZGraphMolecule mol;
      // A failed write doesn't end the loop; its result is recorded and reading goes on, with the
      // same molecule object reused.
      while (QZChem::QZReadMoleculeLoop(in, mol)) {
        results.push_back(QZChem::QZWriteMoleculeByFormat(out, mol));
      }
    }
    EXPECT_EQ(results, (std::vector<uint32_t>{QZChem::QZWriteResult::Done,
                                              QZChem::QZWriteResult::WriteFailed,
                                              QZChem::QZWriteResult::Done}));
    // Comparing the whole output shows that the refused molecule leaves not even an empty line.
    EXPECT_EQ(out.GetString(), row.written);
    EXPECT_TRUE(handler.Has(std::string("No ") + row.what +
                            " for molecule \"wild\"; nothing is written for it"));
  }
}

}  // namespace

}  // namespace qzinchiwriter_test
