// Cubic-cell keys of the spatial hashes of neighbour search and connectivity perception: the cell
// index of a scaled coordinate, the key 239 cx + 137 cy + 13 cz of a cell, and the keys of the 27
// cells around one.
#ifndef QZ_CHEM_PERCEPTION_QZCELLKEY_H
#define QZ_CHEM_PERCEPTION_QZCELLKEY_H

#include <algorithm>  // for std::clamp
#include <cmath>      // for std::isnan
#include <cstdint>    // for int64_t, uint32_t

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

}  // namespace QZChem

#endif
