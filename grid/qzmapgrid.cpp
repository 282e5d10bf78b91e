// Map boxes as skewed grids.
#include "grid/qzmapgrid.h"

#include <algorithm>  // for std::all_of, std::copy_n
#include <cmath>      // for std::isfinite
#include <cstddef>    // for size_t
#include <cstring>    // for std::memmove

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

// Fills values (laid out over counts plus one plane along each wrapped axis, their old contents
// unknown) from sections, each wrapped axis ending in a copy of its first plane: point (i, j, k)
// holds the value of (i mod x, j mod y, k mod z) of the box's counts x, y, z. False, with values
// left unset, when a section cannot be filled.
bool FillWrapped(float* values, const int64_t* counts, const int64_t* extended,
                 const QZMapSectionSource& sections) {
  const size_t x = static_cast<size_t>(counts[0]);
  const size_t y = static_cast<size_t>(counts[1]);
  const size_t rowLength = static_cast<size_t>(extended[0]);
  const size_t plane = rowLength * static_cast<size_t>(extended[1]);
  for (int64_t k = 0; k < counts[2]; ++k) {
    float* section = values + plane * static_cast<size_t>(k);
    // With a repeated value at the end of each row, the section arrives packed at the end of the
    // space of its rows, and each row moves down to its place in order: row j's place, repeated
    // value included, ends where row j + 1's packed values start or before.
    float* packed = section + (rowLength - x) * y;
    if (!sections(packed, k)) return false;
    if (rowLength > x) {
      for (size_t j = 0; j < y; ++j) {
        float* row = section + rowLength * j;
        std::memmove(row, packed + x * j, x * sizeof(float));
        row[x] = row[0];
      }
    }
    if (extended[1] > counts[1]) std::copy_n(section, rowLength, section + rowLength * y);
  }
  if (extended[2] > counts[2]) {
    std::copy_n(values, plane, values + plane * static_cast<size_t>(counts[2]));
  }
  return true;
}

}  // namespace

bool QZSetupMapGrid(QZFizzGrid& grid, const QZMapSectionSource& sections, QZMapBox box,
                    uint32_t wrapFlags) {
  int64_t counts[3], extended[3];
  for (int axis = 0; axis < 3; ++axis) {
    counts[axis] = box.end[axis] - box.start[axis];
    extended[axis] = counts[axis] + ((wrapFlags & kWrapBits[axis]) ? 1 : 0);
  }
  if (PointCount(counts) <= 0 || PointCount(extended) <= 0) return false;
  for (int axis = 0; axis < 3; ++axis) box.end[axis] += extended[axis] - counts[axis];
  if (!grid.GetIntGrid().SetDimensions(static_cast<uint32_t>(extended[0]),
                                       static_cast<uint32_t>(extended[1]),
                                       static_cast<uint32_t>(extended[2])) ||
      !grid.GetFloatGrid().SetDimensionsToOverwrite(static_cast<uint32_t>(extended[0]),
                                                    static_cast<uint32_t>(extended[1]),
                                                    static_cast<uint32_t>(extended[2]))) {
    return false;
  }
  // The values are left unset until they are filled, so a grid that cannot be filled goes whole;
  // clearing it also gives back, at once, memory sized from what a header claimed.
  bool filled = false;
  try {
    filled = FillWrapped(grid.GetFloatGrid().GetValues(), counts, extended, sections);
  } catch (...) {
    grid.Clear();
    throw;
  }
  if (!filled) {
    grid.Clear();
    return false;
  }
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
