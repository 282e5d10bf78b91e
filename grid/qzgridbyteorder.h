// Byte order of grid values: the in-place reversal used by the grid records and the flag the grid
// file code reads to decide whether big-endian words need reversing.
#ifndef QZ_GRID_QZGRIDBYTEORDER_H
#define QZ_GRID_QZGRIDBYTEORDER_H

#include <cstddef>  // for size_t

namespace QZSystem {

// Reverses the bytes of each of count consecutive elements in place. Element sizes 2, 4 and 8 are
// handled; any other size leaves the data as it is.
void QZSwapByteOrder(void* data, size_t count, size_t elementSize);

// True on a little-endian machine: GRASP phimaps (big-endian) are then reversed word by word and
// CCP4 maps written as they are.
constexpr bool QZGridNativeByteOrder() {
  return __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;
}

}  // namespace QZSystem

#endif
