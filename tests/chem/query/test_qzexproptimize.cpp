// The rewrite after a SMARTS parse: minimum degrees for atoms with three or more neighbours, the
// fusion rules of atom and bond trees in both operand orders, what fusion leaves alone (OR roots,
// trees below an OR, recursive leaves), that fused trees match exactly what their sources match,
// and trees deeper than the call stack allows.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "chem/model/qzgraphmolecule.h"
#include "chem/model/qzringperception.h"
#include "chem/query/qzexproptimize.h"
#include "chem/query/qzexprwalkers.h"
#include "chem/smiles/qzsmilesparse.h"
#include "tests/chem/model/qzmoltesting.h"
#include "tests/chem/query/qzexprtesting.h"
#include "tests/chem/query/qzexprtreetesting.h"

namespace qzexproptimize_test {

namespace {

using namespace QZExprTreeTesting;
using QZExprTesting::Describe;
using QZExprTesting::MakeQuery;
using QZExprTesting::SharedExpr;

Expr HCount(int minimum, int maximum) { return Make<QZHCountExpr>(minimum, maximum); }
Expr MinDegree(int minimum) { return Make<QZMinDegreeExpr>(minimum); }
Expr Charge(int charge) { return Make<QZChargeExpr>(charge); }
Expr Stereo(int value) { return Make<QZStereoExpr>(value); }

const QZExprBase* AtomTree(const QZQMolBase& query, size_t index) {
  return QZMolTesting::Collect(query.GetQAtoms()).at(index)->GetExpr();
}
const QZExprBase* BondTree(const QZQMolBase& query, size_t index) {
  return QZMolTesting::Collect(query.GetQBonds()).at(index)->GetExpr();
}

// The optimised tree of a lone atom (no neighbours, so no minimum degree is added).
std::string OptimisedAtom(Expr tree) {
  auto query = MakeQuery({std::move(tree)});
  EXPECT_TRUE(QZOptimizeQueryExpressions(*query));
  return Describe(AtomTree(*query, 0));
}
// The optimised tree of the one bond between two atoms.
std::string OptimisedBond(Expr tree) {
  auto query = MakeQuery({Const(), Const()}, {{0, 1, std::move(tree)}});
  EXPECT_TRUE(QZOptimizeQueryExpressions(*query));
  return Describe(BondTree(*query, 0));
}

struct FuseRow {
  std::string name;
  std::function<Expr()> tree;
  std::string fused;
};

const std::vector<FuseRow>& AtomRows() {
  static const std::vector<FuseRow> rows = {
      {"element and ring", [] { return And(Elem(6), Ring(true)); }, "ringelem(6,1)"},
      {"ring and element", [] { return And(Ring(false), Elem(7)); }, "ringelem(7,0)"},
      {"element and open hydrogen count", [] { return And(Elem(6), HCount(2, -1)); }, "elemminh(6,2)"},
      {"open hydrogen count and element", [] { return And(HCount(0, -1), Elem(8)); }, "elemminh(8,0)"},
      // Only an open-ended count is a minimum.
      {"element and exact hydrogen count", [] { return And(Elem(6), HCount(2, 2)); }, "(#6 & h(2,2))"},
      {"element and hydrogen range", [] { return And(Elem(6), HCount(1, 3)); }, "(#6 & h(1,3))"},
      {"element and bare H", [] { return And(Elem(6), HCount(-1, -1)); }, "(#6 & h(-1,-1))"},
      {"element and minimum hydrogens", [] { return And(Elem(6), Make<QZMinHCountExpr>(1)); }, "elemminh(6,1)"},
      {"charge and element", [] { return And(Charge(1), Elem(7)); }, "elemcharge(7,1)"},
      {"element and minimum degree", [] { return And(Elem(6), MinDegree(2)); }, "elemmindegree(6,2)"},
      {"aromatic element and minimum degree", [] { return And(AromElem(true, 6), MinDegree(2)); }, "aromelemmindegree(6,1,2)"},
      {"ring and aromatic element", [] { return And(Ring(true), AromElem(false, 7)); }, "aromringelem(7,0,1)"},
      // The pairs that only the bond rules or no rule name stay.
      {"element and aromatic", [] { return And(Elem(6), Arom(true)); }, "(#6 & arom(1))"},
      {"element and constant", [] { return And(Elem(6), Const()); }, "(#6 & *)"},
      {"negated ring", [] { return Not(Ring(true)); }, "ring(0)"},
      {"negated aromatic", [] { return Not(Arom(true)); }, "!arom(1)"},
      {"negated and", [] { return Not(And(Elem(6), Ring(true))); }, "!(#6 & ring(1))"},
      {"negated ring inside an and", [] { return And(Elem(6), Not(Ring(true))); }, "ringelem(6,0)"},
      // Bottom-up: the fused leaf and the degree name no rule together.
      {"chain", [] { return And(And(Elem(6), Ring(true)), MinDegree(3)); }, "(ringelem(6,1) & mindegree(3))"},
      {"or root", [] { return Or(And(Elem(6), Ring(true)), Elem(7)); }, "((#6 & ring(1)) | #7)"},
      {"and over an or", [] { return And(Or(Elem(6), Elem(7)), And(Elem(8), Charge(-1))); }, "((#6 | #7) & elemcharge(8,-1))"},
      {"and with a recursive leaf", [] { return And(And(Elem(6), Ring(true)), Recursive(And(Elem(6), Ring(true)), Elem(8), Order(1))); },
       "(ringelem(6,1) & $((#6 & ring(1)), #8; 0-1:order(1)))"},
  };
  return rows;
}

const std::vector<FuseRow>& BondRows() {
  static const std::vector<FuseRow> rows = {
      {"order and constant", [] { return And(Order(1), Const()); }, "order(1)"},
      {"constant and aromatic", [] { return And(Const(), Arom(true)); }, "arom(1)"},
      {"two constants", [] { return And(Const(), Const()); }, "*"},
      {"ring and default edge", [] { return And(Ring(true), Edge()); }, "ringdefault(1)"},
      {"default edge and ring", [] { return And(Edge(), Ring(true)); }, "ringdefault(1)"},
      // The fused leaf would admit aromatic ring bonds, which this AND refuses.
      {"default edge and chain", [] { return And(Edge(), Ring(false)); }, "(default & ring(0))"},
      {"order and ring", [] { return And(Order(2), Ring(true)); }, "ringorder(2,1)"},
      {"ring and order", [] { return And(Ring(false), Order(3)); }, "ringorder(3,0)"},
      // The single bond as the parser writes it.
      {"order and aliphatic", [] { return And(Order(1), Arom(false)); }, "aromorder(1,0)"},
      {"aromatic and order", [] { return And(Arom(true), Order(2)); }, "aromorder(2,1)"},
      {"double bond with stereo", [] { return And(And(Order(2), Arom(false)), Stereo(4)); }, "(aromorder(2,0) & stereo(4))"},
      {"negated ring", [] { return Not(Ring(true)); }, "ring(0)"},
      {"negated aromatic", [] { return Not(Arom(true)); }, "arom(0)"},
      {"negated order", [] { return Not(Order(2)); }, "!order(2)"},
      {"negated fusable and", [] { return Not(And(Order(1), Ring(true))); }, "!ringorder(1,1)"},
      {"negated unfusable and", [] { return Not(And(Order(1), Stereo(2))); }, "!(order(1) & stereo(2))"},
      {"negated negation", [] { return Not(Not(Ring(true))); }, "!ring(0)"},
      {"or root", [] { return Or(And(Order(1), Arom(false)), Arom(true)); }, "((order(1) & arom(0)) | arom(1))"},
      {"element and ring", [] { return And(Elem(6), Ring(true)); }, "(#6 & ring(1))"},
  };
  return rows;
}

TEST(ExprOptimizeFusion, AtomRules) {
  for (const FuseRow& row : AtomRows()) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(OptimisedAtom(row.tree()), row.fused);
  }
}

TEST(ExprOptimizeFusion, BondRules) {
  for (const FuseRow& row : BondRows()) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(OptimisedBond(row.tree()), row.fused);
  }
}

