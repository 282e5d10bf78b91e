// Map boxes as skewed grids.
#include "grid/qzmapgrid.h"

#include <algorithm>  // for std::all_of, std::copy, std::min
#include <cmath>      // for std::isfinite
#include <cstddef>    // for size_t
#include <utility>    // for std::move

#include "foundation/qzerrorhandler.h"  // for QZSystem::QZErrorHandler
#include "grid/qzgriddimensions.h"      // for QZSystem::QZGridCheckDimensionsSigned
#include "grid/qzgridmatrix.h"          // for QZSystem::QZMultiplyMatrix3

namespace QZSystem {

namespace {

constexpr uint32_t kWrapBits[3] = {QZGridWrap::X, QZGridWrap::Y, QZGridWrap::Z};

// The product of three counts of at most 31 bits each, or 0 (after the warning when it overflows).
int64_t PointCount(const int64_t* counts) {
  for (int axis = 0; axis < 3; ++axis) {
    if (counts[axis] <= 0 || counts[axis] > INT32_MAX) return 0;
  }
  return QZGridCheckDimensionsSigned(static_cast<int32_t>(counts[0]),
                                     static_cast<int32_t>(counts[1]),
                                     static_cast<int32_t>(counts[2]));
}

// Whether every step of the cell, a / NA, b / NB and c / NC, is a positive number in single
// precision: the grid's spacing is the shortest of them.
bool PositiveSteps(const QZMapBox& box) {
  for (int axis = 0; axis < 3; ++axis) {
    const float step = static_cast<float>(box.cell[axis] / static_cast<double>(box.intervals[axis]));
    if (!(std::isfinite(step) && step > 0.0f)) return false;
  }
  return true;
}

// Whether the cell matrix (upper triangular) spans space: finite, with a positive diagonal. A
// zero diagonal entry means a cell of no volume (an angle of 0 or 180 degrees, or angles that no
// cell has), on which no point has a place of its own.
bool SpansSpace(const float* matrix) {
  return std::all_of(matrix, matrix + 9, [](float v) { return std::isfinite(v); }) &&
         matrix[0] > 0.0f && matrix[4] > 0.0f && matrix[8] > 0.0f;
}

bool ReportUnusableCell(const QZMapBox& box) {
  QZErrorHandler::Warning(
      "Map unit cell %g %g %g %g %g %g with %lld x %lld x %lld intervals places no grid points",
      box.cell[0], box.cell[1], box.cell[2], box.cell[3], box.cell[4], box.cell[5],
      static_cast<long long>(box.intervals[0]), static_cast<long long>(box.intervals[1]),
      static_cast<long long>(box.intervals[2]));
  return false;
}

}  // namespace

bool QZExtendPeriodicValues(const int64_t* counts, const int64_t* newCounts,
                            std::vector<float>& values) {
  const int64_t points = PointCount(newCounts);
  if (PointCount(counts) <= 0 || points <= 0) return false;
  std::vector<float> extended(static_cast<size_t>(points));
  size_t index = 0;
  for (int64_t k = 0; k < newCounts[2]; ++k) {
    for (int64_t j = 0; j < newCounts[1]; ++j) {
      const size_t row = static_cast<size_t>(counts[0] * (j % counts[1] + counts[1] * (k % counts[2])));
      for (int64_t i = 0; i < newCounts[0]; ++i) extended[index++] = values[row + i % counts[0]];
    }
  }
  values = std::move(extended);
  return true;
}

bool QZSetupMapGrid(QZFizzGrid& grid, std::vector<float> values, QZMapBox box,
                    uint32_t wrapFlags) {
  int64_t counts[3];
  for (int axis = 0; axis < 3; ++axis) counts[axis] = box.end[axis] - box.start[axis];
  if (PointCount(counts) <= 0 || values.size() != static_cast<size_t>(PointCount(counts))) {
    return false;
  }
  if (wrapFlags & QZGridWrap::All) {
    int64_t extended[3];
    for (int axis = 0; axis < 3; ++axis) {
      extended[axis] = counts[axis] + ((wrapFlags & kWrapBits[axis]) ? 1 : 0);
    }
    if (!QZExtendPeriodicValues(counts, extended, values)) return false;
    for (int axis = 0; axis < 3; ++axis) {
      box.end[axis] += extended[axis] - counts[axis];
      counts[axis] = extended[axis];
    }
  }
  if (!grid.GetIntGrid().SetDimensions(static_cast<uint32_t>(counts[0]),
                                       static_cast<uint32_t>(counts[1]),
                                       static_cast<uint32_t>(counts[2])) ||
      !grid.GetFloatGrid().SetDimensions(static_cast<uint32_t>(counts[0]),
                                         static_cast<uint32_t>(counts[1]),
                                         static_cast<uint32_t>(counts[2]))) {
    return false;
  }
  std::copy(values.begin(), values.end(), grid.GetFloatGrid().GetValues());
  // A cell that places no point (no intervals, lengths of zero, angles of no cell) is refused
  // before and after it gives the grid its spacing and matrix.
  if (!PositiveSteps(box)) return ReportUnusableCell(box);
  grid.SetUnitCell(box.cell[0], box.cell[1], box.cell[2], box.cell[3], box.cell[4], box.cell[5],
                   static_cast<uint32_t>(box.intervals[0]), static_cast<uint32_t>(box.intervals[1]),
                   static_cast<uint32_t>(box.intervals[2]));
  if (!SpansSpace(grid.GetCellMatrix())) return ReportUnusableCell(box);
  // Point (i, j, k) then lies at spacing * M * (start + (i, j, k)): at its grid index in the cell.
  const float spacing = grid.GetSpacing();
  float sums[3], mid[3];
  for (int axis = 0; axis < 3; ++axis) {
    sums[axis] = static_cast<float>(box.start[axis] + box.end[axis] - 1);
  }
  QZMultiplyMatrix3(grid.GetCellMatrix(), sums, mid);
  for (int axis = 0; axis < 3; ++axis) mid[axis] *= spacing * 0.5f;
  if (!grid.SetMid(mid[0], mid[1], mid[2])) return false;
  // Only an axis the box spans repeats: along the others the map says nothing beyond its box.
  if (wrapFlags & QZGridWrap::X) grid.SetXNegative();
  if (wrapFlags & QZGridWrap::Y) grid.SetYNegative();
  if (wrapFlags & QZGridWrap::Z) grid.SetZNegative();
  return true;
}

}  // namespace QZSystem
