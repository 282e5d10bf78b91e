/*
 * Turns a grid's geometry and title into one binary record and back. The writer assembles the
 * whole payload in memory and only then passes it on, so a title that cannot be encoded leaves the
 * output stream untouched. The reader takes in the whole payload, corrects the byte order and
 * parses the title before it changes the grid. The counts are also weighed against the bytes left
 * for the values that follow. Counts are applied first, then the flagged mids, spacing and title,
 * so a refusal of the counts leaves those as they were.
 */
#include "grid/qzgridbaserecord.h"

#include <cstring>  // for std::memcpy, std::memchr
#include <new>      // for std::bad_alloc
#include <string>   // for std::string

#include "chem/formats/binary/qzbframing.h"   // for QZSystem::QZBIntArrayMarker, QZBReadDataLengthChecked
#include "chem/formats/binary/qzbrecordio.h"  // for QZSystem::QZBPayload, QZBWriteRecord
#include "chem/formats/binary/qzbwords.h"     // for QZSystem::QZBReverseElements
#include "foundation/qzerrorhandler.h"        // for QZSystem::QZErrorHandler
#include "foundation/qzsstream.h"             // for QZPlatform::qzosstream
#include "grid/qzgridrecordbounds.h"          // for QZSystem::QZBGridBytesLeft, QZBGridRecordFits

namespace QZSystem {

namespace {

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
              "values are copied in memory order, which the format fixes as little-endian");

// These bits are written to the record as they stand, so renumbering one would change how stored
// grids read.
enum GridFlag : uint8_t { XMid = 1, YMid = 2, ZMid = 4, Spacing = 8, Title = 16 };

// Markers, flags, 3 counts, 3 mids and the spacing.
constexpr uint64_t kFixedBytes = 3 + 12 + 12 + 4;

// Whether the values of a grid of these counts, bytesPerPoint bytes a point, still fit in what the
// enclosing grid record has left after this record; false after a warning. The bytes left are
// divided rather than the counts multiplied, so that no product can overflow.
bool ValuesCanFollow(QZPlatform::qzistream& stream, const uint32_t* counts,
                     uint64_t bytesPerPoint) {
  if (bytesPerPoint == 0) return true;
  const uint64_t left = QZBGridBytesLeft(stream);
  const uint64_t plane = uint64_t{counts[0]} * counts[1];
  // The caller must have ruled out zero counts, as counts[2] is a divisor; plane is a 64-bit
  // product of two 32-bit numbers and cannot overflow. For 10 x 10 x 10 points of 4 bytes, 4000
  // bytes left give 4000 / 4 / 10 = 100, which equals the plane and fits; 3999 give 99 and are
  // refused.
  const bool fits = plane <= left / bytesPerPoint / counts[2];
  if (!fits) {
    QZErrorHandler::Warning(
        "QZB record \"QZGridBase\" declares %u x %u x %u points of %llu bytes each, but only %llu "
        "bytes are left in the grid record",
        counts[0], counts[1], counts[2], static_cast<unsigned long long>(bytesPerPoint),
        static_cast<unsigned long long>(left));
  }
  return fits;
}

}  // namespace

bool QZBWriteGridBaseRecord(QZPlatform::qzostream& stream, const QZGridBase& grid) {
  const uint8_t flags = (grid.HasXMid() ? XMid : 0) | (grid.HasYMid() ? YMid : 0) |
                        (grid.HasZMid() ? ZMid : 0) | (grid.HasSpacing() ? Spacing : 0) |
                        (grid.HasTitle() ? Title : 0);
  const uint32_t counts[] = {grid.GetXDim(), grid.GetYDim(), grid.GetZDim()};
  const float values[] = {grid.GetXMid(), grid.GetYMid(), grid.GetZMid(), grid.GetSpacing()};
  const std::string title = grid.GetTitle();
  QZPlatform::qzosstream payload;
  payload.PutByte(static_cast<char>(QZBIntArrayMarker));
  payload.PutByte(static_cast<char>(QZBFloatArrayMarker()));
  payload.PutByte(static_cast<char>(flags));
  payload.Write(counts, sizeof(counts));
  payload.Write(values, sizeof(values));
  // The size is tested at full width before the cast narrows it to 32 bits.
  if (title.size() > QZBMaxDataLength ||
      !QZBWriteDataLength(payload, static_cast<uint32_t>(title.size()))) {
    return false;
  }
  payload.WriteString(title);
  return !payload.Failed() && QZBWriteRecord(stream, "QZGridBase", payload.Str());
}

