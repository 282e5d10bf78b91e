// The branching remainder families: the first list's bits always, then both bits for a
// three-membered ring on the molecule side and none on the query side, and otherwise the
// remainder test over the family's generic pattern.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "chem/formats/screentargetprep/qzscreentargetprep.h"
#include "chem/formats/screentargetprep/qzscreentargetprep.h"
#include "chem/model/qzgraphmolecule.h"
#include "chem/search/screenbase/qzsubsearchscreen.h"
#include "chem/search/screencreators/qzscreenbranching.h"
#include "chem/search/screencreators/qzscreenpattern.h"
#include "chem/search/screencreators/qzscreenside.h"
#include "chem/smiles/qzsmilesparse.h"
#include "tests/chem/search/screencreators/qzscreentesting.h"

namespace qzscreenbranching_test {

using namespace QZChem;
using QZScreenTesting::PreparedQuery;
using QZScreenTesting::SetBitsOf;

constexpr int32_t Uncommon = 132;
constexpr int32_t Rare = 133;

QZGraphMolecule BranchTarget(const char* smiles) {
  QZGraphMolecule mol;
  EXPECT_TRUE(QZParseSmiles(mol, std::string(smiles), false, false)) << smiles;
  QZScreenSuppressHydrogens(mol);
  QZScreenPerceiveTarget(mol);
  return mol;
}

QZScreenPatternList Counted(const std::vector<std::string>& smarts) {
  QZScreenPatternList list;
  QZScreenAppendCountPatterns(list, smarts);
  return list;
}

// A small tertiary family: one environment bit (700), carbon and nitrogen centres common,
// phosphorus centres uncommon.
struct TertiaryFamily {
  const QZScreenPattern generic{QZScreenTertiaryGenericSmarts};
  QZScreenPatternList first;
  const QZScreenPatternList common =
      Counted({"[#6]~[#6](~[#6])~[#6]", "[#6]~[#6](~[#6])~[#8]", "[#6]~[#7](~[#6])~[#6]"});
  const QZScreenPatternList uncommon = Counted({"[#15](~[#8])(~[#8])~[#8]"});

  TertiaryFamily() { first.push_back(std::make_unique<QZScreenPattern>("[#6](~*)(~*)~*~[#7]", 700)); }
  QZScreenBranchingGroup Group() const { return {generic, first, common, uncommon, Uncommon, Rare}; }
};

std::vector<uint32_t> MoleculeBits(const QZScreenBranchingGroup& group, const char* smiles,
                                   bool threeRingSetsBoth = true) {
  QZSubSearchScreen screen;
  QZScreenSetBranchingBits(screen, QZScreenSide::Molecule(BranchTarget(smiles)), group,
                           threeRingSetsBoth);
  return SetBitsOf(screen);
}

std::vector<uint32_t> QueryBits(const QZScreenBranchingGroup& group, const char* smarts) {
  QZSubSearchScreen screen;
  QZScreenSetBranchingBits(screen, QZScreenSide::Query(*PreparedQuery(smarts)), group, false);
  return SetBitsOf(screen);
}

TEST(ScreenBranching, RemainderOfTheTertiaryFamily) {
  const TertiaryFamily family;
  struct Row {
    const char* smiles;
    std::vector<uint32_t> bits;
  };
  const std::vector<Row> rows = {
      // No atom with three neighbours: nothing to account for.
      {"CCCCO", {}},
      // Isobutane's one branch point is the common carbon one.
      {"CC(C)C", {}},
      // Neopentane's centre gives four choices of three neighbours, all common.
      {"CC(C)(C)C", {}},
      // A phosphite branch point is only uncommon; a borane one is neither.
      {"OP(O)O", {Uncommon}},
      {"CB(C)C", {Uncommon, Rare}},
      // A common nitrogen centre, and the first list's environment bit.
      {"CN(C)C", {}},
      {"CC(C)CN", {700}},
      // Three of the quaternary carbon's four choices are of no listed kind.
      {"CN(C)CC(C)(C)N", {Uncommon, Rare, 700}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.smiles);
    EXPECT_EQ(MoleculeBits(family.Group(), row.smiles), row.bits);
  }
}

TEST(ScreenBranching, ThreeMemberedRings) {
  const TertiaryFamily tertiary;
  const QZScreenPatternList empty;
  const QZScreenPattern quaternary(QZScreenQuaternaryGenericSmarts);
  const QZScreenPattern propane(QZScreenPropaneGenericSmarts);
  const std::vector<QZScreenBranchingGroup> groups = {
      tertiary.Group(),
      {quaternary, empty, empty, empty, 134, 135},
      {propane, empty, empty, empty, 138, 139},
  };
  const std::vector<std::vector<uint32_t>> expected = {{Uncommon, Rare}, {134, 135}, {138, 139}};
  for (size_t g = 0; g < groups.size(); ++g) {
    SCOPED_TRACE(g);
    // Cyclopropane sets both bits whatever the lists hold; as a query it sets neither.
    EXPECT_EQ(MoleculeBits(groups[g], "C1CC1"), expected[g]);
    EXPECT_EQ(QueryBits(groups[g], "C1-C-C-1"), std::vector<uint32_t>{});
  }
  // The first list runs before the rings are counted, on both sides and with either flag.
  EXPECT_EQ(MoleculeBits(tertiary.Group(), "NCC1(C)CC1"), (std::vector<uint32_t>{Uncommon, Rare, 700}));
  EXPECT_EQ(MoleculeBits(tertiary.Group(), "NCC1(C)CC1", false), std::vector<uint32_t>{700});
  EXPECT_EQ(QueryBits(tertiary.Group(), "N-C-C1(-C)-C-C-1"), std::vector<uint32_t>{700});
}

TEST(ScreenBranching, QuerySideCountsWhatTheQueryFixes) {
  const TertiaryFamily family;
  EXPECT_EQ(QueryBits(family.Group(), "C-C(-C)-C"), std::vector<uint32_t>{});
  EXPECT_EQ(QueryBits(family.Group(), "C-B(-C)-C"), (std::vector<uint32_t>{Uncommon, Rare}));
  // A centre whose element is left open counts for nothing: a molecule it matches may have a
  // common branch point there.
  EXPECT_EQ(QueryBits(family.Group(), "C-*(-C)-C"), std::vector<uint32_t>{});
}

TEST(ScreenBranching, PropaneCommonListIsItsFirstList) {
  QZScreenPatternList first;
  first.push_back(std::make_unique<QZScreenPattern>("[#6]~[#6]~[#6]", 800));
  first.push_back(std::make_unique<QZScreenPattern>("[#6]~[#6]~[#8]", 801));
  const QZScreenPatternList uncommon = Counted({"[#6]~[#8]~[#6]"});
  const QZScreenPattern generic(QZScreenPropaneGenericSmarts);
  const QZScreenBranchingGroup group{generic, first, first, uncommon, 138, 139};
  EXPECT_EQ(MoleculeBits(group, "CCCO"), (std::vector<uint32_t>{800, 801}));
  EXPECT_EQ(MoleculeBits(group, "CCOC"), (std::vector<uint32_t>{138, 801}));
  EXPECT_EQ(MoleculeBits(group, "CCN"), (std::vector<uint32_t>{138, 139}));
}

}  // namespace qzscreenbranching_test
