#include "chem/formats/cif/qzsmallcifsiteindex.h"

#include <algorithm>  // for std::min, std::sort, std::unique
#include <cmath>      // for std::floor, std::isfinite, std::sqrt

namespace QZChem {

namespace {

// Bins per axis are capped so that a key holds all three bin numbers; fewer bins are only wider.
constexpr int64_t kMaxBins = int64_t{1} << 20;

// The rows of the inverse of the (upper-triangular) cell matrix are the reciprocal axes: the
// fractional coordinate along an axis changes by at most |row| per angstrom of displacement.
std::array<double, 3> ReciprocalLengths(const QZCifCellMatrix& m) {
  const double r0[3] = {1.0 / m[0], -m[1] / (m[0] * m[4]),
                        (m[1] * m[5] - m[2] * m[4]) / (m[0] * m[4] * m[8])};
  const double r1[2] = {1.0 / m[4], -m[5] / (m[4] * m[8])};
  return {std::sqrt(r0[0] * r0[0] + r0[1] * r0[1] + r0[2] * r0[2]),
          std::sqrt(r1[0] * r1[0] + r1[1] * r1[1]), 1.0 / m[8]};
}

double Wrapped(double value) {
  const double wrapped = value - std::floor(value);
  return wrapped < 1.0 ? wrapped : 0.0;
}

}  // namespace

CifFileSiteIndex::CifFileSiteIndex(const QZCifCellMatrix& matrix, double distance) {
  const std::array<double, 3> reciprocal = ReciprocalLengths(matrix);
  for (size_t axis = 0; axis < 3; ++axis) {
    // A little wider than the distance, so that rounding never moves a neighbour two bins away.
    const double width = reciprocal[axis] * distance * 1.001 + 1e-12;
    const double count = std::isfinite(width) && width > 0.0 ? std::floor(1.0 / width) : 1.0;
    bins_[axis] = count < 1.0 ? 1 : static_cast<int64_t>(std::min(count, double(kMaxBins)));
  }
}

std::array<int64_t, 3> CifFileSiteIndex::BinOf(const QZCifPoint& fractional) const {
  std::array<int64_t, 3> bin;
  for (size_t axis = 0; axis < 3; ++axis) {
    const double scaled = Wrapped(fractional[axis]) * static_cast<double>(bins_[axis]);
    // A value that is not a number lands in bin 0, where its distances will fail every test.
    bin[axis] = scaled >= 0.0 ? std::min(static_cast<int64_t>(scaled), bins_[axis] - 1) : 0;
  }
  return bin;
}

uint64_t CifFileSiteIndex::KeyOf(const std::array<int64_t, 3>& bin) const {
  return static_cast<uint64_t>((bin[0] * bins_[1] + bin[1]) * bins_[2] + bin[2]);
}

void CifFileSiteIndex::Insert(uint32_t id, const QZCifPoint& fractional) {
  cells_[KeyOf(BinOf(fractional))].push_back(id);
}

std::vector<uint32_t> CifFileSiteIndex::Near(const QZCifPoint& fractional) const {
  const std::array<int64_t, 3> centre = BinOf(fractional);
  // The neighbouring bins per axis with the periodic wrap; an axis of one or two bins has fewer.
  std::array<std::vector<int64_t>, 3> around;
  for (size_t axis = 0; axis < 3; ++axis) {
    for (int64_t step = -1; step <= 1; ++step) {
      around[axis].push_back(((centre[axis] + step) % bins_[axis] + bins_[axis]) % bins_[axis]);
    }
    std::sort(around[axis].begin(), around[axis].end());
    around[axis].erase(std::unique(around[axis].begin(), around[axis].end()), around[axis].end());
  }
  std::vector<uint32_t> ids;
  for (const int64_t x : around[0]) {
    for (const int64_t y : around[1]) {
      for (const int64_t z : around[2]) {
        const auto cell = cells_.find(KeyOf({x, y, z}));
        if (cell != cells_.end()) ids.insert(ids.end(), cell->second.begin(), cell->second.end());
      }
    }
  }
  return ids;
}

}  // namespace QZChem
