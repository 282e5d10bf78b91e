// The leading-atom chirality swap on bracket trees as the parser builds them: where the chirality
// meets exactly one hydrogen through conjunctions, where an OR or NOT separates them, and a
// machine-length conjunction that must not cost call depth.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "chem/query/qzexprbond.h"
#include "chem/smiles/qzsmartssteps.h"
#include "tests/chem/smiles/qzsmartsstepstesting.h"

namespace qzsmartsstepschirality_test {

namespace {

using namespace QZSmartsStepsTesting;

struct Row {
  const char* smarts;
  std::function<Tree()> make;
  std::string expected;
};

TEST(SmartsStepsChirality, ChiralityNextToOneHydrogenSwapsItsValue) {
  const std::vector<Row> rows = {
      {"[C@H]", [] { return And(And(Aliphatic(6), Stereo(3)), BareH()); },
       "((aromelem(0,6) & stereo(2)) & h(-1,-1))"},
      {"[C@@H]", [] { return And(And(Aliphatic(6), Stereo(2)), BareH()); },
       "((aromelem(0,6) & stereo(3)) & h(-1,-1))"},
      {"[CH@]", [] { return And(And(Aliphatic(6), BareH()), Stereo(3)); },
       "((aromelem(0,6) & h(-1,-1)) & stereo(2))"},
      {"[C@H1]", [] { return And(And(Aliphatic(6), Stereo(3)), HCount(1, 1)); },
       "((aromelem(0,6) & stereo(2)) & h(1,1))"},
      // The conjunction holding both sits below the root: the walk goes on until it meets it.
      {"[C@H;X4]", [] { return And(And(And(Aliphatic(6), Stereo(3)), BareH()), Connect(4)); },
       "(((aromelem(0,6) & stereo(2)) & h(-1,-1)) & connect(4))"},
      {"[#7,C@H]", [] { return Or(Element(7), And(And(Aliphatic(6), Stereo(3)), BareH())); },
       "(#7 | ((aromelem(0,6) & stereo(2)) & h(-1,-1)))"},
      {"NOT over (@@ & H)", [] { return Not(And(Stereo(2), BareH())); }, "!(stereo(3) & h(-1,-1))"},
      // Not exactly one hydrogen, or none, or separated by an OR or a NOT: unchanged.
      {"[C@H2]", [] { return And(And(Aliphatic(6), Stereo(3)), HCount(2, 2)); },
       "((aromelem(0,6) & stereo(3)) & h(2,2))"},
      {"[C@H{1,2}]", [] { return And(And(Aliphatic(6), Stereo(3)), HCount(1, 2)); },
       "((aromelem(0,6) & stereo(3)) & h(1,2))"},
      {"[C@]", [] { return And(Aliphatic(6), Stereo(3)); }, "(aromelem(0,6) & stereo(3))"},
      {"[C@;!H]", [] { return And(And(Aliphatic(6), Stereo(3)), Not(BareH())); },
       "((aromelem(0,6) & stereo(3)) & !h(-1,-1))"},
      {"[C@;H,X4]", [] { return And(And(Aliphatic(6), Stereo(3)), Or(BareH(), Connect(4))); },
       "((aromelem(0,6) & stereo(3)) & (h(-1,-1) | connect(4)))"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.smarts);
    EXPECT_EQ(Describe(QZSmartsFlipLeadingChirality(row.make())), row.expected);
  }
}

TEST(SmartsStepsChirality, AnUnchangedTreeIsHandedBackItselfAndNullStaysNull) {
  Tree tree = And(Aliphatic(6), Stereo(3));
  const QZExprBase* before = tree.get();
  EXPECT_EQ(QZSmartsFlipLeadingChirality(std::move(tree)).get(), before);
  EXPECT_EQ(QZSmartsFlipLeadingChirality(nullptr), nullptr);
}

// [C@;D1;D2;...;H] written by a machine: a left spine of 200000 conjunctions.
TEST(SmartsStepsChirality, AVeryLongConjunctionIsRewrittenWithoutRecursion) {
  constexpr int length = 200000;
  Tree tree = And(Aliphatic(6), Stereo(3));
  for (int i = 0; i < length; ++i) tree = And(std::move(tree), Degree(i));
  tree = And(std::move(tree), BareH());
  Tree result = QZSmartsFlipLeadingChirality(std::move(tree));

  const QZExprBase* node = result.get();
  int depth = 0;
  while (node->GetKind() == QZExprKind::And) {
    node = static_cast<const QZOperatorExpr*>(node)->GetLeft();
    ++depth;
  }
  EXPECT_EQ(depth, length + 2);
  const auto* spine = static_cast<const QZOperatorExpr*>(result.get());
  EXPECT_EQ(Describe(Tree(spine->GetRight()->CreateCopy())), "h(-1,-1)");
  // The innermost conjunction holds the swapped chirality.
  const QZExprBase* inner = result.get();
  for (int i = 0; i < length + 1; ++i) inner = static_cast<const QZOperatorExpr*>(inner)->GetLeft();
  EXPECT_EQ(QZExprTesting::Describe(inner), "(aromelem(0,6) & stereo(2))");
}

}  // namespace

}  // namespace qzsmartsstepschirality_test
