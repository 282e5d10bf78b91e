// Star patterns: the texts read as stars and the ones refused, the one-pass counts against the
// patterns' own searches over the corpus and over molecules whose atom sets a count by centre
// could miscount, and the molecules the counts leave to the searches.
#include <gtest/gtest.h>

#include <cstddef>   // for size_t
#include <cstdint>   // for uint32_t, uint64_t
#include <memory>    // for std::unique_ptr, std::make_unique
#include <optional>  // for std::optional
#include <string>    // for std::string
#include <vector>    // for std::vector

#include "chem/match/qzmatchscope.h"                             // for QZChem::QZSetMatchStepBudget
#include "chem/search/screencreators/qzscreenbranching.h"        // for the generic texts
#include "chem/search/screencreators/qzscreenmoleculememo.h"     // for QZScreenMoleculeMemo
#include "chem/search/screencreators/qzscreenpattern.h"          // for QZChem::QZScreenPattern
#include "chem/search/screencreators/qzscreenstarcounts.h"       // for QZChem::QZScreenStarCounts
#include "chem/search/screencreators/qzscreentablelists.h"       // for the table texts
#include "tests/chem/search/screencreators/qzscreenfragments.h"  // for PreparedMolecule
#include "tests/chem/search/screencreators/qzscreensoundness.h"  // for QZScreenSoundness::Corpus

