// The pooled iterator kinds take their cells from their size class and give them back to it: the
// cell a deleted iterator leaves is the next one its size class hands out.
#include <deque>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/qzitercache.h"
#include "foundation/qziterderef.h"
#include "foundation/qziterempty.h"
#include "foundation/qziterindexed.h"
#include "foundation/qzmempool.h"
#include "tests/foundation/qzitertesting.h"

namespace qziterpool_test {

using namespace QZSystem;
using namespace QZIterTesting;

namespace {

// The cell size is a template argument of the pool, so a size known at run time has to be mapped
// by a switch. Sizes not listed fall into the 40-byte class; a row with a new size needs its own
// case here and in GiveCell.
void* TakeCell(size_t cellSize) {
  switch (cellSize) {
    case 8: return QZPoolAlloc<8>::Allocate();
    case 24: return QZPoolAlloc<24>::Allocate();
    case 32: return QZPoolAlloc<32>::Allocate();
    default: return QZPoolAlloc<40>::Allocate();
  }
}

// The size must be the one the cell was taken with, or the cell would join the free list of
// another size class.
void GiveCell(size_t cellSize, void* cell) {
  switch (cellSize) {
    case 8: return QZPoolAlloc<8>::Free(cell);
    case 24: return QZPoolAlloc<24>::Free(cell);
    case 32: return QZPoolAlloc<32>::Free(cell);
    default: return QZPoolAlloc<40>::Free(cell);
  }
}

}  // namespace

// These limits match the cell sizes in the table of the test below. A kind that outgrows its cell
// stops the build here.
static_assert(sizeof(QZEmptyIter<Item>) <= 8);
static_assert(sizeof(QZVectorPtrIter<Item>) <= 24);
static_assert(sizeof(QZDequePtrIter<Item>) <= 24);
static_assert(sizeof(QZDerefPtrIter<ToEnd>) <= 24);
static_assert(sizeof(QZPtrArrayIter<Item>) <= 32);
static_assert(sizeof(QZDequePtrCacheIter<Item>) <= 32);
// The same mapping with ToEnd fits into 24 bytes. OtherEnd carries a datum, the element it starts
// from, and needs the next class.
static_assert(sizeof(QZDerefPtrIter<OtherEnd>) <= 32);
static_assert(sizeof(QZVectorPtrCacheIter<Item>) <= 40);
static_assert(sizeof(QZDerefVectorPtrIter<OtherEnd>) <= 40);

TEST(QZPooledIters, DeletedIteratorsGiveTheirCellBackToTheirSizeClass) {
  Items items{1};
  std::vector<Link> links{{items.pointers[0], items.pointers[0]}};
  std::vector<Link*> linkPointers{&links[0]};
  std::deque<Item*> deque(items.pointers.begin(), items.pointers.end());
  struct Row {
    const char* name;
    size_t cellSize;
    std::function<QZIterBase<Item>*()> make;
  };
  // The makers that use the local containers capture them by reference, so those containers are
  // declared before the table.
  const Row rows[] = {
      {"empty", 8, [] { return new QZEmptyIter<Item>; }},
      {"vector of pointers", 24, [&] { return new QZVectorPtrIter<Item>(&items.pointers); }},
      {"deque of pointers", 24, [&] { return new QZDequePtrIter<Item>(&deque); }},
      {"mapping without datum", 24,
       [&] { return new QZDerefPtrIter<ToEnd>(new QZVectorPtrIter<Link>(&linkPointers), ToEnd()); }},
      {"pointer array", 32, [&] { return new QZPtrArrayIter<Item>(items.pointers.data(), 1); }},
      {"own deque of pointers", 32,
       [&] { return new QZDequePtrCacheIter<Item>(new std::deque<Item*>(deque), true); }},
      {"mapping with datum", 32,
       [&] {
         return new QZDerefPtrIter<OtherEnd>(new QZVectorPtrIter<Link>(&linkPointers),
                                             OtherEnd(items.pointers[0]));
       }},
      {"own vector of pointers", 40, [&] { return new QZVectorPtrCacheIter<Item>(items.pointers); }},
      {"mapping vector", 40,
       [&] { return new QZDerefVectorPtrIter<OtherEnd>(&linkPointers, OtherEnd(nullptr)); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QZIterBase<Item>* iter = row.make();
    // Casting to void pointer through dynamic_cast gives the start of the complete object, which
    // is the address to compare with the cell, wherever the base lies within it.
    void* cell = dynamic_cast<void*>(iter);
    QZIterBase<Item>* copy = iter->CreateCopy();
    // The copy is deleted first so that the cell of the original lands on top of the free list.
    delete copy;
    delete iter;
    // The free list is last in, first out: the iterator's cell comes back first, then the copy's.
    void* next = TakeCell(row.cellSize);
    // This also holds for the 24-byte mapping, whose inner iterator uses the same size class. The
    // destructor deletes the inner iterator before the outer cell is freed, so the outer cell
    // still ends on top.
    EXPECT_EQ(next, cell);
    // The cell goes back to its class, so the test keeps none and later rows of the same size find
    // it there.
    GiveCell(row.cellSize, next);
  }
}

}  // namespace qziterpool_test
