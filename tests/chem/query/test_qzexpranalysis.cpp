// The value analyses: per analysis its leaves and its AND, OR and NOT combinations, the value left
// in the slot, and trees deeper than the call stack allows.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "chem/query/qzexpranalysis.h"
#include "tests/chem/query/qzexprtreetesting.h"

namespace qzexpranalysis_test {

namespace {

using namespace QZExprTreeTesting;

// The slot starts here so that rows can tell "left alone" from a written value.
constexpr int Untouched = -99;
// The rows store states as plain numbers, and the checks compare them with what GetValue()
// returns.
constexpr int False = 0;
constexpr int True = 1;
constexpr int Maybe = 2;

using IntAnalysis = const QZTriState& (*)(const QZExprBase*, int&);
using FlagAnalysis = const QZTriState& (*)(const QZExprBase*, bool&);

struct IntRow {
  std::string name;
  IntAnalysis analysis;
  // A function that builds the tree, not the tree itself: the table is filled from a braced list,
  // which copies its rows, and a unique_ptr cannot be copied.
  std::function<Expr()> tree;
  int state;
  int value;
};

// The letters in the row comments name operator rules. Under A an operand that fixes a value
// decides the AND even beside a false or open one, but two different values make it false. Under
// O1 both sides of an OR must fix the same value; one value beside an open leaf is false. O2
// differs in that last case: the answer is maybe and the value is still written. NOT false means
// that a negated value fixes nothing.
TEST(ExprAnalysisValues, IntegerAnalysesAnswerAndWriteTheirValue) {
  // Two traces. And(Not(Elem(6)), Elem(7)): the negation is false, the element fixes 7, so the
  // answer is true with 7. Or(Elem(6), Ring(true)): the left side fixes 6, the ring leaf leaves
  // the element open, so atoms of other elements can match and the answer is false with the slot
  // unchanged.
  const std::vector<IntRow> rows = {
      // Element: AND rule A, OR rule O1, NOT false.
      {"element beside a charge", QZExprDeterminesElement, [] { return And(Make<QZChargeExpr>(1), Elem(6)); }, True, 6},
      {"two elements anded", QZExprDeterminesElement, [] { return And(Elem(6), Elem(7)); }, False, Untouched},
      {"same element ored", QZExprDeterminesElement, [] { return Or(Elem(6), Elem(6)); }, True, 6},
      {"two elements ored", QZExprDeterminesElement, [] { return Or(Elem(6), Elem(7)); }, False, Untouched},
      {"negated element", QZExprDeterminesElement, [] { return Not(Elem(6)); }, False, Untouched},
      {"false operand beside a true one", QZExprDeterminesElement, [] { return And(Not(Elem(6)), Elem(7)); }, True, 7},
      {"element ored with an open leaf", QZExprDeterminesElement, [] { return Or(Elem(6), Ring(true)); }, False, Untouched},
      {"two open leaves ored", QZExprDeterminesElement, [] { return Or(Ring(true), Arom(true)); }, Maybe, Untouched},
      {"allowed-elements leaf", QZExprDeterminesElement, [] { return Make<QZAllowedElementsExpr>(QZSystem::QZBitVector()); }, False, Untouched},
      {"constant", QZExprDeterminesElement, [] { return Const(); }, Maybe, Untouched},
      // Only the element-set analyses look into a recursive pattern.
      {"recursive leaf", QZExprDeterminesElement, [] { return Recursive(Elem(6), Elem(8), Order(1)); }, Maybe, Untouched},
      {"aromatic element", QZExprDeterminesElement, [] { return AromElem(true, 7); }, True, 7},
      {"fused ring element", QZExprDeterminesElement, [] { return Make<QZRingElemExpr>(8, true); }, True, 8},
      {"fused element and charge", QZExprDeterminesElement, [] { return Make<QZElemChargeExpr>(7, 1); }, True, 7},
      {"fused aromatic element and degree", QZExprDeterminesElement, [] { return Make<QZAromElemMinDegreeExpr>(16, true, 2); }, True, 16},
      // Bond order: A, O2, NOT false; kind 52 writes its order but decides nothing.
      {"order or default edge", QZExprDeterminesBondOrder, [] { return Or(Order(2), Edge()); }, Maybe, 2},
      {"default edge or order", QZExprDeterminesBondOrder, [] { return Or(Edge(), Order(3)); }, Maybe, 3},
      {"single bond of the parser", QZExprDeterminesBondOrder, [] { return And(Order(1), Arom(false)); }, True, 1},
      {"two orders ored", QZExprDeterminesBondOrder, [] { return Or(Order(1), Order(2)); }, False, Untouched},
      {"same order ored", QZExprDeterminesBondOrder, [] { return Or(Order(2), Order(2)); }, True, 2},
      {"constant bond", QZExprDeterminesBondOrder, [] { return Const(); }, False, Untouched},
      {"order or aromatic leaf", QZExprDeterminesBondOrder, [] { return Make<QZAromOrBondOrderExpr>(2, true); }, Maybe, 2},
      {"negated order", QZExprDeterminesBondOrder, [] { return Not(Order(2)); }, False, Untouched},
      {"fused ring order", QZExprDeterminesBondOrder, [] { return Make<QZRingBondOrderExpr>(2, true); }, True, 2},
      {"fused aromatic order", QZExprDeterminesBondOrder, [] { return Make<QZAromBondOrderExpr>(1, false); }, True, 1},
      {"fused aromatic ring order", QZExprDeterminesBondOrder, [] { return Make<QZAromRingBondOrderExpr>(3, false, true); }, True, 3},
      {"order ored with a constant", QZExprDeterminesBondOrder, [] { return Or(Order(2), Const()); }, False, Untouched},
      // Connectivity, degree, charge, ring size: A, O1, NOT false.
      {"connections", QZExprDeterminesConnectivity, [] { return And(Elem(6), Make<QZConnectExpr>(4)); }, True, 4},
      {"negated connections", QZExprDeterminesConnectivity, [] { return Not(Make<QZConnectExpr>(4)); }, False, Untouched},
      {"degree", QZExprDeterminesDegree, [] { return Make<QZDegreeExpr>(3); }, True, 3},
      // The heavy-degree leaf shares kind 13 but fixes no explicit degree.
      {"heavy degree", QZExprDeterminesDegree, [] { return Make<QZHvyDegreeExpr>(3); }, False, Untouched},
      {"heavy degree beside a degree", QZExprDeterminesDegree, [] { return And(Make<QZHvyDegreeExpr>(2), Make<QZDegreeExpr>(3)); }, True, 3},
      {"charge", QZExprDeterminesFormalCharge, [] { return And(Elem(7), Make<QZChargeExpr>(1)); }, True, 1},
      {"fused element charge", QZExprDeterminesFormalCharge, [] { return Make<QZElemChargeExpr>(8, -1); }, True, -1},
      {"two charges ored", QZExprDeterminesFormalCharge, [] { return Or(Make<QZChargeExpr>(1), Make<QZChargeExpr>(-1)); }, False, Untouched},
      {"ring size", QZExprDeterminesRingSize, [] { return And(Elem(6), Make<QZSizeExpr>(6, true)); }, True, 6},
      {"ring size ored with an open leaf", QZExprDeterminesRingSize, [] { return Or(Make<QZSizeExpr>(6, true), Elem(6)); }, False, Untouched},
      // Minimum hydrogen count: A, O2, NOT false.
      {"minimum hydrogens", QZExprDeterminesMinHCount, [] { return Make<QZMinHCountExpr>(2); }, True, 2},
      {"fused element minimum hydrogens", QZExprDeterminesMinHCount, [] { return Make<QZElemMinHCountExpr>(6, 1); }, True, 1},
      {"minimum hydrogens ored with an open leaf", QZExprDeterminesMinHCount, [] { return Or(Elem(6), Make<QZMinHCountExpr>(2)); }, Maybe, 2},
      {"two minimum hydrogen counts ored", QZExprDeterminesMinHCount, [] { return Or(Make<QZMinHCountExpr>(1), Make<QZMinHCountExpr>(2)); }, False, Untouched},
  };
  for (const IntRow& row : rows) {
    SCOPED_TRACE(row.name);
    const Expr tree = row.tree();
    // A fresh slot for each row, so a value written for one tree cannot pass for the result of the
    // next.
    int value = Untouched;
    EXPECT_EQ(row.analysis(tree.get(), value).GetValue(), row.state);
    // Checked whatever the state is, because a written slot does not imply a true answer:
    // Or(Order(2), Edge()) answers maybe and still leaves 2. Callers have to look at the state
    // before they rely on the value.
    EXPECT_EQ(value, row.value);
  }
}

struct FlagRow {
  std::string name;
  FlagAnalysis analysis;
  std::function<Expr()> tree;
  int state;
  // With this start a row that expects false cannot tell a written false from an untouched slot.
  // Rows that expect true do prove a write.
  bool value;  // the slot starts false
};

// State and flag have to be read together. Not(Arom(true)) answers false but leaves the flag true:
// the state says that the property named by the flag is ruled out. An open leaf stays maybe under
// NOT, as the negated element shows.
TEST(ExprAnalysisValues, FlagAnalysesAnswerAndWriteTheirFlag) {
  // The two analyses part ways when a fixed flag is ORed with an open leaf. Or(Arom(true),
  // Elem(6)) follows O2 and gives maybe with the flag written as true; Or(Ring(true), Elem(6))
  // follows O1 and gives false with the flag left alone. Two opposite flags are false in both,
  // whether ANDed as aromatic against aliphatic or ORed as ring with chain.
  const std::vector<FlagRow> rows = {
      // Aromaticity: A, O2, NOT negates and passes the flag through.
      {"constant", QZExprDeterminesAromaticity, [] { return Const(); }, False, false},
      {"element", QZExprDeterminesAromaticity, [] { return Elem(6); }, Maybe, false},
      {"negated aromatic", QZExprDeterminesAromaticity, [] { return Not(Arom(true)); }, False, true},
      {"negated element", QZExprDeterminesAromaticity, [] { return Not(Elem(6)); }, Maybe, false},
      {"aromatic carbon", QZExprDeterminesAromaticity, [] { return AromElem(true, 6); }, True, true},
      {"aromatic against aliphatic", QZExprDeterminesAromaticity, [] { return And(AromElem(true, 6), Arom(false)); }, False, false},
      {"aromatic ored with an open leaf", QZExprDeterminesAromaticity, [] { return Or(Arom(true), Elem(6)); }, Maybe, true},
      {"order or aromatic leaf", QZExprDeterminesAromaticity, [] { return Make<QZAromOrBondOrderExpr>(1, true); }, Maybe, true},
      {"fused aromatic ring element", QZExprDeterminesAromaticity, [] { return Make<QZAromRingElemExpr>(6, true, true); }, True, true},
      {"fused aromatic bond order", QZExprDeterminesAromaticity, [] { return Make<QZAromBondOrderExpr>(1, true); }, True, true},
      {"parser's single bond", QZExprDeterminesAromaticity, [] { return And(Order(1), Arom(false)); }, True, false},
      // Ring membership: A, O1, NOT negates.
      {"ring", QZExprDeterminesRingMembership, [] { return And(Elem(6), Ring(true)); }, True, true},
      {"negated ring", QZExprDeterminesRingMembership, [] { return Not(Ring(true)); }, False, true},
      {"ring ored with chain", QZExprDeterminesRingMembership, [] { return Or(Ring(true), Ring(false)); }, False, false},
      {"ring ored with an open leaf", QZExprDeterminesRingMembership, [] { return Or(Ring(true), Elem(6)); }, False, false},
      {"fused ring default edge", QZExprDeterminesRingMembership, [] { return Make<QZRingDefaultEdgeExpr>(true); }, True, true},
      {"fused ring element", QZExprDeterminesRingMembership, [] { return Make<QZRingElemExpr>(6, true); }, True, true},
      {"fused ring bond order", QZExprDeterminesRingMembership, [] { return Make<QZRingBondOrderExpr>(1, true); }, True, true},
  };
  for (const FlagRow& row : rows) {
    SCOPED_TRACE(row.name);
    const Expr tree = row.tree();
    bool value = false;
    EXPECT_EQ(row.analysis(tree.get(), value).GetValue(), row.state);
    EXPECT_EQ(value, row.value);
  }
}

struct HCountRow {
  std::string name;
  std::function<Expr()> tree;
  int state;
  int count;
  // Set when the leaf was given no bounds at all, which the count alone cannot show: a bare H and
  // an explicit H1 both report 1.
  bool bareH;
};

// The count reported is the lower bound of the leaf, so h(2, 5) gives 2 and h(-1, 3) gives the
// open bound -1 as it stands. When both bounds are -1 the leaf is a bare H and counts as 1. This
// analysis has its own table because it takes an optional third argument.
TEST(ExprAnalysisHCount, BoundsSharedSlotAndBareHydrogen) {
  // The row lambdas capture this helper by reference, so it has to be declared before the table
  // and outlive it.
  auto h = [](int minimum, int maximum) { return Make<QZHCountExpr>(minimum, maximum); };
  // AND is stricter about false operands here than in the element analysis: And(Not(h(2, 2)), h(3,
  // 3)) is false, while the same shape with elements is true. It is looser about conflicts: 2
  // beside 3 is true and reports 2. A false answer can also leave a count behind, as the negated
  // count does with 2.
  const std::vector<HCountRow> rows = {
      {"bare H", [&] { return h(-1, -1); }, True, 1, true},
      {"range", [&] { return h(2, 5); }, True, 2, false},
      {"open lower bound", [&] { return h(-1, 3); }, True, -1, false},
      {"element alone", [] { return Elem(6); }, Maybe, Untouched, false},
      // AND: one shared slot, the first operand writing last.
      {"count beside an element", [&] { return And(Elem(6), h(2, 2)); }, True, 2, false},
      {"element beside a count", [&] { return And(h(2, 2), Elem(6)); }, True, 2, false},
      {"two counts anded", [&] { return And(h(2, 2), h(3, 3)); }, True, 2, false},
      {"any false operand", [&] { return And(Not(h(2, 2)), h(3, 3)); }, False, 2, false},
      // OR compares the counts as O1.
      {"bare H ored with H1", [&] { return Or(h(-1, -1), h(1, 1)); }, True, 1, true},
      {"two counts ored", [&] { return Or(h(2, 2), h(3, 3)); }, False, Untouched, false},
      {"count ored with an open leaf", [&] { return Or(h(2, 2), Elem(6)); }, False, Untouched, false},
      {"negated count", [&] { return Not(h(2, 2)); }, False, 2, false},
  };
  for (const HCountRow& row : rows) {
    SCOPED_TRACE(row.name);
    const Expr tree = row.tree();
    int count = Untouched;
    bool bareH = false;
    EXPECT_EQ(QZExprDeterminesHCount(tree.get(), count, &bareH).GetValue(), row.state);
    EXPECT_EQ(count, row.count);
    EXPECT_EQ(bareH, row.bareH);
    // The second call leaves out the flag pointer and must give the same state and count. It gets
    // its own slot, since reusing the first one would hide a call that wrote nothing.
    int countOnly = Untouched;
    EXPECT_EQ(QZExprDeterminesHCount(tree.get(), countOnly).GetValue(), row.state);
    EXPECT_EQ(countOnly, row.count);
  }
}

TEST(ExprAnalysisValues, NullTreesAnswerFalseAndLeaveTheValue) {
  int value = Untouched;
  // Starts as true, the opposite of the flag table, so that a null tree resetting the flag to
  // false would be noticed.
  bool flag = true;
  EXPECT_EQ(QZExprDeterminesElement(nullptr, value), QZTriFalse);
  EXPECT_EQ(QZExprDeterminesBondOrder(nullptr, value), QZTriFalse);
  EXPECT_EQ(QZExprDeterminesHCount(nullptr, value), QZTriFalse);
  EXPECT_EQ(QZExprDeterminesAromaticity(nullptr, flag), QZTriFalse);
  EXPECT_EQ(QZExprDeterminesRingMembership(nullptr, flag), QZTriFalse);
  // Has to come before the incomplete tree below, which writes 6 into the same slot.
  EXPECT_EQ(value, Untouched);
  EXPECT_TRUE(flag);
  // A missing operand answers as a null tree: here the AND is decided by the element alone.
  Expr incomplete = std::make_unique<QZAndExpr>(nullptr, Elem(6).release());
  EXPECT_EQ(QZExprDeterminesElement(incomplete.get(), value), QZTriTrue);
  EXPECT_EQ(value, 6);
}

// The question is about the root node alone. The ring variant counts even with its flag false,
// while an AND that merely contains a default edge does not.
TEST(ExprAnalysisDefaultEdge, OnlyTheDefaultEdgeLeaves) {
  // The temporary tree lives until the end of the full expression, so the pointer stays valid
  // during the call.
  EXPECT_TRUE(QZExprIsDefaultEdge(Edge().get()));
  EXPECT_TRUE(QZExprIsDefaultEdge(Make<QZRingDefaultEdgeExpr>(false).get()));
  EXPECT_FALSE(QZExprIsDefaultEdge(Order(1).get()));
  EXPECT_FALSE(QZExprIsDefaultEdge(And(Edge(), Ring(true)).get()));
  EXPECT_FALSE(QZExprIsDefaultEdge(nullptr));
}

// Stored queries can hold trees this deep; an analysis that recursed per level would overflow.
TEST(ExprAnalysisDeepTrees, ThreeHundredThousandLevels) {
  // Kept even because the negations below rely on it: an odd count would turn the aromatic answer
  // into false.
  constexpr uint32_t depth = 300000;
  // 300000 ANDs over 300001 equal leaves. The leaves must agree, since two different elements
  // under one AND would make the answer false instead of true with 6.
  const Expr chain = LeftChain(depth, [] { return Elem(6); });
  int element = Untouched;
  EXPECT_EQ(QZExprDeterminesElement(chain.get(), element), QZTriTrue);
  EXPECT_EQ(element, 6);

  // An even number of negations of an aromatic leaf fixes the flag again.
  Expr negations = Arom(true);
  // The move empties negations before the new root is assigned to it, so no step deletes the tree
  // built so far.
  for (uint32_t i = 0; i < depth; ++i) negations = Not(std::move(negations));
  // Starts as false, so the final true can come only from a write that was passed up through the
  // negations.
  bool aromatic = false;
  EXPECT_EQ(QZExprDeterminesAromaticity(negations.get(), aromatic), QZTriTrue);
  EXPECT_TRUE(aromatic);
}

}  // namespace

}  // namespace qzexpranalysis_test
