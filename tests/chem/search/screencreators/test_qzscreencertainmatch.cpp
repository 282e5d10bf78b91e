// Query-side pattern counts take only matches that hold in every hit of the query: a pattern
// that reads the query graph's default aromatic flags, bond orders or missing rings counts 0.
#include <gtest/gtest.h>

#include <cstdint>  // for uint32_t

#include "chem/model/qzringperception.h"                       // for QZChem::QZPerceiveRings
#include "chem/search/screenbase/qzsubsearchscreen.h"          // for QZChem::QZSubSearchScreen
#include "chem/search/screencreators/qzscreenpattern.h"        // for QZChem::QZScreenPattern
#include "tests/chem/search/screencreators/qzscreentesting.h"  // for QZScreenTesting::PreparedQuery

namespace qzscreencertainmatch_test {

namespace {

struct CertainRow {
  const char* pattern;
  const char* query;
  uint32_t count;  // unique matches the query side may count
  // A molecule the query matches that has fewer matches than the graph of the query shows; null
  // where the count is certain.
  const char* hit;
};

class ScreenCertainMatch : public testing::TestWithParam<CertainRow> {};

TEST_P(ScreenCertainMatch, CountsOnlyWhatEveryHitHas) {
  const CertainRow& row = GetParam();
  const QZChem::QZScreenPattern pattern(row.pattern);
  const auto query = QZScreenTesting::PreparedQuery(row.query);
  EXPECT_EQ(pattern.CountInQuery(*query), row.count) << row.pattern << " in " << row.query;
  // The bit setter of the query side follows the same count.
  QZChem::QZSubSearchScreen screen;
  QZChem::QZScreenPattern(row.pattern, 3).SetBits(screen, *query);
  EXPECT_EQ(screen.IsBitSet(3), row.count > 0) << row.pattern << " in " << row.query;
  if (row.hit != nullptr) {
    // The hit shows why counting the graph's match would be wrong.
    EXPECT_EQ(pattern.CountInMolecule(QZScreenTesting::Molecule(row.hit)), 0u) << row.hit;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ScreenCertainMatch,
    testing::Values(
        // An aliphatic carbon in the pattern: the query's [#6] may be aromatic in a hit.
        CertainRow{"*1~*~*~*~*~1-C", "C1CCCC1-[#6]", 0, "C1CCCC1-c1ccccc1"},
        CertainRow{"*1~*~*~*~*~1-C", "C1CCCC1-C", 1, nullptr},
        // A single bond in the pattern: the query's default bond may be aromatic in a hit.
        CertainRow{"[#6]-[#6]", "[#6][#6]", 0, "c1ccccc1"},
        CertainRow{"[#6]-[#6]", "[#6]-[#6]", 1, nullptr},
        CertainRow{"[#6]~[#6]", "[#6][#6]", 1, nullptr},
        // The absence of a ring in the query graph is no absence in a hit.
        CertainRow{"[#6;!R]", "[#6]", 0, "C1CC1"},
        CertainRow{"[#6;R]~[#6;R]", "[#6]1~[#6]~[#6]~1", 3, nullptr},
        // Recursive patterns: elements and any-bonds hold, a bond order may not.
        CertainRow{"[$([#6]~[#7])]", "[#6]~[#7]", 1, nullptr},
        CertainRow{"[$([#6]-[#7])]", "[#6]-[#7]", 0, nullptr}));

}  // namespace

namespace {

// A query whose graph lacks the elements its expressions fix (a parsed SMARTS before the SMARTS
// type's preparation writes them, as the Molecule and MDL preparations leave it): no match is
// certain, or "*~*" counted there while the element patterns of its family could not, and the
// Molecule screen's 'ethane' remainder bits asked for what no hit of [O]-[C] need have.
TEST(ScreenCertainMatchUnwrittenElements, CountNothingUntilTheGraphHoldsThem) {
  const QZChem::QZScreenPattern any("*~*");
  const QZChem::QZScreenPattern carbonOxygen("[#6]-[#8]");
  const auto parsed = QZScreenTesting::Query("[O]-[C]");
  QZChem::QZPerceiveRings(*parsed);
  EXPECT_EQ(any.CountInQuery(*parsed), 0u);
  EXPECT_EQ(carbonOxygen.CountInQuery(*parsed), 0u);
  const auto prepared = QZScreenTesting::PreparedQuery("[O]-[C]");
  EXPECT_EQ(any.CountInQuery(*prepared), 1u);
  EXPECT_EQ(carbonOxygen.CountInQuery(*prepared), 1u);
}

}  // namespace

}  // namespace qzscreencertainmatch_test
