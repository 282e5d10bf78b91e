// XPLOR maps: the two forms, their headers and the section-by-section values.
#include "grid/qzxplormap.h"

#include <algorithm>  // for std::copy_n
#include <cerrno>   // for errno
#include <cstdint>  // for int32_t, int64_t, uint32_t
#include <cstdlib>  // for std::strtoll
#include <string>   // for std::string
#include <utility>  // for std::move
#include <vector>   // for std::vector

#include "foundation/qzerrorhandler.h"  // for QZSystem::QZErrorHandler
#include "foundation/qzparse.h"         // for QZSystem::QZParseFloat
#include "grid/qzgriddimensions.h"      // for QZSystem::QZGridCheckDimensionsSigned
#include "grid/qzgridtext.h"            // for QZSystem::QZCountNumberTokens
#include "grid/qzgridwords.h"           // for QZSystem::QZReadGridWord, QZSystem::QZReadGridArray
#include "grid/qzmapgrid.h"             // for QZSystem::QZMapBox, QZSystem::QZSetupMapGrid

namespace QZSystem {

namespace {

constexpr size_t kLineLimit = 1024;
constexpr size_t kSectionLineLimit = 86;
constexpr size_t kFieldWidth = 12;
// A section line is cut after its first five fields.
constexpr size_t kSectionFieldBreaks = 5;
constexpr int32_t kMaxTitleLines = 100;

// The section order of a map: the axes (0 x, 1 y, 2 z) from the slowest-varying to the fastest.
struct Ordering {
  const char* name;
  int axes[3];
};

constexpr Ordering kOrderings[] = {{"ZYX", {2, 1, 0}}, {"ZXY", {2, 0, 1}}, {"YXZ", {1, 0, 2}},
                                   {"YZX", {1, 2, 0}}, {"XZY", {0, 2, 1}}, {"XYZ", {0, 1, 2}}};

// The header both forms supply: NA, AMIN, AMAX, NB, BMIN, BMAX, NC, CMIN, CMAX, the cell, the
// ordering and the text that named it.
struct Header {
  int64_t extent[9] = {};
  float cell[6] = {};
  const Ordering* ordering = nullptr;
  std::string orderingText;
};

const Ordering* FindOrdering(const std::string& text, bool exact) {
  for (const Ordering& ordering : kOrderings) {
    if (exact ? text == ordering.name : text.find(ordering.name) != std::string::npos) {
      return &ordering;
    }
  }
  return nullptr;
}

bool ReadLine(QZPlatform::qzistream& stream, std::string& line, size_t limit) {
  std::vector<char> buffer(limit + 1);
  if (!stream.GetLineBuffer(buffer.data(), buffer.size())) return false;
  line = buffer.data();
  return true;
}

// Up to count integers read one after another as "%d" conversions would read them, into values;
// the scan stops at the first text that is not one. Values beyond 32 bits are clamped.
void ScanInts(const std::string& line, int count, int64_t* values) {
  const char* cursor = line.c_str();
  for (int i = 0; i < count; ++i) {
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(cursor, &end, 10);
    if (end == cursor) return;
    values[i] = value > INT32_MAX ? INT32_MAX : value < INT32_MIN ? INT32_MIN : value;
    cursor = end;
  }
}

// Box, counts and wrap flags shared by both forms; false after the message on a count below 0,
// an unknown ordering or an axis of no points.
bool CheckBox(const Header& header, int64_t* counts, uint32_t& wrapFlags) {
  const char* axisNames[3] = {"X", "Y", "Z"};
  const uint32_t wrapBits[3] = {QZGridWrap::X, QZGridWrap::Y, QZGridWrap::Z};
  wrapFlags = 0;
  for (int axis = 0; axis < 3; ++axis) {
    const int64_t intervals = header.extent[3 * axis];
    const int64_t first = header.extent[3 * axis + 1];
    const int64_t last = header.extent[3 * axis + 2];
    counts[axis] = last - first + 1;
    if (counts[axis] < 0) {
      QZErrorHandler::Warning("Invalid %s dimensions for XPLOR file reading: %i < %i",
                              axisNames[axis], static_cast<int>(last + 1),
                              static_cast<int>(first));
      return false;
    }
    if (intervals == counts[axis]) wrapFlags |= wrapBits[axis];
  }
  if (!header.ordering || counts[0] == 0 || counts[1] == 0 || counts[2] == 0) {
    QZErrorHandler::Warning("XPLOR: Axes mode %s is not recognized.", header.orderingText.c_str());
    return false;
  }
  for (int axis = 0; axis < 3; ++axis) {
    if (counts[axis] > INT32_MAX) {
      QZErrorHandler::Warning("Grid dimensions too large for memory size: %lu x %lu",
                              static_cast<unsigned long>(counts[axis]), 1ul);
      return false;
    }
  }
  return QZGridCheckDimensionsSigned(static_cast<int32_t>(counts[0]),
                                     static_cast<int32_t>(counts[1]),
                                     static_cast<int32_t>(counts[2])) > 0;
}

// The map's values, read in section order (slow, middle, fast), placed x fastest.
std::vector<float> PlaceValues(const std::vector<float>& inFileOrder, const int64_t* counts,
                               const Ordering& ordering) {
  std::vector<float> values(inFileOrder.size());
  const int slow = ordering.axes[0], middle = ordering.axes[1], fast = ordering.axes[2];
  size_t next = 0;
  int64_t index[3];
  for (index[slow] = 0; index[slow] < counts[slow]; ++index[slow]) {
    for (index[middle] = 0; index[middle] < counts[middle]; ++index[middle]) {
      for (index[fast] = 0; index[fast] < counts[fast]; ++index[fast]) {
        values[static_cast<size_t>(index[0] + counts[0] * (index[1] + counts[1] * index[2]))] =
            inFileOrder[next++];
      }
    }
  }
  return values;
}

bool SetUpGrid(QZFizzGrid& grid, const Header& header, const int64_t* counts, uint32_t wrapFlags,
               const std::vector<float>& inFileOrder) {
  QZMapBox box;
  for (int axis = 0; axis < 3; ++axis) {
    box.cell[axis] = header.cell[axis];
    box.cell[axis + 3] = header.cell[axis + 3];
    box.intervals[axis] = header.extent[3 * axis];
    box.start[axis] = header.extent[3 * axis + 1];
    box.end[axis] = box.start[axis] + counts[axis];
  }
  grid.Clear();
  const std::vector<float> values = PlaceValues(inFileOrder, counts, *header.ordering);
  const auto sections = [&](float* section, int64_t k) {
    const int64_t plane = counts[0] * counts[1];
    std::copy_n(values.data() + static_cast<size_t>(plane * k), plane, section);
    return true;
  };
  if (!QZSetupMapGrid(grid, sections, box, wrapFlags)) return false;
  grid.SetTitle("xplor");
  return true;
}

// The text form's values: 12-character fields, line after line, each section after its section
// line; what is left of a line carries over to the next section.
bool ReadTextValues(QZPlatform::qzistream& stream, const int64_t* counts, const Ordering& ordering,
                    std::vector<float>& values) {
  const int64_t perSection = counts[ordering.axes[1]] * counts[ordering.axes[2]];
  std::string line;
  size_t used = 0;
  values.clear();
  for (int64_t section = 0; section < counts[ordering.axes[0]]; ++section) {
    float sectionNumber = 0.0f;
    QZReadXPLORSectionLine(sectionNumber, stream);
    for (int64_t n = 0; n < perSection; ++n) {
      if (used >= line.size()) {
        if (!ReadLine(stream, line, kLineLimit)) line.clear();
        used = 0;
      }
      const std::string field = line.substr(used, kFieldWidth);
      used += kFieldWidth;
      float value = 0.0f;
      if (!QZParseFloat(field, value)) {
        QZErrorHandler::Warning("Unable to convert string to number while reading XPLOR file: %s",
                                field.c_str());
        return false;
      }
      values.push_back(value);
    }
  }
  return true;
}

bool ReadFormatted(QZPlatform::qzistream& stream, QZFizzGrid& grid) {
  std::string line;
  do {
    if (!ReadLine(stream, line, kLineLimit)) {
      QZErrorHandler::Warning("Failed to retrieve number of title lines");
      return false;
    }
  } while (QZCountNumberTokens(line) == 0);
  int64_t titleLines = 0;
  ScanInts(line, 1, &titleLines);
  for (int64_t skipped = 0; skipped < titleLines; ++skipped) {
    if (!stream.SkipLine()) break;
  }
  Header header;
  if (ReadLine(stream, line, kLineLimit) && QZCountNumberTokens(line) == 9) {
    ScanInts(line, 9, header.extent);
  }
  if (ReadLine(stream, line, kLineLimit) &&
      (QZCountNumberTokens(line) == 6 || line.size() == 6 * kFieldWidth)) {
    for (size_t field = 0; field < 6; ++field) {
      if (field * kFieldWidth >= line.size() ||
          !QZParseFloat(line.substr(field * kFieldWidth, kFieldWidth), header.cell[field])) {
        return false;
      }
    }
  }
  bool found = ReadLine(stream, line, kLineLimit);
  while (found && !(header.ordering = FindOrdering(line, false))) {
    found = ReadLine(stream, line, kLineLimit);
  }
  if (!found) {
    QZErrorHandler::Warning("Could not find the ordering specification");
    return false;
  }
  header.orderingText = line;
  int64_t counts[3];
  uint32_t wrapFlags = 0;
  std::vector<float> values;
  return CheckBox(header, counts, wrapFlags) &&
         ReadTextValues(stream, counts, *header.ordering, values) &&
         SetUpGrid(grid, header, counts, wrapFlags, values);
}

// One Fortran record of count numbers of sizeof(T) bytes between its two length words.
template <class T>
bool ReadRecord(QZPlatform::qzistream& stream, uint64_t count, std::vector<T>& values) {
  return stream.Skip(4) && QZReadGridArray(stream, count, false, values) && stream.Skip(4);
}

bool ReadUnformatted(QZPlatform::qzistream& stream, QZFizzGrid& grid, int32_t titleLines) {
  Header header;
  std::vector<int32_t> extent;
  std::vector<double> cell;
  std::vector<char> ordering;
  if (!stream.Skip(int64_t{80} * titleLines + 4) || !ReadRecord(stream, 9, extent) ||
      !ReadRecord(stream, 6, cell) || !ReadRecord(stream, 3, ordering)) {
    return false;
  }
  for (int i = 0; i < 9; ++i) header.extent[i] = extent[i];
  for (int i = 0; i < 6; ++i) header.cell[i] = static_cast<float>(cell[i]);
  header.orderingText.assign(ordering.begin(), ordering.end());
  header.ordering = FindOrdering(header.orderingText, true);
  int64_t counts[3];
  uint32_t wrapFlags = 0;
  if (!CheckBox(header, counts, wrapFlags)) return false;
  const uint64_t perSection =
      static_cast<uint64_t>(counts[header.ordering->axes[1]] * counts[header.ordering->axes[2]]);
  std::vector<float> values;
  std::vector<int32_t> sectionNumber;
  std::vector<double> section;
  for (int64_t s = 0; s < counts[header.ordering->axes[0]]; ++s) {
    if (!ReadRecord(stream, 1, sectionNumber) || !ReadRecord(stream, perSection, section)) {
      return false;
    }
    values.insert(values.end(), section.begin(), section.end());
  }
  return SetUpGrid(grid, header, counts, wrapFlags, values);
}

}  // namespace

int QZReadXPLORSectionLine(float& value, QZPlatform::qzistream& stream) {
  std::string line;
  bool more = true;
  do {
    more = ReadLine(stream, line, kSectionLineLimit);
    if (!more) line.clear();
    // Numbers may fill their 12-character fields with no blank between them.
    for (size_t at = kFieldWidth, field = 0; field < kSectionFieldBreaks && at < line.size();
         at += kFieldWidth + 1, ++field) {
      line.insert(at, " ");
    }
  } while (more && QZCountNumberTokens(line) == 0);
  if (QZCountNumberTokens(line) == 0) return 0;
  const size_t first = line.find_first_not_of(' ');
  QZParseFloat(line.substr(first, line.find(' ', first) - first), value);
  return 1;
}

bool QZReadXPLORGrid(QZPlatform::qzistream& stream, QZFizzGrid& grid) {
  int32_t words[2] = {0, 0};
  if (stream.Read(words, sizeof(words)) == sizeof(words) && words[1] >= 1 &&
      words[1] <= kMaxTitleLines) {
    return ReadUnformatted(stream, grid, words[1]);
  }
  if (!stream.MoveWithinBuffer(0) && !stream.Seek(0)) return false;
  return ReadFormatted(stream, grid);
}

}  // namespace QZSystem
