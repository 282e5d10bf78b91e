// The small helpers of the grid file code: byte reversal, the byte-order flag, number fields of
// text lines and the zero test.
#include <cmath>    // for std::nanf
#include <cstdint>  // for uint8_t
#include <cstring>  // for std::memcpy
#include <vector>   // for std::vector

#include <gtest/gtest.h>

#include "grid/qzgridbyteorder.h"  // for QZSystem::QZSwapByteOrder, QZSystem::QZGridNativeByteOrder
#include "grid/qzgridiszero.h"     // for QZSystem::QZGridIsZero
#include "grid/qzgridtext.h"       // for QZSystem::QZFindFirstNumberEnd, QZSystem::QZCountNumberTokens

namespace qzgridhelpers_test {

using namespace QZSystem;

namespace {

TEST(QZSwapByteOrder, ReversesEachElementOfTheHandledSizes) {
  const std::vector<uint8_t> bytes = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  struct Row {
    size_t count, size;
    std::vector<uint8_t> expected;
  };
  const Row rows[] = {
      {8, 2, {2, 1, 4, 3, 6, 5, 8, 7, 10, 9, 12, 11, 14, 13, 16, 15}},
      {4, 4, {4, 3, 2, 1, 8, 7, 6, 5, 12, 11, 10, 9, 16, 15, 14, 13}},
      {2, 8, {8, 7, 6, 5, 4, 3, 2, 1, 16, 15, 14, 13, 12, 11, 10, 9}},
      {1, 4, {4, 3, 2, 1, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},  // only count elements
      {0, 4, bytes},
      {5, 3, bytes},  // unhandled sizes leave the data alone
      {16, 1, bytes},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.count << " of " << row.size);
    std::vector<uint8_t> data = bytes;
    QZSwapByteOrder(data.data(), row.count, row.size);
    EXPECT_EQ(data, row.expected);
  }
}

TEST(QZGridNativeByteOrder, IsTrueOnThisLittleEndianMachine) {
  const uint32_t one = 1;
  uint8_t first;
  std::memcpy(&first, &one, 1);
  EXPECT_EQ(QZGridNativeByteOrder(), first == 1);
  EXPECT_TRUE(QZGridNativeByteOrder());
}

TEST(QZGridText, NumberFieldsOfALine) {
  struct Row {
    const char* line;
    size_t firstEnd, tokens;
  };
  const Row rows[] = {
      {"", 0, 0},
      {"REMARKS no digits here", 0, 0},
      {"     2 !NTITLE", 6, 1},
      {"  -1.5 2", 6, 2},  // the sign is skipped, "1.5" is the field
      {"24 0 23 24 0 23 24 0 23", 2, 9},
      {"abc12def 7", 8, 2},  // a field starts at its first digit and runs to the blank
      {"x7", 2, 1},
      {"1.0E+01\t3", 9, 1},  // only blanks end a field
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.line);
    EXPECT_EQ(QZFindFirstNumberEnd(row.line), row.firstEnd);
    EXPECT_EQ(QZCountNumberTokens(row.line), row.tokens);
  }
}

TEST(QZGridIsZero, MagnitudesUpToOneInTenToTheTwenty) {
  EXPECT_TRUE(QZGridIsZero(0.0f));
  EXPECT_TRUE(QZGridIsZero(-0.0f));
  EXPECT_TRUE(QZGridIsZero(9e-21f));
  EXPECT_TRUE(QZGridIsZero(-9e-21f));
  EXPECT_FALSE(QZGridIsZero(2e-20f));
  EXPECT_FALSE(QZGridIsZero(-1e-19f));
  EXPECT_FALSE(QZGridIsZero(1.0f));
  EXPECT_FALSE(QZGridIsZero(std::nanf("")));
}

}  // namespace

}  // namespace qzgridhelpers_test
