// QZCellStore: the free list of fixed-size cells behind every small-object cache, with a first
// block of cells inside the store itself and further blocks taken from the heap.
#ifndef QZ_FOUNDATION_QZCELLSTORE_H
#define QZ_FOUNDATION_QZCELLSTORE_H

#include <algorithm>   // for std::max, std::min
#include <cstddef>     // for size_t, std::max_align_t
#include <functional>  // for std::less
#include <new>         // for placement new
#include <utility>     // for std::swap
#include <vector>      // for std::vector

#include "foundation/platform/qzzeropages.h"  // for QZPlatform::QZPrefaultFreshPages

namespace QZSystem {

// Cells are CellSize bytes; a free cell holds the pointer to the next free cell in its first bytes.
// The free embedded cells and the other free cells (those of the heap blocks, and any cell given
// to Push from elsewhere) are two lists, so that what a molecule record asks before it hands its
// heap blocks to another (how many heap cells are free, whether the embedded ones all are) is
// known without walking cells that are cache misses. Heap cells are handed out first: the freed
// ones, most recently freed first, then the cells of the newest block never handed out, in
// increasing address order, then the embedded ones, most recently freed first. A new block's
// cells are handed out from it in turn rather than linked first, so that its pages are touched
// only as its cells are used. Not thread-safe: the caches guard it as their kind requires. The
// heap blocks are freed with the store; the embedded cells go with the object.
//
// The first heap block holds BlockCells cells and each one after it twice as many as the one
// before, up to LargestBlockBytes (never fewer than BlockCells cells; by default every block
// holds BlockCells): a store that grows to 10^5 cells may then take a hundred blocks rather than
// thousands, whose allocation and release cost more than their cells' use.
//
// A store that lives as long as its thread (MapsLargestBlocks) takes its largest blocks straight
// from the system rather than from the heap: kept there after the reads that filled them, they
// would split the heap's free memory into holes between them, and the next large read, asking
// for the same temporary blocks again, would find no room for them and grow the heap instead.
template <size_t CellSize, size_t BlockCells = 64,
          size_t LargestBlockBytes = (CellSize * BlockCells), bool MapsLargestBlocks = false>
class QZCellStore {
  static_assert(CellSize >= sizeof(void*) && CellSize % alignof(void*) == 0,
                "a free cell must hold an aligned pointer");
  static_assert(BlockCells > 0, "a block holds at least one cell");

 public:
  QZCellStore() { LinkEmbedded(); }
  QZCellStore(const QZCellStore&) = delete;
  QZCellStore& operator=(const QZCellStore&) = delete;

  // Whether cell is one of the embedded cells (std::less orders unrelated pointers too).
  bool IsEmbedded(const void* cell) const {
    const std::less<const void*> before;
    return !before(cell, embedded_) && before(cell, embedded_ + sizeof embedded_);
  }

  bool HasFree() const { return heap_.head || fresh_ != freshEnd_ || embeddedList_.head; }

  // A free heap cell while there is one, else a free embedded cell; null when none is free.
  void* Pop() {
    if (heap_.head) return heap_.Pop();
    if (fresh_ != freshEnd_) {
      void* cell = fresh_;
      fresh_ += CellSize;
      return cell;
    }
    return embeddedList_.Pop();
  }

  // cell must be CellSize bytes, suitably aligned, and stay valid while it is on the list.
  void Push(void* cell) { (IsEmbedded(cell) ? embeddedList_ : heap_).Push(cell); }

  // Adds a heap block to the free heap cells (the cells of the newest block not yet handed out
  // join the list of freed ones); the number of cells it holds.
  size_t AddBlock() {
    const size_t cells = NextBlockCells();
    const size_t bytes = cells * CellSize;
    blocks_.emplace_back(bytes, MapsLargestBlocks && cells == kLargestBlockCells);
    // A store grows when its cells run out, so a block of several pages is about to be filled: the
    // pages of a fresh one are set up in one step, which costs far less than a fault on each as
    // its cells are reached. Small blocks share their pages with other allocations.
    if (bytes >= kPrefaultedBlockBytes)
      QZPlatform::QZPrefaultFreshPages(blocks_.back().cells, bytes);
    heap_.Link(fresh_, freshEnd_);
    fresh_ = blocks_.back().cells;
    freshEnd_ = fresh_ + cells * CellSize;
    return cells;
  }

