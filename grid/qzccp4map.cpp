// CCP4 maps: the header words, writing a map record and reading a map file into a grid.
#include "grid/qzccp4map.h"

#include <algorithm>  // for std::all_of, std::copy_n, std::max, std::min
#include <cmath>      // for std::isfinite, std::nearbyint
#include <cstdlib>    // for std::llabs
#include <cstring>    // for std::memcpy, std::memset
#include <string>     // for std::string
#include <vector>     // for std::vector

#include "foundation/qzerrorhandler.h"  // for QZSystem::QZErrorHandler
#include "grid/qzgridbyteorder.h"       // for QZSystem::QZSwapByteOrder, QZSystem::QZGridNativeByteOrder
#include "grid/qzgriddimensions.h"      // for QZSystem::QZGridCheckDimensionsSigned
#include "grid/qzgridwords.h"           // for QZSystem::QZReadGridArray
#include "grid/qzmapgrid.h"             // for QZSystem::QZMapBox, QZSystem::QZSetupMapGrid, ...

namespace QZSystem {

namespace {

// Header words by their 0-based index: the text "MAP ", the machine stamp and the labels are bytes
// that keep their order whatever the byte order of the numbers.
constexpr size_t kMapWord = 52;
constexpr size_t kMachineStampWord = 53;
constexpr size_t kLabelWord = 56;
// A first word beyond this in magnitude cannot be a column count: the file is byte-reversed.
constexpr int64_t kMaxNativeColumns = 131072;
// The byte step of MODE 0 values between AMIN and AMAX.
constexpr float kByteStep = 0.00392f;

using Words = uint32_t[QZCCP4Map::kHeaderWords];

void PutInt(Words words, size_t& at, int32_t value) {
  std::memcpy(&words[at++], &value, 4);
}

void PutFloats(Words words, size_t& at, const float* values, size_t count) {
  std::memcpy(&words[at], values, 4 * count);
  at += count;
}

int32_t TakeInt(const Words words, size_t& at) {
  int32_t value;
  std::memcpy(&value, &words[at++], 4);
  return value;
}

void TakeFloats(const Words words, size_t& at, float* values, size_t count) {
  std::memcpy(values, &words[at], 4 * count);
  at += count;
}

void ToWords(const QZCCP4Map& map, Words words) {
  std::memset(words, 0, sizeof(Words));
  size_t at = 0;
  for (int32_t value : {map.nc, map.nr, map.ns, map.mode, map.ncstart, map.nrstart, map.nsstart,
                        map.nx, map.ny, map.nz}) {
    PutInt(words, at, value);
  }
  PutFloats(words, at, map.cell, 6);
  for (int32_t value : {map.mapc, map.mapr, map.maps}) PutInt(words, at, value);
  const float statistics[3] = {map.amin, map.amax, map.amean};
  PutFloats(words, at, statistics, 3);
  for (int32_t value : {map.ispg, static_cast<int32_t>(map.symmetry.size()), map.lskflg}) {
    PutInt(words, at, value);
  }
  PutFloats(words, at, map.skwmat, 9);
  PutFloats(words, at, map.skwtrn, 3);
  std::memcpy(&words[kMapWord], map.map, 4);
  std::memcpy(&words[kMachineStampWord], map.machst, 4);
  at = kMachineStampWord + 1;
  PutFloats(words, at, &map.arms, 1);
  PutInt(words, at, map.nlabl);
  std::memcpy(&words[kLabelWord], map.labels, QZCCP4Map::kLabelBytes);
}

// The record from the words, and the number of bytes of symmetry records that follow them.
void FromWords(const Words words, QZCCP4Map& map, int32_t& nsymbt) {
  size_t at = 0;
  for (int32_t* value : {&map.nc, &map.nr, &map.ns, &map.mode, &map.ncstart, &map.nrstart,
                         &map.nsstart, &map.nx, &map.ny, &map.nz}) {
    *value = TakeInt(words, at);
  }
  TakeFloats(words, at, map.cell, 6);
  for (int32_t* value : {&map.mapc, &map.mapr, &map.maps}) *value = TakeInt(words, at);
  float statistics[3];
  TakeFloats(words, at, statistics, 3);
  map.amin = statistics[0];
  map.amax = statistics[1];
  map.amean = statistics[2];
  for (int32_t* value : {&map.ispg, &nsymbt, &map.lskflg}) *value = TakeInt(words, at);
  TakeFloats(words, at, map.skwmat, 9);
  TakeFloats(words, at, map.skwtrn, 3);
  std::memcpy(map.map, &words[kMapWord], 4);
  std::memcpy(map.machst, &words[kMachineStampWord], 4);
  at = kMachineStampWord + 1;
  TakeFloats(words, at, &map.arms, 1);
  map.nlabl = TakeInt(words, at);
  std::memcpy(map.labels, &words[kLabelWord], QZCCP4Map::kLabelBytes);
}

// Reverses the byte order of the number words, leaving the byte words as they are.
void SwapNumberWords(Words words) {
  QZSwapByteOrder(words, kMapWord, 4);
  QZSwapByteOrder(&words[kMachineStampWord + 1], kLabelWord - kMachineStampWord - 1, 4);
}

// Whether mapc, mapr and maps name each cell axis once.
bool AxesArePermutation(const QZCCP4Map& map) {
  const int32_t axes[3] = {map.mapc, map.mapr, map.maps};
  int seen = 0;
  for (int32_t axis : axes) {
    if (axis < 1 || axis > 3) return false;
    seen |= 1 << axis;
  }
  return seen == 0xE;
}

// The cell-axis counts of the map, and the cell-axis position of column c, row r, section s.
struct AxisMap {
  int64_t counts[3];
  int column, row, section;

