// Cubic-cell keys of the spatial hashes of neighbour search and connectivity perception: the cell
// index of a scaled coordinate, the key 239 cx + 137 cy + 13 cz of a cell, the exact key that
// packs the three indices, and the keys of the 27 cells around one.
#ifndef QZ_CHEM_PERCEPTION_QZCELLKEY_H
#define QZ_CHEM_PERCEPTION_QZCELLKEY_H

#include <algorithm>  // for std::clamp
#include <cmath>      // for std::isnan
#include <cstdint>    // for int64_t, uint32_t, uint64_t

namespace QZChem {

// What one cell step along x, y and z adds to a key.
constexpr int64_t QZCellStepX = 239;
constexpr int64_t QZCellStepY = 137;
constexpr int64_t QZCellStepZ = 13;

// The cell of a coordinate already multiplied by 1 / cell size: truncated toward zero, so the two
// cells next to 0 merge into one cell twice as wide. Huge values are clamped to +-2^30 (NaN gives
// 0) so that the conversion is always defined; clamping merges only far cells, and points less
// than one cell apart still land in the same or adjacent cells, so no neighbour is lost.
inline int64_t QZCellIndex(double scaled) {
  constexpr double Limit = 1073741824.0;
  if (std::isnan(scaled)) return 0;
  return static_cast<int64_t>(std::clamp(scaled, -Limit, Limit));
}

// The key in wrapping 32-bit arithmetic: for ordinary coordinates the same bits as the signed
// 32-bit key, and defined for all. Keys of cells one step apart differ by the steps modulo 2^32,
// whatever the wrap, so the 27 neighbour keys below stay exact.
inline uint32_t QZCellKey(int64_t cx, int64_t cy, int64_t cz) {
  return static_cast<uint32_t>(QZCellStepX * cx + QZCellStepY * cy + QZCellStepZ * cz);
}

// Calls visit with the keys of the cell and its 26 neighbours: x steps outer, y middle, z inner,
// each -1, 0, +1. The 27 keys are distinct, but keys of far cells may coincide with them, so a
// caller still tests the distance of everything it finds under a key.
template <class Visit>
void QZForEachNeighbourCellKey(uint32_t key, Visit&& visit) {
  for (int64_t dx = -QZCellStepX; dx <= QZCellStepX; dx += QZCellStepX) {
    for (int64_t dy = -QZCellStepY; dy <= QZCellStepY; dy += QZCellStepY) {
      for (int64_t dz = -QZCellStepZ; dz <= QZCellStepZ; dz += QZCellStepZ) {
        visit(key + static_cast<uint32_t>(dx + dy + dz));
      }
    }
  }
}

// A key that tells apart every two cells within 2^20 steps of each other on every axis: 21 bits of
// each index. Keys of QZCellKey coincide for cells a few hundred steps apart, so the chains of a
// hash over atoms spread widely (copies of a protein side by side) would grow with the atom count.
inline uint64_t QZExactCellKey(int64_t cx, int64_t cy, int64_t cz) {
  constexpr uint64_t Bits = (uint64_t(1) << 21) - 1;
  return ((static_cast<uint64_t>(cx) & Bits) << 42) | ((static_cast<uint64_t>(cy) & Bits) << 21) |
         (static_cast<uint64_t>(cz) & Bits);
}

// The bucket of an exact key among mask + 1 (a power of two): the key's bits mixed by one
// multiplication, as neighbouring cells differ only in their low bits per axis.
inline uint32_t QZCellBucket(uint64_t key, uint32_t mask) {
  return static_cast<uint32_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
}

// Calls visit with the exact keys of cell (cx, cy, cz) and its 26 neighbours, in the order of
// QZForEachNeighbourCellKey: x steps outer, y middle, z inner, each -1, 0, +1.
template <class Visit>
void QZForEachNeighbourExactCellKey(int64_t cx, int64_t cy, int64_t cz, Visit&& visit) {
  for (int64_t dx = -1; dx <= 1; ++dx) {
    for (int64_t dy = -1; dy <= 1; ++dy) {
      for (int64_t dz = -1; dz <= 1; ++dz) visit(QZExactCellKey(cx + dx, cy + dy, cz + dz));
    }
  }
}

}  // namespace QZChem

#endif
