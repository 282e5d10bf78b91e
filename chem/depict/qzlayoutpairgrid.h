// Close atom pairs of a built drawing through a grid of square cells (one bond length wide unless
// asked otherwise): two atoms less than a cell apart lie in neighbouring cells, so a pass over all
// close pairs is linear in the atoms.
#ifndef QZ_CHEM_DEPICT_QZLAYOUTPAIRGRID_H
#define QZ_CHEM_DEPICT_QZLAYOUTPAIRGRID_H

#include <cstddef>  // for size_t
#include <cstdint>  // for uint32_t, uint64_t, int64_t
#include <vector>   // for std::vector

#include "chem/depict/qzlayoutwork.h"  // for QZChem::QZLayoutWork

namespace QZChem {

class QZLayoutPairGrid {
 public:
  // The buffers are sized once, so the grid can be filled again for every new drawing. cell is
  // the cells' width in bond lengths.
  explicit QZLayoutPairGrid(const QZLayoutWork& work, double cell = 1.0);

  // Files every atom by the cell of its present x and y.
  void Fill();

  // Empties the grid; Insert then files one atom at a time, as a drawing grows, and Remove takes
  // a filed atom out again (before it moves, say).
  void Clear();
  void Insert(uint32_t atom);
  void Remove(uint32_t atom);

  // Calls visit(b) for each filed atom in the cells around the point (x, y) (so every one closer
  // than a cell and some farther).
  template <class Visit>
  void ForEachNear(float x, float y, Visit visit) const {
    const int64_t px = CellOf(x);
    const int64_t py = CellOf(y);
    for (int64_t cx = px - 1; cx <= px + 1; ++cx) {
      for (int64_t cy = py - 1; cy <= py + 1; ++cy) {
        for (uint32_t b = head_[Bucket(cx, cy)]; b != kNone; b = next_[b]) {
          if (cellX_[b] == cx && cellY_[b] == cy) visit(b);
        }
      }
    }
  }

  // Calls visit(a, b), a < b, for each pair of atoms of different layout groups in neighbouring
  // cells (so every pair closer than a cell and some farther). False, part way, once all passes of
  // this grid together have looked at more than limit pairs: a folded drawing costs more.
  template <class Visit>
  bool ForEachNearPair(Visit visit, uint64_t limit = UINT64_MAX) {
    for (const uint32_t a : work_.AtomOrder()) {
      for (int64_t dx = -1; dx <= 1; ++dx) {
        for (int64_t dy = -1; dy <= 1; ++dy) {
          const int64_t cx = cellX_[a] + dx;
          const int64_t cy = cellY_[a] + dy;
          for (uint32_t b = head_[Bucket(cx, cy)]; b != kNone; b = next_[b]) {
            if (++compared_ > limit) return false;
            // Each pair once, and only from the cell it really lies in.
            if (b <= a || cellX_[b] != cx || cellY_[b] != cy) continue;
            if (work_.atoms[a].group == work_.atoms[b].group) continue;
            visit(a, b);
          }
        }
      }
    }
    return true;
  }

 private:
  static constexpr uint32_t kNone = UINT32_MAX;

  size_t Bucket(int64_t x, int64_t y) const;
  int64_t CellOf(float v) const;

  const QZLayoutWork& work_;
  double perCell_;  // cells per bond length
  std::vector<uint32_t> head_;  // first atom of each hash bucket of cells
  std::vector<uint32_t> next_;  // by atom index: the next atom of its bucket
  std::vector<int64_t> cellX_;  // by atom index
  std::vector<int64_t> cellY_;
  uint64_t compared_ = 0;  // pairs looked at by all passes
};

}  // namespace QZChem

#endif
