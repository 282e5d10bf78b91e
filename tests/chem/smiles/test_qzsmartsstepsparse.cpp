// The parse steps seen through QZParseSmarts: double-bond stereo from the marks of whole patterns,
// the chirality of a leading atom, the bare-H rule, and the ring pass of flag bit 0.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chem/smiles/qzsmartsparse.h"
#include "tests/chem/query/qzexprtesting.h"
#include "tests/chem/smiles/qzsmartsparsetesting.h"

namespace qzsmartsstepsparse_test {

namespace {

using QZExprTesting::DescribeQuery;
using QZSmartsParseTesting::NewQuery;
using QZSmartsParseTesting::ParseInto;

struct Row {
  const char* smarts;
  unsigned flags;
  std::string query;  // DescribeQuery of the result
};

void ExpectQueries(const std::vector<Row>& rows) {
  for (const Row& row : rows) {
    SCOPED_TRACE(row.smarts);
    auto query = NewQuery();
    const auto result = ParseInto(*query, row.smarts, row.flags);
    EXPECT_TRUE(result.ok);
    EXPECT_TRUE(result.warnings.empty());
    EXPECT_EQ(DescribeQuery(*query), row.query);
  }
}

const std::string FourAtoms = "#9, aromelem(0,6), aromelem(0,6), #9; ";

TEST(SmartsStepsParse, DoubleBondStereoFromTheMarks) {
  ExpectQueries({
      {"F/C=C/F", 0,
       FourAtoms + "0-1:stereo(2), 1-2:((order(2) & arom(0)) & stereo(4)), 2-3:stereo(2)"},
      {"F/C=C\\F", 0,
       FourAtoms + "0-1:stereo(2), 1-2:((order(2) & arom(0)) & stereo(3)), 2-3:stereo(1)"},
      {"F/?C=C/F", 0,
       FourAtoms + "0-1:stereo(6), 1-2:((order(2) & arom(0)) & stereo(8)), 2-3:stereo(2)"},
      {"F\\?C=C/F", 0,
       FourAtoms + "0-1:stereo(5), 1-2:((order(2) & arom(0)) & stereo(7)), 2-3:stereo(2)"},
      // A branch on the first atom reads away from the double bond: F\C=C/F, cis.
      {"C(/F)=C/F", 0,
       "aromelem(0,6), #9, aromelem(0,6), #9; "
       "0-1:stereo(2), 0-2:((order(2) & arom(0)) & stereo(3)), 2-3:stereo(2)"},
      // The mark sits on the second neighbour, not the reference atom Cl: trans for Cl and F.
      {"ClC(/F)=C/F", 0,
       "#17, aromelem(0,6), #9, aromelem(0,6), #9; "
       "0-1:default, 1-2:stereo(2), 1-3:((order(2) & arom(0)) & stereo(4)), 3-4:stereo(2)"},
      // Parsed atoms have atomic number 0, so a bracket H is its side's reference atom, as it is
      // for the matcher: the verdict is H trans to F.
      {"[H]/C(F)=C/F", 0,
       "#1, aromelem(0,6), #9, aromelem(0,6), #9; "
       "0-1:stereo(2), 1-2:default, 1-3:((order(2) & arom(0)) & stereo(4)), 3-4:stereo(2)"},
      // Two marks on the first atom that contradict each other: the bond can never match.
      {"F/C(\\F)=C/F", 0,
       "#9, aromelem(0,6), #9, aromelem(0,6), #9; "
       "0-1:stereo(2), 1-2:stereo(1), 1-3:!*, 3-4:stereo(2)"},
      {"F/C=C/C=C\\F", 0,
       "#9, aromelem(0,6), aromelem(0,6), aromelem(0,6), aromelem(0,6), #9; "
       "0-1:stereo(2), 1-2:((order(2) & arom(0)) & stereo(4)), 2-3:stereo(2), "
       "3-4:((order(2) & arom(0)) & stereo(3)), 4-5:stereo(1)"},
      // A mark on the ring-closure bond written at its opening atom.
      {"F/C=C/1.F1", 0,
       FourAtoms + "0-1:stereo(2), 1-2:((order(2) & arom(0)) & stereo(4)), 2-3:stereo(2)"},
      // Marks on one side only: nothing to compile.
      {"F/C=CF", 0, FourAtoms + "0-1:stereo(2), 1-2:(order(2) & arom(0)), 2-3:default"},
  });
}

TEST(SmartsStepsParse, LeadingAtomChiralityAndTheBareHRule) {
  ExpectQueries({
      {"[C@H](F)(Cl)Br", 0,
       "((aromelem(0,6) & stereo(2)) & h(-1,-1)), #9, #17, #35; 0-1:default, 0-2:default, "
       "0-3:default"},
      {"F[C@H](Cl)Br", 0,
       "#9, ((aromelem(0,6) & stereo(3)) & h(-1,-1)), #17, #35; 0-1:default, 1-2:default, "
       "1-3:default"},
      // After '.' an atom leads again.
      {"F.[C@@H](Cl)Br", 0,
       "#9, ((aromelem(0,6) & stereo(3)) & h(-1,-1)), #17, #35; 1-2:default, 1-3:default"},
      {"[C@](F)(Cl)Br", 0,
       "(aromelem(0,6) & stereo(3)), #9, #17, #35; 0-1:default, 0-2:default, 0-3:default"},
      {"[H]", 0, "#1"},
      {"[2H]", 0, "(mass(2) & #1)"},
      {"[2H+]", 0, "((mass(2) & #1) & charge(1))"},
      {"[CH]", 0, "(aromelem(0,6) & h(-1,-1))"},
  });
}

// The ring-closure bond is made at its opening atom, so it comes first among the bonds.
TEST(SmartsStepsParse, RingPassOfFlagBitZero) {
  const std::string atom = "(ring(1) & aromelem(0,6))";
  const std::string bond = "(ring(1) & default)";
  ExpectQueries({
      {"C1CCC1", 1,
       atom + ", " + atom + ", " + atom + ", " + atom + "; 0-3:" + bond + ", 0-1:" + bond +
           ", 1-2:" + bond + ", 2-3:" + bond},
      {"C1CCC1", 0,
       "aromelem(0,6), aromelem(0,6), aromelem(0,6), aromelem(0,6); "
       "0-3:default, 0-1:default, 1-2:default, 2-3:default"},
      // Aromatic atoms imply the ring; the default bonds are extended.
      {"c1ccccc1", 1,
       "aromelem(1,6), aromelem(1,6), aromelem(1,6), aromelem(1,6), aromelem(1,6), "
       "aromelem(1,6); 0-5:" +
           bond + ", 0-1:" + bond + ", 1-2:" + bond + ", 2-3:" + bond + ", 3-4:" + bond +
           ", 4-5:" + bond},
      // Single-node trees: the ring leaf stays, the constant becomes it; the tail stays as is.
      {"[R]1CC1C", 1,
       "ring(1), " + atom + ", " + atom + ", aromelem(0,6); 0-2:" + bond + ", 0-1:" + bond +
           ", 1-2:" + bond + ", 2-3:default"},
      {"*1CC1", 1,
       "ring(1), " + atom + ", " + atom + "; 0-2:" + bond + ", 0-1:" + bond + ", 1-2:" + bond},
      // On bonds the constant gets no shortcut; '@' stays, ':' implies the ring.
      {"C:1~C@C1", 1,
       atom + ", " + atom + ", " + atom + "; 0-2:arom(1), 0-1:(ring(1) & *), 1-2:ring(1)"},
  });
}

}  // namespace

}  // namespace qzsmartsstepsparse_test