QZBReturn QZBReadGridBaseRecord(QZPlatform::qzistream& stream, QZGridBase& grid, uint64_t length,
                                uint64_t bytesPerPoint, void (*beforeResize)(QZGridBase& grid)) {
  QZBPayload payload;
  // The declared length is checked against the enclosing record before the payload is read. On
  // failure the declared length picks the result: 2 gives EndOfFile, 20 gives IncorrectSize.
  if (!QZBGridRecordFits(stream, "QZGridBase", length) || !payload.Read(stream, length)) {
    return length <= 3 ? QZBReturn::EndOfFile : QZBReturn::IncorrectSize;
  }
  if (payload.Size() <= 3) return QZBReturn::EndOfFile;
  if (payload.Size() < kFixedBytes) return QZBReturn::IncorrectSize;
  const char* bytes = payload.Data();
  const bool swapInts = QZBIntArrayNeedsSwap(static_cast<uint8_t>(bytes[0]));
  const bool swapFloats = QZBFloatArrayNeedsSwap(static_cast<uint8_t>(bytes[1]));
  const auto flags = static_cast<uint8_t>(bytes[2]);
  uint32_t counts[3];
  float values[4];
  // Copied with memcpy because the counts start at byte 3, which is not aligned for 32-bit access.
  // They end at byte 15, where the four floats begin, and the title length follows at byte 31.
  std::memcpy(counts, bytes + 3, sizeof(counts));
  std::memcpy(values, bytes + 15, sizeof(values));
  if (swapInts) QZBReverseElements(counts, sizeof(counts), 4);
  if (swapFloats) QZBReverseElements(values, sizeof(values), 4);

  const auto rest = payload.OpenStream();
  rest->Skip(static_cast<int64_t>(kFixedBytes));
  uint64_t titleLength = 0;
  if (!QZBReadDataLengthChecked(*rest, QZBMaxDataLength, titleLength)) {
    return QZBReturn::IncorrectSize;
  }
  std::string title;
  const uint64_t titleRoom = QZBRemaining(*rest);
  // This case is not fatal: title stays empty, and if the Title flag is set the grid's title is
  // emptied below.
  if (titleLength > titleRoom) {
    QZErrorHandler::Warning(
        "QZB record \"QZGridBase\" declares a title of %llu bytes, but only %llu are left",
        static_cast<unsigned long long>(titleLength), static_cast<unsigned long long>(titleRoom));
  } else if (titleLength != 0) {
    if (rest->ReadString(title, titleLength) != titleLength) return QZBReturn::IncorrectSize;
    const size_t end = title.find('\0');
    if (end != std::string::npos) title.resize(end);
  }
  // Zero counts leave the grid's own counts; counts whose product no grid can hold are an error,
  // not a grid that silently keeps its old size.
  const bool anyZero = counts[0] == 0 || counts[1] == 0 || counts[2] == 0;
  // The payload is already consumed, so the stream stands where the values begin and the bytes
  // left are those available to them. Testing anyZero first also keeps a zero count out of the
  // division.
  if (!anyZero && !ValuesCanFollow(stream, counts, bytesPerPoint)) return QZBReturn::IncorrectSize;
  try {
    const bool resized =
        counts[0] != grid.GetXDim() || counts[1] != grid.GetYDim() || counts[2] != grid.GetZDim();
    // Runs only when SetDimensions is about to see new, nonzero counts, so a grid that keeps its
    // counts also keeps its channels.
    if (beforeResize && resized && !anyZero) beforeResize(grid);
    // SetDimensions also returns false for a zero count, which is tolerated here; with nonzero
    // counts false means the product passes 32 bits.
    if (!grid.SetDimensions(counts[0], counts[1], counts[2]) && !anyZero) {
      return QZBReturn::IncorrectSize;
    }
  } catch (const std::bad_alloc&) {
    return QZBReturn::IncorrectSize;
  }
  // The setters' results are not looked at: a NaN mid or a spacing of 0 is refused, the grid keeps
  // its former value, and the record still reads as Success.
  if (flags & XMid) grid.SetXMid(values[0]);
  if (flags & YMid) grid.SetYMid(values[1]);
  if (flags & ZMid) grid.SetZMid(values[2]);
  if (flags & Spacing) grid.SetSpacing(values[3]);
  if (flags & Title) grid.SetTitle(title);
  return QZBReturn::Success;
}

}  // namespace QZSystem
