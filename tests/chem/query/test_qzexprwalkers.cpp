// Node counts and kind searches: operands looked at through AND, OR and NOT, tests that stop the
// walk at a node of the kind, whole queries, and trees far deeper than the call stack allows.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "chem/query/qzexprwalkers.h"
#include "tests/chem/query/qzexprtesting.h"
#include "tests/chem/query/qzexprtreetesting.h"

namespace qzexprwalkers_test {

namespace {

using namespace QZExprTreeTesting;
using QZExprTesting::MakeQuery;

bool NonZeroStereo(const QZExprBase& node) {
  return static_cast<const QZStereoExpr&>(node).GetStereo() != 0;
}
// Accepts an AND only when its left operand is an element leaf.
bool LeftIsElement(const QZExprBase& node) {
  return static_cast<const QZOperatorExpr&>(node).GetLeft()->GetKind() == QZExprKind::Element;
}

struct NodeCountRow {
  std::string name;
  std::function<Expr()> tree;
  uint32_t count;
};

TEST(ExprWalkersNodeCount, CountsEveryNodeOnce) {
  const std::vector<NodeCountRow> rows = {
      {"lone leaf", [] { return Elem(6); }, 1},
      {"and of a leaf and an or of two", [] { return And(Elem(6), Or(Ring(true), Arom(false))); }, 5},
      {"not of an and", [] { return Not(And(Elem(6), Ring(true))); }, 4},
      // An operand that was never filled in counts nothing.
      {"and with a missing operand", [] { return std::make_unique<QZAndExpr>(nullptr, Elem(7).release()); }, 2},
      // The leaf itself and the pattern's two atom trees and one bond tree.
      {"recursive leaf", [] { return Recursive(Elem(6), Elem(8), Order(1)); }, 4},
      {"recursive leaf in an and", [] { return And(Elem(6), Recursive(Elem(6), And(Elem(8), Ring(false)), Order(2))); }, 8},
  };
  for (const NodeCountRow& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(QZExprNodeCount(*row.tree()), row.count);
  }
}

TEST(ExprWalkersNodeCount, QueryCountSumsAtomAndBondTreesAndSkipsMissingOnes) {
  auto query = MakeQuery({And(Elem(6), Ring(true)), nullptr, Elem(8)},
                         {{0, 1, Order(1)}, {1, 2, And(Order(2), Arom(false))}});
  EXPECT_EQ(QZQueryNodeCount(*query), 3u + 0u + 1u + 1u + 3u);
  EXPECT_EQ(QZQueryNodeCount(*MakeQuery({})), 0u);
}

struct HasKindRow {
  std::string name;
  std::function<Expr()> tree;
  uint32_t kind;
  QZExprNodeTest test;
  bool found;
};

TEST(ExprWalkersHasKind, LooksThroughOperatorsAndStopsAtNodesOfTheKind) {
  const std::vector<HasKindRow> rows = {
      // Negation does not hide a kind.
      {"hybridisation under a not", [] { return And(Not(Make<QZHybExpr>(2)), Elem(6)); }, QZExprKind::Hyb, nullptr, true},
      {"first operand of an or", [] { return Or(Make<QZHybExpr>(2), Elem(6)); }, QZExprKind::Hyb, nullptr, true},
      {"absent kind", [] { return And(Elem(6), Or(Ring(true), Arom(true))); }, QZExprKind::Hyb, nullptr, false},
      {"operator kind at the root", [] { return And(Elem(6), Elem(7)); }, QZExprKind::And, nullptr, true},
      // No class reports kind 32.
      {"kind no class has", [] { return And(Elem(6), Not(Ring(true))); }, 32, nullptr, false},
      {"stereo 0 fails the test", [] { return Make<QZStereoExpr>(0); }, QZExprKind::Stereo, NonZeroStereo, false},
      // Each operand is tried: the failing leaf ends only its own branch.
      {"stereo 0 beside stereo 3", [] { return And(Make<QZStereoExpr>(0), Make<QZStereoExpr>(3)); }, QZExprKind::Stereo, NonZeroStereo, true},
      {"stereo 3 beside stereo 0", [] { return And(Make<QZStereoExpr>(3), Make<QZStereoExpr>(0)); }, QZExprKind::Stereo, NonZeroStereo, true},
      // A recursive leaf is searched through its pattern's atoms and bonds.
      {"kind in a pattern atom", [] { return And(Elem(6), Recursive(Elem(6), Make<QZHybExpr>(2), Order(1))); }, QZExprKind::Hyb, nullptr, true},
      {"kind in a pattern bond", [] { return Recursive(Elem(6), Elem(6), Make<QZStereoExpr>(3)); }, QZExprKind::Stereo, NonZeroStereo, true},
      {"kind absent from a pattern", [] { return Recursive(Elem(6), Elem(7), Order(1)); }, QZExprKind::Hyb, nullptr, false},
      // The root AND fails the test; the inner AND would pass but is not looked into.
      {"failing node hides its children", [] { return And(And(Elem(6), Elem(7)), Elem(8)); }, QZExprKind::And, LeftIsElement, false},
  };
  for (const HasKindRow& row : rows) {
    SCOPED_TRACE(row.name);
    const Expr tree = row.tree();
    EXPECT_EQ(QZExprHasKind(tree.get(), row.kind, row.test), row.found);
  }
  EXPECT_FALSE(QZExprHasKind(nullptr, QZExprKind::Const));
}

TEST(ExprWalkersHasKind, QueryLooksAtAtomsAndBondsOnlyWhenAsked) {
  auto query = MakeQuery({Elem(6), And(Elem(7), Ring(true))},
                         {{0, 1, And(Order(1), Make<QZStereoExpr>(2))}});
  EXPECT_TRUE(QZQueryHasKind(*query, QZExprKind::Ring, true, false));
  EXPECT_FALSE(QZQueryHasKind(*query, QZExprKind::Ring, false, true));
  EXPECT_TRUE(QZQueryHasKind(*query, QZExprKind::Stereo, false, true, NonZeroStereo));
  EXPECT_FALSE(QZQueryHasKind(*query, QZExprKind::Stereo, true, false));
  EXPECT_FALSE(QZQueryHasKind(*query, QZExprKind::Stereo, false, false));
}

// Stored queries can hold trees this deep; a walk that recursed per level would overflow.
TEST(ExprWalkersDeepTrees, CountAndSearchAChainOfThreeHundredThousandLevels) {
  constexpr uint32_t depth = 300000;
  bool first = true;
  Expr chain = LeftChain(depth, [&first] {
    Expr leaf = first ? Make<QZHybExpr>(3) : Elem(6);
    first = false;
    return leaf;
  });
  EXPECT_EQ(QZExprNodeCount(*chain), 2 * depth + 1);
  EXPECT_TRUE(QZExprHasKind(chain.get(), QZExprKind::Hyb));
  EXPECT_FALSE(QZExprHasKind(chain.get(), QZExprKind::Ring));
}

}  // namespace

}  // namespace qzexprwalkers_test
