// Canonical SMILES: different spellings of one molecule give one text, and the text read back
// by the parser and written again is unchanged (stereo, isotopes, charges, maps, R-groups,
// reactions, ring closures beyond 9). The stereo texts were checked against RDKit.
#include <gtest/gtest.h>

#include <cstdint>  // for uint32_t
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/smiles/qzsmilesflavor.h"              // for QZChem::QZOFlavor::SMILES
#include "tests/chem/smiles/qzsmileswritetesting.h"  // for QZSmilesWriteTesting::Rewrite

namespace qzsmileswritecanonical_test {

namespace {

namespace QZOFlavor = QZChem::QZOFlavor;
using QZSmilesWriteTesting::Rewrite;

// The flavour of the molecule stream's CSV and JSON output.
constexpr uint32_t Csv = 4221;

struct SpellingRow {
  std::vector<const char*> spellings;
  uint32_t flavor;
  const char* expected;
};

TEST(SmilesWriteCanonical, SpellingsOfOneMoleculeGiveOneText) {
  const std::vector<SpellingRow> rows = {
      {{"CCO", "OCC", "C(O)C"}, QZOFlavor::SMILES::CanonicalOrder, "CCO"},
      {{"c1ccccc1", "c%10ccccc%10", "c1cc(ccc1)"}, QZOFlavor::SMILES::CanonicalOrder, "c1ccccc1"},
      {{"CC(C)(C)C", "C(C)(C)(C)C"}, QZOFlavor::SMILES::CanonicalOrder, "CC(C)(C)C"},
      {{"C[C@H](F)Cl", "F[C@@H](C)Cl", "Cl[C@@H](F)C", "[C@@H](C)(F)Cl"}, Csv, "C[C@H](F)Cl"},
      {{"F/C=C/F", "F\\C=C\\F", "C(\\F)=C/F"}, Csv, "C(=C/F)\\F"},
      {{"N[C@@H](C)C(=O)O |&1:1|", "OC(=O)[C@H](C)N |&1:3|"}, Csv, "C[C@@H](C(=O)O)N |&1:1|"},
      {{"C[C@H]1CC[C@@H](C)CC1", "C[C@@H]1CC[C@H](C)CC1"}, Csv, "C[C@H]1CC[C@H](CC1)C"},
      {{"[13CH3]C", "C[13CH3]"}, Csv, "C[13CH3]"},
      {{"[13CH3]C", "C[13CH3]"}, QZOFlavor::SMILES::CanonicalOrder, "CC"},
      {{"CO>>CC", "OC>>CC"}, QZOFlavor::SMILES::CanonicalOrder, "CO>>CC"},
  };
  for (const SpellingRow& row : rows) {
    for (const char* smiles : row.spellings) {
      SCOPED_TRACE(smiles);
      EXPECT_EQ(Rewrite(smiles, row.flavor), row.expected);
    }
  }
}

// Read back and written again, the canonical text does not change.
TEST(SmilesWriteCanonical, RoundTripIsStable) {
  const std::vector<const char*> inputs = {
      "C[C@H](F)Cl",
      "[C@@H](F)(Cl)Br",
      "F[C@](Cl)(Br)I",
      "N[C@@H](Cc1ccc(O)cc1)C(=O)O",
      "C1CC[C@H]2CCCC[C@@H]2C1",
      "F/C=C/C=C\\F",
      "C/C=C(/F)\\C=C\\Cl",
      "C1CCC/C=C/CC1",
      "[2H][C@@H](F)Cl",
      "[13CH4]",
      "[15NH4+]",
      "[O-][N+](=O)c1ccccc1",
      "[Fe+3].[Cl-].[Cl-].[Cl-]",
      "[CH3:1][OH:2]",
      "CC(=O)O>>CC(=O)OC",
      "CC>[Pt]>CC",
      "[R1]c1ccc([R2])cc1",
      "C&1CC&2",
      "C12C3C4C5C6C7C8C9C%10C%11C1C2C3C4C5C6C7C8C9C%10%11",
      "c1ccc2cc3ccccc3cc2c1",
      "C[C@H](O)C[C@@H](O)C[C@H](F)C |a:7,&1:1,4|",
  };
  for (const uint32_t flavor :
       {uint32_t{Csv}, uint32_t{125}, Csv | QZOFlavor::SMILES::RGroupAttachments}) {
    for (const char* smiles : inputs) {
      SCOPED_TRACE(std::string(smiles) + " flavour " + std::to_string(flavor));
      const std::string text = Rewrite(smiles, flavor);
      ASSERT_FALSE(text.empty());
      ASSERT_NE(text, "parse failed");
      EXPECT_EQ(Rewrite(text.c_str(), flavor), text);
    }
  }
}

}  // namespace

}  // namespace qzsmileswritecanonical_test
