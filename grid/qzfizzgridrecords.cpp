/*
 * Turns a grid into one nested binary record and fills a grid from the inner records. Writing
 * builds each piece in a scratch stream, joins the pieces into one payload and hands that to the
 * caller's stream in a single last step, so a failed piece leaves no half record behind. Each read
 * function takes its whole payload out of the outer stream first and then parses the copy, using
 * marker bytes to decide whether numbers need their bytes reversed. The cell reader also looks at
 * what remains in the outer stream before it lets the grid grow.
 */
#include "grid/qzfizzgridrecords.h"

#include <cstring>  // for std::memcpy
#include <string>   // for std::string

#include "chem/formats/binary/qzbframing.h"   // for QZSystem::QZBAtEnd, QZBWriteTag, QZBWriteDataLength64
#include "chem/formats/binary/qzbgroupfxn.h"    // for QZSystem::QZUnknownDataWriteFxn
#include "chem/formats/binary/qzbreadrecord.h"  // for QZSystem::QZBReadRecord, QZBWriteAs
#include "chem/formats/binary/qzbrecordio.h"  // for QZSystem::QZBPayload, QZBScratchStream
#include "chem/formats/binary/qzbwords.h"     // for QZSystem::QZBReverseElements
#include "foundation/qzerrorhandler.h"        // for QZSystem::QZErrorHandler
#include "grid/qzgridrecordbounds.h"          // for QZSystem::QZBGridBytesLeft, QZBGridRecordFits
#include "grid/qzmultigrid.h"                 // for QZSystem::QZMultiGrid

