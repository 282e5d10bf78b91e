// CCP4 maps: the map record built from a skewed or a regular grid, and the values with their
// statistics.
#include <algorithm>  // for std::min, std::max, std::copy_n
#include <cmath>      // for std::isfinite, std::trunc
#include <limits>     // for std::numeric_limits
#include <vector>     // for std::vector

#include "foundation/qzerrorhandler.h"  // for QZSystem::QZErrorHandler
#include "foundation/qztags.h"          // for QZSystem::QZGetTag
#include "grid/qzccp4map.h"             // for QZSystem::QZCCP4Map
#include "grid/qzgridmatrix.h"          // for QZSystem::QZInvertMatrix3, QZSystem::QZMultiplyMatrix3
#include "grid/qzscalargridconvert.h"   // for QZSystem::QZResampleGridInto

namespace QZSystem {

namespace {

// Counts above this would overflow the doubled interval counts of the made-up cell.
constexpr uint32_t kMaxRegularCount = 1u << 30;

// The nearest integer, an exact half going toward zero; false when value is not a number within
// the 32-bit range.
bool RoundToGrid(double value, int32_t& rounded) {
  if (!std::isfinite(value) || value > 2147483647.0 || value < -2147483648.0) return false;
  double whole = std::trunc(value);
  if (value - whole > 0.5) whole += 1;
  if (whole - value > 0.5) whole -= 1;
  rounded = static_cast<int32_t>(whole);
  return true;
}

// The points a map holds along an axis of the grid: a wrapped axis with one point more than the
// cell has intervals ends in the plane that the map readers add to repeat the first, and the map
// leaves it out.
uint32_t MapCount(const QZFizzGrid& grid, int axis, uint32_t count) {
  constexpr uint32_t kWrapBits[3] = {QZGridWrap::X, QZGridWrap::Y, QZGridWrap::Z};
  uint32_t intervals[3];
  grid.GetCellCounts(intervals[0], intervals[1], intervals[2]);
  const bool repeated = (grid.GetNegativeFlags() & kWrapBits[axis]) && count > 1 &&
                        count - 1 == intervals[axis];
  return repeated ? count - 1 : count;
}

float FloatData(const QZBase& grid, const char* name) {
  return grid.GetTypedData<float>(QZGetTag(name));
}

// The record's common words of a map written here.
void StartRecord(QZCCP4Map& map) {
  map.Reset();
  map.mode = 2;
  map.mapc = 1;
  map.mapr = 2;
  map.maps = 3;
  std::copy_n("MAP ", 4, map.map);
  const uint8_t littleEndianStamp[4] = {0x44, 0x41, 0x00, 0x00};
  std::copy_n(littleEndianStamp, 4, map.machst);
  map.arms = 0;
}

// The record of a skewed grid with a space group, all but its values, and where they lie in the
// grid's float array.
bool SetSkewedHeader(QZCCP4Map& map, const QZFizzGrid& grid, QZCCP4Values& box) {
  StartRecord(map);
  grid.GetUnitCell(map.cell[0], map.cell[1], map.cell[2], map.cell[3], map.cell[4], map.cell[5]);
  uint32_t intervals[3];
  grid.GetCellCounts(intervals[0], intervals[1], intervals[2]);
  map.nx = static_cast<int32_t>(intervals[0]);
  map.ny = static_cast<int32_t>(intervals[1]);
  map.nz = static_cast<int32_t>(intervals[2]);
  map.ispg = static_cast<int32_t>(grid.GetSpaceGroup());
  map.symmetry = grid.GetStringData(kQZCCP4SymmetryName);
  const uint32_t counts[3] = {grid.GetXDim(), grid.GetYDim(), grid.GetZDim()};
  map.nc = static_cast<int32_t>(MapCount(grid, 0, counts[0]));
  map.nr = static_cast<int32_t>(MapCount(grid, 1, counts[1]));
  map.ns = static_cast<int32_t>(MapCount(grid, 2, counts[2]));
  // The first point's grid index: M^-1 (p / spacing), in double precision.
  float first[3];
  grid.GetPointCoords(0, first[0], first[1], first[2]);
  double matrix[9], inverse[9];
  for (int i = 0; i < 9; ++i) matrix[i] = grid.GetCellMatrix()[i];
  if (!QZInvertMatrix3(matrix, inverse)) return false;
  const double scaled[3] = {first[0] / static_cast<double>(grid.GetSpacing()),
                            first[1] / static_cast<double>(grid.GetSpacing()),
                            first[2] / static_cast<double>(grid.GetSpacing())};
  double fractional[3];
  QZMultiplyMatrix3(inverse, scaled, fractional);
  if (!RoundToGrid(fractional[0], map.ncstart) || !RoundToGrid(fractional[1], map.nrstart) ||
      !RoundToGrid(fractional[2], map.nsstart)) {
    return false;
  }
  box.first = grid.GetFloatValues();
  box.rowStride = counts[0];
  box.sectionStride = static_cast<size_t>(counts[0]) * counts[1];
  return box.first != nullptr;
}

bool IsSkewedWithSpaceGroup(const QZFizzGrid& grid) {
  return grid.IsSkewed() && grid.GetSpaceGroup() != 0;
}

bool HasStatistics(const QZBase& grid) {
  return grid.HasDataByName("ARMS") && grid.HasDataByName("AMEAN") &&
         grid.HasDataByName("AMIN") && grid.HasDataByName("AMAX");
}

bool IsSigmaScaled(const QZBase& grid) {
  return grid.HasDataByName("qz_no_norm") && grid.HasDataByName("SIGMA");
}

void TakeStatistics(const QZBase& grid, QZCCP4Map& map) {
  map.arms = FloatData(grid, "ARMS");
  map.amin = FloatData(grid, "AMIN");
  map.amax = FloatData(grid, "AMAX");
  map.amean = FloatData(grid, "AMEAN");
}

}  // namespace

bool QZWriteCCP4(const QZBase& grid, QZCCP4Map& map) {
  std::vector<float>& values = map.values;
  if (IsSigmaScaled(grid)) {
    const float sigma = FloatData(grid, "SIGMA");
    if (sigma == 0.0f || !std::isfinite(sigma)) {
      QZErrorHandler::Warning(
          "QZWriteCCP4: cached SIGMA value is 0.0, grid values will be zero, failing...");
      return false;
    }
    QZErrorHandler::Verbose("Unnormalizing by sigma %1.19f", static_cast<double>(sigma));
    for (float& value : values) value = static_cast<float>(static_cast<double>(value) * sigma);
  }
  if (!HasStatistics(grid)) {
    map.amin = std::numeric_limits<float>::max();
    map.amax = -std::numeric_limits<float>::max();
    for (float value : values) {
      map.amin = std::min(map.amin, value);
      map.amax = std::max(map.amax, value);
    }
    map.arms = 1.0f;
    map.amean = 0.0f;
  } else {
    TakeStatistics(grid, map);
  }
  map.mode = map.HoldsByteValues() ? 0 : 2;
  return true;
}

bool QZCCP4Map::SetFromFizzGrid(const QZFizzGrid& grid) {
  if (!IsSkewedWithSpaceGroup(grid)) {
    QZFizzGrid regular;
    if (!regular.Regularize(grid, grid.GetSpacing())) return false;
    QZScalarGrid scalar;
    scalar.AssignFrom(*regular.GetFloatGrid().GetGrid(0));
    // Regularising a skewed grid starts from a cleared one: the statistics and the sigma scale
    // still belong to the values.
    scalar.ReplaceData(grid);
    return SetFromRegularGrid(scalar);
  }
  QZCCP4Values box;
  if (!SetSkewedHeader(*this, grid, box)) return false;
  values.reserve(uint64_t(nc) * uint64_t(nr) * uint64_t(ns));
  for (int32_t k = 0; k < ns; ++k) {
    for (int32_t j = 0; j < nr; ++j) {
      const float* row = box.first + j * box.rowStride + k * box.sectionStride;
      values.insert(values.end(), row, row + nc);
    }
  }
  return QZWriteCCP4(grid, *this);
}

bool QZCCP4Map::SetFromRegularGrid(const QZScalarGrid& grid) {
  if (grid.GetXDim() > kMaxRegularCount || grid.GetYDim() > kMaxRegularCount ||
      grid.GetZDim() > kMaxRegularCount) {
    return false;
  }
  StartRecord(*this);
  cell[3] = cell[4] = cell[5] = 90.0f;
  ispg = 146;
  nc = static_cast<int32_t>(grid.GetXDim() | 1);
  nr = static_cast<int32_t>(grid.GetYDim() | 1);
  ns = static_cast<int32_t>(grid.GetZDim() | 1);
  nx = 2 * nc;
  ny = 2 * nr;
  nz = 2 * ns;
  const float spacing = grid.GetSpacing();
  float mid[3] = {0.0f, 0.0f, 0.0f};
  if (!grid.GetMid(mid[0], mid[1], mid[2])) mid[0] = mid[1] = mid[2] = 0.0f;
  int32_t steps[3];
  for (int axis = 0; axis < 3; ++axis) {
    if (!RoundToGrid(mid[axis] / spacing, steps[axis])) return false;
    mid[axis] = static_cast<float>(steps[axis]) * spacing;
  }
  QZScalarGrid box(static_cast<uint32_t>(nc), static_cast<uint32_t>(nr), static_cast<uint32_t>(ns),
                   mid[0], mid[1], mid[2], spacing, "", nullptr);
  QZResampleGridInto(box, grid);
  const int32_t counts[3] = {nc, nr, ns};
  int32_t* starts[3] = {&ncstart, &nrstart, &nsstart};
  for (int axis = 0; axis < 3; ++axis) {
    const float low = mid[axis] - static_cast<float>(counts[axis] - 1) * 0.5f * spacing;
    if (!RoundToGrid(low / spacing, *starts[axis])) return false;
  }
  cell[0] = static_cast<float>(nx) * spacing;
  cell[1] = static_cast<float>(ny) * spacing;
  cell[2] = static_cast<float>(nz) * spacing;
  values.assign(box.GetValues(), box.GetValues() + box.GetSize());
  return QZWriteCCP4(grid, *this);
}

bool QZWriteCCP4Grid(QZPlatform::qzostream& stream, const QZFizzGrid& grid) {
  QZCCP4Map map;
  // A map of the grid's own values with their own statistics is written from where they lie in
  // the grid; any other goes through a record of its values.
  if (!IsSkewedWithSpaceGroup(grid) || !HasStatistics(grid) || IsSigmaScaled(grid)) {
    return map.SetFromFizzGrid(grid) && map.Write(stream);
  }
  QZCCP4Values box;
  if (!SetSkewedHeader(map, grid, box)) return false;
  TakeStatistics(grid, map);
  map.mode = map.HoldsByteValues(box) ? 0 : 2;
  return map.Write(stream, box);
}

bool QZWriteCCP4RegularGrid(QZPlatform::qzostream& stream, const QZScalarGrid& grid) {
  QZCCP4Map map;
  return map.SetFromRegularGrid(grid) && map.Write(stream);
}

}  // namespace QZSystem
