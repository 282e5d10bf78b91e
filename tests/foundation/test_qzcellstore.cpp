// QZCellStore: free heap cells are handed out before the free embedded ones, each kind most
// recently freed first; the counts that a molecule record asks before it hands its heap blocks over
// (free heap cells, whether every embedded cell is free) follow every Pop, Push, AddBlock, swap
// and Reset; cells in use are never handed out.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/qzcellstore.h"

namespace qzcellstore_test {

namespace {

using Store = QZSystem::QZCellStore<16, 4>;

// Pops every free cell, in the order Pop gives them, and pushes them back so that the order stays.
std::vector<void*> FreeList(Store& store) {
  std::vector<void*> cells;
  while (void* cell = store.Pop()) cells.push_back(cell);
  for (auto cell = cells.rbegin(); cell != cells.rend(); ++cell) store.Push(*cell);
  return cells;
}

struct Cells {
  std::vector<void*> embedded, heap;
};

// Takes every cell of store out, sorted by kind in the order Pop gave them.
Cells TakeAll(Store& store) {
  Cells cells;
  while (void* cell = store.Pop()) (store.IsEmbedded(cell) ? cells.embedded : cells.heap).push_back(cell);
  return cells;
}

TEST(QZCellStore, HandsOutHeapCellsFirstAndCountsBothKinds) {
  Store store;
  EXPECT_TRUE(store.EmbeddedCellsFree());
  EXPECT_EQ(0u, store.FreeHeapCells());
  store.AddBlock();
  store.AddBlock();
  EXPECT_EQ(8u, store.FreeHeapCells());
  const std::vector<void*> fresh = FreeList(store);
  ASSERT_EQ(12u, fresh.size());
  for (size_t i = 0; i < fresh.size(); ++i) EXPECT_EQ(i >= 8, store.IsEmbedded(fresh[i])) << i;

  const Cells all = TakeAll(store);
  ASSERT_EQ(4u, all.embedded.size());
  ASSERT_EQ(8u, all.heap.size());
  EXPECT_FALSE(store.HasFree());
  EXPECT_FALSE(store.EmbeddedCellsFree());
  EXPECT_EQ(0u, store.FreeHeapCells());

  // Freed in turns, two of each kind kept in use: heap cells come back first, newest first.
  const std::set<void*> inUse = {all.embedded[0], all.heap[0], all.heap[1]};
  std::vector<void*> pushed;
  for (size_t i = 1; i < 8; ++i) {
    if (i < all.embedded.size()) pushed.push_back(all.embedded[i]);
    if (i > 1) pushed.push_back(all.heap[i]);
  }
  for (void* cell : pushed) store.Push(cell);
  EXPECT_EQ(6u, store.FreeHeapCells());
  EXPECT_FALSE(store.EmbeddedCellsFree());
  std::vector<void*> expected;
  for (auto cell = pushed.rbegin(); cell != pushed.rend(); ++cell)
    if (!store.IsEmbedded(*cell)) expected.push_back(*cell);
  for (auto cell = pushed.rbegin(); cell != pushed.rend(); ++cell)
    if (store.IsEmbedded(*cell)) expected.push_back(*cell);
  const std::vector<void*> order = FreeList(store);
  EXPECT_EQ(expected, order);
  for (void* cell : order) EXPECT_EQ(0u, inUse.count(cell));

  store.Push(all.embedded[0]);
  EXPECT_TRUE(store.EmbeddedCellsFree());
  store.Reset();
  EXPECT_EQ(0u, store.BlockCount());
  EXPECT_EQ(0u, store.FreeHeapCells());
  EXPECT_TRUE(store.EmbeddedCellsFree());
  EXPECT_EQ(4u, FreeList(store).size());
}

// The heap blocks change store with their free cells and their cells in use; each store keeps its
// own embedded cells.
TEST(QZCellStore, SwapHeapBlocksExchangesHeapCellsOnly) {
  Store a, b;
  a.AddBlock();
  b.AddBlock();
  b.AddBlock();
  const Cells aCells = TakeAll(a);
  const Cells bCells = TakeAll(b);
  for (void* cell : aCells.embedded) a.Push(cell);
  for (void* cell : bCells.embedded) b.Push(cell);
  a.Push(aCells.heap[2]);  // a: one free heap cell, three in use
  for (size_t i = 0; i < 5; ++i) b.Push(bCells.heap[i]);
  ASSERT_TRUE(a.EmbeddedCellsFree());
  ASSERT_TRUE(b.EmbeddedCellsFree());

  a.SwapHeapBlocks(b);
  EXPECT_EQ(2u, a.BlockCount());
  EXPECT_EQ(1u, b.BlockCount());
  EXPECT_EQ(5u, a.FreeHeapCells());
  EXPECT_EQ(1u, b.FreeHeapCells());
  EXPECT_TRUE(a.EmbeddedCellsFree());
  EXPECT_TRUE(b.EmbeddedCellsFree());
  const std::vector<void*> aFree = FreeList(a);
  const std::vector<void*> bFree = FreeList(b);
  EXPECT_EQ(std::vector<void*>(bCells.heap.rend() - 5, bCells.heap.rend()),
            std::vector<void*>(aFree.begin(), aFree.begin() + 5));
  EXPECT_EQ(aCells.heap[2], bFree.front());
  for (size_t i = 5; i < aFree.size(); ++i) EXPECT_TRUE(a.IsEmbedded(aFree[i]));
  EXPECT_EQ(5u, bFree.size());
}

// With a largest block of 128 bytes the blocks of 2 cells of 16 bytes double to 8 and stay there.
// The cells of a block are handed out in increasing address order after the freed cells, and
// those an older block still had when a newer one came are handed out before the newer one's.
TEST(QZCellStore, HeapBlocksDoubleUpToTheLargestAndHandOutFreedCellsFirst) {
  using Growing = QZSystem::QZCellStore<16, 2, 128>;
  Growing store;
  std::vector<size_t> sizes;
  for (int i = 0; i < 5; ++i) sizes.push_back(store.AddBlock());
  EXPECT_EQ((std::vector<size_t>{2, 4, 8, 8, 8}), sizes);
  EXPECT_EQ(30u, store.FreeHeapCells());
  EXPECT_EQ(5u, store.BlockCount());

  Growing fresh;
  fresh.AddBlock();
  void* first = fresh.Pop();
  fresh.AddBlock();
  EXPECT_EQ(5u, fresh.FreeHeapCells());
  void* older = fresh.Pop();  // the first block's other cell, passed to the freed ones
  EXPECT_EQ(static_cast<char*>(first) + 16, older);
  std::vector<char*> newer;
  for (int i = 0; i < 4; ++i) newer.push_back(static_cast<char*>(fresh.Pop()));
  for (int i = 1; i < 4; ++i) EXPECT_EQ(newer[i - 1] + 16, newer[i]) << i;
  EXPECT_EQ(0u, fresh.FreeHeapCells());
  fresh.Push(newer[1]);
  EXPECT_EQ(newer[1], fresh.Pop());
  EXPECT_TRUE(fresh.IsEmbedded(fresh.Pop()));
}

// A store that lives as long as its thread takes its largest blocks as pages of their own: each
// such block starts a page, its cells are handed out and reused as a heap block's are, and Reset
// gives the pages back and starts again from the smallest block.
TEST(QZCellStore, LargestBlocksMayBePagesOfTheirOwn) {
  using Mapping = QZSystem::QZCellStore<16, 2, 128, true>;
  Mapping store;
  for (int round = 0; round < 2; ++round) {
    std::vector<size_t> sizes;
    for (int i = 0; i < 4; ++i) sizes.push_back(store.AddBlock());
    EXPECT_EQ((std::vector<size_t>{2, 4, 8, 8}), sizes);
    std::set<void*> cells;
    std::vector<char*> newest;
    while (void* cell = store.Pop()) {
      if (store.IsEmbedded(cell)) continue;
      std::memset(cell, 0x5a, 16);
      cells.insert(cell);
      newest.push_back(static_cast<char*>(cell));
    }
    EXPECT_EQ(22u, cells.size());
    // The newest block's cells come last, from its start.
    const char* newestBlock = newest[newest.size() - 8];
    EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(newestBlock) % 4096) << round;
    store.Push(newest.back());
    EXPECT_EQ(newest.back(), store.Pop());
    store.Reset();
    EXPECT_TRUE(store.EmbeddedCellsFree());
    EXPECT_EQ(0u, store.FreeHeapCells());
  }
}

}  // namespace

}  // namespace qzcellstore_test
