// Point-count products of grids, refused with a warning when they do not fit the 32-bit size that
// every grid stores.
#ifndef QZ_GRID_QZGRIDDIMENSIONS_H
#define QZ_GRID_QZGRIDDIMENSIONS_H

#include <cstdint>  // for uint32_t

namespace QZSystem {

// x * y * z, or 0 after the warning "Grid dimensions too large for memory size: %lu x %lu" (with
// the two factors whose product would pass 4294967295). A zero factor gives 0 without a warning.
uint32_t QZGridCheckDimensions(uint32_t x, uint32_t y, uint32_t z);

// The same with the limit 2147483647, for counts read from files as signed numbers. The limit holds
// for the magnitudes, so a negative count gives a negative product that the caller refuses; the
// factors in the warning are printed as unsigned numbers.
int32_t QZGridCheckDimensionsSigned(int32_t x, int32_t y, int32_t z);

}  // namespace QZSystem

#endif
