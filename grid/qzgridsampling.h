// Trilinear sampling of regular float grids: values at arbitrary points, and the resampling of one
// regular grid onto another.
#ifndef QZ_GRID_QZGRIDSAMPLING_H
#define QZ_GRID_QZGRIDSAMPLING_H

#include <cstdint>  // for uint32_t

#include "grid/qzgridbase.h"  // for QZSystem::QZGridAbstractBase

namespace QZSystem {

// Where the values of a regular grid lie: point i along an axis at mid + (i - (count - 1) / 2) *
// spacing, so the box of the points runs from Min to Max.
struct QZGridFrame {
  float mid[3];
  uint32_t counts[3];
  float spacing;

  float Min(int axis) const;
  float Max(int axis) const;
  // The number of values, in 64 bits.
  uint64_t Size() const;
};

// The frame of a grid's regular geometry, read through its virtual getters.
QZGridFrame QZGridFrameOf(const QZGridAbstractBase& grid);

// The value at index coordinates (i + fx, j + fy, k + fz), interpolated between the eight points
// (i or i + 1, j or j + 1, k or k + 1) of values (x fastest, nx by ny points per plane), along x
// first, then y, then z. The caller keeps the eight points inside the array.
float QZTrilinear(const float* values, uint32_t nx, uint32_t ny, uint32_t i, uint32_t j, uint32_t k,
                  double fx, double fy, double fz);

// For each of count points (x, y, z consecutive): the trilinear value in the grid when the point
// lies inside its box or on its faces (within a thousandth of a spacing) on all three axes; points
// elsewhere keep their output value.
void QZInterpolatePoints(const float* points, uint32_t count, float* output,
                         const QZGridFrame& frame, const float* values);

// Fills the destination points that lie inside the source box with the source's trilinear values;
// the others keep theirs. A destination face that meets a source face (within 1e-20) maps with the
// spacing shrunk by 0.99999, so that its points fall inside and are filled.
void QZResampleRegularGrid(const QZGridFrame& source, const float* sourceValues,
                           const QZGridFrame& destination, float* destinationValues);

}  // namespace QZSystem

#endif
