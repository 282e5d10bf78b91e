// The group step of the ring routines and the substitution routine, on small groups built here:
// which of the generic, common, uncommon and rare bits a molecule or a prepared query sets, and
// what a bridged structure changes.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "chem/search/screenbase/qzsubsearchscreen.h"
#include "chem/search/screencreators/qzscreenpatterngroupbits.h"
#include "chem/search/screencreators/qzscreenside.h"
#include "tests/chem/search/screencreators/qzscreentesting.h"

namespace qzscreenpatterngroupbits_test {

using namespace QZChem;
using QZScreenTesting::Molecule;
using QZScreenTesting::PreparedQuery;
using QZScreenTesting::SetBitsOf;
using Bits = std::vector<uint32_t>;

// The generic pattern sets 0 (1X) and 1 (2X); common patterns set 2, 3, ...; atom patterns set
// 20, 21, ...; uncommon patterns set nothing.
QZScreenPatternGroup Group(const std::string& generic, const std::vector<std::string>& common,
                           const std::vector<std::string>& uncommon) {
  QZScreenPatternGroup group;
  group.generic = std::make_unique<QZMultiScreenPattern>(
      generic, QZMultiScreenPattern::BitThresholds{{0, 1}, {1, 2}});
  int32_t bit = 2;
  for (const std::string& smarts : common) {
    group.common.push_back(std::make_unique<QZScreenPattern>(smarts, bit++));
  }
  QZScreenAppendCountPatterns(group.uncommon, uncommon);
  return group;
}

constexpr QZScreenRemainderBits Remainder{10, 11};

// Five-rings: all-carbon is common, one oxygen uncommon, anything else rare.
QZScreenPatternGroup FiveRings() {
  return Group("*1~*~*~*~*~1", {"[#6]1~[#6]~[#6]~[#6]~[#6]~1"}, {"[#8]1~[#6]~[#6]~[#6]~[#6]~1"});
}

Bits MoleculeGroupBits(const QZScreenPatternGroup& group, const char* smiles, bool* matched) {
  QZSubSearchScreen screen;
  *matched = QZScreenSetPatternGroupBits(screen, QZScreenSide::Molecule(Molecule(smiles)), group,
                                         Remainder);
  return SetBitsOf(screen);
}

TEST(ScreenPatternGroupBits, RemainderBitsSayWhatTheListsMiss) {
  const QZScreenPatternGroup group = FiveRings();
  const struct {
    const char* smiles;
    bool matched;
    Bits bits;
  } rows[] = {
      {"C1CCCCC1", false, {}},  // no five-ring: nothing, not even the remainder bits
      {"C1CCCC1", true, {0, 2}},
      {"C1CCOC1", true, {0, 10}},
      {"C1CCNC1", true, {0, 10, 11}},
      {"C1CCCC1C1CCOC1", true, {0, 1, 2, 10}},
      {"C1CCCC1C1CCCC1", true, {0, 1, 2}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.smiles);
    bool matched = !row.matched;
    EXPECT_EQ(MoleculeGroupBits(group, row.smiles, &matched), row.bits);
    EXPECT_EQ(matched, row.matched);
  }
}

TEST(ScreenPatternGroupBits, QueriesCountOnlyCertainMatches) {
  const QZScreenPatternGroup group = FiveRings();
  const struct {
    const char* smarts;
    bool matched;
    Bits bits;
  } rows[] = {
      {"[#6]1[#6][#6][#6][#8]1", true, {0, 10}},
      {"[#6]1[#6][#6][#6][#7]1", true, {0, 10, 11}},
      // Open elements leave the generic pattern without a certain match.
      {"*1****1", false, {}},
      {"[#6]1[#6][#6][#6][#6,#7]1", false, {}},
      // The ring of open element is no instance, so the listed kinds account for every one.
      {"[#6]1[#6][#6][#6][#6]1-[#6]1[#6][#6][#6][#6,#7]1", true, {0, 2}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.smarts);
    QZSubSearchScreen screen;
    const auto query = PreparedQuery(row.smarts);
    EXPECT_EQ(QZScreenSetPatternGroupBits(screen, QZScreenSide::Query(*query), group, Remainder),
              row.matched);
    EXPECT_EQ(SetBitsOf(screen), row.bits);
  }
}

TEST(ScreenPatternGroupBits, AnEmptyGroupMatchesNothing) {
  QZSubSearchScreen screen;
  EXPECT_FALSE(QZScreenSetPatternGroupBits(screen, QZScreenSide::Molecule(Molecule("C1CCCC1")),
                                           QZScreenPatternGroup{}, Remainder));
  EXPECT_EQ(SetBitsOf(screen), Bits{});
}

// One substitution group: two neighbouring substituents on a six-ring; carbon pairs common,
// carbon-chlorine uncommon; the atom list holds a ring nitrogen next to a carbon substituent.
struct OrthoGroup {
  QZScreenPatternGroup group = Group("*1~*~*(~*)~*(~*)~*~*~1", {"*1~*~*(~[#6])~*(~[#6])~*~*~1"},
                                     {"*1~*~*(~[#6])~*(~[#17])~*~*~1"});
  QZScreenPatternList atoms;
  OrthoGroup() { atoms.push_back(std::make_unique<QZScreenPattern>("*~1*~*~*~[#7]~*~1~[#6]", 20)); }
  std::vector<QZScreenSubstitutionGroup> Groups() const { return {{&group, &atoms, Remainder}}; }
};

Bits SubstitutionBits(const char* smiles, bool bridged, bool setSkipped) {
  const OrthoGroup ortho;
  QZSubSearchScreen screen;
  QZScreenSetSubstitutionBits(screen, QZScreenSide::Molecule(Molecule(smiles)), ortho.Groups(),
                              bridged, setSkipped);
  return SetBitsOf(screen);
}

TEST(ScreenSubstitutionBits, GroupsAndAtomLists) {
  const struct {
    const char* smiles;
    Bits bits;
    const char* why;
  } rows[] = {
      {"Cc1ccccc1C", {0, 2}, "ortho-xylene: a common pair"},
      {"Cc1ccccc1Cl", {0, 10}, "an uncommon pair"},
      {"Clc1ccccc1Cl", {0, 10, 11}, "a pair in neither list"},
      {"Cc1ccccn1", {20}, "no pair, yet the atom list runs"},
      {"CCCC", {}, "no ring"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.smiles);
    SCOPED_TRACE(row.why);
    EXPECT_EQ(SubstitutionBits(row.smiles, false, true), row.bits);
  }
}

TEST(ScreenSubstitutionBits, ABridgedStructureSkipsTheRemainderTests) {
  // Set instead when asked, even with no substituted ring at all; otherwise left out.
  EXPECT_EQ(SubstitutionBits("CCCC", true, true), (Bits{10, 11}));
  EXPECT_EQ(SubstitutionBits("CCCC", true, false), Bits{});
  EXPECT_EQ(SubstitutionBits("Clc1ccccc1Cl", true, false), Bits{0});
  EXPECT_EQ(SubstitutionBits("Cc1ccccc1C", true, true), (Bits{0, 2, 10, 11}));
}

TEST(ScreenSubstitutionBits, QuerySide) {
  const OrthoGroup ortho;
  const struct {
    const char* smarts;
    Bits bits;
  } rows[] = {
      {"[#6][#6]1[#6][#6][#6][#6][#6]1[#17]", {0, 10}},
      {"*[#6]1[#6][#6][#6][#6][#6]1[#17]", {}},
      // The atom pattern's unmarked bond asks for a single or aromatic bond, which the query
      // must fix.
      {"[#6]-[#6]1-[#6]-[#6]-[#6]-[#6]-[#7]-1", {20}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.smarts);
    QZSubSearchScreen screen;
    QZScreenSetSubstitutionBits(screen, QZScreenSide::Query(*PreparedQuery(row.smarts)),
                                ortho.Groups(), false, false);
    EXPECT_EQ(SetBitsOf(screen), row.bits);
  }
}

}  // namespace qzscreenpatterngroupbits_test
