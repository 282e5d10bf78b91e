// QZCellStore::GatherFreeHeapCells: free heap cells are moved in front of the free embedded cells
// met on the way, in their order, at most as many as asked for, and the rest of the free list
// keeps its order; cells in use are never handed out.
#include <cstddef>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/qzcellstore.h"

namespace {

using Store = QZSystem::QZCellStore<16, 4>;

// Pops every free cell, in list order, and pushes them back in the same order.
std::vector<void*> FreeList(Store& store) {
  std::vector<void*> cells;
  while (void* cell = store.Pop()) cells.push_back(cell);
  for (auto cell = cells.rbegin(); cell != cells.rend(); ++cell) store.Push(*cell);
  return cells;
}

std::vector<bool> Embedded(const Store& store, const std::vector<void*>& cells) {
  std::vector<bool> kinds;
  for (void* cell : cells) kinds.push_back(store.IsEmbedded(cell));
  return kinds;
}

TEST(QZCellStore, GatherMovesFreeHeapCellsToTheFrontInTheirOrder) {
  for (size_t limit : {0u, 1u, 3u, 8u, 100u}) {
    SCOPED_TRACE(limit);
    Store store;
    store.AddBlock();
    store.AddBlock();
    // Take every cell, keep two in use, and free the rest embedded and heap cells in turn.
    std::vector<void*> all;
    while (void* cell = store.Pop()) all.push_back(cell);
    std::vector<void*> embedded, heap;
    for (void* cell : all) (store.IsEmbedded(cell) ? embedded : heap).push_back(cell);
    ASSERT_EQ(4u, embedded.size());
    ASSERT_EQ(8u, heap.size());
    const std::set<void*> inUse = {embedded[0], heap[0]};
    std::vector<void*> before;  // the free list, head first
    for (size_t i = 1; i < 8; ++i) {
      if (i < embedded.size()) before.push_back(embedded[i]);
      before.push_back(heap[i]);
    }
    for (auto cell = before.rbegin(); cell != before.rend(); ++cell) store.Push(*cell);
    ASSERT_EQ(before, FreeList(store));

    const size_t gathered = store.GatherFreeHeapCells(limit);
    EXPECT_EQ(std::min<size_t>(limit, 7), gathered);
    const std::vector<void*> after = FreeList(store);
    ASSERT_EQ(before.size(), after.size());
    // The gathered heap cells lead, in their old order...
    std::vector<void*> expected;
    for (void* cell : before) {
      if (!store.IsEmbedded(cell) && expected.size() < gathered) expected.push_back(cell);
    }
    // ...then the cells passed on the way, then the rest of the old list as it was.
    size_t passed = 0;
    for (size_t heapSeen = 0; passed < before.size() && heapSeen < gathered; ++passed)
      heapSeen += !store.IsEmbedded(before[passed]);
    for (size_t i = 0; i < before.size(); ++i) {
      const bool gatheredCell = i < passed && !store.IsEmbedded(before[i]);
      if (!gatheredCell) expected.push_back(before[i]);
    }
    EXPECT_EQ(expected, after);
    for (void* cell : after) EXPECT_EQ(0u, inUse.count(cell));
    const std::vector<bool> kinds = Embedded(store, after);
    for (size_t i = 0; i < gathered; ++i) EXPECT_FALSE(kinds[i]);
  }
}

}  // namespace