// Fusion must not change what a tree matches: every row's fused tree answers like its source on
// every atom or bond of two small molecules with rings, aromatic atoms, charges and hydrogens.
class ExprOptimizeEquivalence : public testing::Test {
 protected:
  ExprOptimizeEquivalence() {
    for (const char* smiles : {"c1ccccc1C(=O)[NH3+]", "C1CC[N-]CC1(C#N)C=CO"}) {
      auto mol = std::make_unique<QZGraphMolecule>();
      EXPECT_TRUE(QZParseSmiles(*mol, std::string(smiles), false, false)) << smiles;
      QZPerceiveRings(*mol);
      mols_.push_back(std::move(mol));
    }
  }
  std::vector<std::unique_ptr<QZGraphMolecule>> mols_;
};

TEST_F(ExprOptimizeEquivalence, FusedTreesMatchWhatTheirSourcesMatch) {
  for (const FuseRow& row : AtomRows()) {
    SCOPED_TRACE(row.name);
    const Expr source = row.tree();
    auto query = MakeQuery({row.tree()});
    QZOptimizeQueryExpressions(*query);
    for (const auto& mol : mols_) {
      for (QZAtomBase* atom : QZMolTesting::Atoms(*mol)) {
        EXPECT_EQ(AtomTree(*query, 0)->IsEquivalent(atom), source->IsEquivalent(atom));
      }
    }
  }
  for (const FuseRow& row : BondRows()) {
    SCOPED_TRACE(row.name);
    const Expr source = row.tree();
    auto query = MakeQuery({Const(), Const()}, {{0, 1, row.tree()}});
    QZOptimizeQueryExpressions(*query);
    for (const auto& mol : mols_) {
      for (QZBondBase* bond : QZMolTesting::Bonds(*mol)) {
        EXPECT_EQ(BondTree(*query, 0)->IsEquivalent(bond), source->IsEquivalent(bond));
      }
    }
  }
}

