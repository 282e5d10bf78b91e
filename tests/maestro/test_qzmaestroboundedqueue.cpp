#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "maestro/qzmaestroboundedqueue.h"

namespace qzmaestroboundedqueue_test {

namespace {

using QZMaestro::BoundedQueue;

TEST(MaestroBoundedQueue, HandsItemsOutFirstInFirstOut) {
  BoundedQueue<int> queue(3);
  for (int item : {7, 8, 9}) EXPECT_TRUE(queue.Push(int(item)));
  for (int item : {7, 8, 9}) EXPECT_EQ(std::optional<int>(item), queue.Pop());
}

// The non-waiting forms refuse at once where the waiting ones would wait, and leave a refused item
// with the caller.
TEST(MaestroBoundedQueue, TryFormsNeverWait) {
  BoundedQueue<std::unique_ptr<int>> queue(1);
  EXPECT_EQ(std::nullopt, queue.TryPop());
  ASSERT_TRUE(queue.TryPush(std::make_unique<int>(1)));
  auto refused = std::make_unique<int>(2);
  EXPECT_FALSE(queue.TryPush(std::move(refused)));
  ASSERT_NE(nullptr, refused);
  std::optional<std::unique_ptr<int>> taken = queue.TryPop();
  ASSERT_TRUE(taken);
  EXPECT_EQ(1, **taken);
  queue.Close();
  EXPECT_FALSE(queue.TryPush(std::move(refused)));
  EXPECT_NE(nullptr, refused);
}

// Closing keeps what was pushed before: pops drain it, then report none; pushes fail from then on
// and leave the item with the caller.
TEST(MaestroBoundedQueue, ClosedQueueIsDrainedAndRefusesItems) {
  BoundedQueue<std::unique_ptr<int>> queue(4);
  ASSERT_TRUE(queue.Push(std::make_unique<int>(1)));
  ASSERT_TRUE(queue.Push(std::make_unique<int>(2)));
  queue.Close();
  auto refused = std::make_unique<int>(3);
  EXPECT_FALSE(queue.Push(std::move(refused)));
  ASSERT_NE(nullptr, refused);
  EXPECT_EQ(3, *refused);
  for (int expected : {1, 2}) {
    std::optional<std::unique_ptr<int>> item = queue.Pop();
    ASSERT_TRUE(item.has_value());
    EXPECT_EQ(expected, **item);
  }
  EXPECT_FALSE(queue.Pop().has_value());
  EXPECT_FALSE(queue.Pop().has_value());
}

// A push waiting on a full queue fails when the queue is closed, whether the close comes before
// or while it waits; so does a pop waiting on an empty one.
TEST(MaestroBoundedQueue, CloseReleasesBlockedPushAndPop) {
  BoundedQueue<int> full(1);
  ASSERT_TRUE(full.Push(1));
  BoundedQueue<int> empty(1);
  bool pushed = true;
  bool popped = true;
  std::thread pusher([&] { pushed = full.Push(2); });
  std::thread popper([&] { popped = empty.Pop().has_value(); });
  full.Close();
  empty.Close();
  pusher.join();
  popper.join();
  EXPECT_FALSE(pushed);
  EXPECT_FALSE(popped);
  EXPECT_EQ(std::optional<int>(1), full.Pop());
}

// A producer far ahead of a slow consumer waits for room instead of dropping items, and a
// consumer of two producers sees each producer's items in its own order.
TEST(MaestroBoundedQueue, ProducersAndConsumerAcrossThreadsLoseNothing) {
  constexpr int kItemsPerProducer = 5000;
  BoundedQueue<int> queue(2);
  auto produce = [&](int offset) {
    for (int i = 0; i < kItemsPerProducer; ++i) EXPECT_TRUE(queue.Push(offset + i));
  };
  std::thread first(produce, 0);
  std::thread second(produce, 1000000);
  std::vector<int> lastSeen = {-1, -1};
  for (int received = 0; received < 2 * kItemsPerProducer; ++received) {
    std::optional<int> item = queue.Pop();
    ASSERT_TRUE(item.has_value());
    const int producer = *item >= 1000000 ? 1 : 0;
    const int value = *item - producer * 1000000;
    EXPECT_EQ(lastSeen[producer] + 1, value);
    lastSeen[producer] = value;
  }
  first.join();
  second.join();
  queue.Close();
  EXPECT_FALSE(queue.Pop().has_value());
}

}  // namespace

}  // namespace qzmaestroboundedqueue_test
