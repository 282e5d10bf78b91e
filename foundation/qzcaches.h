// The small-object allocators behind the pool modes: the QZVirtualCache interface, bounded and
// unbounded caches with no lock, a mutex or a spin lock, and plain heap allocation.
#ifndef QZ_FOUNDATION_QZCACHES_H
#define QZ_FOUNDATION_QZCACHES_H

#include <cstddef>  // for size_t
#include <mutex>    // for std::mutex, std::lock_guard
#include <new>      // for operator new, operator delete

#include "foundation/qzcellstore.h"  // for QZSystem::QZCellStore
#include "foundation/qzspinlock.h"   // for QZSystem::QZSpinlock

namespace QZSystem {

// Hands out cells of one size class and takes them back.
class QZVirtualCache {
 public:
  // A cell; std::bad_alloc when the heap has no room.
  virtual void* Allocate() = 0;
  // cell came from Allocate of a compatible allocator and is no longer used; never null.
  virtual void Free(void* cell) = 0;
  virtual ~QZVirtualCache() = default;
};

// The guard of the unguarded caches.
struct QZNoLock {
  void lock() {}
  void unlock() {}
};

// Keeps at most its embedded cells: when they are all in use Allocate takes single cells from the
// heap, and Free gives back to the heap every cell that is not embedded.
template <size_t CellSize, class Lock, size_t BlockCells = 64>
class QZBasicBoundedCache : public QZVirtualCache {
 public:
  void* Allocate() override {
    {
      std::lock_guard<Lock> guard(lock_);
      if (void* cell = store_.Pop()) return cell;
    }
    return ::operator new(CellSize);
  }

  // Where a cell belongs is fixed, so the range test needs no lock.
  void Free(void* cell) override {
    if (store_.IsEmbedded(cell)) {
      Keep(cell);
    } else {
      ::operator delete(cell);
    }
  }

 protected:
  bool IsEmbedded(const void* cell) const { return store_.IsEmbedded(cell); }
  // Puts cell on the free list, whatever its origin.
  void Keep(void* cell) {
    std::lock_guard<Lock> guard(lock_);
    store_.Push(cell);
  }

 private:
  Lock lock_;
  QZCellStore<CellSize, BlockCells> store_;
};

// Grows by heap blocks, the first of BlockCells cells and each after it twice as large up to
// kLargestBlockBytes, and keeps every cell it is given for reuse, whatever its origin; its memory
// goes back only when the cache is destroyed. Its blocks of the largest size are pages of their
// own rather than heap blocks (see QZCellStore), as a thread's cache outlives the reads that
// filled it. A protein of 10^5 atoms takes 10^5 cells of a size class: in blocks of 64 cells
// they would be thousands of allocations, each too small for its pages to be set up at once
// (QZCellStore::AddBlock).
template <size_t CellSize, class Lock, size_t BlockCells = 64>
class QZBasicUnboundedCache : public QZVirtualCache {
  static constexpr size_t kLargestBlockBytes = size_t{64} << 10;

 public:
  void* Allocate() override {
    std::lock_guard<Lock> guard(lock_);
    if (!store_.HasFree()) store_.AddBlock();
    return store_.Pop();
  }

  void Free(void* cell) override {
    std::lock_guard<Lock> guard(lock_);
    store_.Push(cell);
  }

  // The heap blocks added so far.
  size_t BlockCount() const { return store_.BlockCount(); }

 private:
  Lock lock_;
  QZCellStore<CellSize, BlockCells, kLargestBlockBytes, true> store_;
};

// The unguarded caches may be used by one thread at a time; the others by any number.
template <size_t CellSize, size_t BlockCells = 64>
using QZBoundedCache = QZBasicBoundedCache<CellSize, QZNoLock, BlockCells>;
template <size_t CellSize, size_t BlockCells = 64>
using QZMutexedBoundedCache = QZBasicBoundedCache<CellSize, std::mutex, BlockCells>;
template <size_t CellSize, size_t BlockCells = 64>
using QZSpinlockedBoundedCache = QZBasicBoundedCache<CellSize, QZSpinlock, BlockCells>;
template <size_t CellSize, size_t BlockCells = 64>
using QZUnboundedCache = QZBasicUnboundedCache<CellSize, QZNoLock, BlockCells>;
template <size_t CellSize, size_t BlockCells = 64>
using QZMutexedCache = QZBasicUnboundedCache<CellSize, std::mutex, BlockCells>;
template <size_t CellSize, size_t BlockCells = 64>
using QZSpinlockedCache = QZBasicUnboundedCache<CellSize, QZSpinlock, BlockCells>;

// No caching: every cell is a heap allocation of its own.
template <size_t CellSize>
class QZSystemAlloc : public QZVirtualCache {
 public:
  void* Allocate() override { return ::operator new(CellSize); }
  void Free(void* cell) override { ::operator delete(cell); }
};

}  // namespace QZSystem

#endif
