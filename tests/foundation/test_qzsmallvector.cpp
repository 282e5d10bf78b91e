// QZSmallVector: values keep their order across the move from the inline block to the heap, and
// copies, moves, swaps and erasures give the same contents as a std::vector would, whichever of
// the two places each side's values are in.
#include <cstddef>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/qzsmallvector.h"

namespace qzsmallvector_test {

namespace {

using Small = QZSystem::QZSmallVector<int, 3>;

// Values go in one at a time through push_back, so a count above three leaves the result on the
// heap by way of the inline block. Filled(4, 100) holds 100 to 103, and the push of 103 is the one
// that outgrows the block.
Small Filled(int count, int first) {
  Small values;
  for (int i = 0; i < count; ++i) values.push_back(first + i);
  return values;
}

std::vector<int> Contents(const Small& values) {
  return std::vector<int>(values.begin(), values.end());
}

// Makes the expected contents for Filled called with the same arguments.
std::vector<int> Range(int count, int first) {
  std::vector<int> values;
  for (int i = 0; i < count; ++i) values.push_back(first + i);
  return values;
}

TEST(QZSmallVector, GrowsPastTheInlineBlockInOrder) {
  Small values;
  EXPECT_TRUE(values.empty());
  EXPECT_EQ(values.capacity(), 3u);
  for (int i = 0; i < 100; ++i) {
    values.push_back(i);
    // Size and newest value are checked after each push, so a failure names the push that broke
    // them.
    ASSERT_EQ(values.size(), static_cast<size_t>(i + 1));
    ASSERT_EQ(values[static_cast<size_t>(i)], i);
  }
  EXPECT_EQ(Contents(values), Range(100, 0));
  EXPECT_EQ(values.front(), 0);
  values.clear();
  EXPECT_TRUE(values.empty());
  // The 7 must land at index 0, with nothing left of the hundred earlier values.
  values.push_back(7);
  EXPECT_EQ(Contents(values), std::vector<int>{7});
}

TEST(QZSmallVector, CopiesMovesAndSwapsInlineAndHeapContents) {
  // 0, 2 and 3 values fit inline while 9 and 17 do not, so the pairs cover all four combinations
  // of inline and heap.
  for (const int leftCount : {0, 2, 3, 9}) {
    for (const int rightCount : {0, 1, 3, 17}) {
      SCOPED_TRACE(testing::Message() << leftCount << " and " << rightCount);
      // The starts 100 and 200 keep the two ranges apart, so a value shows which side it came
      // from.
      Small left = Filled(leftCount, 100);
      Small right = Filled(rightCount, 200);
      left.swap(right);
      EXPECT_EQ(Contents(left), Range(rightCount, 200));
      EXPECT_EQ(Contents(right), Range(leftCount, 100));

      Small copy(left);
      // With rightCount 3 this push takes the copy to four values and the heap, while left must
      // keep its three.
      copy.push_back(-1);
      EXPECT_EQ(Contents(left), Range(rightCount, 200));
      right = copy;
      EXPECT_EQ(Contents(right), Contents(copy));

      Small moved(std::move(copy));
      EXPECT_EQ(Contents(moved), Contents(right));
      EXPECT_TRUE(copy.empty());  // NOLINT(bugprone-use-after-move): a moved-from vector is empty
      copy.push_back(5);
      EXPECT_EQ(Contents(copy), std::vector<int>{5});
      left = std::move(moved);
      EXPECT_EQ(Contents(left), Contents(right));
    }
  }
}

TEST(QZSmallVector, EraseKeepsTheOrderOfTheRest) {
  for (const int count : {3, 10}) {
    Small values = Filled(count, 0);
    std::vector<int> expected = Range(count, 0);
    values.erase(values.begin() + 1);
    expected.erase(expected.begin() + 1);
    EXPECT_EQ(Contents(values), expected);
    values.erase(values.begin() + 1, values.end());
    EXPECT_EQ(Contents(values), std::vector<int>{0});
    // An empty range erases nothing.
    values.erase(values.begin(), values.begin());
    EXPECT_EQ(Contents(values), std::vector<int>{0});
  }
}

TEST(QZSmallVector, ReserveKeepsTheValues) {
  Small values = Filled(2, 1);
  // Asking for less than the inline capacity leaves it at 3, and a larger request is met exactly.
  values.reserve(2);
  EXPECT_EQ(values.capacity(), 3u);
  values.reserve(40);
  EXPECT_EQ(values.capacity(), 40u);
  EXPECT_EQ(Contents(values), Range(2, 1));
}

}  // namespace

}  // namespace qzsmallvector_test
