/*
 * Frames scalar and skew grids as binary records, reads them back, and installs the functions for
 * both on a handler. A writer builds its payload in a scratch stream and passes it to
 * QZBWriteRecord as the last step, so a piece that fails puts nothing on the output. A reader
 * takes the whole payload into memory and parses it from a stream of its own. Both readers start
 * with ReadLeadingData, which relies on the writers having put a generic-data record first.
 */
#include "grid/qzgridbinaryrecords.h"

#include <cstdint>  // for int32_t
#include <string>   // for std::string

#include "chem/formats/binary/qzbframing.h"      // for QZSystem::QZBAtEnd, QZBIntArrayMarker
#include "chem/formats/binary/qzbgenericdata.h"  // for QZSystem::QZBReadBaseRecord
#include "chem/formats/binary/qzbgroupfxn.h"     // for QZSystem::QZUnknownDataWriteFxn
#include "chem/formats/binary/qzbobjectdata.h"   // for QZSystem::QZBAddObjectDataFunctions
#include "chem/formats/binary/qzbreadrecord.h"   // for QZSystem::QZBReadRecordKeepingAs, QZBWriteAs
#include "chem/formats/binary/qzbrecordio.h"     // for QZSystem::QZBPayload, QZBScratchStream
#include "chem/formats/binary/qzbwords.h"        // for QZSystem::QZBReverseElements
#include "foundation/qzcontainer.h"              // for QZSystem::QZContainer
#include "foundation/qztags.h"                   // for QZSystem::QZGetTag
#include "grid/qzfizzgridrecords.h"              // for QZSystem::QZFizzGridWriteFxn
#include "grid/qzgaussianrecords.h"              // for QZSystem::QZGaussianWriteFxn
#include "grid/qzgridrecordbounds.h"             // for QZSystem::QZBGridRecordFits

namespace QZSystem {

namespace {

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
              "the grid type is written in memory order, which the format fixes as little-endian");

bool WritePlaceholder(QZPlatform::qzostream& out, QZBinaryIOHandler& handler) {
  QZContainer placeholder;
  // Only the presence of the datum matters: ReadLeadingData deletes it by tag and does not look at
  // the 1.
  placeholder.SetIntDataByName(QZGridPlaceholderTagName, 1);
  return QZBWriteBaseData(out, placeholder, handler);
}

// The first record of a grid payload: its generic data, of which the placeholder is dropped.
QZBReturn ReadLeadingData(QZPlatform::qzistream& in, QZBase& grid, QZBinaryIOHandler& handler) {
  const QZBReturn result = QZBReadBaseRecord(in, grid, handler);
  // Runs whatever the result was, so a read that fails part way does not leave the placeholder on
  // the grid.
  grid.DeleteDataByName(QZGridPlaceholderTagName);
  return result;
}

// Writes the grid itself through the first writer of G: false unless that wrote something, since a
// grid record without its grid would read back as a default grid.
template <class G>
bool WriteGrid(QZPlatform::qzosstream& payload, const G& grid, QZBinaryIOHandler& handler) {
  // The payload already holds earlier records here, so being non-empty proves nothing; only a
  // position that has moved shows that the grid was written.
  const int64_t before = payload.Tell();
  return QZBWriteAs<G>(payload, grid, handler) && !payload.Failed() && payload.Tell() > before;
}

bool ReadByte(QZPlatform::qzistream& in, uint8_t& byte) { return in.Read(&byte, 1) == 1; }

// The comma yields true whatever the call returns; the constant exists so that the call runs
// during static initialisation.
[[maybe_unused]] const bool kRegistered =
    (QZBAddDefaultInitializer(&QZRegisterGridBinaryFunctions), true);

}  // namespace

bool QZScalarGridWriteFxn::Write(QZPlatform::qzostream& stream, const QZScalarGrid& grid,
                                 QZBinaryIOHandler& handler) const {
  const auto payload = QZBScratchStream();
  // Unconditional, unlike in the skew writer: a scalar grid's own generic data travels inside its
  // inner grid record.
  if (!WritePlaceholder(*payload, handler)) return false;
  // Read fetches the two markers, the flag and the type in exactly this order, with no tags
  // between them, so both sides must change together.
  payload->PutByte(static_cast<char>(QZBIntArrayMarker));
  payload->PutByte(static_cast<char>(QZBFloatArrayMarker()));
  payload->PutByte(1);
  const int32_t gridType = grid.GetGridType();
  payload->Write(&gridType, sizeof(gridType));
  // The template argument is spelled out because deduction would give QZScalarGrid, whose
  // registered writer is this one, and the call would come back here.
  if (!WriteGrid<QZGrid<float>>(*payload, grid, handler) ||
      !QZUnknownDataWriteFxn<QZScalarGrid>().Write(*payload, grid, handler)) {
    return false;
  }
  return QZBWriteRecord(stream, TagName(), payload->Str());
}

