// Predicates: the and, or and not combinators ask only the operands they need, own copies of their
// operands, and nest; the constant predicates.
#include "foundation/qzfunctors.h"

#include <memory>

#include <gtest/gtest.h>

#include "tests/foundation/qzitertesting.h"

namespace qzfunctors_test {

using namespace QZSystem;
using QZIterTesting::IdIn;
using QZIterTesting::Item;

namespace {

// Answers fixed and counts its calls in a counter shared by all its copies.
class Counting final : public QZUnaryPredicate<Item> {
 public:
  // The counter is borrowed, so the int behind calls must outlive this object and every copy made
  // from it.
  Counting(bool answer, int* calls) : answer_(answer), calls_(calls) {}
  bool operator()(const Item&) const override {
    ++*calls_;
    return answer_;
  }
  // The copy takes over the pointer, not the count. Calls made on the copies inside a combinator
  // therefore show up in the test's local counters.
  Counting* CreateCopy() const override { return new Counting(*this); }

 private:
  bool answer_;
  int* calls_;
};

}  // namespace

TEST(QZFunctors, AndAndOrAskTheSecondOperandOnlyWhenNeeded) {
  struct Row {
    const char* name;
    bool firstAnswer;
    bool useAnd;
    int expectedSecondCalls;
    bool expected;
  };
  const Item item{1};
  for (const Row& row : {Row{"and, first rejects", false, true, 0, false},
                         Row{"and, first accepts", true, true, 1, true},
                         Row{"or, first accepts", true, false, 0, true},
                         Row{"or, first rejects", false, false, 1, true}}) {
    SCOPED_TRACE(row.name);
    int firstCalls = 0;
    int secondCalls = 0;
    const Counting first(row.firstAnswer, &firstCalls);
    // The second operand accepts in every row, so a wrong result can only come from the combining
    // logic or from the first answer. With "and, first rejects" the result is false and
    // secondCalls stays 0.
    const Counting second(true, &secondCalls);
    std::unique_ptr<QZUnaryPredicate<Item>> combined;
    if (row.useAnd) {
      combined.reset(new QZAnd<Item>(first, second));
    } else {
      combined.reset(new QZOr<Item>(first, second));
    }
    EXPECT_EQ((*combined)(item), row.expected);
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, row.expectedSecondCalls);
  }
}

TEST(QZFunctors, CombinatorTruthTables) {
  const QZIsTrue<Item> yes;
  const QZIsFalse<Item> no;
  const Item item{0};
  EXPECT_FALSE(QZAnd<Item>(yes, no)(item));
  EXPECT_FALSE(QZAnd<Item>(no, yes)(item));
  EXPECT_TRUE(QZAnd<Item>(yes, yes)(item));
  EXPECT_TRUE(QZOr<Item>(no, yes)(item));
  EXPECT_FALSE(QZOr<Item>(no, no)(item));
  EXPECT_FALSE(QZNot<Item>(yes)(item));
  EXPECT_TRUE(QZNot<Item>(no)(item));
  EXPECT_TRUE(QZUnaryTrue<Item>()(item));
}

// Neither 1 nor 2 nor 3, the shape of "neither ligand nor solvent nor cofactor".
TEST(QZFunctors, CopyOfNestedCombinatorOutlivesItsSourceAndOperands) {
  // Declared outside the block so that it is still alive once every object it was built from is
  // gone.
  std::unique_ptr<QZUnaryPredicate<Item>> copy;
  {
    auto one = std::make_unique<IdIn>(std::set<int>{1});
    auto two = std::make_unique<IdIn>(std::set<int>{2});
    auto three = std::make_unique<IdIn>(std::set<int>{3});
    auto either = std::make_unique<QZOr<Item>>(*one, *two);
    // The QZOr passed here is a temporary that dies at the end of this statement, so QZNot has to
    // hold a copy of it, nested operands included.
    auto neither = std::make_unique<QZNot<Item>>(QZOr<Item>(*either, *three));
    // These operands go before CreateCopy runs, so neither can only work from what it owns. It is
    // itself destroyed at the closing brace, which leaves the copy to stand alone.
    one.reset();
    two.reset();
    either.reset();
    copy.reset(neither->CreateCopy());
  }
  // 1 and 2 are found by the inner QZOr and 3 by the outer one, so each level of the nesting is
  // exercised.
  for (int id : {1, 2, 3}) EXPECT_FALSE((*copy)(Item{id})) << id;
  EXPECT_TRUE((*copy)(Item{4}));
}

TEST(QZFunctors, CreateCopyMakesTheSameClass) {
  const IdIn odd({1, 3});
  const QZAnd<Item> both(odd, QZIsTrue<Item>());
  std::unique_ptr<QZUnaryPredicate<Item>> copy(both.CreateCopy());
  // The cast shows that the dynamic type survived the copy. The two calls after it show that the
  // operand came along too, since 3 is in {1, 3} and 2 is not.
  EXPECT_NE(dynamic_cast<QZAnd<Item>*>(copy.get()), nullptr);
  EXPECT_TRUE((*copy)(Item{3}));
  EXPECT_FALSE((*copy)(Item{2}));
}

}  // namespace qzfunctors_test
