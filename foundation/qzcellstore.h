// QZCellStore: the free list of fixed-size cells behind every small-object cache, with a first
// block of cells inside the store itself and further blocks taken from the heap.
#ifndef QZ_FOUNDATION_QZCELLSTORE_H
#define QZ_FOUNDATION_QZCELLSTORE_H

#include <cstddef>     // for size_t, std::max_align_t
#include <functional>  // for std::less
#include <memory>      // for std::unique_ptr
#include <new>         // for placement new
#include <utility>     // for std::move
#include <vector>      // for std::vector

namespace QZSystem {

// Cells are CellSize bytes; a free cell holds the pointer to the next free cell in its first bytes.
// Linking a block of BlockCells cells points each cell at the one after it and the last at the old
// head, so a fresh block hands out its cells in increasing address order. Not thread-safe: the
// caches guard it as their kind requires. The heap blocks are freed with the store; the embedded
// cells go with the object.
template <size_t CellSize, size_t BlockCells = 64>
class QZCellStore {
  static_assert(CellSize >= sizeof(void*) && CellSize % alignof(void*) == 0,
                "a free cell must hold an aligned pointer");
  static_assert(BlockCells > 0, "a block holds at least one cell");

 public:
  QZCellStore() { Link(embedded_); }
  QZCellStore(const QZCellStore&) = delete;
  QZCellStore& operator=(const QZCellStore&) = delete;

  // Whether cell is one of the embedded cells (std::less orders unrelated pointers too).
  bool IsEmbedded(const void* cell) const {
    const std::less<const void*> before;
    return !before(cell, embedded_) && before(cell, embedded_ + sizeof embedded_);
  }

  bool HasFree() const { return head_ != nullptr; }

  // The most recently freed cell, or null when none is free.
  void* Pop() {
    FreeCell* cell = head_;
    if (cell) head_ = cell->next;
    return cell;
  }

  // cell must be CellSize bytes, suitably aligned, and stay valid while it is on the list.
  void Push(void* cell) { head_ = new (cell) FreeCell{head_}; }

  // Adds a heap block of BlockCells cells to the free list.
  void AddBlock() {
    std::unique_ptr<unsigned char[]> block(new unsigned char[BlockCells * CellSize]);
    blocks_.push_back(std::move(block));
    Link(blocks_.back().get());
  }

  size_t BlockCount() const { return blocks_.size(); }

  // Moves free heap cells, at most limit of them, in front of the free embedded cells met on the
  // way, so that they are handed out first; the rest of the list keeps its order. The heap cells
  // now at the front; the walk passes no more than limit cells and the embedded ones.
  size_t GatherFreeHeapCells(size_t limit) {
    FreeCell* heap = nullptr;
    FreeCell** heapTail = &heap;
    FreeCell* embedded = nullptr;
    FreeCell** embeddedTail = &embedded;
    size_t count = 0;
    FreeCell* cell = head_;
    for (; cell && count < limit; cell = cell->next) {
      if (IsEmbedded(cell)) {
        *embeddedTail = cell;
        embeddedTail = &cell->next;
      } else {
        *heapTail = cell;
        heapTail = &cell->next;
        ++count;
      }
    }
    *embeddedTail = cell;
    *heapTail = embedded;
    head_ = heap;
    return count;
  }

  // Whether every embedded cell is on the free list, which a walk of the list tells.
  bool EmbeddedCellsFree() const {
    size_t embedded = 0;
    for (const FreeCell* cell = head_; cell; cell = cell->next) embedded += IsEmbedded(cell);
    return embedded == BlockCells;
  }

  // Exchanges the heap blocks, with the cells in use and the free cells in them, with other's;
  // each store keeps its embedded cells, which must all be free in both (EmbeddedCellsFree), and
  // hands them out first again.
  void SwapHeapBlocks(QZCellStore& other) {
    FreeCell* const mine = TakeFreeHeapCells();
    FreeCell* const theirs = other.TakeFreeHeapCells();
    blocks_.swap(other.blocks_);
    head_ = theirs;
    Link(embedded_);
    other.head_ = mine;
    other.Link(other.embedded_);
  }

  // Frees the heap blocks and puts every embedded cell back on the list, as a new store has them.
  // No cell handed out before may still be in use.
  void Reset() {
    blocks_.clear();
    head_ = nullptr;
    Link(embedded_);
  }

 private:
  struct FreeCell {
    FreeCell* next;
  };

  // Empties the free list and returns its heap cells, in list order, as a list of their own.
  FreeCell* TakeFreeHeapCells() {
    FreeCell* first = nullptr;
    FreeCell** tail = &first;
    for (FreeCell* cell = head_; cell; cell = cell->next) {
      if (IsEmbedded(cell)) continue;
      *tail = cell;
      tail = &cell->next;
    }
    *tail = nullptr;
    head_ = nullptr;
    return first;
  }

  void Link(unsigned char* cells) {
    FreeCell* next = head_;
    for (size_t i = BlockCells; i-- > 0;) next = new (cells + i * CellSize) FreeCell{next};
    head_ = next;
  }

  alignas(std::max_align_t) unsigned char embedded_[BlockCells * CellSize] = {};
  FreeCell* head_ = nullptr;
  std::vector<std::unique_ptr<unsigned char[]>> blocks_;
};

}  // namespace QZSystem

#endif