QZBReturn QZScalarGridReadFxn::Read(QZPlatform::qzistream& stream, QZScalarGrid& grid,
                                    uint64_t length, QZBinaryIOHandler& handler) const {
  // An empty record is valid: the grid stays as it was and nothing is taken from the stream.
  if (length == 0) return QZBReturn::Success;
  QZBPayload payload;
  // The fit test comes first, so a length beyond the remaining input is refused before Read is
  // asked for that many bytes.
  if (!QZBGridRecordFits(stream, TagName(), length) || !payload.Read(stream, length)) {
    return QZBReturn::IncorrectSize;
  }
  const auto in = payload.OpenStream();
  QZBReturn result = ReadLeadingData(*in, grid, handler);
  if (result != QZBReturn::Success) return result;
  uint8_t intMarker = 0;
  uint8_t floatMarker = 0;
  if (!ReadByte(*in, intMarker) || !ReadByte(*in, floatMarker)) return QZBReturn::EndOfFile;
  uint8_t valuesFlag = 1;
  // The result is ignored because a payload may end after the markers; the type read below then
  // falls short and the loop has nothing to do.
  ReadByte(*in, valuesFlag);
  int32_t gridType = 0;
  if (in->Read(&gridType, sizeof(gridType)) == sizeof(gridType)) {
    // A type of 1 stored big-endian as 00 00 00 01 loads here as 16777216; reversing its four
    // bytes gives 1 again.
    if (QZBIntArrayNeedsSwap(intMarker)) QZBReverseElements(&gridType, sizeof(gridType), 4);
    grid.SetGridType(gridType);
  }
  // Records no reader knows are kept for the scalar grid's writer, apart from those inside the
  // "QZFloatGrid" record.
  while (result == QZBReturn::Success && !QZBAtEnd(*in)) {
    result = QZBReadRecordKeepingAs<QZGrid<float>>(*in, grid, handler, QZTypeId<QZScalarGrid>);
  }
  // The values exist only once the records are read, so the reversal waits until after the loop,
  // and a failed read skips it. The byte count is formed in 64 bits: 1073741824 points take
  // 4294967296 bytes, which would wrap to 0 in 32.
  if (result == QZBReturn::Success && valuesFlag != 0 && QZBFloatArrayNeedsSwap(floatMarker)) {
    QZBReverseElements(grid.GetValues(), uint64_t{4} * grid.GetSize(), 4);
  }
  return result;
}

bool QZSkewGridWriteFxn::Write(QZPlatform::qzostream& stream, const QZSkewGrid& grid,
                               QZBinaryIOHandler& handler) const {
  const auto payload = QZBScratchStream();
  if (!QZBWriteBaseData(*payload, grid, handler)) return false;
  // The generic-data writer can succeed without writing anything. Without the placeholder the
  // fizz-grid record would then come first, and the reader would take it for generic data.
  if (payload->Str().empty() && !WritePlaceholder(*payload, handler)) return false;
  if (!WriteGrid(*payload, grid.GetFizzGrid(), handler)) return false;
  return QZBWriteRecord(stream, TagName(), payload->Str());
}

QZBReturn QZSkewGridReadFxn::Read(QZPlatform::qzistream& stream, QZSkewGrid& grid,
                                  uint64_t length, QZBinaryIOHandler& handler) const {
  if (length == 0) return QZBReturn::Success;
  QZBPayload payload;
  if (!QZBGridRecordFits(stream, TagName(), length) || !payload.Read(stream, length)) {
    return QZBReturn::IncorrectSize;
  }
  const auto in = payload.OpenStream();
  const QZBReturn result = ReadLeadingData(*in, grid, handler);
  // A payload that ends after its generic data is a success and leaves the fizz grid as it was.
  if (result != QZBReturn::Success || QZBAtEnd(*in)) return result;
  return QZBReadRecord<QZFizzGrid>(*in, grid.GetFizzGrid(), handler);
}

bool QZRegisterGridBinaryFunctions(QZBinaryIOHandler& handler) {
  handler.AddWriter(QZFizzGridWriteFxn(), false);
  handler.AddReader(QZFizzGridFloatReadFxn(), false);
  handler.AddReader(QZFizzGridIntReadFxn(), false);
  handler.AddReader(QZFizzGridReadFxn(), false);
  handler.AddReader(QZFizzGridDataReadFxn(), false);
  // The fizz grid's own generic data, its first inner record: kept as unknown data otherwise.
  handler.AddReader(QZGroupReadFxn<QZFizzGrid, QZBase>("QZBase"), false);
  handler.AddWriter(QZSkewGridWriteFxn(), false);
  handler.AddReader(QZSkewGridReadFxn(), false);
  handler.AddWriter(QZScalarGridWriteFxn(), false);
  handler.AddReader(QZScalarGridReadFxn(), false);
  handler.AddWriter(QZGaussianWriteFxn(), false);
  handler.AddReader(QZGaussianReadFxn(), false);
  handler.AddWriter(QZGaussianContainerWriteFxn(), false);
  handler.AddReader(QZGaussianContainerReadFxn(), false);
  // These names are the tags of stored records, so changing one would cut off data already written
  // under it.
  QZBAddObjectDataFunctions<QZScalarGrid>(handler, "QZBaseQZScalarGrid");
  QZBAddObjectDataFunctions<QZSkewGrid>(handler, "QZBaseQZSkewGrid");
  QZBAddObjectDataFunctions<QZFizzGrid>(handler, "QZBaseQZFizzGrid");
  return true;
}

}  // namespace QZSystem
