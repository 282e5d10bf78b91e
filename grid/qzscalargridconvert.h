// Scalar grids filled from other grids: from a skew grid, copied or regularised, and from another
// scalar grid by trilinear resampling.
#ifndef QZ_GRID_QZSCALARGRIDCONVERT_H
#define QZ_GRID_QZSCALARGRIDCONVERT_H

#include "grid/qzscalargrid.h"  // for QZSystem::QZScalarGrid
#include "grid/qzskewgrid.h"    // for QZSystem::QZSkewGrid

namespace QZSystem {

// A regular source (QZSkewGrid::IsRegular) is copied: float channel 0 with its title, geometry and
// values. Any other is regularised (QZFizzGrid::Regularize, spacing 0 meaning its own) and the
// result copied; the result is then the regularisation's. In both cases the target takes the skew
// grid's own generic data and its grid type.
bool QZScalarGridFromSkewGrid(QZScalarGrid& target, const QZSkewGrid& source, float spacing);

// Resamples source onto target's geometry (the points of target inside source's box; the others
// keep their values) when both hold more than one point; then target takes source's grid type and
// generic data. True.
bool QZResampleGridInto(QZScalarGrid& target, const QZScalarGrid& source);

}  // namespace QZSystem

#endif