// A centre atom with `neighbours` neighbour atoms, all carrying tree copies of their own.
std::unique_ptr<QZQMolBase> Star(uint32_t neighbours, SharedExpr centre) {
  std::vector<SharedExpr> atoms{std::move(centre)};
  std::vector<QZExprTesting::QueryBond> bonds;
  for (uint32_t i = 1; i <= neighbours; ++i) {
    atoms.push_back(Elem(6));
    bonds.push_back({0, static_cast<int>(i), Edge()});
  }
  return MakeQuery(atoms, bonds);
}

struct DegreeRow {
  std::string name;
  uint32_t neighbours;
  std::function<Expr()> tree;
  std::string optimised;
};

TEST(ExprOptimizeMinimumDegree, AtomsWithThreeOrMoreNeighbours) {
  const std::vector<DegreeRow> rows = {
      {"three neighbours", 3, [] { return Elem(6); }, "elemmindegree(6,3)"},
      {"two neighbours", 2, [] { return Elem(6); }, "#6"},
      {"four aromatic neighbours", 4, [] { return AromElem(true, 6); }, "aromelemmindegree(6,1,4)"},
      {"larger tree", 3, [] { return And(Elem(6), Ring(true)); }, "(ringelem(6,1) & mindegree(3))"},
      // A minimum degree anywhere, even under an OR or in a recursive pattern, is enough.
      {"minimum degree under an or", 3, [] { return Or(MinDegree(2), Elem(7)); }, "(mindegree(2) | #7)"},
      {"minimum degree in a pattern", 3, [] { return Recursive(And(Elem(6), MinDegree(1)), Elem(8), Order(1)); },
       "$((#6 & mindegree(1)), #8; 0-1:order(1))"},
      {"or root", 3, [] { return Or(Elem(6), Elem(7)); }, "((#6 | #7) & mindegree(3))"},
  };
  for (const DegreeRow& row : rows) {
    SCOPED_TRACE(row.name);
    auto query = Star(row.neighbours, row.tree());
    EXPECT_TRUE(QZOptimizeQueryExpressions(*query));
    EXPECT_EQ(Describe(AtomTree(*query, 0)), row.optimised);
    EXPECT_EQ(Describe(AtomTree(*query, 1)), "#6");
  }
}

// Only kind 14 counts as a minimum degree already there, so a second run adds another one next
// to the fused leaf, and fusion has no rule for that pair.
TEST(ExprOptimizeMinimumDegree, SecondRunAddsAnotherMinimumDegree) {
  auto query = Star(3, Elem(6));
  QZOptimizeQueryExpressions(*query);
  EXPECT_EQ(Describe(AtomTree(*query, 0)), "elemmindegree(6,3)");
  QZOptimizeQueryExpressions(*query);
  EXPECT_EQ(Describe(AtomTree(*query, 0)), "(elemmindegree(6,3) & mindegree(3))");
  EXPECT_EQ(Describe(BondTree(*query, 0)), "default");
}

TEST(ExprOptimizeMinimumDegree, EmptyQuery) {
  auto query = MakeQuery({});
  EXPECT_TRUE(QZOptimizeQueryExpressions(*query));
}

// Stored queries can carry trees this deep; fusion walks them without recursion.
TEST(ExprOptimizeDeepTrees, ThreeHundredThousandLevels) {
  constexpr uint32_t depth = 300000;
  uint32_t made = 0;
  // The bottom AND is element and ring; every level above adds a charge.
  SharedExpr atomTree = LeftChain(depth, [&made]() -> Expr {
    ++made;
    return made == 1 ? Elem(6) : made == 2 ? Ring(true) : Charge(0);
  });
  Expr bondTree = And(Order(1), Ring(true));
  for (uint32_t i = 0; i < depth; ++i) bondTree = Not(std::move(bondTree));
  auto query = MakeQuery({atomTree, Const()}, {{0, 1, std::move(bondTree)}});

  EXPECT_TRUE(QZOptimizeQueryExpressions(*query));
  EXPECT_EQ(QZExprNodeCount(*AtomTree(*query, 0)), 2 * depth - 1);
  EXPECT_EQ(QZExprNodeCount(*BondTree(*query, 0)), depth + 1);
  EXPECT_EQ(AtomTree(*query, 0)->GetKind(), QZExprKind::And);
  EXPECT_EQ(BondTree(*query, 0)->GetKind(), QZExprKind::Not);
}

}  // namespace

}  // namespace qzexproptimize_test
