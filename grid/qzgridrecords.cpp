/*
 * Writes grids as nested binary records and reads their values back. A static initializer hands
 * the registration function over at load time; called with a handler and two masks, it adds the
 * writers and readers whose bits are set. A written record holds the base data and geometry first
 * and the values after them. That order matters, because the value readers measure their record
 * against the size the grid already has.
 */
#include "grid/qzgridrecords.h"

#include <string>  // for std::string

#include "chem/formats/binary/qzbframing.h"   // for QZSystem::QZBAtEnd, QZBWriteTag, QZBWriteDataLength64
#include "chem/formats/binary/qzbrecordio.h"  // for QZSystem::QZBPayload, QZBScratchStream
#include "foundation/qzbase.h"                // for QZSystem::QZBase
#include "foundation/qzerrorhandler.h"        // for QZSystem::QZErrorHandler
#include "grid/qzgridbaserecord.h"            // for QZSystem::QZBWriteGridBaseRecord, QZGridBaseReadFxn

namespace QZSystem {

namespace {

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
              "values are copied in memory order, which the format fixes as little-endian");

template <class T>
uint64_t ChannelsOf(const QZGrid<T>&) {
  return 1;
}
// The writer multiplies the value bytes by this count: 1000 points in 3 channels take 4 * 1000 * 3
// = 12000 bytes.
template <class T>
uint64_t ChannelsOf(const QZFixedMultiGrid<T>& grid) {
  return grid.GetNumGrids();
}

// Bit numbers of the default masks.
constexpr unsigned kReadStandard = 1;
// The standard bit of a mask switches the whole direction on: bits 11 to 15 select grid kinds but
// have no effect without it.
constexpr unsigned kWriteStandard = 2;
constexpr unsigned kIntGrid = 11;
constexpr unsigned kIntMultiGrid = 12;
constexpr unsigned kFloatGrid = 13;
constexpr unsigned kFloatMultiGrid = 14;
// Tested in the write mask only. These grids are written under the names of the float multi grid,
// so its readers take them back as QZMultiGrid<float>.
constexpr unsigned kFixedFloatMultiGrid = 15;

bool Has(const QZBitVector& mask, unsigned bit) { return mask.IsBitSet(bit); }

// The four readers of one grid kind: the record, its values, its geometry and its generic data.
template <class G, class ValueReader>
void AddGridReaders(QZBinaryIOHandler& handler, const char* name, const char* valueName) {
  handler.AddReader(QZGridReadFxn<G>(name), false);
  handler.AddReader(ValueReader(valueName), false);
  handler.AddReader(QZGridBaseReadFxn<G>(), false);
  handler.AddReader(QZGroupReadFxn<G, QZBase>("QZBase"), false);
}

// The comma expression makes the call for its effect and yields true, which gives the initializer
// a value to store.
[[maybe_unused]] const bool kInstalled =
    (QZBSetGridRegistration(&QZBRegisterGridRecordFunctions), true);

}  // namespace

template <class T>
QZBReturn QZGridDataReadFxn<T>::Read(QZPlatform::qzistream& stream, QZGrid<T>& grid,
                                     uint64_t length, QZBinaryIOHandler&) const {
  // A shorter record is accepted and fills only the first values. For 10 points, 44 bytes are
  // refused, while 20 bytes set five values and leave the other five as they were. The 64-bit
  // factor keeps the product from wrapping.
  if (length > uint64_t{4} * grid.GetSize()) {
    QZErrorHandler::Warning(
        "QZB record \"%s\" holds %llu bytes, more than the values of its %u points", name_,
        static_cast<unsigned long long>(length), grid.GetSize());
    return QZBReturn::IncorrectSize;
  }
  if (!QZBGridRecordFits(stream, name_, length)) return QZBReturn::IncorrectSize;
  return stream.Read(grid.GetValues(), length) == length ? QZBReturn::Success
                                                         : QZBReturn::IncorrectSize;
}

template <class T>
QZBReturn QZMultiGridDataReadFxn<T>::Read(QZPlatform::qzistream& stream, QZMultiGrid<T>& grid,
                                          uint64_t length, QZBinaryIOHandler&) const {
  const uint64_t channelBytes = uint64_t{4} * grid.GetSize();
  // The record stores no channel count, so it is derived from the length. With 100 points a
  // channel takes 400 bytes: 1200 bytes mean 3 channels and 1000 bytes are refused. Testing
  // channelBytes for zero first keeps the remainder from dividing by zero.
  if (channelBytes == 0 || length == 0 || length % channelBytes != 0) {
    QZErrorHandler::Warning(
        "QZB record \"%s\" holds %llu bytes, not a whole number of channels of %u points", name_,
        static_cast<unsigned long long>(length), grid.GetSize());
    return QZBReturn::IncorrectSize;
  }
  // Has to precede SetNumGrids, so that the grid is not resized for values the stream cannot
  // supply.
  if (!QZBGridRecordFits(stream, name_, length)) return QZBReturn::IncorrectSize;
  const uint64_t channels = length / channelBytes;
  // The range test comes before the cast, which would otherwise cut a larger count down to 32
  // bits.
  if (channels > UINT32_MAX || !grid.SetNumGrids(static_cast<uint32_t>(channels))) {
    return QZBReturn::IncorrectSize;
  }
  return stream.Read(grid.GetValues(), length) == length ? QZBReturn::Success
                                                         : QZBReturn::IncorrectSize;
}

