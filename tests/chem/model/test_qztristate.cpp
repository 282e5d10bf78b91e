// The three-valued operators, pinned over all nine pairs.
#include <gtest/gtest.h>

#include "chem/model/qztristate.h"

namespace qztristate_test {

namespace {

using namespace QZChem;

// Pins the integer behind each three-valued constant and the results of not, and and or, including
// operands outside 0 to 2.
TEST(QZTriState, ConstantsCarryTheFixedIntegers) {
  EXPECT_EQ(QZTriFalse.GetValue(), 0);
  EXPECT_EQ(QZTriTrue.GetValue(), 1);
  EXPECT_EQ(QZTriMaybe.GetValue(), 2);
  EXPECT_EQ(QZTriOf(true), QZTriTrue);
  EXPECT_EQ(QZTriOf(false), QZTriFalse);
  EXPECT_NE(QZTriTrue, QZTriMaybe);
}

TEST(QZTriState, NotSwapsTrueAndFalseAndKeepsMaybe) {
  EXPECT_EQ(QZTriNot(QZTriTrue), QZTriFalse);
  EXPECT_EQ(QZTriNot(QZTriFalse), QZTriTrue);
  EXPECT_EQ(QZTriNot(QZTriMaybe), QZTriMaybe);
  // 7 is none of the three values, and its negation falls back to maybe.
  EXPECT_EQ(QZTriNot(QZTriState(7)), QZTriMaybe);
}

TEST(QZTriState, AndAndOrFollowTheirTables) {
  // Ordered by integer value, so a and b are both table indices and operand values.
  const QZTriState* values[] = {&QZTriFalse, &QZTriTrue, &QZTriMaybe};
  // Rows: first operand false, true, maybe; columns: second operand in the same order.
  const int andTable[3][3] = {{0, 0, 0}, {0, 1, 2}, {0, 2, 2}};
  // A true on either side decides the result, so true or maybe is 1, while false or maybe stays 2.
  const int orTable[3][3] = {{0, 1, 2}, {1, 1, 1}, {2, 1, 2}};
  for (int a = 0; a < 3; ++a) {
    for (int b = 0; b < 3; ++b) {
      SCOPED_TRACE(testing::Message() << "a=" << a << " b=" << b);
      EXPECT_EQ(QZTriAnd(*values[a], *values[b]).GetValue(), andTable[a][b]);
      EXPECT_EQ(QZTriOr(*values[a], *values[b]).GetValue(), orTable[a][b]);
    }
  }
}

TEST(QZTriState, AFirstOperandOutOfRangeMakesAndMaybe) {
  // Maybe and false is false in the table above, yet 5 and false is maybe, so an out-of-range
  // first operand is not treated like maybe.
  EXPECT_EQ(QZTriAnd(QZTriState(5), QZTriFalse), QZTriMaybe);
  EXPECT_EQ(QZTriAnd(QZTriState(-1), QZTriTrue), QZTriMaybe);
}

}  // namespace

}  // namespace qztristate_test
