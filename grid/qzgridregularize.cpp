// Regularisation of skewed grids onto regular boxes.
#include "grid/qzgridregularize.h"

#include <algorithm>  // for std::fill_n
#include <cmath>      // for std::fabs, std::floor, std::isfinite, std::isnan
#include <cstddef>    // for size_t
#include <string>     // for std::string
#include <vector>     // for std::vector

#include "foundation/qzerrorhandler.h"  // for QZSystem::QZErrorHandler
#include "foundation/qzstringprintf.h"  // for QZSystem::QZStringPrintf
#include "grid/qzgriddimensions.h"      // for QZSystem::QZGridCheckDimensionsSigned
#include "grid/qzgridmatrix.h"          // for QZSystem::QZInvertMatrix3, QZSystem::QZMultiplyMatrix3

namespace QZSystem {

namespace {

constexpr int64_t kMaxDimension = 16777216;

void ReportExtent(float value, const char* relation, int64_t limit) {
  const std::string cause = QZStringPrintf(
      "(float)%f is %s(unsigned int)%lld when performing conversions between integers and "
      "floating point types",
      value, relation, static_cast<long long>(limit));
  QZErrorHandler::Warning("Unable to make dimension from extent because of %s", cause.c_str());
}

// The counts' product as a signed 32-bit number must be positive; which names the grid in the
// warning otherwise.
bool CheckCounts(const uint32_t* counts, const char* which) {
  const int32_t x = static_cast<int32_t>(counts[0]);
  const int32_t y = static_cast<int32_t>(counts[1]);
  const int32_t z = static_cast<int32_t>(counts[2]);
  if (QZGridCheckDimensionsSigned(x, y, z) > 0) return true;
  QZErrorHandler::Warning(
      "Unable to regularize grid due to %s grid signed integer overflow: %i x %i x %i", which, x, y,
      z);
  return false;
}

void ReportSingularMatrix() {
  QZErrorHandler::Warning("Unable to regularize grid: its cell matrix cannot be inverted");
}

// A coordinate of a wrapped axis brought into the input box [low, low + period]; false when it is
// not a number or too large for a subtraction of the period to change it in single precision.
bool WrapCoordinate(float& coordinate, float low, float period) {
  const float offset = coordinate - low;
  if (!std::isfinite(offset) || std::fabs(offset) - period == std::fabs(offset)) return false;
  const double wrapped = offset - std::floor(static_cast<double>(offset) / period) * period;
  coordinate = low + static_cast<float>(wrapped);
  return true;
}

// Each output row along x is mapped into the input's regular frame; along the wrapped axes the
// input repeats with a period of count - 1 points (its last plane repeats its first), and along
// the others the points beyond the input box keep their 0.
bool Fill(float* out, const QZGridFrame& output, uint32_t wrapFlags, const float* values,
          const QZGridFrame& input, const float* matrix) {
  constexpr uint32_t kWrapBits[3] = {QZGridWrap::X, QZGridWrap::Y, QZGridWrap::Z};
  const uint32_t nx = output.counts[0];
  std::vector<float> row(3 * static_cast<size_t>(nx));
  float* rowValues = out;
  for (uint32_t k = 0; k < output.counts[2]; ++k) {
    for (uint32_t j = 0; j < output.counts[1]; ++j, rowValues += nx) {
      const float y = output.Min(1) + static_cast<float>(j) * output.spacing;
      const float z = output.Min(2) + static_cast<float>(k) * output.spacing;
      for (uint32_t i = 0; i < nx; ++i) {
        row[3 * i] = output.Min(0) + static_cast<float>(i) * output.spacing;
        row[3 * i + 1] = y;
        row[3 * i + 2] = z;
      }
      if (!QZInverseTransformPoints(row.data(), nx, matrix, input.mid)) {
        ReportSingularMatrix();
        return false;
      }
      for (int axis = 0; axis < 3; ++axis) {
        if (!(wrapFlags & kWrapBits[axis])) continue;
        const float period = (static_cast<float>(input.counts[axis]) - 1.0f) * input.spacing;
        for (uint32_t i = 0; i < nx; ++i) {
          if (!WrapCoordinate(row[3 * i + axis], input.Min(axis), period)) return false;
        }
      }
      QZInterpolatePoints(row.data(), nx, rowValues, input, values);
    }
  }
  return true;
}

}  // namespace

bool QZGridDimFromExtent(float extent, float spacing, uint32_t& count) {
  const float value = (extent + 1e-5f) / spacing + 1.0f;
  // Beyond these the conversion to a 64-bit integer would be undefined; they fail below anyway.
  if (std::isnan(value) || value >= 9.0e18f) {
    ReportExtent(value, "greater than the maximum allowed", kMaxDimension);
    return false;
  }
  if (value <= -9.0e18f) {
    ReportExtent(value, "less than the minimum allowed", 0);
    return false;
  }
  const int64_t n = static_cast<int64_t>(value);
  if (n > kMaxDimension) {
    ReportExtent(value, "greater than the maximum allowed", kMaxDimension);
    return false;
  }
  if (n < 0) {
    ReportExtent(value, "less than the minimum allowed", 0);
    return false;
  }
  count = static_cast<uint32_t>(n);
  return true;
}

void QZTransformPoints(float* points, uint32_t count, const float* matrix, const float* centre) {
  const float origin[3] = {0.0f, 0.0f, 0.0f};
  const float* c = centre ? centre : origin;
  for (uint32_t p = 0; p < count; ++p) {
    float* point = points + 3 * static_cast<size_t>(p);
    const float offset[3] = {point[0] - c[0], point[1] - c[1], point[2] - c[2]};
    QZMultiplyMatrix3(matrix, offset, point);
    for (int axis = 0; axis < 3; ++axis) point[axis] += c[axis];
  }
}

bool QZInverseTransformPoints(float* points, uint32_t count, const float* matrix,
                              const float* centre) {
  float inverse[9];
  if (!QZInvertMatrix3(matrix, inverse)) return false;
  QZTransformPoints(points, count, inverse, centre);
  return true;
}

bool QZRegularizeGrid(QZFizzGrid& output, uint32_t wrapFlags, const float* values,
                      const QZGridFrame& input, const float* matrix) {
  if (!CheckCounts(input.counts, "input")) return false;
  if (output.GetSize() <= 1) return false;
  const QZGridFrame frame = QZGridFrameOf(output);
  if (!CheckCounts(frame.counts, "output")) return false;
  QZFixedRefGrid<float>* channel = output.GetLastFloatGridInUse();
  if (!channel || !values || !matrix) return false;
  float* out = channel->GetValues();
  std::fill_n(out, output.GetSize(), 0.0f);
  for (int axis = 0; axis < 3; ++axis) {
    if (!((static_cast<float>(input.counts[axis]) - 1.0f) * input.spacing > 0.0f)) return false;
  }
  return Fill(out, frame, wrapFlags, values, input, matrix);
}

}  // namespace QZSystem
