// Scalar grids filled from skew grids and from other scalar grids.
#include "grid/qzscalargridconvert.h"

#include "grid/qzfizzgrid.h"      // for QZSystem::QZFizzGrid
#include "grid/qzgridsampling.h"  // for QZSystem::QZGridFrameOf, QZSystem::QZResampleRegularGrid

namespace QZSystem {

bool QZScalarGridFromSkewGrid(QZScalarGrid& target, const QZSkewGrid& source, float spacing) {
  // Stays true for a regular source, where nothing can fail to be regularised.
  bool regularised = true;
  if (source.IsRegular()) {
    target.AssignFrom(*source.GetFloatGrid());
  } else {
    QZFizzGrid regular;
    // A false result does not stop the function: the target still receives what regular holds, so
    // callers must check the return value before using the values.
    regularised = regular.Regularize(source.GetFizzGrid(), spacing);
    target.AssignFrom(*regular.GetFloatGrid().GetGrid(0));
  }
  // This comes after AssignFrom because the skew grid keeps its generic data apart from the grid
  // it owns.
  target.ReplaceData(source);
  target.SetGridType(source.GetGridType());
  return regularised;
}

bool QZResampleGridInto(QZScalarGrid& target, const QZScalarGrid& source) {
  // When either grid is a single point the target's values stay untouched, yet it still takes the
  // type and data below.
  if (source.GetSize() > 1 && target.GetSize() > 1) {
    QZResampleRegularGrid(QZGridFrameOf(source), source.GetValues(), QZGridFrameOf(target),
                          target.GetValues());
  }
  target.SetGridType(source.GetGridType());
  target.ReplaceData(source);
  return true;
}

}  // namespace QZSystem
