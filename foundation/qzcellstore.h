// QZCellStore: the free list of fixed-size cells behind every small-object cache, with a first
// block of cells inside the store itself and further blocks taken from the heap.
#ifndef QZ_FOUNDATION_QZCELLSTORE_H
#define QZ_FOUNDATION_QZCELLSTORE_H

#include <cstddef>     // for size_t, std::max_align_t
#include <functional>  // for std::less
#include <memory>      // for std::unique_ptr
#include <new>         // for placement new
#include <utility>     // for std::move, std::swap
#include <vector>      // for std::vector

namespace QZSystem {

// Cells are CellSize bytes; a free cell holds the pointer to the next free cell in its first bytes.
// The free embedded cells and the other free cells (those of the heap blocks, and any cell given
// to Push from elsewhere) are two lists, so that what a molecule record asks before it hands its
// heap blocks to another (how many heap cells are free, whether the embedded ones all are) is
// known without walking cells that are cache misses. Heap cells are handed out first, each list
// most recently freed first. Linking a block points each cell at the one after it, so a fresh
// block hands out its cells in increasing address order. Not thread-safe: the caches guard it as
// their kind requires. The heap blocks are freed with the store; the embedded cells go with the
// object.
template <size_t CellSize, size_t BlockCells = 64>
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

  bool HasFree() const { return heap_.head || embeddedList_.head; }

  // A free heap cell while there is one, else a free embedded cell; null when none is free.
  void* Pop() { return (heap_.head ? heap_ : embeddedList_).Pop(); }

  // cell must be CellSize bytes, suitably aligned, and stay valid while it is on the list.
  void Push(void* cell) { (IsEmbedded(cell) ? embeddedList_ : heap_).Push(cell); }

  // Adds a heap block of BlockCells cells to the free heap cells.
  void AddBlock() {
    std::unique_ptr<unsigned char[]> block(new unsigned char[BlockCells * CellSize]);
    blocks_.push_back(std::move(block));
    heap_.Link(blocks_.back().get());
  }

  size_t BlockCount() const { return blocks_.size(); }

  // The free cells that are not embedded, which Pop hands out before the embedded ones.
  size_t FreeHeapCells() const { return heap_.count; }

  bool EmbeddedCellsFree() const { return embeddedList_.count == BlockCells; }

  // Exchanges the heap blocks, with the cells in use and the free cells in them, with other's;
  // each store keeps its embedded cells, which must all be free in both (EmbeddedCellsFree).
  void SwapHeapBlocks(QZCellStore& other) {
    blocks_.swap(other.blocks_);
    std::swap(heap_, other.heap_);
  }

  // Frees the heap blocks and puts every embedded cell back on the list, as a new store has them.
  // No cell handed out before may still be in use.
  void Reset() {
    blocks_.clear();
    heap_ = FreeList{};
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
    // Puts the cells of a block in front, first cell first.
    void Link(unsigned char* cells) {
      for (size_t i = BlockCells; i-- > 0;) head = new (cells + i * CellSize) FreeCell{head};
      count += BlockCells;
    }
  };

  void LinkEmbedded() {
    embeddedList_ = FreeList{};
    embeddedList_.Link(embedded_);
  }

  alignas(std::max_align_t) unsigned char embedded_[BlockCells * CellSize] = {};
  FreeList embeddedList_;
  FreeList heap_;
  std::vector<std::unique_ptr<unsigned char[]>> blocks_;
};

}  // namespace QZSystem

#endif
