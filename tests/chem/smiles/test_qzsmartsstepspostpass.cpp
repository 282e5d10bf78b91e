// The ring pass on a hand-built three-membered ring with a tail: which ring atom and bond trees
// gain the ring requirement, which stay, and that the tail and (with atomsOnly) the bonds are left
// alone.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "chem/smiles/qzsmartsparse.h"
#include "tests/chem/smiles/qzsmartsstepstesting.h"

namespace qzsmartsstepspostpass_test {

namespace {

using namespace QZSmartsStepsTesting;

struct Row {
  const char* smarts;
  std::function<Tree()> make;
  std::string expected;  // in a ring
};

// Atoms 0, 1, 2 form the ring, atom 3 hangs on atom 0; the row's tree goes on atom 1 or bond 1-2.
void BuildRingWithTail(Pattern& p, Tree atom1, Tree bond12) {
  p.AddAtom(Element(6));
  p.AddAtom(std::move(atom1));
  p.AddAtom(Element(6));
  p.AddAtom(Any());
  p.AddBond(0, 1, DefaultBond());
  p.AddBond(1, 2, std::move(bond12));
  p.AddBond(2, 0, DefaultBond());
  p.AddBond(0, 3, DefaultBond());
}

TEST(SmartsStepsPostPass, RingAtomsRequireRingMembershipUnlessTheirTreeImpliesIt) {
  const std::vector<Row> rows = {
      {"*", Any, "ring(1)"},
      {"[R]", [] { return Ring(true); }, "ring(1)"},
      {"[R0]", [] { return Ring(false); }, "ring(0)"},
      {"c", [] { return std::make_unique<QZAromElemExpr>(true, 6); }, "aromelem(1,6)"},
      {"a", [] { return Aromatic(true); }, "arom(1)"},
      {"C", [] { return Aliphatic(6); }, "(ring(1) & aromelem(0,6))"},
      {"A", [] { return Aromatic(false); }, "(ring(1) & arom(0))"},
      {"[!a]", [] { return Not(Aromatic(true)); }, "(ring(1) & !arom(1))"},
      {"[#6]", [] { return Element(6); }, "(ring(1) & #6)"},
      {"[*;R]", [] { return And(Any(), Ring(true)); }, "(ring(1) & (* & ring(1)))"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.smarts);
    Pattern p;
    BuildRingWithTail(p, row.make(), DefaultBond());
    QZSmartsPostPass(p.query, false);
    EXPECT_EQ(p.AtomExpr(1), row.expected);
    EXPECT_EQ(p.AtomExpr(3), "*");  // the tail atom is in no ring
  }
}

TEST(SmartsStepsPostPass, RingBondsAlsoButTheConstantGetsNoShortcut) {
  const std::vector<Row> rows = {
      {"~", Any, "(ring(1) & *)"},
      {"(default)", DefaultBond, "(ring(1) & default)"},
      {"@", [] { return Ring(true); }, "ring(1)"},
      {":", [] { return Aromatic(true); }, "arom(1)"},
      {"=", Double, "(ring(1) & (order(2) & arom(0)))"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.smarts);
    Pattern p;
    BuildRingWithTail(p, Aliphatic(6), row.make());
    QZSmartsPostPass(p.query, false);
    EXPECT_EQ(p.BondExpr(1), row.expected);
    EXPECT_EQ(p.BondExpr(3), "default");  // the tail bond is in no ring
  }
}

TEST(SmartsStepsPostPass, AtomsOnlyLeavesEveryBondAsItWas) {
  Pattern p;
  BuildRingWithTail(p, Any(), DefaultBond());
  QZSmartsPostPass(p.query, true);
  EXPECT_EQ(p.AtomExpr(0), "(ring(1) & #6)");
  EXPECT_EQ(p.AtomExpr(1), "ring(1)");
  for (size_t i = 0; i < p.bonds.size(); ++i) EXPECT_EQ(p.BondExpr(i), "default");
}

// An atom the parser never gave a tree keeps none.
TEST(SmartsStepsPostPass, AnAtomWithoutTreeKeepsNone) {
  Pattern p;
  BuildRingWithTail(p, nullptr, DefaultBond());
  QZSmartsPostPass(p.query, false);
  EXPECT_EQ(p.atoms[1]->GetExpr(), nullptr);
  EXPECT_EQ(p.AtomExpr(2), "(ring(1) & #6)");
}

}  // namespace

}  // namespace qzsmartsstepspostpass_test
