// The element path and branch families: their tests agree with the feature names the three
// creators register for them, each test sets its bit on the molecules and queries that have its
// path or branch and on no others, and the family's pattern list runs after the tests.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "chem/formats/screentargetprep/qzscreentargetprep.h"
#include "chem/formats/screentargetprep/qzscreentargetprep.h"
#include "chem/model/qzgraphmolecule.h"
#include "chem/search/screenbase/qzscreenbits.h"
#include "chem/search/screenbase/qzsubsearchscreen.h"
#include "chem/search/screencreators/qzscreenpathfamilies.h"
#include "chem/search/screencreators/qzscreenpattern.h"
#include "chem/search/screencreators/qzscreenside.h"
#include "chem/smiles/qzsmilesparse.h"
#include "tests/chem/search/screencreators/qzscreengolden.h"
#include "tests/chem/search/screencreators/qzscreentesting.h"

namespace qzscreenpathfamilies_test {

using namespace QZChem;
using Family = QZScreenPathFamily;
using QZScreenTesting::PreparedQuery;
using QZScreenTesting::SetBitsOf;

// As the creators prepare targets: hydrogens suppressed, rings and aromaticity perceived.
QZGraphMolecule Target(const char* smiles) {
  QZGraphMolecule mol;
  EXPECT_TRUE(QZParseSmiles(mol, std::string(smiles), false, false)) << smiles;
  QZScreenSuppressHydrogens(mol);
  QZScreenPerceiveTarget(mol);
  return mol;
}

// Test k of the family sets bit first + k.
std::vector<int32_t> BitsFrom(uint32_t first, Family family) {
  std::vector<int32_t> bits;
  for (size_t k = 0; k < QZScreenPathFamilyTests(family).size(); ++k) {
    bits.push_back(static_cast<int32_t>(first + k));
  }
  return bits;
}

const QZScreenPatternList NoPatterns;

// The Molecule creator's slots of each family serve as bit numbers.
uint32_t MoleculeSlot(Family family) {
  switch (family) {
    case Family::Carbon:
      return 99;
    case Family::Nitrogen:
      return 101;
    case Family::Oxygen:
      return 112;
    case Family::Sulfur:
      return 125;
    case Family::NitrogenOxygen:
      return 127;
  }
  return 0;
}

std::vector<uint32_t> MoleculeBits(Family family, const char* smiles,
                                   const QZScreenPatternList& patterns = NoPatterns) {
  QZSubSearchScreen screen;
  QZScreenSetPathTestBits(screen, QZScreenSide::Molecule(Target(smiles)),
                          QZScreenPathFamilyTests(family), BitsFrom(MoleculeSlot(family), family),
                          patterns);
  return SetBitsOf(screen);
}

std::vector<uint32_t> QueryBits(Family family, const char* smarts) {
  QZSubSearchScreen screen;
  QZScreenSetPathTestBits(screen, QZScreenSide::Query(*PreparedQuery(smarts)),
                          QZScreenPathFamilyTests(family), BitsFrom(MoleculeSlot(family), family),
                          NoPatterns);
  return SetBitsOf(screen);
}

// The short form of a test the way the feature names write it: - single, = double, ~ any bond.
std::string ShortForm(const QZScreenPathTest& test) {
  const auto symbol = [](int element) {
    return std::string(element == 6 ? "C" : element == 7 ? "N" : element == 8 ? "O" : "S");
  };
  const auto bond = [](int order) { return std::string(order == 1 ? "-" : order == 2 ? "=" : "~"); };
  std::string text;
  if (test.branchCentre == 0) {
    text = symbol(test.list[0]);
    for (size_t i = 1; i + 1 < test.list.size(); i += 2) {
      text += bond(test.list[i]) + symbol(test.list[i + 1]);
    }
    return text;
  }
  text = symbol(static_cast<int>(test.branchCentre));
  for (size_t i = 0; i + 1 < test.list.size(); i += 2) {
    const std::string neighbour = bond(test.list[i]) + symbol(test.list[i + 1]);
    text += i + 3 < test.list.size() ? "(" + neighbour + ")" : neighbour;
  }
  return test.inRing ? text + " (in ring)" : text;
}

TEST(ScreenPathFamilies, TestsMatchTheNamesOfEveryCreatorsSlots) {
  struct Row {
    const char* creator;
    Family family;
    int32_t firstSlot;
  };
  const std::vector<Row> rows = {
      {"molecule", Family::Carbon, 99},         {"molecule", Family::Nitrogen, 101},
      {"molecule", Family::Oxygen, 112},        {"molecule", Family::Sulfur, 125},
      {"molecule", Family::NitrogenOxygen, 127}, {"mdl", Family::Carbon, 367},
      {"mdl", Family::Oxygen, 382},             {"mdl", Family::Sulfur, 395},
      {"smarts", Family::Oxygen, 156},          {"smarts", Family::Sulfur, 169},
  };
  for (const Row& row : rows) {
    const std::vector<QZScreenGolden::Row> golden = QZScreenGolden::Rows(row.creator);
    const std::vector<QZScreenPathTest>& tests = QZScreenPathFamilyTests(row.family);
    for (size_t k = 0; k < tests.size(); ++k) {
      const int32_t slot = row.firstSlot + static_cast<int32_t>(k);
      SCOPED_TRACE(std::string(row.creator) + " slot " + std::to_string(slot));
      std::string name;
      for (const QZScreenGolden::Row& entry : golden) {
        if (entry.slot == slot) name = entry.name;
      }
      std::string expected = ShortForm(tests[k]);
      // The registered name of the four-ring-carbon branch drops one "~".
      if (expected == "C(~C)(~C)(~C)~C (in ring)") expected = "C(~C)(~C)(C)~C (in ring)";
      ASSERT_GE(name.size(), expected.size()) << name;
      EXPECT_EQ(name.substr(name.size() - expected.size()), expected) << name;
    }
  }
  EXPECT_EQ(QZScreenPathFamilyTests(Family::Nitrogen).size(), 11u);
}

TEST(ScreenPathFamilies, MoleculeSide) {
  struct Row {
    Family family;
    const char* smiles;
    std::vector<uint32_t> bits;
  };
  const std::vector<Row> rows = {
      // Acetamide: N-C=O and C(-C)(=O)-N, not N-C-O.
      {Family::NitrogenOxygen, "CC(=O)N", {128, 130}},
      {Family::NitrogenOxygen, "NC(N)=O", {128, 131}},
      {Family::NitrogenOxygen, "NCO", {127}},
      {Family::NitrogenOxygen, "CNO", {129}},
      // Acetone: C(-C)(-C)=O; its neighbours are in no ring.
      {Family::Oxygen, "CC(=O)C", {121}},
      // Cyclohexanone: the oxygen is no ring atom, so the ring-flag branch fails.
      {Family::Oxygen, "O=C1CCCCC1", {121}},
      {Family::Oxygen, "C1CCC2(C1)CCCO2", {112, 120, 124}},
      {Family::Oxygen, "OCC(O)CO", {112, 117, 120}},
      {Family::Oxygen, "OCO", {114}},
      // Ethanol: O-C-C, but no branch at an atom with two heavy neighbours.
      {Family::Oxygen, "CCO", {112}},
      {Family::Oxygen, "CC(=O)O", {112, 115, 123}},
      {Family::Oxygen, "O=CC=O", {118}},
      {Family::Oxygen, "OC(C)=CC=O", {112, 113, 116, 122}},
      // O=C~C~C~C=O with exact double bonds, and with furan's aromatic C-O bonds standing in
      // (one furan alone would need its oxygen twice).
      {Family::Oxygen, "O=CCCC=O", {119}},
      {Family::Oxygen, "O=CCCCC=O", {}},
      {Family::Oxygen, "o1cccc1CCc1ccco1", {112, 113, 119, 122}},
      {Family::Oxygen, "Cc1ccco1", {112, 113, 122}},
      // Phenol's ring bonds keep their Kekule orders for the paths without an open bond.
      {Family::Oxygen, "Oc1ccccc1", {112, 113, 122}},
      {Family::Carbon, "CC(C)=C", {99}},
      {Family::Carbon, "C1CCC2(CC1)CCCC2", {100}},
      {Family::Carbon, "CC(C)(C)C", {}},
      {Family::Sulfur, "SCS", {125}},
      {Family::Sulfur, "CC(C)S", {126}},
      {Family::Nitrogen, "NC=C", {101}},
      {Family::Nitrogen, "NCN", {102}},
      {Family::Nitrogen, "NC=N", {103}},
      {Family::Nitrogen, "CNN", {104}},
      {Family::Nitrogen, "CN=N", {105}},
      {Family::Nitrogen, "CC(C)N", {106}},
      {Family::Nitrogen, "C=C(C)N", {101, 107}},
      {Family::Nitrogen, "CC(C)=N", {108}},
      // A chain carbon between two cyclohexyls and a piperidine nitrogen: its neighbours are all
      // ring atoms, which is all the molecule side asks.
      {Family::Nitrogen, "C(C1CCCCC1)(C1CCCCC1)N1CCCCC1", {106, 109}},
      {Family::Nitrogen, "C1CCNC2(C1)NCCCC2", {102, 106, 109, 110}},
      {Family::Nitrogen, "C1CCN(C1)C1CCCC1", {106, 109, 111}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.smiles);
    EXPECT_EQ(MoleculeBits(row.family, row.smiles), row.bits);
  }
}

TEST(ScreenPathFamilies, QuerySide) {
  struct Row {
    Family family;
    const char* smarts;
    std::vector<uint32_t> bits;
  };
  const std::vector<Row> rows = {
      {Family::NitrogenOxygen, "C-C(=O)-N", {128, 130}},
      // A default bond fixes no order, and an open element fixes none.
      {Family::NitrogenOxygen, "CC(=O)N", {}},
      {Family::NitrogenOxygen, "C-C(=O)-[N,O]", {}},
      {Family::Oxygen, "C-C(=O)-C", {121}},
      {Family::Oxygen, "C-C-O", {112}},
      {Family::Oxygen, "C~C(~C)~O", {}},
      // The fragment that meets the ring-flag branch on the molecule side: as a query its centre
      // is no ring atom, so slot 109 stays clear.
      {Family::Nitrogen, "C(-C1-C-C-C-C-C-1)(-C1-C-C-C-C-C-1)-N1-C-C-C-C-C-1", {106}},
      {Family::Nitrogen, "C1-C-C-N-C2(-C-1)-N-C-C-C-C-2", {102, 106, 109, 110}},
      // One atom, an OR of recursive SMARTS: the branch must be in every alternative.
      {Family::Oxygen, "[$(C-C(-C)=O),$(O=C(-C)-C-C)]", {121}},
      {Family::Oxygen, "[$(C-C(-C)=O),$(C-C-O)]", {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.smarts);
    EXPECT_EQ(QueryBits(row.family, row.smarts), row.bits);
  }
}

TEST(ScreenPathFamilies, PatternListRunsAfterTheTests) {
  QZScreenPatternList patterns;
  patterns.push_back(std::make_unique<QZScreenPattern>("[#8]~[#6]~[#6]~[#8]", 700));
  patterns.push_back(std::make_unique<QZScreenPattern>("[#16]", 701));
  EXPECT_EQ(MoleculeBits(Family::Oxygen, "OCCO", patterns), (std::vector<uint32_t>{112, 117, 700}));
  QZSubSearchScreen screen;
  QZScreenSetPathTestBits(screen, QZScreenSide::Query(*PreparedQuery("O-C-C-O")),
                          QZScreenPathFamilyTests(Family::Oxygen), {}, patterns);
  EXPECT_EQ(SetBitsOf(screen), (std::vector<uint32_t>{700}));
}

TEST(ScreenPathFamilies, MissingBitsSetNothing) {
  QZSubSearchScreen screen;
  // Acetamide holds tests 2 and 4 of the family: the first has no bit, the second is past the list.
  QZScreenSetPathTestBits(screen, QZScreenSide::Molecule(Target("CC(=O)N")),
                          QZScreenPathFamilyTests(Family::NitrogenOxygen), {10, QZScreenNoBit, 12},
                          NoPatterns);
  EXPECT_EQ(SetBitsOf(screen), std::vector<uint32_t>{});
  QZScreenSetPathTestBits(screen, QZScreenSide::Molecule(Target("ONCO")),
                          QZScreenPathFamilyTests(Family::NitrogenOxygen), {10, QZScreenNoBit, 12},
                          NoPatterns);
  EXPECT_EQ(SetBitsOf(screen), (std::vector<uint32_t>{10, 12}));
}

}  // namespace qzscreenpathfamilies_test