  size_t BlockCount() const { return blocks_.size(); }

  // The free cells that are not embedded, which Pop hands out before the embedded ones.
  size_t FreeHeapCells() const {
    return heap_.count + static_cast<size_t>(freshEnd_ - fresh_) / CellSize;
  }

  bool EmbeddedCellsFree() const { return embeddedList_.count == BlockCells; }

  // Exchanges the heap blocks, with the cells in use and the free cells in them, with other's;
  // each store keeps its embedded cells, which must all be free in both (EmbeddedCellsFree).
  void SwapHeapBlocks(QZCellStore& other) {
    blocks_.swap(other.blocks_);
    std::swap(heap_, other.heap_);
    std::swap(fresh_, other.fresh_);
    std::swap(freshEnd_, other.freshEnd_);
  }

  // Frees the heap blocks and puts every embedded cell back on the list, as a new store has them.
  // No cell handed out before may still be in use.
  void Reset() {
    blocks_.clear();
    heap_ = FreeList{};
    fresh_ = freshEnd_ = nullptr;
    LinkEmbedded();
  }

 private:
  struct FreeCell {
    FreeCell* next;
  };
  struct FreeList {
    FreeCell* head = nullptr;
    size_t count = 0;

    void* Pop() {
      FreeCell* cell = head;
      if (cell) {
        head = cell->next;
        --count;
      }
      return cell;
    }
    void Push(void* cell) {
      head = new (cell) FreeCell{head};
      ++count;
    }
    // Puts the cells from first up to end in front, first cell first.
    void Link(unsigned char* first, unsigned char* end) {
      for (unsigned char* cell = end; cell != first;) {
        cell -= CellSize;
        head = new (cell) FreeCell{head};
        ++count;
      }
    }
  };

  // A block of cells from the heap, or from the system's pages where asked and given.
  struct Block {
    Block(size_t size, bool mapped)
        : cells(mapped ? static_cast<unsigned char*>(QZPlatform::QZMapZeroPages(size)) : nullptr),
          bytes(mapped && cells ? size : 0) {
      if (!cells) cells = new unsigned char[size];
    }
    Block(Block&& other) noexcept : cells(other.cells), bytes(other.bytes) {
      other.cells = nullptr;
    }
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;
    Block& operator=(Block&&) = delete;
    ~Block() {
      if (bytes) {
        QZPlatform::QZUnmapZeroPages(cells, bytes);
      } else {
        delete[] cells;
      }
    }

    unsigned char* cells;
    size_t bytes;  // of the mapped pages; 0 for a heap block
  };

  static constexpr size_t kPrefaultedBlockBytes = size_t{16} << 10;
  static constexpr size_t kLargestBlockCells = std::max(BlockCells, LargestBlockBytes / CellSize);

  // Doubling from BlockCells for each block there is, up to kLargestBlockCells.
  size_t NextBlockCells() const {
    size_t cells = BlockCells;
    for (size_t k = 0; k < blocks_.size() && cells < kLargestBlockCells; ++k) cells *= 2;
    return std::min(cells, kLargestBlockCells);
  }

  void LinkEmbedded() {
    embeddedList_ = FreeList{};
    embeddedList_.Link(embedded_, embedded_ + sizeof embedded_);
  }

  alignas(std::max_align_t) unsigned char embedded_[BlockCells * CellSize] = {};
  FreeList embeddedList_;
  FreeList heap_;
  // The cells of the newest heap block never handed out.
  unsigned char* fresh_ = nullptr;
  unsigned char* freshEnd_ = nullptr;
  std::vector<Block> blocks_;
};

}  // namespace QZSystem

#endif