  explicit AxisMap(const QZCCP4Map& map)
      : column(map.mapc - 1), row(map.mapr - 1), section(map.maps - 1) {
    counts[column] = map.nc;
    counts[row] = map.nr;
    counts[section] = map.ns;
  }
  size_t Index(int64_t c, int64_t r, int64_t s) const {
    int64_t at[3];
    at[column] = c;
    at[row] = r;
    at[section] = s;
    return static_cast<size_t>(at[0] + counts[0] * (at[1] + counts[1] * at[2]));
  }
};

// The values of the file in section, row, column order, as floats.
bool ReadFileValues(QZPlatform::qzistream& stream, const QZCCP4Map& map, bool swap,
                    uint64_t count, std::vector<float>& values) {
  if (map.mode == 2) return QZReadGridArray(stream, count, swap, values);
  std::vector<int8_t> bytes;
  if (!QZReadGridArray(stream, count, false, bytes)) return false;
  values.resize(bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) values[i] = map.ByteValue(bytes[i]);
  return true;
}

// Whether the columns, rows and sections run along a, b and c, so that the file's values are
// already in the grid's order and go straight into it row by row.
bool IsCellOrder(const QZCCP4Map& map) {
  return map.mapc == 1 && map.mapr == 2 && map.maps == 3;
}

// Maps of up to this many points are read straight into the grid, whose arrays are sized from the
// header at once: their pages cost memory only as rows arrive. Larger ones are gathered first,
// block by block, so that a count a hostile file claims never asks for more than the bytes it
// really holds (nor for one block of many gigabytes).
constexpr uint64_t kDirectReadPoints = uint64_t{1} << 24;

// The next map.nc * map.nr values of the file into section; false when the input ends first.
bool ReadSection(QZPlatform::qzistream& stream, const QZCCP4Map& map, bool swap,
                 std::vector<int8_t>& bytes, float* section) {
  const size_t count = static_cast<size_t>(map.nc) * static_cast<size_t>(map.nr);
  if (map.mode == 2) {
    if (stream.Read(section, 4 * count) != 4 * count) return false;
    if (swap) QZSwapByteOrder(section, count, 4);
    return true;
  }
  bytes.resize(count);
  if (stream.Read(bytes.data(), count) != count) return false;
  for (size_t i = 0; i < count; ++i) section[i] = map.ByteValue(bytes[i]);
  return true;
}

// Section k of the box, x fastest, from the values in the file's section, row, column order.
void GatherSection(const std::vector<float>& fileOrder, const AxisMap& axes, int64_t k,
                   float* section) {
  int64_t steps[3];
  steps[axes.column] = 1;
  steps[axes.row] = axes.counts[axes.column];
  steps[axes.section] = axes.counts[axes.column] * axes.counts[axes.row];
  for (int64_t j = 0; j < axes.counts[1]; ++j) {
    const float* from = fileOrder.data() + static_cast<size_t>(j * steps[1] + k * steps[2]);
    float* row = section + static_cast<size_t>(j * axes.counts[0]);
    if (steps[0] == 1) {
      std::copy_n(from, axes.counts[0], row);
    } else {
      for (int64_t i = 0; i < axes.counts[0]; ++i) row[i] = from[i * steps[0]];
    }
  }
}

// The byte whose ByteValue is value; false when there is none.
bool ByteOf(const QZCCP4Map& map, float value, int8_t& byte) {
  const float step = (map.amax - map.amin) * kByteStep;
  if (!(step > 0.0f) || !std::isfinite(step)) return false;
  const double steps = std::nearbyint((static_cast<double>(value) - map.amin) / step);
  // The rounding of the division may land one step off the byte that gives value exactly.
  for (double candidate : {steps, steps - 1, steps + 1}) {
    if (!(candidate >= 0 && candidate <= 255)) continue;  // NaN included
    const auto b = static_cast<int8_t>(static_cast<int>(candidate) - 128);
    if (map.ByteValue(b) == value) {
      byte = b;
      return true;
    }
  }
  return false;
}

// Calls visit(row) for each of the map's nr * ns rows of nc values, in file order, while it says
// true; whether every call did.
template <class Visit>
bool EachRow(const QZCCP4Map& map, const QZCCP4Values& values, Visit visit) {
  for (int64_t s = 0; s < map.ns; ++s) {
    for (int64_t r = 0; r < map.nr; ++r) {
      if (!visit(values.first + static_cast<size_t>(r) * values.rowStride +
                 static_cast<size_t>(s) * values.sectionStride)) {
        return false;
      }
    }
  }
  return true;
}

// The bytes whose ByteValue the values are, in file order; false when some value is none.
bool FileBytes(const QZCCP4Map& map, const QZCCP4Values& values, std::string& bytes) {
  bytes.clear();
  bytes.reserve(static_cast<size_t>(map.nc) * map.nr * map.ns);
  return EachRow(map, values, [&](const float* row) {
    for (int32_t i = 0; i < map.nc; ++i) {
      int8_t byte;
      if (!ByteOf(map, row[i], byte)) return false;
      bytes += static_cast<char>(byte);
    }
    return true;
  });
}

// On a machine of the other byte order the rows are reversed in blocks of about this many values:
// a file takes a few large writes much faster than many of the stream's buffer size.
constexpr size_t kWriteBlockValues = size_t{1} << 19;

// Rows apart in memory are handed to the stream this many at a time, as pieces.
constexpr size_t kRowsPerWrite = 4096;

// The rows of values, each a piece of its own, in file order.
bool WriteRowsAsPieces(QZPlatform::qzostream& stream, const QZCCP4Map& map,
                       const QZCCP4Values& values) {
  const size_t rowBytes = 4 * static_cast<size_t>(map.nc);
  std::vector<QZPlatform::QZBytePiece> pieces;
  pieces.reserve(std::min<uint64_t>(kRowsPerWrite, uint64_t(map.nr) * uint64_t(map.ns)));
  uint64_t bytes = 0;
  const auto writePieces = [&]() {
    const bool written = stream.WritePieces(pieces.data(), pieces.size()) == bytes;
    pieces.clear();
    bytes = 0;
    return written;
  };
  const auto add = [&](const float* row) {
    pieces.push_back({row, rowBytes});
    bytes += rowBytes;
    return pieces.size() < kRowsPerWrite || writePieces();
  };
  return EachRow(map, values, add) && (pieces.empty() || writePieces());
}

// The float32 values in the file's byte order: written as they lie on a machine of that order
// (in one block when the rows follow each other, which the stream hands to the file as it is,
// else row by row without a copy), else gathered and reversed into blocks of whole rows.
bool WriteFloats(QZPlatform::qzostream& stream, const QZCCP4Map& map, const QZCCP4Values& values) {
  const auto columns = static_cast<size_t>(map.nc);
  const auto rows = static_cast<size_t>(map.nr);
  const uint64_t count = uint64_t(columns) * rows * static_cast<uint64_t>(map.ns);
  if (QZGridNativeByteOrder()) {
    if (values.rowStride == columns && values.sectionStride == values.rowStride * rows)
      return stream.Write(values.first, 4 * count) == 4 * count;
    return WriteRowsAsPieces(stream, map, values);
  }
  const size_t blockRows = std::max<size_t>(1, kWriteBlockValues / columns);
  const auto capacity = static_cast<size_t>(std::min<uint64_t>(count, blockRows * columns));
  std::vector<float> block(capacity);
  size_t used = 0;
  const auto writeBlock = [&]() {
    QZSwapByteOrder(block.data(), used, 4);
    const size_t bytes = 4 * used;
    used = 0;
    return stream.Write(block.data(), bytes) == bytes;
  };
  const auto gather = [&](const float* row) {
    if (used + columns > capacity && !writeBlock()) return false;
    std::copy_n(row, columns, block.data() + used);
    used += columns;
    return true;
  };
  return EachRow(map, values, gather) && (used == 0 || writeBlock());
}

// The map's own values as it lists them.
QZCCP4Values OwnValues(const QZCCP4Map& map) {
  const auto columns = static_cast<size_t>(map.nc);
  return {map.values.data(), columns, columns * static_cast<size_t>(map.nr)};
}

}  // namespace

float QZCCP4Map::ByteValue(int8_t byte) const {
  return amin + (amax - amin) * kByteStep * static_cast<float>(byte + 128);
}

bool QZCCP4Map::HoldsByteValues() const {
  return !values.empty() && HoldsByteValues(OwnValues(*this));
}

bool QZCCP4Map::HoldsByteValues(const QZCCP4Values& box) const {
  int8_t byte;
  return EachRow(*this, box, [&](const float* row) {
    return std::all_of(row, row + nc, [&](float v) { return ByteOf(*this, v, byte); });
  });
}

void QZCCP4Map::Reset() {
  lskflg = ispg = nlabl = 0;
  symmetry.clear();
  std::memset(skwmat, 0, sizeof(skwmat));
  std::memset(skwtrn, 0, sizeof(skwtrn));
  values.clear();
  std::memset(labels, ' ', sizeof(labels));
}

bool QZCCP4Map::Write(QZPlatform::qzostream& stream) const {
  if (values.empty() || values.size() != uint64_t(nc) * uint64_t(nr) * uint64_t(ns)) return false;
  if (!AxesArePermutation(*this) || IsCellOrder(*this)) return Write(stream, OwnValues(*this));
  // Values along other axes than a, b, c are listed from a reordered copy.
  QZCCP4Map reordered = *this;
  reordered.values.resize(values.size());
  const AxisMap axes(*this);
  size_t next = 0;
  for (int64_t s = 0; s < ns; ++s) {
    for (int64_t r = 0; r < nr; ++r) {
      for (int64_t c = 0; c < nc; ++c) reordered.values[next++] = values[axes.Index(c, r, s)];
    }
  }
  return reordered.Write(stream, OwnValues(reordered));
}

bool QZCCP4Map::Write(QZPlatform::qzostream& stream, const QZCCP4Values& fileOrder) const {
  if (nc < 1 || nr < 1 || ns < 1 || symmetry.size() > INT32_MAX) return false;
  if (mode != 0 && mode != 2) {
    QZErrorHandler::Warning("QZCCP4Map::Can only write CCP4 Maps of type 2 (Real Numbers)");
    return false;
  }
  if (!AxesArePermutation(*this)) {
    QZErrorHandler::Warning("QZCCP4Map::indices not independent!");
    return false;
  }
  // Bytes are all found before anything is written, so that a refused map writes nothing.
  std::string valueBytes;
  if (mode == 0 && !FileBytes(*this, fileOrder, valueBytes)) {
    QZErrorHandler::Warning(
        "QZCCP4Map::Can only write CCP4 Maps of type 0 (Bytes) whose values lie on the byte "
        "steps from AMIN %g to AMAX %g",
        amin, amax);
    return false;
  }
  Words words;
  ToWords(*this, words);
  if (!QZGridNativeByteOrder()) SwapNumberWords(words);
  const uint64_t points = uint64_t(nc) * uint64_t(nr) * uint64_t(ns);
  stream.Preallocate(sizeof(words) + symmetry.size() + (mode == 0 ? points : 4 * points));
  return stream.Write(words, sizeof(words)) == sizeof(words) &&
         stream.Write(symmetry.data(), symmetry.size()) == symmetry.size() &&
         (mode == 0 ? stream.Write(valueBytes.data(), valueBytes.size()) == valueBytes.size()
                    : WriteFloats(stream, *this, fileOrder)) &&
         stream.Flush();
}

bool QZReadCCP4Grid(QZPlatform::qzistream& stream, QZFizzGrid& grid) {
  Words words;
  if (stream.Read(words, sizeof(words)) != sizeof(words)) return false;
  int32_t first;
  std::memcpy(&first, &words[0], 4);
  const bool swap = std::llabs(first) > kMaxNativeColumns;
  if (swap) SwapNumberWords(words);
  QZCCP4Map map;
  int32_t nsymbt = 0;
  FromWords(words, map, nsymbt);
  // The axes are checked before any value is placed by them.
  if ((map.mode != 0 && map.mode != 2) || !AxesArePermutation(map)) return false;
  // The values start right after the NSYMBT bytes, whether or not they make whole records.
  std::vector<char> symmetry;
  if (!QZReadGridArray(stream, nsymbt > 0 ? uint64_t(nsymbt) : 0, false, symmetry)) return false;
  if (map.nc < 1 || map.nr < 1 || map.ns < 1) {
    QZErrorHandler::Warning("Invalid CCP4 grid dimensions: %i %i %i", map.nc, map.nr, map.ns);
    return false;
  }
  const int32_t points = QZGridCheckDimensionsSigned(map.nc, map.nr, map.ns);
  if (points <= 0) return false;
  const AxisMap axes(map);
  const bool direct = IsCellOrder(map) && uint64_t(points) <= kDirectReadPoints;
  std::vector<float> fileOrder;
  if (!direct && !ReadFileValues(stream, map, swap, static_cast<uint64_t>(points), fileOrder)) {
    return false;
  }
  QZMapBox box;
  const int32_t starts[3] = {map.ncstart, map.nrstart, map.nsstart};
  const int fileAxes[3] = {axes.column, axes.row, axes.section};
  for (int f = 0; f < 3; ++f) {
    box.start[fileAxes[f]] = starts[f];
    box.end[fileAxes[f]] = int64_t{starts[f]} + axes.counts[fileAxes[f]];
  }
  const int32_t intervals[3] = {map.nx, map.ny, map.nz};
  uint32_t wrapFlags = 0;
  const uint32_t wrapBits[3] = {QZGridWrap::X, QZGridWrap::Y, QZGridWrap::Z};
  for (int axis = 0; axis < 3; ++axis) {
    box.cell[axis] = map.cell[axis];
    box.cell[axis + 3] = map.cell[axis + 3];
    box.intervals[axis] = intervals[axis];
    if (intervals[axis] == axes.counts[axis]) wrapFlags |= wrapBits[axis];
  }
  grid.Clear();
  std::vector<int8_t> sectionBytes;
  const QZMapSectionSource readSection = [&](float* section, int64_t) {
    return ReadSection(stream, map, swap, sectionBytes, section);
  };
  const QZMapSectionSource gatherSection = [&](float* section, int64_t k) {
    GatherSection(fileOrder, axes, k, section);
    return true;
  };
  if (!QZSetupMapGrid(grid, direct ? readSection : gatherSection, box, wrapFlags)) return false;
  grid.SetTitle("ccp4 map");
  grid.SetSpaceGroup(static_cast<uint32_t>(map.ispg));
  grid.SetFloatDataByName("AMEAN", map.amean);
  grid.SetFloatDataByName("AMIN", map.amin);
  grid.SetFloatDataByName("AMAX", map.amax);
  grid.SetFloatDataByName("ARMS", map.arms);
  if (!symmetry.empty()) {
    grid.SetStringDataByName(kQZCCP4SymmetryName, std::string(symmetry.begin(), symmetry.end()));
  }
  return true;
}

}  // namespace QZSystem