namespace qzscreenstarcounts_test {

namespace {

using namespace QZChem;

struct StarRow {
  const char* smarts;
  bool star;
  uint32_t centre;
  std::vector<uint32_t> leaves;
  const char* why;
};

TEST(ScreenStarCounts, ReadsStars) {
  const StarRow rows[] = {
      {"[#6]~[#7]", true, 6, {7}, "one bond"},
      {"*~*", true, 0, {0}, "one bond of open atoms"},
      {"[#16]~[#6]~[#8]", true, 6, {16, 8}, "a chain of three, centred on its middle atom"},
      {"[#6](~[#7])(~[#7])~[#8]", true, 6, {7, 7, 8}, "branches first"},
      {"*(~*)(~*)(~*)~*", true, 0, {0, 0, 0, 0}, "the generic branch point"},
      {"[#6]~[#6]~[#6]~[#6]", false, 0, {}, "a chain of four"},
      {"[#6](~*)(~*)~*~[#7]", false, 0, {}, "a branch point with a tail"},
      {"[#6](~*)~[#7]", false, 0, {}, "leaves partly open"},
      {"[#6]-[#7]", false, 0, {}, "a bond of one order"},
      {"C~N", false, 0, {}, "aliphatic atoms"},
      {"[R]~[#6]", false, 0, {}, "a ring atom"},
      {"*1~*~*~1", false, 0, {}, "a ring"},
      {"[#6]", false, 0, {}, "one atom"},
  };
  for (const StarRow& row : rows) {
    SCOPED_TRACE(std::string(row.smarts) + ": " + row.why);
    const std::optional<QZScreenStar> star = QZScreenReadStar(row.smarts);
    ASSERT_EQ(star.has_value(), row.star);
    if (!star) continue;
    EXPECT_EQ(star->centre, row.centre);
    EXPECT_EQ(star->leaves, row.leaves);
  }
}

using PatternRow = std::vector<std::unique_ptr<QZScreenPattern>>;

PatternRow Patterns(const char* generic, const std::vector<std::string>& texts,
                    const std::vector<std::string>& more = {}) {
  PatternRow row;
  row.push_back(std::make_unique<QZScreenPattern>(generic));
  for (const auto* list : {&texts, &more}) {
    for (const std::string& text : *list) row.push_back(std::make_unique<QZScreenPattern>(text));
  }
  return row;
}

std::vector<const QZScreenPatternBase*> Pointers(const PatternRow& row) {
  std::vector<const QZScreenPatternBase*> pointers;
  for (const auto& pattern : row) pointers.push_back(pattern.get());
  return pointers;
}

// The remainder rows of the screens: each generic pattern with its common and uncommon lists.
std::vector<PatternRow> RemainderRows() {
  std::vector<PatternRow> rows;
  rows.push_back(Patterns(QZScreenTertiaryGenericSmarts, QZScreenTertiaryCommonSmarts(),
                          QZScreenTertiaryUncommonSmarts()));
  rows.push_back(Patterns(QZScreenQuaternaryGenericSmarts, QZScreenQuaternaryCommonSmarts(),
                          QZScreenQuaternaryUncommonSmarts()));
  rows.push_back(Patterns(QZScreenPropaneGenericSmarts, QZScreenPropanePatternsSmarts(),
                          QZScreenPropaneUncommonSmarts()));
  rows.push_back(Patterns("*~*", {"[#6]~[#6]", "[#6]~[#7]", "[#7]~[#7]", "[#8]~[#16]", "*~[#8]"}));
  return rows;
}

// The counts with a memo of the molecule open.
std::optional<std::vector<uint32_t>> CountedInMemo(const QZMolBase& mol,
                                                   const QZScreenStarCounts& stars) {
  const QZScreenMoleculeMemo memo(mol);
  return stars.Count(mol);
}

// Each molecule's counts, where given, are the searches' counts, searched with no memo open.
void ExpectSearchCounts(const std::vector<std::string>& smiles, uint32_t& counted) {
  const std::vector<PatternRow> rows = RemainderRows();
  for (const std::string& text : smiles) {
    const auto mol = QZScreenFragments::PreparedMolecule(text);
    if (!mol) continue;
    for (const PatternRow& row : rows) {
      const QZScreenStarCounts stars(Pointers(row));
      const std::optional<std::vector<uint32_t>> counts = CountedInMemo(*mol, stars);
      if (!counts) continue;
      ++counted;
      ASSERT_EQ(counts->size(), row.size());
      for (size_t i = 0; i < row.size(); ++i) {
        SCOPED_TRACE(text + ", " + row[i]->GetSmarts());
        EXPECT_EQ((*counts)[i], row[i]->CountInMolecule(*mol));
      }
    }
  }
}

TEST(ScreenStarCounts, CountAsThePatternsSearch) {
  uint32_t counted = 0;
  ExpectSearchCounts(QZScreenSoundness::Corpus(10), counted);
  EXPECT_GT(counted, 400u);
}

// Molecules where a set of atoms has leaves among themselves: four-rings (two atoms with the
// same two neighbours), a cage, atoms of four and six neighbours, explicit hydrogens, a charged
// atom and two components.
TEST(ScreenStarCounts, CountAsThePatternsSearchAroundSmallRings) {
  uint32_t counted = 0;
  ExpectSearchCounts({"C1CCC1", "C12C3C4C1C5C2C3C45", "CC(C)(C)C(C)(C)N", "FS(F)(F)(F)(F)F",
                      "[H]C([H])([H])O", "C[N+](C)(C)C.[Cl-]", "C1CC2(C1)CC2", "OC(=O)C(N)CS"},
                     counted);
  EXPECT_GT(counted, 20u);
}

// A three-membered ring lets two atoms each be bonded to all the others of a set, so stars of two
// leaves or more go to the searches; bonds alone are still counted.
TEST(ScreenStarCounts, LeaveThreeRingsOfBranchedStarsToTheSearches) {
  const auto mol = QZScreenFragments::PreparedMolecule("CC1CC1");
  ASSERT_TRUE(mol);
  const PatternRow branched = Patterns(QZScreenPropaneGenericSmarts, {"[#6]~[#6]~[#6]"});
  EXPECT_FALSE(CountedInMemo(*mol, QZScreenStarCounts(Pointers(branched))).has_value());
  const PatternRow bonds = Patterns("*~*", {"[#6]~[#6]"});
  const std::optional<std::vector<uint32_t>> counts =
      CountedInMemo(*mol, QZScreenStarCounts(Pointers(bonds)));
  ASSERT_TRUE(counts.has_value());
  EXPECT_EQ(*counts, (std::vector<uint32_t>{4, 4}));
}

TEST(ScreenStarCounts, CountNothingWithoutMemoOrWithinASmallBudget) {
  const auto mol = QZScreenFragments::PreparedMolecule("CC(C)(C)CO");
  ASSERT_TRUE(mol);
  const PatternRow row = Patterns(QZScreenTertiaryGenericSmarts, {"[#6]~[#6](~[#6])~[#6]"});
  const QZScreenStarCounts stars(Pointers(row));
  EXPECT_FALSE(stars.Count(*mol).has_value());
  const uint64_t budget = QZGetMatchStepBudget();
  QZSetMatchStepBudget(100);
  const bool countedUnderBudget = CountedInMemo(*mol, stars).has_value();
  QZSetMatchStepBudget(budget);
  EXPECT_FALSE(countedUnderBudget);
  const std::optional<std::vector<uint32_t>> counts = CountedInMemo(*mol, stars);
  ASSERT_TRUE(counts.has_value());
  // The quaternary carbon's four carbon neighbours give four choices of three.
  EXPECT_EQ(*counts, (std::vector<uint32_t>{4, 4}));
}

// A row with one text that is no star counts nothing.
TEST(ScreenStarCounts, CountNothingForARowWithAnotherShape) {
  const auto mol = QZScreenFragments::PreparedMolecule("CC(C)(C)CO");
  ASSERT_TRUE(mol);
  const PatternRow row = Patterns(QZScreenTertiaryGenericSmarts, {"[#6](~*)(~*)~*~[#8]"});
  EXPECT_FALSE(CountedInMemo(*mol, QZScreenStarCounts(Pointers(row))).has_value());
}

}  // namespace

}  // namespace qzscreenstarcounts_test
