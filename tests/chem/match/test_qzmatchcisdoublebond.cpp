// Double-bond stereo patterns against SMILES targets: the cis pattern "*/[D2]=[D2]\*" (a cis
// double bond between two atoms of degree two) and cyclooctene patterns whose marks stand at ring
// digits. The expected answers are RDKit's (HasSubstructMatch with useChirality=True, RDKit
// 2022.09), except where a row says why ours differ.
#include <gtest/gtest.h>

#include <string>  // for std::string

#include "chem/match/qzsubsearch.h"               // for QZChem::QZSubSearch
#include "tests/chem/match/qzsubsearchtesting.h"  // for Target

namespace qzmatchcisdoublebond_test {

namespace {

using QZChem::QZSubSearch;

struct CisBondRow {
  const char* smiles;
  bool matches;
};

TEST(MatchCisDoubleBond, CisPatternMatchesCisBondsOnly) {
  const QZSubSearch cis("*/[D2]=[D2]\\*");
  const CisBondRow rows[] = {
      {"F/C=C\\F", true},
      {"F/C=C/F", false},
      // No stereo written and no ring to decide it: neither cis nor trans.
      {"FC=CF", false},
      // A mark in a branch reads away from the double bond: F/C=C\F and F/C=C/F again.
      {"C(\\F)=C\\F", true},
      {"C(/F)=C\\F", false},
      // Conjugated dienes: the middle mark serves both double bonds.
      {"C/C=C\\C=C\\C", true},
      {"C/C=C/C=C/C", false},
      {"C/C=C/C=C\\C", true},
      // The second double bond has a mark on one side only, so it stays unspecified.
      {"F/C=C/C=CF", false},
      {"c1ccccc1/C=C\\c1ccccc1", true},
      {"c1ccccc1/C=C/c1ccccc1", false},
      {"c1ccccc1/N=N\\c1ccccc1", true},
      {"C/C=N\\O", true},
      {"C/C=N/O", false},
      // An end of degree three is no [D2].
      {"C/C(F)=C\\C", false},
      {"F/C=C1/CCCCC1", false},
      // Marks at ring digits: each of the two texts describes cis-cyclooctene.
      {"C1=C\\CCCCCC/1", true},
      {"C/1=C/CCCCCC1", true},
      {"C1=C/CCCCCC/1", false},
      {"C/1=C\\CCCCCC1", false},
      // An eight-membered ring may hold a trans double bond: without marks it is undecided.
      {"C1=CCCCCCC1", false},
      // In a ring of at most seven atoms the ring neighbours of a double bond can only be cis, so
      // we match; RDKit keeps no stereo on such bonds and answers false.
      {"C1CCC=CC1", true},
      {"C1=CCC=CC1", true},
  };
  for (const CisBondRow& row : rows) {
    SCOPED_TRACE(row.smiles);
    EXPECT_EQ(cis.SingleMatch(*QZSubSearchTesting::Target(row.smiles)), row.matches);
  }
}

// Patterns with marks at ring digits, opening or closing, against the isomers of their molecule:
// a pattern matches the isomer its own text describes and no other.
TEST(MatchCisDoubleBond, MarksAtRingDigitsKeepTheirSense) {
  struct RingDigitRow {
    const char* smarts;
    const char* smiles;
    bool matches;
  };
  const RingDigitRow rows[] = {
      // cis- and trans-cyclooctene, each written twice.
      {"C1=C\\CCCCCC/1", "C/1=C/CCCCCC1", true},
      {"C/1=C/CCCCCC1", "C1=C\\CCCCCC/1", true},
      {"C1=C\\CCCCCC/1", "C1=C/CCCCCC/1", false},
      {"C/1=C/CCCCCC1", "C/1=C\\CCCCCC1", false},
      {"C1=C/CCCCCC/1", "C/1=C\\CCCCCC1", true},
      {"C/1=C\\CCCCCC1", "C1=C/CCCCCC/1", true},
      {"C1=C/CCCCCC/1", "C/1=C/CCCCCC1", false},
      // Two exocyclic double bonds on a six-ring, the closing digit's mark serving the first.
      {"C(=C1C(=C/C)/CCCC/1)\\C", "C/C=C1\\CCCC\\C1=C/C", true},
      {"C(=C1C(=C/C)/CCCC/1)\\C", "C/C=C1/CCCC/C1=C/C", false},
      {"C(=C1C(=C/C)/CCCC/1)\\C", "C/C=C1/CCCC/C1=C\\C", false},
      {"C/C=C1C(\\CCCC\\1)=C/C", "C/C=C1/CCCC/C1=C/C", true},
      {"C/C=C1C(\\CCCC\\1)=C/C", "C/C=C1\\CCCC\\C1=C/C", false},
      // A ten-ring with two ring double bonds; the closing mark belongs to the second.
      {"C1(=C\\CCCC/C(=C/CC/1)C)C", "C/C1=C/CCCC/C(C)=C/CC1", true},
      {"C1(=C\\CCCC/C(=C/CC/1)C)C", "C/C1=C/CCCC/C(C)=C\\CC1", false},
      {"C1(=C\\CCCC/C(=C/CC/1)C)C", "C/C1=C\\CCCC/C(C)=C/CC1", false},
      // A diene that starts in an eight-ring.
      {"C1=C(CCCCCC/1)/C=C/F", "F/C=C/C1=C/CCCCCC1", true},
      {"C1=C(CCCCCC/1)/C=C/F", "F/C=C/C1=C\\CCCCCC1", false},
      {"C1=C(CCCCCC/1)\\C=C\\F", "F/C=C/C1=C\\CCCCCC1", true},
      {"C1=C(CCCCCC/1)\\C=C\\F", "F/C=C\\C1=C/CCCCCC1", false},
  };
  for (const RingDigitRow& row : rows) {
    SCOPED_TRACE(std::string(row.smarts) + " in " + row.smiles);
    EXPECT_EQ(QZSubSearch(row.smarts).SingleMatch(*QZSubSearchTesting::Target(row.smiles)),
              row.matches);
  }
}

}  // namespace

}  // namespace qzmatchcisdoublebond_test
