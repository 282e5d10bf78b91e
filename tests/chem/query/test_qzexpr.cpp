// The operator nodes: their evaluation rules and short cuts, deep copies that share nothing, and
// trees far deeper than the call stack could walk.
#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string>

#include "chem/model/qzexpr.h"
#include "chem/model/qzgraphmolecule.h"
#include "chem/query/qzexpratom.h"
#include "chem/query/qzexprbond.h"
#include "tests/chem/query/qzexprtesting.h"

namespace qzexpr_test {

namespace {

using namespace QZChem;
using QZExprTesting::Describe;
using QZExprTesting::ProbeExpr;

// The bare pointer is meant for an operator constructor, which takes the node over. The counter
// stays with the test, so it has to be declared before the expression that asks through it.
QZExprBase* Probe(const QZTriState& answer, int* asked) {
  return new ProbeExpr(answer, asked);
}

class QZExprOperators : public testing::Test {
 protected:
  // The initialisers run in the order the members are declared: the molecule, then the carbon,
  // then its bond to an oxygen. bond_ is built from mol_ and atom_, so moving it above them would
  // read members that do not exist yet.
  QZExprOperators() : atom_(mol_.NewAtom(6)), bond_(mol_.NewBond(atom_, mol_.NewAtom(8), 2)) {}