// Each length is written ahead of the bytes it covers, so the head and the value header are built
// in scratch streams and measured first. A head that fails or comes out empty ends the call before
// anything reaches stream.
template <class G>
bool QZGridWriteFxn<G>::Write(QZPlatform::qzostream& stream, const G& grid,
                              QZBinaryIOHandler& handler) const {
  const auto head = QZBScratchStream();
  QZBWriteBaseData(*head, grid, handler);
  if (!QZBWriteGridBaseRecord(*head, grid) || head->Failed()) return false;
  const std::string headBytes = head->Str();
  if (headBytes.empty()) return false;
  const uint64_t valueBytes = uint64_t{4} * grid.GetSize() * ChannelsOf(grid);
  const auto valueHead = QZBScratchStream();
  QZBWriteTag(*valueHead, valueName_);
  QZBWriteDataLength64(*valueHead, valueBytes);
  const std::string valueHeadBytes = valueHead->Str();
  // The outer length covers all that follows it: a head of 60 bytes, a value header of 25 and 4000
  // value bytes give 4085. The chain stops at the first short write, which can leave part of a
  // record in stream.
  const bool whole =
      QZBWriteTag(stream, name_) &&
      QZBWriteDataLength64(stream, valueBytes + valueHeadBytes.size() + headBytes.size()) &&
      stream.WriteString(headBytes) == headBytes.size() &&
      stream.WriteString(valueHeadBytes) == valueHeadBytes.size() &&
      (valueBytes == 0 || stream.Write(grid.GetValues(), valueBytes) == valueBytes);
  return whole;
}

void QZBRegisterGridRecordFunctions(QZBinaryIOHandler& handler, const QZBitVector& readMask,
                                    const QZBitVector& writeMask) {
  if (Has(writeMask, kWriteStandard)) {
    if (Has(writeMask, kIntGrid)) {
      handler.AddWriter(QZGridWriteFxn<QZGrid<int>>("QZIntGrid", "QZIntGridData"), false);
    }
    if (Has(writeMask, kIntMultiGrid)) {
      handler.AddWriter(
          QZMultiGridWriteFxn<QZMultiGrid<int>>("QZIntMultiGrid", "QZIntMultiGridData"), false);
    }
    if (Has(writeMask, kFloatGrid)) {
      handler.AddWriter(QZGridWriteFxn<QZGrid<float>>("QZFloatGrid", "QZFloatGridData"), false);
    }
    if (Has(writeMask, kFloatMultiGrid)) {
      handler.AddWriter(
          QZMultiGridWriteFxn<QZMultiGrid<float>>("QZFloatMultiGrid", "QZFloatMultiGridData"),
          false);
    }
    if (Has(writeMask, kFixedFloatMultiGrid)) {
      handler.AddWriter(QZMultiGridWriteFxn<QZFixedMultiGrid<float>>("QZFloatMultiGrid",
                                                                      "QZFloatMultiGridData"),
                        false);
    }
  }
  // Only reader registration may follow this return; anything needed for writing belongs above it.
  if (!Has(readMask, kReadStandard)) return;
  if (Has(readMask, kIntGrid)) {
    AddGridReaders<QZGrid<int>, QZGridDataReadFxn<int>>(handler, "QZIntGrid", "QZIntGridData");
  }
  if (Has(readMask, kIntMultiGrid)) {
    AddGridReaders<QZMultiGrid<int>, QZMultiGridDataReadFxn<int>>(handler, "QZIntMultiGrid",
                                                                  "QZIntMultiGridData");
  }
  if (Has(readMask, kFloatGrid)) {
    AddGridReaders<QZGrid<float>, QZGridDataReadFxn<float>>(handler, "QZFloatGrid",
                                                            "QZFloatGridData");
  }
  if (Has(readMask, kFloatMultiGrid)) {
    AddGridReaders<QZMultiGrid<float>, QZMultiGridDataReadFxn<float>>(
        handler, "QZFloatMultiGrid", "QZFloatMultiGridData");
  }
}

// The template members are defined in this source, so a further value or grid type needs its own
// line here before other code can link against it.
template class QZGridDataReadFxn<int>;
template class QZGridDataReadFxn<float>;
template class QZMultiGridDataReadFxn<int>;
template class QZMultiGridDataReadFxn<float>;
template class QZGridWriteFxn<QZGrid<int>>;
template class QZGridWriteFxn<QZGrid<float>>;
template class QZGridWriteFxn<QZMultiGrid<int>>;
template class QZGridWriteFxn<QZMultiGrid<float>>;
template class QZGridWriteFxn<QZFixedMultiGrid<float>>;

}  // namespace QZSystem
