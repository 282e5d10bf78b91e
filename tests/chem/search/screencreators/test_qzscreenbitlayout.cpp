// The name-to-bit map of a screen type: permutation order, idempotent registration, read-only
// lookups, hashed-range names and a table that runs out.
#include <gtest/gtest.h>

#include <cstdint>  // for int32_t
#include <numeric>  // for std::iota
#include <string>   // for std::string
#include <thread>   // for std::thread
#include <vector>   // for std::vector

#include "chem/search/screenbase/qzscreenbits.h"  // for QZChem::QZScreenNoBit
#include "chem/search/screencreators/qzscreenbitlayout.h"

namespace qzscreenbitlayout_test {

namespace {

using namespace QZChem;

TEST(ScreenBitLayout, NamesTakePermutationEntriesInOrder) {
  const std::vector<int32_t> table{300, 233, 118, 245};
  // The entries are unsorted, so a bit equal to its registration index or to a sorted position
  // would fail. The first new name takes entry 0 (300), the second entry 1 (233).
  QZScreenBitLayout layout(4, 0, 0, table.data());
  EXPECT_EQ(layout.GetRegisteredCount(), 0u);
  EXPECT_EQ(layout.GetBit("carbon fragment 8"), 300);
  EXPECT_EQ(layout.GetBit("3-membered ring"), 233);
  EXPECT_EQ(layout.GetBit("carbon fragment 8"), 300);  // again: same bit, no index used
  EXPECT_EQ(layout.GetRegisteredCount(), 2u);
  EXPECT_EQ(layout.GetBit("3-membered ring "), 118);  // a trailing space is another name
}

TEST(ScreenBitLayout, FindNeverRegisters) {
  const std::vector<int32_t> table{7, 6};
  QZScreenBitLayout layout(2, 0, 0, table.data());
  EXPECT_EQ(layout.FindBit("absent"), QZScreenNoBit);
  EXPECT_EQ(layout.GetRegisteredCount(), 0u);
  EXPECT_EQ(layout.GetBit("present"), 7);
  EXPECT_EQ(layout.FindBit("present"), 7);
  EXPECT_EQ(layout.GetBit("absent"), 6);  // the lookup did not take index 0 or 1
}

TEST(ScreenBitLayout, FullTableGivesNoBit) {
  const std::vector<int32_t> table{1, 0};
  QZScreenBitLayout layout(2, 0, 0, table.data());
  layout.GetBit("a");
  layout.GetBit("b");
  // The names "a" and "b" have used entries 0 and 1, so a third name finds no entry. The refused
  // name must not be counted or become findable either.
  EXPECT_EQ(layout.GetBit("c"), QZScreenNoBit);
  EXPECT_EQ(layout.FindBit("c"), QZScreenNoBit);
  EXPECT_EQ(layout.GetRegisteredCount(), 2u);
}

TEST(ScreenBitLayout, EmptyTableCountsUp) {
  // With no table, the bit is the registration index itself.
  QZScreenBitLayout layout(0, 0, 0, nullptr);
  EXPECT_EQ(layout.GetBit("x"), 0);
  EXPECT_EQ(layout.GetBit("y"), 1);
  EXPECT_EQ(layout.GetBit("z"), 2);
}

TEST(ScreenBitLayout, HashedRangesAreRegisteredFirst) {
  std::vector<int32_t> table(32);
  // The table is the identity, so each bit below is also the index at which the name was
  // registered.
  std::iota(table.begin(), table.end(), 0);
  const QZScreenBitLayout single(32, 1, 4, table.data());
  EXPECT_EQ(single.GetRegisteredCount(), 1u);
  EXPECT_EQ(single.FindBit("hash bit 1-4"), 0);
  // Two ranges of eight: the first starts at the range count, 2, and ends at 9, and the next
  // covers 10 to 17.
  const QZScreenBitLayout two(32, 2, 8, table.data());
  EXPECT_EQ(two.FindBit("hash bit 2-9"), 0);
  EXPECT_EQ(two.FindBit("hash bit 10-17"), 1);
  const QZScreenBitLayout none(32, 0, 0, table.data());
  EXPECT_EQ(none.GetRegisteredCount(), 0u);
}

TEST(ScreenBitLayout, ConcurrentRegistrationHandsOutDistinctBits) {
  std::vector<int32_t> table(400);
  // Filled from the back, entry 0 holds 399 and entry 399 holds 0, so bits differ from indexes.
  std::iota(table.rbegin(), table.rend(), 0);
  QZScreenBitLayout layout(400, 0, 0, table.data());
  // Sized before the threads start; each thread appends only to its own element, leaving the
  // layout as the one object they contend for.
  std::vector<std::vector<int32_t>> bits(4);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&layout, &bits, t] {
      // All four threads ask for the same 100 names. With 400 entries, a name registered twice
      // shows up as a count above 100 instead of exhausting the table.
      for (int i = 0; i < 100; ++i) bits[t].push_back(layout.GetBit("name " + std::to_string(i)));
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(layout.GetRegisteredCount(), 100u);
  // Which thread registers a name first varies between runs, so the lists are compared with each
  // other, not with fixed bits.
  for (int t = 1; t < 4; ++t) EXPECT_EQ(bits[t], bits[0]);
}

}  // namespace

}  // namespace qzscreenbitlayout_test
