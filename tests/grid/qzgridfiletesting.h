// Helpers of the grid file tests: files built word by word, streams over bytes, grids filled with
// known values, the check of a regularised box, and a scope that records the error handler's
// messages with their levels.
#ifndef QZ_TESTS_GRID_QZGRIDFILETESTING_H
#define QZ_TESTS_GRID_QZGRIDFILETESTING_H

#include <cstdint>  // for int32_t, uint32_t
#include <cstring>  // for std::memcpy
#include <string>   // for std::string
#include <vector>   // for std::vector

#include <gtest/gtest.h>

#include "foundation/qzerrorhandlerimpl.h"         // for QZSystem::QZErrorLevel
#include "grid/qzgridregularize.h"                 // for QZSystem::QZInverseTransformPoints
#include "grid/qzgridsampling.h"                   // for QZSystem::QZGridFrameOf
#include "grid/qzscalargrid.h"                     // for QZSystem::QZScalarGrid
#include "grid/qzscalargridconvert.h"              // for QZSystem::QZScalarGridFromSkewGrid
#include "grid/qzskewgrid.h"                       // for QZSystem::QZSkewGrid
#include "tests/chem/formats/binary/qzbtesting.h"  // for QZBTesting::Reading, QZBTesting::Writing
#include "tests/foundation/qzerrortesting.h"       // for QZErrorTesting::RecordingHandler

namespace QZGridFileTesting {

// Bytes of a file in the order they are appended; numbers in little-endian order unless big.
class FileBytes {
 public:
  FileBytes& Int(int32_t value) { return Number(&value, 4); }
  FileBytes& Float(float value) { return Number(&value, 4); }
  FileBytes& Double(double value) { return Number(&value, 8); }
  FileBytes& Text(const std::string& text) {
    bytes_ += text;
    return *this;
  }
  // The next numbers are written most significant byte first.
  FileBytes& BigEndian() {
    big_ = true;
    return *this;
  }
  const std::string& Str() const { return bytes_; }

 private:
  FileBytes& Number(const void* value, size_t size) {
    std::string word(static_cast<const char*>(value), size);
    if (big_) word = std::string(word.rbegin(), word.rend());
    bytes_ += word;
    return *this;
  }

  std::string bytes_;
  bool big_ = false;
};

inline int32_t IntAt(const std::string& bytes, size_t offset) {
  int32_t value;
  std::memcpy(&value, bytes.data() + offset, 4);
  return value;
}

inline float FloatAt(const std::string& bytes, size_t offset) {
  float value;
  std::memcpy(&value, bytes.data() + offset, 4);
  return value;
}

// Streams over bytes, as the binary-format tests make them.
using QZBTesting::Reading;
using QZBTesting::Writing;

// A scalar grid whose value at point (i, j, k) is 100 i + 10 j + k + 0.5: every value tells where
// it came from.
inline QZSystem::QZScalarGrid IndexedGrid(uint32_t x, uint32_t y, uint32_t z, float xmid,
                                          float ymid, float zmid, float spacing) {
  QZSystem::QZScalarGrid grid(x, y, z, xmid, ymid, zmid, spacing, "", nullptr);
  float* values = grid.GetValues();
  for (uint32_t k = 0; k < z; ++k) {
    for (uint32_t j = 0; j < y; ++j) {
      for (uint32_t i = 0; i < x; ++i) values[i + x * (j + y * k)] = 100.0f * i + 10.0f * j + k + 0.5f;
    }
  }
  return grid;
}

// The regular points of a skew grid's regularisation, counted by where they fall in its skewed
// frame: inside its box (off the faces) each must hold linear(u) of its index coordinates u there,
// beyond the box along an axis that does not wrap each must hold 0; a mismatch fails the test.
struct BoxCounts {
  uint32_t inside = 0, beyond = 0;
};

template <class Linear>
BoxCounts ExpectRegularisedWithinBox(const QZSystem::QZSkewGrid& skew, Linear linear) {
  constexpr uint32_t kWrapBits[3] = {QZSystem::QZGridWrap::X, QZSystem::QZGridWrap::Y,
                                     QZSystem::QZGridWrap::Z};
  BoxCounts counts;
  QZSystem::QZScalarGrid regular;
  if (!QZSystem::QZScalarGridFromSkewGrid(regular, skew, 0.0f)) {
    ADD_FAILURE() << "not regularised";
    return counts;
  }
  const QZSystem::QZFizzGrid& skewed = skew.GetFizzGrid();
  const QZSystem::QZGridFrame input = QZSystem::QZGridFrameOf(skewed);
  const uint32_t nx = regular.GetXDim(), ny = regular.GetYDim();
  for (uint32_t n = 0; n < regular.GetSize(); ++n) {
    float p[3];
    regular.GetPointCoords(n % nx, n / nx % ny, n / (nx * ny), p[0], p[1], p[2]);
    QZSystem::QZInverseTransformPoints(p, 1, skewed.GetCellMatrix(), input.mid);
    double u[3];
    bool inside = true, beyond = false;
    for (int axis = 0; axis < 3; ++axis) {
      u[axis] = (p[axis] - input.Min(axis)) / input.spacing;
      if (skewed.GetNegativeFlags() & kWrapBits[axis]) continue;
      const double last = input.counts[axis] - 1.0;
      inside = inside && u[axis] > 0.01 && u[axis] < last - 0.01;
      beyond = beyond || u[axis] < -0.01 || u[axis] > last + 0.01;
    }
    SCOPED_TRACE(testing::Message() << "point " << n << " at " << u[0] << ", " << u[1] << ", "
                                    << u[2]);
    if (beyond) {
      ++counts.beyond;
      EXPECT_EQ(regular.GetValues()[n], 0.0f);
    } else if (inside) {
      ++counts.inside;
      EXPECT_NEAR(regular.GetValues()[n], linear(u), 1e-3);
    }
  }
  return counts;
}

// Records the messages of the scope; errors are recorded like the rest and never end the process.
class Recorded {
 public:
  Recorded() : scope_(handler_) {}

  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& message : handler_.Messages()) texts.push_back(message.text);
    return texts;
  }
  // True when every message was a warning.
  bool OnlyWarnings() const {
    for (const auto& message : handler_.Messages()) {
      if (message.level != QZSystem::QZErrorLevel::Warning) return false;
    }
    return true;
  }

 private:
  QZErrorTesting::RecordingHandler handler_;
  QZErrorTesting::ScopedHandler scope_;
};

}  // namespace QZGridFileTesting

#endif
