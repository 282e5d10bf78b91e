// Double-bond stereo compiled from the marks of hand-built patterns: the orientation of the marked
// bonds, the reference atoms (a hydrogen only when nothing else is there), the "or unspecified"
// marks, contradicting marks, and bonds that do not take part.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "chem/smiles/qzsmartssteps.h"
#include "tests/chem/smiles/qzsmartsstepstesting.h"

namespace qzsmartsstepsstereo_test {

namespace {

using namespace QZSmartsStepsTesting;

struct BondRow {
  int begin;
  int end;  // -1: an open ring closure
  std::function<Tree()> make;
};

struct Case {
  const char* smarts;              // what the pattern stands for
  std::vector<uint32_t> elements;  // atomic numbers of the atoms (0 as parsed, 1 where a test
                                   // needs a real hydrogen)
  std::vector<BondRow> bonds;
  size_t watched;  // the bond whose tree is checked
  std::string expected;
};

const char* const DoubleTrans = "((order(2) & arom(0)) & stereo(4))";
const char* const DoubleCis = "((order(2) & arom(0)) & stereo(3))";
const char* const DoublePlain = "(order(2) & arom(0))";
const char* const Never = "!*";

std::string Compiled(const Case& c) {
  Pattern p;
  for (uint32_t z : c.elements) p.AddAtom(Any(), z);
  for (const BondRow& b : c.bonds) p.AddBond(b.begin, b.end, b.make());
  QZSmartsCompileDoubleBondStereo(p.query);
  return p.BondExpr(c.watched);
}

TEST(SmartsStepsStereo, MarksAroundADoubleBondGiveCisOrTrans) {
  const std::vector<Case> cases = {
      {"F/C=C/F", {0, 0, 0, 0}, {{0, 1, Up}, {1, 2, Double}, {2, 3, Up}}, 1, DoubleTrans},
      {"F\\C=C\\F", {0, 0, 0, 0}, {{0, 1, Down}, {1, 2, Double}, {2, 3, Down}}, 1, DoubleTrans},
      {"F/C=C\\F", {0, 0, 0, 0}, {{0, 1, Up}, {1, 2, Double}, {2, 3, Down}}, 1, DoubleCis},
      {"F\\C=C/F", {0, 0, 0, 0}, {{0, 1, Down}, {1, 2, Double}, {2, 3, Up}}, 1, DoubleCis},
      // The mark of a branch on the first atom is read away from the double bond.
      {"C(/F)=C/F", {0, 0, 0, 0}, {{0, 1, Up}, {0, 2, Double}, {2, 3, Up}}, 1, DoubleCis},
      // A bond to the second atom written from its far end (a ring closure) turns over likewise.
      {"F/C=C\\F with the last bond written from F",
       {0, 0, 0, 0},
       {{0, 1, Up}, {1, 2, Double}, {3, 2, Up}},
       1,
       DoubleCis},
      // The marked bond leads to the second neighbour, not the reference atom Cl: reversed, so the
      // verdict is trans for Cl and the far F.
      {"ClC(/F)=C/F",
       {0, 0, 0, 0, 0},
       {{0, 1, DefaultBond}, {1, 2, Up}, {1, 3, Double}, {3, 4, Up}},
       2,
       DoubleTrans},
      // A hydrogen first neighbour gives way to the heavy one after it: H trans to F means F cis
      // to F.
      {"[H]/C(F)=C/F",
       {1, 0, 0, 0, 0},
       {{0, 1, Up}, {1, 2, DefaultBond}, {1, 3, Double}, {3, 4, Up}},
       2,
       DoubleCis},
      // Atoms as the parser makes them have atomic number 0: the first neighbour stays reference.
      {"[H]/C(F)=C/F, atomic numbers 0",
       {0, 0, 0, 0, 0},
       {{0, 1, Up}, {1, 2, DefaultBond}, {1, 3, Double}, {3, 4, Up}},
       2,
       DoubleTrans},
      // Only hydrogens beside the partner: the first of them is the reference.
      {"[H]/C([H])=C/F",
       {1, 0, 1, 0, 0},
       {{0, 1, Up}, {1, 2, DefaultBond}, {1, 3, Double}, {3, 4, Up}},
       2,
       DoubleTrans},
      // Two marks on one side that agree, and two that contradict.
      {"F/C(/F)=C/F",
       {0, 0, 0, 0, 0},
       {{0, 1, Up}, {1, 2, Up}, {1, 3, Double}, {3, 4, Up}},
       2,
       DoubleTrans},
      {"F/C(\\F)=C/F",
       {0, 0, 0, 0, 0},
       {{0, 1, Up}, {1, 2, Down}, {1, 3, Double}, {3, 4, Up}},
       2,
       Never},
      // "Or unspecified" on either side.
      {"F/?C=C/F",
       {0, 0, 0, 0},
       {{0, 1, UpOrUnknown}, {1, 2, Double}, {2, 3, Up}},
       1,
       "((order(2) & arom(0)) & stereo(8))"},
      {"F\\?C=C/F",
       {0, 0, 0, 0},
       {{0, 1, DownOrUnknown}, {1, 2, Double}, {2, 3, Up}},
       1,
       "((order(2) & arom(0)) & stereo(7))"},
      {"F/C=C\\?F",
       {0, 0, 0, 0},
       {{0, 1, Up}, {1, 2, Double}, {2, 3, DownOrUnknown}},
       1,
       "((order(2) & arom(0)) & stereo(7))"},
      // The mark of a conjunction: the second operand is searched first, through ANDs only.
      {"F-/C=C/F",
       {0, 0, 0, 0},
       {{0, 1, [] { return And(Single(), Up()); }}, {1, 2, Double}, {2, 3, Up}},
       1,
       DoubleTrans},
      {"F/\\C=C/F",
       {0, 0, 0, 0},
       {{0, 1, [] { return And(Up(), Down()); }}, {1, 2, Double}, {2, 3, Up}},
       1,
       DoubleCis},
      {"F/,\\C=C/F",
       {0, 0, 0, 0},
       {{0, 1, [] { return Or(Up(), Down()); }}, {1, 2, Double}, {2, 3, Up}},
       1,
       DoublePlain},
      // Marks on one side only, or a bond that does not fix order 2: nothing to compile.
      {"F/C=CF", {0, 0, 0, 0}, {{0, 1, Up}, {1, 2, Double}, {2, 3, DefaultBond}}, 1, DoublePlain},
      {"F/C~C/F", {0, 0, 0, 0}, {{0, 1, Up}, {1, 2, Any}, {2, 3, Up}}, 1, "*"},
      {"F/C=,#C/F",
       {0, 0, 0, 0},
       {{0, 1, Up},
        {1, 2, [] { return Or(Double(), std::make_unique<QZBondOrderExpr>(3)); }},
        {2, 3, Up}},
       1,
       "((order(2) & arom(0)) | order(3))"},
      // The marked bonds keep their trees.
      {"F/C=C/F, first mark",
       {0, 0, 0, 0},
       {{0, 1, Up}, {1, 2, Double}, {2, 3, Up}},
       0,
       "stereo(2)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.smarts);
    EXPECT_EQ(Compiled(c), c.expected);
  }
}

// F/C=C/C=C\F: the middle single bond serves both double bonds, read forwards for the first and
// backwards for the second.
TEST(SmartsStepsStereo, AConjugatedChainCompilesEachDoubleBond) {
  Pattern p;
  for (int i = 0; i < 6; ++i) p.AddAtom(Any());
  p.AddBond(0, 1, Up());
  p.AddBond(1, 2, Double());
  p.AddBond(2, 3, Up());
  p.AddBond(3, 4, Double());
  p.AddBond(4, 5, Down());
  QZSmartsCompileDoubleBondStereo(p.query);
  EXPECT_EQ(p.BondExpr(1), DoubleTrans);
  EXPECT_EQ(p.BondExpr(3), DoubleCis);
}

// After a failed parse a ring closure may still lack its end: such bonds take no part, neither as
// marked neighbours nor as double bonds.
TEST(SmartsStepsStereo, BondsWithoutEndAtomAreSkipped) {
  Pattern p;
  for (int i = 0; i < 4; ++i) p.AddAtom(Any());
  p.AddBond(0, 1, Up());
  p.AddBond(1, 2, Double());
  p.AddBond(2, 3, Up());
  p.AddBond(1, -1, Down());
  p.AddBond(2, -1, Double());
  QZSmartsCompileDoubleBondStereo(p.query);
  EXPECT_EQ(p.BondExpr(1), DoubleTrans);
  EXPECT_EQ(p.BondExpr(4), DoublePlain);
}

}  // namespace

}  // namespace qzsmartsstepsstereo_test
