// The GRD grid file: writer and reader.
#include "grid/qzgrdfile.h"

#include <algorithm>  // for std::min, std::copy
#include <cstdint>    // for int32_t, int64_t, uint32_t
#include <cstring>    // for std::memcpy, std::strlen
#include <string>     // for std::string
#include <vector>     // for std::vector

#include "foundation/qzerrorhandler.h"  // for QZSystem::QZErrorHandler
#include "grid/qzgriddimensions.h"      // for QZSystem::QZGridCheckDimensionsSigned
#include "grid/qzgridwords.h"           // for QZSystem::QZReadGridWord, QZSystem::QZReadGridArray

namespace QZSystem {

namespace {

constexpr size_t kTitleBytes = 80;
constexpr size_t kTitleCharacters = 78;

class FieldWriter {
 public:
  explicit FieldWriter(QZPlatform::qzostream& stream) : stream_(stream) {}

  void Bytes(const void* data, uint64_t count) {
    if (count != 0 && stream_.Write(data, count) != count) written_ = false;
  }
  void Int(int32_t value) { Bytes(&value, sizeof(value)); }
  void Float(float value) { Bytes(&value, sizeof(value)); }
  void Presence(bool present) { Int(present ? 1 : 0); }
  bool Written() const { return written_; }

 private:
  QZPlatform::qzostream& stream_;
  bool written_ = true;
};

// The title field: at most 78 characters of the title (up to a zero byte in it), blanks after
// them, then two zero bytes.
void WriteTitle(FieldWriter& out, const std::string& title) {
  char field[kTitleBytes];
  std::memset(field, ' ', kTitleCharacters);
  field[kTitleCharacters] = field[kTitleCharacters + 1] = '\0';
  std::memcpy(field, title.c_str(), std::min(std::strlen(title.c_str()), kTitleCharacters));
  out.Bytes(field, kTitleBytes);
}

class FieldReader {
 public:
  explicit FieldReader(QZPlatform::qzistream& stream) : stream_(stream) {}

  template <class T>
  bool Word(T& value) {
    return QZReadGridWord(stream_, value, swap_);
  }
  // A 4-byte field that more of the file must follow.
  template <class T>
  bool Field(T& value) {
    return Word(value) && !QZGridInputExhausted(stream_);
  }
  // A presence word of the fields that carry one: 0, or 1 and 2 for present.
  bool Presence(int32_t& word) {
    if (!Field(word)) return false;
    if (word < 0 || word > 2) {
      QZErrorHandler::Warning("Corrupt state read from GRD file: %i", word);
      return false;
    }
    return true;
  }
  template <class T>
  bool Array(uint64_t count, std::vector<T>& values) {
    return QZReadGridArray(stream_, count, swap_, values);
  }
  QZPlatform::qzistream& Stream() { return stream_; }
  void SwapFromHereOn() { swap_ = true; }