  QZGraphMolecule mol_;
  QZAtomBase* atom_;
  QZBondBase* bond_;
};

// An AND returns its left answer unless that is true. The order of operands therefore matters:
// maybe on the left with false on the right gives maybe, though a false operand would otherwise
// settle the matter.
TEST_F(QZExprOperators, AndStopsAtAFirstOperandThatIsNotTrue) {
  struct Row {
    const char* name;
    const QZTriState* left;
    const QZTriState* right;
    const QZTriState* expected;
    // Expected for one evaluation, 0 or 1; the check below scales it.
    int rightAsked;
  };
  const Row rows[] = {
      {"maybe left", &QZTriMaybe, &QZTriFalse, &QZTriMaybe, 0},
      {"false left", &QZTriFalse, &QZTriTrue, &QZTriFalse, 0},
      {"true left, false right", &QZTriTrue, &QZTriFalse, &QZTriFalse, 1},
      {"true left, maybe right", &QZTriTrue, &QZTriMaybe, &QZTriMaybe, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    int leftAsked = 0;
    int rightAsked = 0;
    QZAndExpr expr(Probe(*row.left, &leftAsked), Probe(*row.right, &rightAsked));
    EXPECT_EQ(expr.IsEquivalent(atom_), *row.expected);
    EXPECT_EQ(expr.IsEquivalent(bond_), *row.expected);
    EXPECT_EQ(leftAsked, 2);
    // The same expression was asked once about the atom and once about the bond, so both counters
    // add up over two evaluations. A true left with a false right expects 2 * 1 = 2 here, a false
    // left 2 * 0 = 0.
    EXPECT_EQ(rightAsked, 2 * row.rightAsked);
  }
}

// Unlike AND, a maybe on the left does not end the evaluation, because a true right operand can
// still raise the answer: maybe with true gives true, maybe with false stays maybe. There is one
// evaluation per row, so the counter is compared without doubling.
TEST_F(QZExprOperators, OrStopsAtATrueFirstOperandAndOtherwiseCombines) {
  struct Row {
    const char* name;
    const QZTriState* left;
    const QZTriState* right;
    const QZTriState* expected;
    int rightAsked;
  };
  const Row rows[] = {
      {"true left", &QZTriTrue, &QZTriFalse, &QZTriTrue, 0},
      {"maybe left, true right", &QZTriMaybe, &QZTriTrue, &QZTriTrue, 1},
      {"maybe left, false right", &QZTriMaybe, &QZTriFalse, &QZTriMaybe, 1},
      {"false left, false right", &QZTriFalse, &QZTriFalse, &QZTriFalse, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    int leftAsked = 0;
    int rightAsked = 0;
    QZOrExpr expr(Probe(*row.left, &leftAsked), Probe(*row.right, &rightAsked));
    EXPECT_EQ(expr.IsEquivalent(atom_), *row.expected);
    EXPECT_EQ(rightAsked, row.rightAsked);
  }
}

TEST_F(QZExprOperators, AnAndWhoseLeftIsAStereoLeafIsMaybeWithoutAskingTheRight) {
  int asked = 0;
  // The right probe would answer true, but the maybe of the stereo leaf already ends the AND, so
  // the probe's counter has to stay at 0 for atom and bond alike.
  QZAndExpr expr(new QZStereoExpr(3), Probe(QZTriTrue, &asked));
  EXPECT_EQ(expr.IsEquivalent(atom_), QZTriMaybe);
  EXPECT_EQ(expr.IsEquivalent(bond_), QZTriMaybe);
  EXPECT_EQ(asked, 0);
}

TEST_F(QZExprOperators, NotInvertsAndPassesTheTargetOn) {
  QZNotExpr notCarbon(new QZElementExpr(6));
  EXPECT_EQ(notCarbon.IsEquivalent(atom_), QZTriFalse);
  EXPECT_EQ(notCarbon.IsEquivalent(mol_.NewAtom(7)), QZTriTrue);
  // The element leaf is false on bonds, so its negation is true there.
  EXPECT_EQ(notCarbon.IsEquivalent(bond_), QZTriTrue);
  // Maybe has no opposite, so negating it leaves maybe.
  QZNotExpr notStereo(new QZStereoExpr(2));
  EXPECT_EQ(notStereo.IsEquivalent(atom_), QZTriMaybe);
  EXPECT_EQ(notStereo.GetOperand()->GetKind(), QZExprKind::Stereo);
}

TEST_F(QZExprOperators, KindsNameTheOperators) {
  QZAndExpr andExpr(new QZConstExpr, new QZConstExpr);
  QZOrExpr orExpr(new QZConstExpr, new QZConstExpr);
  QZNotExpr notExpr(new QZConstExpr);
  // The numbers are written out instead of taken from QZExprKind, so renumbering the kinds fails
  // here even if their names stay the same.
  EXPECT_EQ(andExpr.GetKind(), 1u);
  EXPECT_EQ(orExpr.GetKind(), 2u);
  EXPECT_EQ(notExpr.GetKind(), 3u);
}

// A tree that was never completed must not crash anyone who evaluates, copies or destroys it.
TEST_F(QZExprOperators, AMissingOperandAnswersFalseAndCopiesAsMissing) {
  // The constant on the left is true, which forces the AND to go on to the gap. With a false left
  // operand the missing one would never be reached.
  QZAndExpr expr(new QZConstExpr, nullptr);
  EXPECT_EQ(expr.IsEquivalent(atom_), QZTriFalse);
  // The gap counts as false, so the OR moves on to the constant and answers true.
  QZOrExpr orExpr(nullptr, new QZConstExpr);
  EXPECT_EQ(orExpr.IsEquivalent(atom_), QZTriTrue);
  std::unique_ptr<QZExprBase> copy(expr.CreateCopy());
  EXPECT_EQ(Describe(copy.get()), "(* & null)");
}

TEST_F(QZExprOperators, ACopyEvaluatesLikeItsSourceAndSharesNothing) {
  auto source = std::make_unique<QZOrExpr>(
      new QZAndExpr(new QZElementExpr(6), new QZNotExpr(new QZRingExpr(true))),
      new QZAndExpr(new QZBondOrderExpr(2), new QZStringTypeExpr("C.2")));
  std::unique_ptr<QZExprBase> copy(source->CreateCopy());
  EXPECT_EQ(Describe(copy.get()), Describe(source.get()));
  EXPECT_EQ(Describe(copy.get()), "((#6 & !ring(1)) | (order(2) & type(C.2)))");
  // The root was built as an OR, so the cast to the operator base holds. The two pointer checks
  // cover its direct children; deeper nodes are covered by using the copy once the source is gone.
  const auto* copyRoot = static_cast<const QZOperatorExpr*>(copy.get());
  EXPECT_NE(copyRoot->GetLeft(), source->GetLeft());
  EXPECT_NE(copyRoot->GetRight(), source->GetRight());
  QZAtomBase* nitrogen = mol_.NewAtom(7);
  for (const QZAtomBase* atom : {atom_, nitrogen}) {
    EXPECT_EQ(copy->IsEquivalent(atom), source->IsEquivalent(atom));
  }
  EXPECT_EQ(copy->IsEquivalent(bond_), source->IsEquivalent(bond_));
  source.reset();
  // Read after the source is gone: a shared node would be freed memory here (the sanitizer build
  // reports it).
  EXPECT_EQ(copy->IsEquivalent(atom_), QZTriTrue);
  EXPECT_EQ(copy->IsEquivalent(nitrogen), QZTriFalse);
  EXPECT_EQ(Describe(copy.get()), "((#6 & !ring(1)) | (order(2) & type(C.2)))");
}

// A leaf whose copy fails, to show that a half-built copy is not left behind (the sanitizer
// build's leak check would report it).
class FailingCopyExpr final : public QZExprBase {
 public:
  const QZTriState& IsEquivalent(const QZBondBase*) const override { return QZTriTrue; }
  const QZTriState& IsEquivalent(const QZAtomBase*) const override { return QZTriTrue; }
  // Throws in the middle of a copy, just as a failed allocation would.
  QZExprBase* CreateCopy() const override { throw std::bad_alloc(); }
  uint32_t GetKind() const override { return 101; }
};

TEST(QZExprCopy, AFailedCopyLeavesNothingBehindAndTheSourceIntact) {
  // The failing leaf sits at the far right, next to finished subtrees with OR and NOT nodes, so a
  // copy working from left to right already holds nodes it must release when the exception
  // arrives.
  QZAndExpr source(new QZOrExpr(new QZElementExpr(6), new QZElementExpr(7)),
                   new QZAndExpr(new QZNotExpr(new QZConstExpr), new FailingCopyExpr));
  // If the copy were to succeed against expectation, the unique_ptr would still free it.
  EXPECT_THROW(std::unique_ptr<QZExprBase>(source.CreateCopy()), std::bad_alloc);
  EXPECT_EQ(Describe(source.GetLeft()), "(#6 | #7)");
}

// Trees read from files can be as deep as their authors like; a recursive walk would overflow the
// call stack long before these depths.
constexpr int DeepTreeDepth = 300000;

std::unique_ptr<QZExprBase> LeftDeepAnd(int depth) {
  std::unique_ptr<QZExprBase> tree(new QZConstExpr);
  // release() empties the pointer before reset() stores the new root, so reset() has no old tree
  // to delete. Depth n gives n ANDs over n + 1 constants.
  for (int i = 0; i < depth; ++i) tree.reset(new QZAndExpr(tree.release(), new QZConstExpr));
  return tree;
}

// Takes over last and puts it at the very bottom. The oxygen leaves are false on carbon, so no OR
// can stop early and the evaluation has to reach last.
std::unique_ptr<QZExprBase> RightDeepOr(int depth, QZExprBase* last) {
  std::unique_ptr<QZExprBase> tree(last);
  for (int i = 0; i < depth; ++i) tree.reset(new QZOrExpr(new QZElementExpr(8), tree.release()));
  return tree;
}

std::unique_ptr<QZExprBase> NotChain(int depth) {
  std::unique_ptr<QZExprBase> tree(new QZConstExpr);
  for (int i = 0; i < depth; ++i) tree.reset(new QZNotExpr(tree.release()));
  return tree;
}

// 300000 negations of a true constant give true, 300001 give false. The source is destroyed before
// the copy is asked, so both the destruction and the copied tree are exercised at full depth.
TEST_F(QZExprOperators, DeepTreesEvaluateCopyAndDestroyWithoutRecursion) {
  struct Row {
    const char* name;
    std::unique_ptr<QZExprBase> tree;
    const QZTriState* onCarbon;
  };
  Row rows[] = {
      {"left-deep and", LeftDeepAnd(DeepTreeDepth), &QZTriTrue},
      {"right-deep or, carbon last", RightDeepOr(DeepTreeDepth, new QZElementExpr(6)), &QZTriTrue},
      {"right-deep or, stereo last", RightDeepOr(DeepTreeDepth, new QZStereoExpr(3)), &QZTriMaybe},
      {"even not chain", NotChain(DeepTreeDepth), &QZTriTrue},
      {"odd not chain", NotChain(DeepTreeDepth + 1), &QZTriFalse},
  };
  for (Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.tree->IsEquivalent(atom_), *row.onCarbon);
    std::unique_ptr<QZExprBase> copy(row.tree->CreateCopy());
    row.tree.reset();
    EXPECT_EQ(copy->IsEquivalent(atom_), *row.onCarbon);
  }
}

TEST_F(QZExprOperators, AZigZagTreeIsDestroyedWithoutRecursion) {
  // Alternating left and right nesting defeats a destructor that only unrolls one side.
  std::unique_ptr<QZExprBase> tree(new QZConstExpr);
  for (int i = 0; i < DeepTreeDepth; ++i) {
    QZExprBase* inner = tree.release();
    // Odd steps hang the tree so far on the left of an AND, even steps on the right of an OR. The
    // cast gives both branches of the conditional a common type, which two unrelated derived
    // pointers would lack.
    tree.reset(i % 2 ? static_cast<QZExprBase*>(new QZAndExpr(inner, new QZConstExpr))
                     : new QZOrExpr(new QZNotExpr(new QZElementExpr(7)), inner));
  }
  // This evaluation is shallow: the last step, 299999, is odd, so the root is an AND, and the OR
  // below it stops at its true left operand, not nitrogen. The depth is tested by the destruction
  // that follows.
  EXPECT_EQ(tree->IsEquivalent(atom_), QZTriTrue);
  tree.reset();
}

TEST(QZQuerySourceTagName, NamesTheInternalDatum) {
  // Wrapping in std::string compares the characters; two plain char pointers would be compared by
  // address.
  EXPECT_EQ(std::string(QZQuerySourceTagName()), "__query_source");
}

}  // namespace

}  // namespace qzexpr_test
