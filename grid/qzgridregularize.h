// Regularisation of skewed grids: the point counts of the regular box that covers one, the maps
// between the skewed frame and space, and the filling of the regular grid from the skewed values.
#ifndef QZ_GRID_QZGRIDREGULARIZE_H
#define QZ_GRID_QZGRIDREGULARIZE_H

#include <cstdint>  // for uint32_t

#include "grid/qzfizzgrid.h"     // for QZSystem::QZFizzGrid
#include "grid/qzgridsampling.h"  // for QZSystem::QZGridFrame

namespace QZSystem {

// count = (extent + 1e-5) / spacing + 1, truncated; false after the warning "Unable to make
// dimension from extent because of %s" when that lies beyond 0 .. 16777216 (or is not a number).
bool QZGridDimFromExtent(float extent, float spacing, uint32_t& count);

// Each of count points (x, y, z consecutive) becomes centre + matrix * (p - centre); a null centre
// is the origin.
void QZTransformPoints(float* points, uint32_t count, const float* matrix, const float* centre);

// Each point becomes matrix^-1 * (p - centre) + centre, with the inverse by cofactors in float.
// False, leaving the points as they are, when the matrix cannot be inverted.
bool QZInverseTransformPoints(float* points, uint32_t count, const float* matrix,
                              const float* centre);

// Fills the last float channel in use of output (whose geometry is set, more than one point) with
// the values of the skewed input (its regular frame and cell matrix) at output's points. Along the
// axes whose QZGridWrap bit is set in wrapFlags the input repeats with a period of count - 1
// points (its last plane repeats its first); along the others, points beyond the input box get 0.
// False on counts whose product passes 31 bits (with a warning), an input of one point along an
// axis, a matrix that cannot be inverted (with a warning), or a position too large to wrap.
bool QZRegularizeGrid(QZFizzGrid& output, uint32_t wrapFlags, const float* values,
                      const QZGridFrame& input, const float* matrix);

}  // namespace QZSystem

#endif