namespace QZSystem {

namespace {

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
              "numbers are written in memory order, which the format fixes as little-endian");

// The data payload from the unit cell on: cell, counts, space group, grid type.
struct CellTail {
  // The fields are written and read one by one in this order, 24 + 12 + 4 + 4 = 44 bytes, so
  // struct padding never reaches the format.
  float cell[6];
  uint32_t intervals[3];
  uint32_t spaceGroup;
  int32_t gridType;
};

// The order here is the order QZFizzGridDataReadFxn takes the bytes in, int marker before float
// marker. The payload is 92 bytes for a skewed grid and 56 without the 36-byte matrix. It is never
// empty on success, so an empty string can stand for a failed stream.
std::string DataPayload(const QZFizzGrid& grid) {
  const auto out = QZBScratchStream();
  out->PutByte(static_cast<char>(QZBIntArrayMarker));
  out->PutByte(static_cast<char>(QZBFloatArrayMarker()));
  out->PutByte(grid.IsSkewed() ? 1 : 0);
  if (grid.IsSkewed()) out->Write(grid.GetCellMatrix(), 9 * sizeof(float));
  const uint32_t inUse[2] = {grid.GetNumFloatGrids(), grid.GetNumIntGrids()};
  out->Write(inUse, sizeof(inUse));
  // One byte is stored, which is enough for the wrap bits 1, 2 and 4.
  out->PutByte(static_cast<char>(grid.GetNegativeFlags() & 0xFF));
  CellTail tail{};
  grid.GetUnitCell(tail.cell[0], tail.cell[1], tail.cell[2], tail.cell[3], tail.cell[4],
                   tail.cell[5]);
  grid.GetCellCounts(tail.intervals[0], tail.intervals[1], tail.intervals[2]);
  tail.spaceGroup = grid.GetSpaceGroup();
  tail.gridType = grid.GetGridType();
  out->Write(tail.cell, sizeof(tail.cell));
  out->Write(tail.intervals, sizeof(tail.intervals));
  out->Write(&tail.spaceGroup, 4);
  out->Write(&tail.gridType, 4);
  return out->Failed() ? std::string() : out->Str();
}

// A marker byte and the multi-grid as the first writer of its class writes it; false when that
// writer failed or wrote nothing (the grid's values would be lost).
template <class T>
bool MultiGridPayload(const QZMultiGrid<T>& grid, uint8_t marker, QZBinaryIOHandler& handler,
                      std::string& payload) {
  const auto out = QZBScratchStream();
  out->PutByte(static_cast<char>(marker));
  if (!QZBWriteAs<QZMultiGrid<T>>(*out, grid, handler) || out->Failed()) return false;
  payload = out->Str();
  // The marker alone makes one byte, so a size of 1 means the multi-grid writer added nothing.
  return payload.size() > 1;
}

// The length counts the payload only, not the tag or itself. The head is built apart, so bytes is
// unchanged when it fails.
bool AppendInnerRecord(std::string& bytes, const char* name, const std::string& payload) {
  const auto head = QZBScratchStream();
  if (!QZBWriteTag(*head, name) || !QZBWriteDataLength64(*head, payload.size())) return false;
  bytes += head->Str();
  bytes += payload;
  return true;
}

// The next byte of the payload, or 255 when it has none.
uint8_t MarkerByte(QZPlatform::qzistream& in) {
  // A missing byte is not reported here; in the cell reader, the read of the skewed byte that
  // follows the markers then returns EndOfFile.
  uint8_t byte = 255;
  in.Read(&byte, 1);
  return byte;
}

// The elements are 4 bytes wide, so bytes must be a multiple of 4. After a short read the contents
// of words must not be used.
bool ReadWords(QZPlatform::qzistream& in, void* words, uint64_t bytes, bool swap) {
  if (in.Read(words, bytes) != bytes) return false;
  if (swap) QZBReverseElements(words, bytes, 4);
  return true;
}

// Whether a grid of `points` points may grow to `channels` channels: their values must still be
// able to arrive in what is left of the enclosing payload, so that a count in a hostile file
// cannot make the grid allocate (and clear) gigabytes. False after a warning.
bool GrowthFits(QZPlatform::qzistream& outer, const char* kind, uint32_t current,
                uint32_t channels, uint32_t points) {
  if (channels <= current) return true;
  // Each value takes 4 bytes. With 4000 bytes left and 100 points, 4000 / 4 / 100 allows ten more
  // channels, so a grid with one may grow to 11 but not 12. Zero points are let through first,
  // since they would be a divisor of zero.
  const uint64_t left = QZBGridBytesLeft(outer);
  // Divided rather than multiplied: channels times points may pass 64 bits.
  if (points == 0 || channels - current <= left / 4 / points) return true;
  QZErrorHandler::Warning(
      "QZB record \"QZFizzGridData\" declares %u %s channels of %u points, but only %llu bytes are "
      "left in the grid record",
      channels, kind, points, static_cast<unsigned long long>(left));
  return false;
}

template <class T>
void ReverseValues(QZMultiGrid<T>& grid) {
  // The 64-bit 4 comes first so that the whole product is computed in 64 bits; 1100 million points
  // times 4 would already pass 32 bits.
  QZBReverseElements(grid.GetValues(), uint64_t{4} * grid.GetSize() * grid.GetNumGrids(), 4);
}

template <class T>
QZBReturn ReadMultiGrid(QZPlatform::qzistream& stream, const char* name, QZMultiGrid<T>& grid,
                        uint64_t length, uint8_t expectedMarker, QZBinaryIOHandler& handler) {
  QZBPayload payload;
  // The length is checked before the payload is read, so an oversized one is refused without
  // trying to take it in.
  if (!QZBGridRecordFits(stream, name, length) || !payload.Read(stream, length)) {
    return QZBReturn::IncorrectSize;
  }
  const auto in = payload.OpenStream();
  uint8_t marker = 0;
  if (in->Read(&marker, 1) != 1) return QZBReturn::EndOfFile;
  const QZBReturn result = QZBReadRecord<QZMultiGrid<T>>(*in, grid, handler);
  // Reversal waits for a successful read, because it relies on the size and channel count that
  // read has set.
  if (result == QZBReturn::Success && marker != expectedMarker) ReverseValues(grid);
  return result;
}

}  // namespace

bool QZFizzGridWriteFxn::Write(QZPlatform::qzostream& stream, const QZFizzGrid& grid,
                               QZBinaryIOHandler& handler) const {
  const auto data = QZBScratchStream();
  if (!QZBWriteBaseData(*data, grid, handler) || data->Failed()) return false;
  std::string payload = data->Str();
  const std::string cell = DataPayload(grid);
  std::string floats;
  std::string ints;
  // The payloads must exist before they are appended. The cell record goes ahead of the
  // multi-grids because its reader measures added channels against the bytes that follow it.
  if (cell.empty() ||
      !MultiGridPayload(grid.GetFloatGrid(), QZBFloatArrayMarker(), handler, floats) ||
      !MultiGridPayload(grid.GetIntGrid(), QZBIntArrayMarker, handler, ints) ||
      !AppendInnerRecord(payload, "QZFizzGridData", cell) ||
      !AppendInnerRecord(payload, "QZFizzGridFloatMultiGrid", floats) ||
      !AppendInnerRecord(payload, "QZFizzGridIntMultiGrid", ints)) {
    return false;
  }
  const auto kept = QZBScratchStream();
  if (!QZUnknownDataWriteFxn<QZFizzGrid>().Write(*kept, grid, handler) || kept->Failed()) {
    return false;
  }
  payload += kept->Str();
  return QZBWriteRecord(stream, TagName(), payload);
}

