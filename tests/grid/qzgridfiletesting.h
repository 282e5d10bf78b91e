// Helpers of the grid file tests: files built word by word, streams over bytes, grids filled with
// known values, and a scope that records the error handler's messages with their levels.
#ifndef QZ_TESTS_GRID_QZGRIDFILETESTING_H
#define QZ_TESTS_GRID_QZGRIDFILETESTING_H

#include <cstdint>  // for int32_t, uint32_t
#include <cstring>  // for std::memcpy
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "foundation/qzerrorhandlerimpl.h"         // for QZSystem::QZErrorLevel
#include "grid/qzscalargrid.h"                     // for QZSystem::QZScalarGrid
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
