// The element-set analyses: does a tree match halogens only, does it keep atoms within a given
// set of elements; leaves, the element-0 wildcard, allowed-element sets and the operator rules.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "chem/query/qzexpranalysis.h"
#include "foundation/qzbitvector.h"
#include "tests/chem/query/qzexprtreetesting.h"

namespace qzexpranalysiselements_test {

namespace {

using namespace QZExprTreeTesting;
using QZSystem::QZBitVector;

// Rows compare these numbers with GetValue().
constexpr int False = 0;
constexpr int True = 1;
constexpr int Maybe = 2;

// The position of a bit is the element number. The list may come in any order, as {9, 6} does, and
// an empty list gives a set that contains no element.
QZBitVector Bits(std::initializer_list<uint32_t> bits) {
  QZBitVector vector;
  for (uint32_t bit : bits) vector.SetBit(bit);
  return vector;
}
Expr Allowed(std::initializer_list<uint32_t> bits) {
  return Make<QZAllowedElementsExpr>(Bits(bits));
}
// Says nothing about the element, which is why the tables below use it as their open leaf.
Expr Charge(int charge) { return Make<QZChargeExpr>(charge); }

struct Row {
  std::string name;
  std::function<Expr()> tree;
  int state;
};

// The elements counted as halogens are 9, 17, 35 and 53. An OR is true only if both sides are,
// because an open alternative could let another element through. An AND needs just one halogen
// beside an open leaf, but carbon beside chlorine is false. An allowed-elements leaf must hold
// nothing but halogens, and an empty one is false, not true for want of a counterexample.
TEST(ExprAnalysisHalogen, LeavesAndOperators) {
  const std::vector<Row> rows = {
      {"fluorine or chlorine", [] { return Or(Elem(9), Elem(17)); }, True},
      {"fluorine or carbon", [] { return Or(Elem(9), Elem(6)); }, False},
      {"halogen leaf", [] { return Make<QZHalogenExpr>(); }, True},
      {"iodine", [] { return Elem(53); }, True},
      {"astatine is not counted", [] { return Elem(85); }, False},
      {"aliphatic chlorine", [] { return AromElem(false, 17); }, True},
      {"fused bromine", [] { return Make<QZElemChargeExpr>(35, 0); }, True},
      {"constant", [] { return Const(); }, False},
      {"negated fluorine", [] { return Not(Elem(9)); }, False},
      {"any element", [] { return Elem(0); }, Maybe},
      {"open leaf", [] { return Charge(0); }, Maybe},
      {"bromine beside a charge", [] { return And(Charge(0), Elem(35)); }, True},
      {"any element beside a charge", [] { return And(Charge(0), Elem(0)); }, Maybe},
      {"carbon beside chlorine", [] { return And(Elem(6), Elem(17)); }, False},
      {"halogen ored with an open leaf", [] { return Or(Elem(9), Charge(0)); }, False},
      // A recursive leaf speaks for its first atom only: a halogen neighbour in the pattern says
      // nothing about the matched atom.
      {"pattern anchored on chlorine", [] { return Recursive(Elem(17), Elem(6), Order(1)); }, True},
      {"pattern with a chlorine neighbour", [] { return Recursive(Elem(6), Elem(17), Order(1)); }, False},
      {"pattern anchored on any atom", [] { return Recursive(Charge(0), Elem(17), Order(1)); }, Maybe},
      // A halogen element before a recursive leaf decides alone; carbon does not.
      {"fluorine before a pattern", [] { return And(Elem(9), Recursive(Elem(6), Elem(6), Order(1))); }, True},
      {"carbon before a halogen pattern", [] { return And(Elem(6), Recursive(Elem(9), Elem(6), Order(1))); }, False},
      {"allowed halogens", [] { return Allowed({9, 17, 35, 53}); }, True},
      {"allowed fluorine and carbon", [] { return Allowed({9, 6}); }, False},
      {"allowed nothing", [] { return Allowed({}); }, False},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The tree is a temporary that lives to the end of the full expression, so the state is read
    // before the tree is destroyed.
    EXPECT_EQ(QZExprDeterminesHalogen(row.tree().get()).GetValue(), row.state);
  }
  EXPECT_EQ(QZExprDeterminesHalogen(nullptr), QZTriFalse);
}

// True means that the tree confines the atom to the set, false that it may not. Or(Elem(6),
// Elem(9)) is false because the fluorine side leaves {6, 7, 8}. And(Elem(9), Elem(6)) is false
// too, although the element analysis lets a true operand outweigh a false one. The allowed set {6,
// 100} fails because of its one member outside.
TEST(ExprAnalysisAgainstQuery, KeepsAtomsWithinCarbonNitrogenOxygen) {
  const QZBitVector organic = Bits({6, 7, 8});
  const std::vector<Row> rows = {
      {"carbon", [] { return Elem(6); }, True},
      {"fluorine", [] { return Elem(9); }, False},
      // Past the end of the set counts as absent.
      {"element beyond the set", [] { return Elem(200); }, False},
      {"aromatic nitrogen", [] { return AromElem(true, 7); }, True},
      {"fused ring oxygen", [] { return Make<QZRingElemExpr>(8, true); }, True},
      {"any element", [] { return Elem(0); }, Maybe},
      {"constant", [] { return Const(); }, False},
      {"open leaf", [] { return Charge(1); }, Maybe},
      {"negated carbon", [] { return Not(Elem(6)); }, False},
      {"negated open leaf", [] { return Not(Charge(1)); }, Maybe},
      {"carbon or nitrogen", [] { return Or(Elem(6), Elem(7)); }, True},
      {"carbon or fluorine", [] { return Or(Elem(6), Elem(9)); }, False},
      {"carbon or an open leaf", [] { return Or(Elem(6), Charge(1)); }, False},
      {"charge beside carbon", [] { return And(Charge(1), Elem(6)); }, True},
      {"fluorine beside carbon", [] { return And(Elem(9), Elem(6)); }, False},
      {"two open leaves", [] { return And(Charge(1), Ring(true)); }, Maybe},
      {"allowed carbon and oxygen", [] { return Allowed({6, 8}); }, True},
      {"allowed carbon and element 100", [] { return Allowed({6, 100}); }, False},
      {"allowed nothing", [] { return Allowed({}); }, False},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(QZExprEvaluateAgainstQuery(row.tree().get(), organic, true).GetValue(), row.state);
  }
  EXPECT_EQ(QZExprEvaluateAgainstQuery(nullptr, organic, true), QZTriFalse);
  // The second entry point takes the same arguments, and nitrogen is in the set.
  EXPECT_EQ(QZExprDeterminesElementInSet(Elem(7).get(), organic, true), QZTriTrue);
}

// An unfollowed recursive leaf answers false, not maybe, and that carries through an AND.
// And(Charge(0), pattern on nitrogen) is maybe beside true when followed, so true; unfollowed it
// is maybe beside false, so false. As with halogens, the first pattern atom decides: an oxygen
// neighbour does not help a fluorine anchor.
TEST(ExprAnalysisAgainstQuery, RecursiveLeavesAnswerOnlyWhenFollowed) {
  const QZBitVector organic = Bits({6, 7, 8});
  struct RecursiveRow {
    std::string name;
    std::function<Expr()> tree;
    int followed;
    int notFollowed;
  };
  const std::vector<RecursiveRow> rows = {
      {"pattern anchored on oxygen", [] { return Recursive(Elem(8), Elem(9), Order(1)); }, True, False},
      {"pattern with an oxygen neighbour", [] { return Recursive(Elem(9), Elem(8), Order(1)); }, False, False},
      {"pattern anchored on an open atom", [] { return Recursive(Charge(0), Elem(8), Order(1)); }, Maybe, False},
      {"pattern of halogens", [] { return Recursive(Elem(9), Elem(17), Order(1)); }, False, False},
      // Carbon before a pattern decides alone, followed or not.
      {"carbon before a pattern", [] { return And(Elem(6), Recursive(Elem(9), Elem(9), Order(1))); }, True, True},
      {"charge before a pattern", [] { return And(Charge(0), Recursive(Elem(7), Elem(9), Order(1))); }, True, False},
  };
  for (const RecursiveRow& row : rows) {
    SCOPED_TRACE(row.name);
    // Both calls get the same tree, so a different answer can come only from the last argument.
    const Expr tree = row.tree();
    EXPECT_EQ(QZExprEvaluateAgainstQuery(tree.get(), organic, true).GetValue(), row.followed);
    EXPECT_EQ(QZExprEvaluateAgainstQuery(tree.get(), organic, false).GetValue(), row.notFollowed);
  }
}

}  // namespace

}  // namespace qzexpranalysiselements_test
