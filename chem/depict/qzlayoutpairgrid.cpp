/*
 * Files atoms by grid cell in hash buckets whose chains run through flat arrays, so refilling
 * allocates nothing. Different cells may share a bucket, which is why each atom's cell is stored
 * for lookups to compare. Fill or Clear must run before the first Insert, since the constructor
 * leaves the chain heads at 0, a valid atom index.
 */
#include "chem/depict/qzlayoutpairgrid.h"

#include <algorithm>  // for std::fill
#include <cmath>      // for std::floor

namespace QZChem {

QZLayoutPairGrid::QZLayoutPairGrid(const QZLayoutWork& work, double cell)
    : work_(work), perCell_(1.0 / cell) {
  // A power of two, as Bucket masks with the size less one; 20 atoms get 64 buckets.
  size_t buckets = 16;
  while (buckets < 2 * work.AtomOrder().size()) buckets *= 2;
  head_.resize(buckets);
  next_.resize(work.MaxAtomIdx());
  cellX_.resize(work.MaxAtomIdx());
  cellY_.resize(work.MaxAtomIdx());
}

void QZLayoutPairGrid::Fill() {
  Clear();
  for (const uint32_t atom : work_.AtomOrder()) Insert(atom);
}

void QZLayoutPairGrid::Clear() { std::fill(head_.begin(), head_.end(), kNone); }

void QZLayoutPairGrid::Insert(uint32_t atom) {
  cellX_[atom] = CellOf(work_.atoms[atom].x);
  cellY_[atom] = CellOf(work_.atoms[atom].y);
  const size_t bucket = Bucket(cellX_[atom], cellY_[atom]);
  next_[atom] = head_[bucket];
  head_[bucket] = atom;
}

void QZLayoutPairGrid::Remove(uint32_t atom) {
  // Uses the cell stored at filing, so the atom is found even if its x and y have changed since.
  uint32_t* link = &head_[Bucket(cellX_[atom], cellY_[atom])];
  while (*link != kNone && *link != atom) link = &next_[*link];
  if (*link == atom) *link = next_[atom];
}

int64_t QZLayoutPairGrid::CellOf(float v) const {
  // Rounding down keeps -0.3 and 0.3 in separate cells; truncation would put both in cell 0.
  return static_cast<int64_t>(std::floor(v * perCell_));
}

size_t QZLayoutPairGrid::Bucket(int64_t x, int64_t y) const {
  const uint64_t h = static_cast<uint64_t>(x) * 0x9E3779B97F4A7C15ull ^
                     static_cast<uint64_t>(y) * 0xC2B2AE3D27D4EB4Full;
  return static_cast<size_t>((h ^ (h >> 29)) & (head_.size() - 1));
}

}  // namespace QZChem
