// The bare-H rule on bracket trees shaped as the parser builds them (left-associative ANDs): the
// forms that can only mean a hydrogen atom and those where H stays a hydrogen count.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "chem/smiles/qzsmartssteps.h"
#include "tests/chem/smiles/qzsmartsstepstesting.h"

namespace qzsmartsstepshydrogen_test {

namespace {

using namespace QZSmartsStepsTesting;

struct Row {
  const char* smarts;  // the bracket the tree stands for
  std::function<Tree()> make;
  std::string expected;
};

TEST(SmartsStepsHydrogen, BareHBecomesHydrogenOnlyWhereItCanMeanNothingElse) {
  const std::vector<Row> rows = {
      {"[H]", [] { return BareH(); }, "#1"},
      {"[2H]", [] { return And(Mass(2), BareH()); }, "(mass(2) & #1)"},
      {"[H+]", [] { return And(BareH(), Charge(1)); }, "(#1 & charge(1))"},
      {"[H-]", [] { return And(BareH(), Charge(-1)); }, "(#1 & charge(-1))"},
      {"[2H+]", [] { return And(And(Mass(2), BareH()), Charge(1)); },
       "((mass(2) & #1) & charge(1))"},
      {"[H+&3]", [] { return And(And(BareH(), Charge(1)), Mass(3)); },
       "((#1 & charge(1)) & mass(3))"},
      {"[2+H]", [] { return And(And(Mass(2), Charge(1)), BareH()); },
       "((mass(2) & charge(1)) & #1)"},
      {"[+2H]", [] { return And(And(Charge(1), Mass(2)), BareH()); },
       "((charge(1) & mass(2)) & #1)"},
      // A hydrogen count of a heavy atom, or a count with a number: no hydrogen atom.
      {"[CH]", [] { return And(Aliphatic(6), BareH()); }, "(aromelem(0,6) & h(-1,-1))"},
      {"[H1]", [] { return HCount(1, 1); }, "h(1,1)"},
      {"[2H1]", [] { return And(Mass(2), HCount(1, 1)); }, "(mass(2) & h(1,1))"},
      {"[CH+]", [] { return And(And(Aliphatic(6), BareH()), Charge(1)); },
       "((aromelem(0,6) & h(-1,-1)) & charge(1))"},
      {"[++H]", [] { return And(And(Charge(1), Charge(1)), BareH()); },
       "((charge(1) & charge(1)) & h(-1,-1))"},
      {"[H,2H]", [] { return Or(BareH(), And(Mass(2), BareH())); },
       "(h(-1,-1) | (mass(2) & h(-1,-1)))"},
      {"[!H]", [] { return Not(BareH()); }, "!h(-1,-1)"},
      {"[H;2+]", [] { return And(BareH(), And(Mass(2), Charge(1))); },
       "(h(-1,-1) & (mass(2) & charge(1)))"},
      {"[2H+X1]", [] { return And(And(And(Mass(2), BareH()), Charge(1)), Connect(1)); },
       "(((mass(2) & h(-1,-1)) & charge(1)) & connect(1))"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.smarts);
    EXPECT_EQ(Describe(QZSmartsResolveBareHydrogen(row.make())), row.expected);
  }
}

TEST(SmartsStepsHydrogen, AnUnchangedTreeIsHandedBackItselfAndNullStaysNull) {
  Tree tree = And(Aliphatic(6), BareH());
  const QZExprBase* before = tree.get();
  EXPECT_EQ(QZSmartsResolveBareHydrogen(std::move(tree)).get(), before);
  EXPECT_EQ(QZSmartsResolveBareHydrogen(nullptr), nullptr);
}

}  // namespace

}  // namespace qzsmartsstepshydrogen_test