QZBReturn QZFizzGridDataReadFxn::Read(QZPlatform::qzistream& stream, QZFizzGrid& grid,
                                      uint64_t length, QZBinaryIOHandler&) const {
  QZBPayload payload;
  if (!QZBGridRecordFits(stream, TagName(), length) || !payload.Read(stream, length)) {
    return QZBReturn::IncorrectSize;
  }
  const auto in = payload.OpenStream();
  // Integers and floats have separate markers, so either kind can be reversed without the other.
  const bool swapInts = QZBIntArrayNeedsSwap(MarkerByte(*in));
  const bool swapFloats = QZBFloatArrayNeedsSwap(MarkerByte(*in));
  uint8_t skewed = 0;
  if (in->Read(&skewed, 1) != 1) return QZBReturn::EndOfFile;
  float matrix[9];
  if (skewed != 0) {
    if (!ReadWords(*in, matrix, sizeof(matrix), swapFloats)) return QZBReturn::StreamFailed;
    grid.SetMatrix(matrix);
  }
  uint32_t inUse[2];
  if (!ReadWords(*in, inUse, sizeof(inUse), swapInts)) return QZBReturn::StreamFailed;
  // Every reader of the grid's values takes the last float channel in use: a grid with none
  // cannot be read.
  if (inUse[0] == 0) return QZBReturn::CheckFailed;
  const uint32_t points = grid.GetSize();
  if (!GrowthFits(stream, "float", grid.GetFloatGrid().GetNumGrids(), inUse[0], points) ||
      !GrowthFits(stream, "int", grid.GetIntGrid().GetNumGrids(), inUse[1], points)) {
    return QZBReturn::CheckFailed;
  }
  const QZBReturn grown = QZBReadWithoutThrowing([&] {
    grid.SetNumFloatGrids(inUse[0]);
    grid.SetNumIntGrids(inUse[1]);
    return QZBReturn::Success;
  });
  if (grown != QZBReturn::Success) return grown;
  uint8_t flags = 0;
  if (in->Read(&flags, 1) != 1) return QZBReturn::EndOfFile;
  // Bits are only added: a value of 5 sets X and Z, and flags the grid already had stay set.
  if (flags & QZGridWrap::X) grid.SetXNegative();
  if (flags & QZGridWrap::Y) grid.SetYNegative();
  if (flags & QZGridWrap::Z) grid.SetZNegative();
  if (QZBAtEnd(*in)) return QZBReturn::Success;

  CellTail tail{};
  if (!ReadWords(*in, tail.cell, sizeof(tail.cell), swapFloats) ||
      !ReadWords(*in, tail.intervals, sizeof(tail.intervals), swapInts)) {
    return QZBReturn::StreamFailed;
  }
  // SetUnitCell overwrites the matrix with one derived from the cell, so the stored matrix has to
  // be applied a second time; the spacing from the cell stays. When the cell is all zeros the call
  // changes nothing and the matrix set earlier still holds.
  if (grid.SetUnitCellWhenGiven(tail.cell, tail.intervals) && skewed != 0) grid.SetMatrix(matrix);
  // Both words are read before either is stored, so a payload cut between them changes neither,
  // though the cell applied above remains.
  if (!ReadWords(*in, &tail.spaceGroup, 4, swapInts) ||
      !ReadWords(*in, &tail.gridType, 4, swapInts)) {
    return QZBReturn::StreamFailed;
  }
  grid.SetSpaceGroup(tail.spaceGroup);
  grid.SetGridType(tail.gridType);
  return QZBReturn::Success;
}

QZBReturn QZFizzGridFloatReadFxn::Read(QZPlatform::qzistream& stream, QZFizzGrid& grid,
                                       uint64_t length, QZBinaryIOHandler& handler) const {
  // Fills the float multi-grid directly, past the paired setters: the int grid waits for its own
  // record, and the number of channels in use stays what the cell record made it.
  return ReadMultiGrid(stream, TagName(), grid.GetFloatGrid(), length, QZBFloatArrayMarker(),
                       handler);
}

QZBReturn QZFizzGridIntReadFxn::Read(QZPlatform::qzistream& stream, QZFizzGrid& grid,
                                     uint64_t length, QZBinaryIOHandler& handler) const {
  return ReadMultiGrid(stream, TagName(), grid.GetIntGrid(), length, QZBIntArrayMarker, handler);
}

}  // namespace QZSystem