 private:
  QZPlatform::qzistream& stream_;
  bool swap_ = false;
};

bool IsTitleSpace(char c) {
  return c == ' ' || c == '\t' || c == '\f' || c == '\v' || c == '\n' || c == '\r';
}

bool ReadTitle(FieldReader& in, QZFizzGrid& grid) {
  int32_t present = 0;
  if (!in.Presence(present)) return false;
  if (!present) return true;
  std::string field;
  if (in.Stream().ReadString(field, kTitleBytes) != kTitleBytes) return false;
  // Bytes 78 and 79 never belong to the title; a field of white space alone is kept whole.
  size_t end = kTitleCharacters;
  while (end > 0 && IsTitleSpace(field[end - 1])) --end;
  if (end != 0) field.resize(end);
  grid.SetTitle(field.substr(0, field.find('\0')));
  return true;
}

// An optional float that both multi-grids must accept.
template <class Setter>
bool ReadOptional(FieldReader& in, int32_t present, Setter set) {
  float value = 0.0f;
  return !present || (in.Field(value) && set(value));
}

// The point count of the file's counts, or 0 after the bad-dimensions warning.
int32_t PointCount(const int64_t* counts) {
  const bool fits = counts[0] <= INT32_MAX && counts[1] <= INT32_MAX && counts[2] <= INT32_MAX;
  const int32_t product =
      fits ? QZGridCheckDimensionsSigned(static_cast<int32_t>(counts[0]),
                                         static_cast<int32_t>(counts[1]),
                                         static_cast<int32_t>(counts[2]))
           : 0;
  if (product <= 0) {
    QZErrorHandler::Warning("Attempting to read a grid with bad dimensions: %i x %i x %i",
                            static_cast<int>(counts[0]), static_cast<int>(counts[1]),
                            static_cast<int>(counts[2]));
    return 0;
  }
  return product;
}

// Channel 0 of a multi-grid, when the file holds it: the grid takes the file's counts.
template <class T>
bool ReadFirstChannel(FieldReader& in, QZMultiGrid<T>& grid, const int64_t* counts) {
  int32_t present = 0;
  if (!in.Presence(present)) return false;
  if (!present) return true;
  const int32_t points = PointCount(counts);
  std::vector<T> values;
  if (points <= 0 || !in.Array(static_cast<uint64_t>(points), values)) return false;
  if (QZGridInputExhausted(in.Stream())) return false;
  if (!grid.SetDimensions(static_cast<uint32_t>(counts[0]), static_cast<uint32_t>(counts[1]),
                          static_cast<uint32_t>(counts[2]))) {
    return false;
  }
  std::copy(values.begin(), values.end(), grid.GetValues());
  return true;
}

// Channels 1 .. count - 1. They are read before the grid grows, and taken only when the grid
// already has the file's point counts: a count in the file can then neither make the grid
// allocate more than the file holds nor let the channels run past its array.
template <class T, class SetCount>
bool ReadFurtherChannels(FieldReader& in, QZMultiGrid<T>& grid, uint32_t count,
                         const int64_t* counts, SetCount setCount) {
  if (count == 0) return false;
  const int32_t points = PointCount(counts);
  if (points <= 0) return false;
  std::vector<T> values;
  if (!in.Array(static_cast<uint64_t>(count - 1) * static_cast<uint32_t>(points), values)) {
    return false;
  }
  if (count > 1 && grid.GetSize() != static_cast<uint32_t>(points)) return false;
  if (!setCount(count)) return false;
  std::copy(values.begin(), values.end(), grid.GetValues() + grid.GetSize());
  return true;
}

}  // namespace

bool QZWriteGRDGrid(QZPlatform::qzostream& stream, const QZFizzGrid& grid) {
  FieldWriter out(stream);
  const QZMultiGrid<float>& floats = grid.GetFloatGrid();
  const QZMultiGrid<int>& ints = grid.GetIntGrid();
  const std::string title = grid.GetTitle();
  out.Presence(!title.empty());
  if (!title.empty()) WriteTitle(out, title);
  out.Presence(floats.HasXMid());
  if (floats.HasXMid()) out.Float(floats.GetXMid());
  out.Presence(floats.HasYMid());
  if (floats.HasYMid()) out.Float(floats.GetYMid());
  out.Presence(floats.HasZMid());
  if (floats.HasZMid()) out.Float(floats.GetZMid());
  out.Presence(floats.HasSpacing());
  if (floats.HasSpacing()) out.Float(floats.GetSpacing());
  const uint32_t wrapped = grid.GetNegativeFlags();
  const uint32_t counts[3] = {floats.GetXDim(), floats.GetYDim(), floats.GetZDim()};
  const uint32_t wrapBits[3] = {QZGridWrap::X, QZGridWrap::Y, QZGridWrap::Z};
  for (int axis = 0; axis < 3; ++axis) {
    const int32_t count = static_cast<int32_t>(counts[axis]);
    out.Presence(true);
    out.Int((wrapped & wrapBits[axis]) ? -count : count);
  }
  const uint32_t size = floats.GetSize();
  // A single point is a value too: HasFloatValues does not count it, but leaving it out would read
  // back as 0.
  const bool floatValues = grid.HasFloatValues() || size == 1;
  out.Presence(floatValues);
  if (floatValues) out.Bytes(floats.GetValues(), sizeof(float) * uint64_t{size});
  // The int channels are stored with the float grid's counts; an int grid of other counts (read
  // from a file that held int values only) has no place in the file.
  const bool intValues = grid.HasIntValues() && ints.GetSize() == size;
  out.Presence(intValues);
  if (intValues) out.Bytes(ints.GetValues(), sizeof(int) * uint64_t{size});
  float matrix[9];
  const bool skewed = grid.GetMatrix(matrix);
  out.Presence(skewed);
  if (skewed) out.Bytes(matrix, sizeof(matrix));
  const uint32_t floatChannels = std::min(grid.GetNumFloatGrids(), floats.GetNumGrids());
  const uint32_t intChannels =
      ints.GetSize() == size ? std::min(grid.GetNumIntGrids(), ints.GetNumGrids()) : 1;
  out.Presence(floatChannels >= 1);
  out.Int(static_cast<int32_t>(floatChannels));
  out.Presence(intChannels >= 1);
  out.Int(static_cast<int32_t>(intChannels));
  for (uint32_t channel = 1; channel < floatChannels; ++channel) {
    out.Bytes(floats.GetValues() + uint64_t{channel} * size, sizeof(float) * uint64_t{size});
  }
  for (uint32_t channel = 1; channel < intChannels; ++channel) {
    out.Bytes(ints.GetValues() + uint64_t{channel} * size, sizeof(int) * uint64_t{size});
  }
  float cell[6];
  grid.GetUnitCell(cell[0], cell[1], cell[2], cell[3], cell[4], cell[5]);
  out.Bytes(cell, sizeof(cell));
  uint32_t cellCounts[3];
  grid.GetCellCounts(cellCounts[0], cellCounts[1], cellCounts[2]);
  out.Bytes(cellCounts, sizeof(cellCounts));
  out.Int(static_cast<int32_t>(grid.GetSpaceGroup()));
  out.Int(grid.GetGridType());
  return out.Written();
}

bool QZReadGRDGrid(QZPlatform::qzistream& stream, QZFizzGrid& grid) {
  grid.Clear();
  FieldReader in(stream);
  if (!ReadTitle(in, grid)) return false;
  QZMultiGrid<float>& floats = grid.GetFloatGrid();
  QZMultiGrid<int>& ints = grid.GetIntGrid();
  int32_t present = 0;
  if (!in.Presence(present)) return false;
  if (present == 2) in.SwapFromHereOn();
  if (!ReadOptional(in, present, [&](float v) { return ints.SetXMid(v) && floats.SetXMid(v); })) {
    return false;
  }
  if (!in.Presence(present) ||
      !ReadOptional(in, present, [&](float v) { return ints.SetYMid(v) && floats.SetYMid(v); })) {
    return false;
  }
  if (!in.Presence(present) ||
      !ReadOptional(in, present, [&](float v) { return ints.SetZMid(v) && floats.SetZMid(v); })) {
    return false;
  }
  if (!in.Presence(present) || !ReadOptional(in, present, [&](float v) {
        return ints.SetSpacing(v) && floats.SetSpacing(v);
      })) {
    return false;
  }
  int64_t counts[3] = {0, 0, 0};
  // Plain calls rather than a table of member pointers: the bounds sanitizer of our compiler
  // misreads indexing into such a table.
  auto markNegative = [&grid](int axis) {
    if (axis == 0) grid.SetXNegative();
    if (axis == 1) grid.SetYNegative();
    if (axis == 2) grid.SetZNegative();
  };
  for (int axis = 0; axis < 3; ++axis) {
    int32_t count = 0;
    if (!in.Presence(present) || (present && !in.Field(count))) return false;
    counts[axis] = count;
    if (count < 0) {
      counts[axis] = -counts[axis];
      markNegative(axis);
    }
  }
  if (!ReadFirstChannel(in, floats, counts) || !ReadFirstChannel(in, ints, counts)) return false;
  if (!in.Presence(present)) return false;
  if (present) {
    std::vector<float> matrix;
    if (!in.Array(9, matrix) || QZGridInputExhausted(stream)) return false;
    grid.SetMatrix(matrix.data());
  }
  // The presence words of the two channel counts are not checked: the counts always follow.
  int32_t floatPresence = 0, floatCount = 0, intPresence = 0, intCount = 0;
  if (!in.Field(floatPresence) || !in.Field(floatCount) || !in.Field(intPresence) ||
      !in.Field(intCount)) {
    return false;
  }
  if (!ReadFurtherChannels(in, floats, static_cast<uint32_t>(floatCount), counts,
                           [&](uint32_t n) { return grid.SetNumFloatGrids(n); }) ||
      !ReadFurtherChannels(in, ints, static_cast<uint32_t>(intCount), counts,
                           [&](uint32_t n) { return grid.SetNumIntGrids(n); })) {
    return false;
  }
  if (QZGridInputExhausted(stream)) return true;
  std::vector<float> cell;
  std::vector<uint32_t> cellCounts;
  if (!in.Array(6, cell) || !in.Array(3, cellCounts) || QZGridInputExhausted(stream)) return false;
  grid.SetUnitCellWhenGiven(cell.data(), cellCounts.data());
  int32_t spaceGroup = 0, gridType = 0;
  if (!in.Field(spaceGroup)) return false;
  if (spaceGroup != 0) grid.SetSpaceGroup(static_cast<uint32_t>(spaceGroup));
  if (!in.Word(gridType)) return false;
  if (gridType != 0) grid.SetGridType(gridType);
  return true;
}

}  // namespace QZSystem
