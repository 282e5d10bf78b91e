// Regularisation of skewed grids onto regular boxes.
#include "grid/qzgridregularize.h"

#include <algorithm>  // for std::fill_n
#include <cmath>      // for std::floor, std::isfinite, std::isnan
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

// offset brought into [0, period); false when it is not a number or too large for a subtraction of
// the period to change it in single precision.
bool WrapOffset(double& offset, double period) {
  const float single = static_cast<float>(offset);
  if (!std::isfinite(offset) || single - static_cast<float>(period) == single) return false;
  offset -= std::floor(offset / period) * period;
  if (offset >= period) offset -= period;
  if (offset < 0) offset = 0;
  return true;
}

// The index coordinates u, wrapped with period count - 1 along each axis, as the lower corner of
// their cell and the fractions within it.
float PeriodicValue(const float* values, const QZGridFrame& input, const double* u) {
  uint32_t corner[3];
  double fraction[3];
  for (int axis = 0; axis < 3; ++axis) {
    const double whole = std::floor(u[axis]);
    const int64_t period = static_cast<int64_t>(input.counts[axis]) - 1;
    int64_t index = static_cast<int64_t>(whole) % period;
    if (index < 0) index += period;
    corner[axis] = static_cast<uint32_t>(index);
    fraction[axis] = u[axis] - whole;
  }
  return QZTrilinear(values, input.counts[0], input.counts[1], corner[0], corner[1], corner[2],
                     fraction[0], fraction[1], fraction[2]);
}

// Each output row along x starts from its first point mapped into the input's index coordinates
// and walks by the constant step, kept within one period.
bool FillPeriodic(float* out, const QZGridFrame& output, const float* values,
                  const QZGridFrame& input, const float* matrix) {
  float origin[3] = {0.0f, 0.0f, 0.0f};
  float next[3] = {output.spacing, 0.0f, 0.0f};
  if (!QZInverseTransformPoints(origin, 1, matrix, input.mid) ||
      !QZInverseTransformPoints(next, 1, matrix, input.mid)) {
    ReportSingularMatrix();
    return false;
  }
  double step[3], period[3];
  for (int axis = 0; axis < 3; ++axis) {
    step[axis] = (static_cast<double>(next[axis]) - origin[axis]) / input.spacing;
    period[axis] = static_cast<double>(input.counts[axis]) - 1.0;
  }
  const uint32_t nx = output.counts[0];
  const uint32_t ny = output.counts[1];
  size_t index = 0;
  for (uint32_t k = 0; k < output.counts[2]; ++k) {
    for (uint32_t j = 0; j < ny; ++j) {
      float first[3] = {output.Min(0), output.Min(1) + static_cast<float>(j) * output.spacing,
                        output.Min(2) + static_cast<float>(k) * output.spacing};
      QZInverseTransformPoints(first, 1, matrix, input.mid);
      double u[3];
      for (int axis = 0; axis < 3; ++axis) {
        double offset = static_cast<double>(first[axis]) - input.Min(axis);
        if (!WrapOffset(offset, period[axis] * input.spacing)) return false;
        u[axis] = offset / input.spacing;
      }
      for (uint32_t i = 0; i < nx; ++i, ++index) {
        out[index] = PeriodicValue(values, input, u);
        for (int axis = 0; axis < 3; ++axis) {
          u[axis] += step[axis];
          WrapOffset(u[axis], period[axis]);
        }
      }
    }
  }
  return true;
}

bool FillBounded(float* out, const QZGridFrame& output, const float* values,
                 const QZGridFrame& input, const float* matrix) {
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

bool QZRegularizeGrid(QZFizzGrid& output, bool periodic, const float* values,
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
  return periodic ? FillPeriodic(out, frame, values, input, matrix)
                  : FillBounded(out, frame, values, input, matrix);
}

}  // namespace QZSystem
