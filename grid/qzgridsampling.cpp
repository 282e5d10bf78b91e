// Trilinear sampling of regular float grids.
#include "grid/qzgridsampling.h"

#include <algorithm>  // for std::min, std::max
#include <cmath>      // for std::fabs, std::trunc

namespace QZSystem {

namespace {

// How far beyond a face of the box, in spacings, a point still takes the face's value.
constexpr double kFaceTolerance = 1e-3;

// A frame with another spacing about the same mid point.
QZGridFrame WithSpacing(const QZGridFrame& frame, float spacing) {
  QZGridFrame scaled = frame;
  scaled.spacing = spacing;
  return scaled;
}

// Whether a face of destination lies on the matching face of source: the max faces x, y, z, then
// the min faces.
bool FacesMeet(const QZGridFrame& source, const QZGridFrame& destination) {
  for (int axis = 0; axis < 3; ++axis) {
    if (std::fabs(destination.Max(axis) - source.Max(axis)) <= 1e-20) return true;
  }
  for (int axis = 0; axis < 3; ++axis) {
    if (std::fabs(destination.Min(axis) - source.Min(axis)) <= 1e-20) return true;
  }
  return false;
}

// The number of whole destination spacings in gap (at least 0), at most count: a gap of many
// spacings cannot push an index range past the grid, nor overflow the conversion.
int64_t SpacingsIn(double gap, float spacing, int64_t count) {
  const double spacings = gap / spacing;
  return spacings < static_cast<double>(count) ? static_cast<int64_t>(spacings) : count;
}

// The destination indices [first, last) along axis whose positions lie inside the source box.
void InsideRange(const QZGridFrame& source, const QZGridFrame& destination, int axis,
                 int64_t& first, int64_t& last) {
  const float d = destination.spacing;
  const int64_t count = destination.counts[axis];
  first = 0;
  last = count;
  if (source.Min(axis) > destination.Min(axis)) {
    first = SpacingsIn(source.Min(axis) - destination.Min(axis), d, count) + 1;
  }
  if (source.Max(axis) < destination.Max(axis)) {
    last = count - SpacingsIn(destination.Max(axis) - source.Max(axis), d, count) - 1;
  }
}

}  // namespace

float QZGridFrame::Min(int axis) const {
  return mid[axis] - (static_cast<float>(counts[axis]) - 1.0f) * spacing * 0.5f;
}

float QZGridFrame::Max(int axis) const {
  return mid[axis] + (static_cast<float>(counts[axis]) - 1.0f) * spacing * 0.5f;
}

uint64_t QZGridFrame::Size() const {
  return static_cast<uint64_t>(counts[0]) * counts[1] * counts[2];
}

QZGridFrame QZGridFrameOf(const QZGridAbstractBase& grid) {
  return {{grid.GetXMid(), grid.GetYMid(), grid.GetZMid()},
          {grid.GetXDim(), grid.GetYDim(), grid.GetZDim()},
          grid.GetSpacing()};
}

float QZTrilinear(const float* values, uint32_t nx, uint32_t ny, uint32_t i, uint32_t j, uint32_t k,
                  double fx, double fy, double fz) {
  const auto at = [&](uint32_t x, uint32_t y, uint32_t z) {
    return static_cast<double>(values[x + static_cast<size_t>(nx) * (y + static_cast<size_t>(ny) * z)]);
  };
  const auto alongX = [&](uint32_t y, uint32_t z) {
    return at(i, y, z) + fx * (at(i + 1, y, z) - at(i, y, z));
  };
  const auto alongY = [&](uint32_t z) {
    return alongX(j, z) + fy * (alongX(j + 1, z) - alongX(j, z));
  };
  return static_cast<float>(alongY(k) + fz * (alongY(k + 1) - alongY(k)));
}

void QZInterpolatePoints(const float* points, uint32_t count, float* output,
                         const QZGridFrame& frame, const float* values) {
  for (uint32_t p = 0; p < count; ++p) {
    uint32_t corner[3];
    double fraction[3];
    bool inside = true;
    for (int axis = 0; axis < 3 && inside; ++axis) {
      const double last = static_cast<double>(frame.counts[axis]) - 1.0;
      double u = (static_cast<double>(points[3 * p + axis]) - frame.Min(axis)) / frame.spacing;
      // A point meant to lie on a face arrives a rounding error to either side of it.
      inside = u >= -kFaceTolerance && u <= last + kFaceTolerance;
      if (!inside) break;
      u = std::min(std::max(u, 0.0), last);
      double whole = std::trunc(u);
      if (whole >= last) whole = last - 1.0;
      corner[axis] = static_cast<uint32_t>(whole);
      fraction[axis] = u - whole;
    }
    if (!inside) continue;
    output[p] = QZTrilinear(values, frame.counts[0], frame.counts[1], corner[0], corner[1],
                            corner[2], fraction[0], fraction[1], fraction[2]);
  }
}

void QZResampleRegularGrid(const QZGridFrame& source, const float* sourceValues,
                           const QZGridFrame& destination, float* destinationValues) {
  const QZGridFrame mapping =
      FacesMeet(source, destination) ? WithSpacing(destination, destination.spacing * 0.99999f)
                                     : destination;
  for (int axis = 0; axis < 3; ++axis) {
    if (source.Min(axis) > mapping.Max(axis) || source.Max(axis) < mapping.Min(axis)) return;
  }
  int64_t first[3], last[3];
  for (int axis = 0; axis < 3; ++axis) InsideRange(source, mapping, axis, first[axis], last[axis]);
  const uint32_t nx = destination.counts[0];
  const uint32_t ny = destination.counts[1];
  for (int64_t k = first[2]; k < last[2]; ++k) {
    for (int64_t j = first[1]; j < last[1]; ++j) {
      for (int64_t i = first[0]; i < last[0]; ++i) {
        const int64_t index[3] = {i, j, k};
        uint32_t corner[3];
        double fraction[3];
        bool inside = true;
        for (int axis = 0; axis < 3 && inside; ++axis) {
          const double position =
              mapping.Min(axis) + static_cast<double>(index[axis]) * mapping.spacing;
          const double u = (position - source.Min(axis)) / source.spacing;
          const double whole = std::trunc(u);
          inside = u >= 0 && whole < source.counts[axis] - 1.0;
          corner[axis] = inside ? static_cast<uint32_t>(whole) : 0;
          fraction[axis] = u - whole;
        }
        if (!inside) continue;
        destinationValues[i + static_cast<size_t>(nx) * (j + static_cast<size_t>(ny) * k)] =
            QZTrilinear(sourceValues, source.counts[0], source.counts[1], corner[0], corner[1],
                        corner[2], fraction[0], fraction[1], fraction[2]);
      }
    }
  }
}

}  // namespace QZSystem
