// Reading generic-data bodies and the records nested in them.
#include <memory>       // for std::make_unique, std::unique_ptr
#include <string>       // for std::string, std::to_string
#include <string_view>  // for std::string_view
#include <vector>       // for std::vector

#include "chem/formats/binary/qzbdatakinds.h"    // for QZSystem::QZBDataKind
#include "chem/formats/binary/qzbframing.h"      // for QZSystem::QZBReadTag, QZBReadDataLengthChecked
#include "chem/formats/binary/qzbgenericdata.h"  // for QZSystem::QZBReadGenericData
#include "chem/formats/binary/qzbrecordio.h"     // for QZSystem::QZBPayload, QZBRemaining
#include "chem/formats/binary/qzbunknown.h"      // for QZSystem::QZUnknownQZBData
#include "chem/formats/binary/qzbwords.h"        // for QZSystem::QZBReverseElements
#include "foundation/qzbasedata.h"               // for QZSystem::QZBaseDataTPtr
#include "foundation/qzerrorhandler.h"           // for QZSystem::QZErrorHandler
#include "foundation/qzhalffloat.h"              // for QZPlatform::QZHalfFloat
#include "foundation/qzsstream.h"                // for QZPlatform::qzisstream, qzosstream
#include "foundation/qztags.h"                   // for QZSystem::QZGetTag, QZGetTagFromStdString

namespace QZSystem {

using QZPlatform::QZHalfFloat;
using QZPlatform::qzisstream;

namespace {

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
              "values are read in memory order, which the format fixes as little-endian");

// Reads the entries of one body from its in-memory stream into the object.
class BodyReader {
 public:
  BodyReader(qzisstream& in, QZBase& object, QZBinaryIOHandler& handler)
      : in_(in), object_(object), handler_(handler) {}

  // Must run before the first ReadEntry, since both swap flags start false and would leave foreign
  // values unreversed. One test covers both bytes: if the first read met the end, so does the
  // second.
  QZBReturn ReadMarkers() {
    const int intMarker = in_.GetChar();
    const int floatMarker = in_.GetChar();
    if (floatMarker < 0) return QZBReturn::IncorrectSize;
    swapInts_ = QZBIntArrayNeedsSwap(static_cast<uint8_t>(intMarker));
    swapFloats_ = QZBFloatArrayNeedsSwap(static_cast<uint8_t>(floatMarker));
    return QZBReturn::Success;
  }

  // Reads a tag and hands its name to ReadValue, which takes the kind byte and the value. The
  // stream must not be at its end; the loop in QZBReadGenericData tests that first.
  QZBReturn ReadEntry() {
    char name[QZBTagBufferSize];
    uint8_t code = 0;
    if (!QZBReadTag(in_, name, code)) return QZBReturn::ReadTagFailed;
    if (!name[0]) {
      // Only 2-9 and 57-127 reach here: code 0 always has a name, the others are named.
      if (code > 127) return QZBReturn::ReadTagFailed;
      // Code 60, for instance, becomes the entry name "UnknownQZB60", from which the body writer
      // recovers the single byte 60.
      const std::string kept = std::string(QZBUnknownCodePrefix) + std::to_string(code);
      return ReadValue(kept.c_str());
    }
    return ReadValue(name);
  }

 private:
  QZBReturn ReadValue(const char* name) {
    const int kindByte = in_.GetChar();
    if (kindByte < 0) return QZBReturn::IncorrectSize;
    // An entry may begin with the marker tag itself; the byte after it, read as the kind, is then
    // the check byte, whatever its value.
    if (std::string_view(name).substr(0, QZBHandledTagPrefix.size()) == QZBHandledTagPrefix) {
      // The check byte is already consumed as kindByte, so the stream stands at the record's
      // Length, just where the kind 96 case stands after its 'Q'.
      return ReadRecord();
    }
    const uint32_t tag = QZGetTag(name);
    // The switch has no default: a byte that matches no case falls through to the warning below.
    // The false passed as swap for the 2-byte kinds is a placeholder that ReadOwnMarker
    // overwrites.
    switch (static_cast<QZBDataKind>(kindByte)) {
      case QZBDataKind::Int: return ReadScalar<int>(tag, swapInts_);
      case QZBDataKind::Bool: {
        const int byte = in_.GetChar();
        if (byte < 0) return QZBReturn::IncorrectSize;
        object_.AddTypedData(tag, byte != 0);
        return QZBReturn::Success;
      }
      case QZBDataKind::BoolArray: return ReadBools(tag, true);
      case QZBDataKind::Float: return ReadScalar<float>(tag, swapFloats_);
      case QZBDataKind::FloatArray: return ReadArray<float>(tag, swapFloats_, false);
      case QZBDataKind::CharArray: return ReadArray<char>(tag, false, false);
      case QZBDataKind::UCharArray: return ReadArray<unsigned char>(tag, false, false);
      case QZBDataKind::Double: return ReadScalar<double>(tag, swapFloats_);
      case QZBDataKind::Text: {
        uint64_t size = 0;
        if (!ReadSize(size, 1)) return QZBReturn::IncorrectSize;
        std::string text;
        // ReadSize has already limited size to the bytes left, so a short count here means the
        // read itself failed.
        if (in_.ReadString(text, size) != size) return QZBReturn::IncorrectSize;
        object_.AddTypedData(tag, std::move(text));
        return QZBReturn::Success;
      }
      case QZBDataKind::DoubleArray: return ReadArray<double>(tag, swapFloats_, false);
      case QZBDataKind::HalfArray: return ReadArray<QZHalfFloat>(tag, false, true);
      case QZBDataKind::IntArray: return ReadArray<int>(tag, swapInts_, false);
      case QZBDataKind::UIntArray: return ReadArray<unsigned int>(tag, swapInts_, false);
      case QZBDataKind::BoolVector: return ReadBools(tag, false);
      case QZBDataKind::CharVector: return ReadVector<char>(tag, false, false);
      case QZBDataKind::UCharVector: return ReadVector<unsigned char>(tag, false, false);
      case QZBDataKind::ShortVector: return ReadVector<short>(tag, false, true);
      case QZBDataKind::UShortVector: return ReadVector<unsigned short>(tag, false, true);
      case QZBDataKind::IntVector: return ReadVector<int>(tag, swapInts_, false);
      case QZBDataKind::UIntVector: return ReadVector<unsigned int>(tag, swapInts_, false);
      case QZBDataKind::FloatVector: return ReadVector<float>(tag, swapFloats_, false);
      case QZBDataKind::DoubleVector: return ReadVector<double>(tag, swapFloats_, false);
      case QZBDataKind::HalfVector: return ReadVector<QZHalfFloat>(tag, false, true);
      case QZBDataKind::Record: {
        char marker[QZBTagBufferSize];
        // The marker name has to be readable but is not compared with the entry's name; the 'Q'
        // after it is what gets checked.
        if (!QZBReadTagName(in_, marker) || in_.GetChar() != 'Q') return QZBReturn::ReadTagFailed;
        return ReadRecord();
      }
    }
    QZErrorHandler::Warning("unknown generic data kind %d for tag %s in QZBinary file", kindByte,
                            name);
    return QZBReturn::CheckFailed;
  }

  // The record's Length and the record, read into the object as a QZBase.
  QZBReturn ReadRecord() {
    // The record is cut out into a stream of its own, so its reader cannot run into the entries
    // that follow, and the body stands behind the record however much that reader consumes. The
    // entry's name is not passed on: what is stored, and under which name, depends on the record's
    // content.
    uint64_t size = 0;
    if (!ReadSize(size, 1)) return QZBReturn::IncorrectSize;
    QZBPayload record;
    if (!record.Read(in_, size)) return QZBReturn::IncorrectSize;
    const auto recordStream = record.OpenStream();
    return QZBReadBaseRecord(*recordStream, object_, handler_);
  }

  // A Length that the rest of the body holds; for elements of more than one byte a multiple of
  // their size unless partial elements are dropped.
  bool ReadSize(uint64_t& size, unsigned elementSize, bool dropsPartial = false) {
    if (!QZBReadDataLengthChecked(in_, QZBMaxDataLength, size)) return false;
    // Tested before anything is allocated: a few bytes can claim a length near 4 GB, and
    // ReadElements sizes its vector from this number.
    if (size > QZBRemaining(in_)) return false;
    // With 4-byte elements a size of 10 leaves 2 over, so a vector is refused, while an owned
    // array passes dropsPartial and goes on.
    return dropsPartial || size % elementSize == 0;
  }

  // The 2-byte kinds carry a marker byte of their own before their Length.
  bool ReadOwnMarker(bool& swap) {
    const int marker = in_.GetChar();
    if (marker < 0) return false;
    // Marker 1 means the writer's order was this machine's; any other value asks for a swap.
    swap = QZBIntArrayNeedsSwap(static_cast<uint8_t>(marker));
    return true;
  }

  template <class T>
  bool ReadElements(std::vector<T>& values, uint64_t size, bool swap) {
    // Expects a size that ReadSize has accepted. For 10 bytes of int this makes 2 elements and
    // whole is 8; the last 2 bytes are skipped below, so that the next entry starts at the right
    // place.
    values.resize(size / sizeof(T));
    const uint64_t whole = values.size() * sizeof(T);
    if (in_.Read(values.data(), whole) != whole) return false;
    // Bytes of a partial last element are read and dropped.
    if (size != whole && !in_.Skip(static_cast<int64_t>(size - whole))) return false;
    if (swap) QZBReverseElements(values.data(), whole, sizeof(T));
    return true;
  }

  template <class T>
  QZBReturn ReadScalar(uint32_t tag, bool swap) {
    T value;
    // Scalars carry no Length; the kind alone fixes how many bytes are taken, 4 for int and float
    // and 8 for double.
    if (in_.Read(&value, sizeof(T)) != sizeof(T)) return QZBReturn::IncorrectSize;
    if (swap) QZBReverseElements(&value, sizeof(T), sizeof(T));
    object_.AddTypedData(tag, value);
    return QZBReturn::Success;
  }

  // Owned arrays refuse an empty array and keep the whole elements of any other length.
  template <class T>
  QZBReturn ReadArray(uint32_t tag, bool swap, bool ownMarker) {
    // For the 2-byte kinds the marker comes ahead of the Length, so it has to be read first; it
    // replaces the caller's swap.
    if (ownMarker && !ReadOwnMarker(swap)) return QZBReturn::IncorrectSize;
    uint64_t size = 0;
    if (!ReadSize(size, sizeof(T), true) || size == 0) return QZBReturn::IncorrectSize;
    std::vector<T> values;
    if (!ReadElements(values, size, swap)) return QZBReturn::IncorrectSize;
    // The store takes ownership of the new entry. The count fits 32 bits because ReadSize refuses
    // lengths above QZBMaxDataLength.
    object_.Store().Adopt(std::make_unique<QZBaseDataTPtr<T*>>(
        tag, values.data(), static_cast<uint32_t>(values.size())));
    return QZBReturn::Success;
  }

  template <class T>
  QZBReturn ReadVector(uint32_t tag, bool swap, bool ownMarker) {
    if (ownMarker && !ReadOwnMarker(swap)) return QZBReturn::IncorrectSize;
    uint64_t size = 0;
    // Unlike ReadArray this accepts size 0, which gives an empty vector entry, and refuses a size
    // that ends inside an element.
    if (!ReadSize(size, sizeof(T))) return QZBReturn::IncorrectSize;
    std::vector<T> values;
    if (!ReadElements(values, size, swap)) return QZBReturn::IncorrectSize;
    object_.AddTypedData(tag, std::move(values));
    return QZBReturn::Success;
  }

  // One byte per bool, any non-zero byte true.
  QZBReturn ReadBools(uint32_t tag, bool ownedArray) {
    uint64_t size = 0;
    if (!ReadSize(size, 1)) return QZBReturn::IncorrectSize;
    std::vector<unsigned char> bytes;
    if (!ReadElements(bytes, size, false)) return QZBReturn::IncorrectSize;
    std::vector<bool> values(bytes.begin(), bytes.end());
    if (!ownedArray) {
      object_.AddTypedData(tag, std::move(values));
      return QZBReturn::Success;
    }
    // A std::vector<bool> is packed and has no bool pointer to offer, so the owned form needs a
    // plain array. The extra element keeps the allocation non-empty when there are no bools, a
    // case that is accepted here though ReadArray refuses it.
    const std::unique_ptr<bool[]> array(new bool[bytes.size() + 1]);
    for (size_t i = 0; i < bytes.size(); ++i) array[i] = bytes[i] != 0;
    object_.Store().Adopt(
        std::make_unique<QZBaseDataTPtr<bool*>>(tag, array.get(), static_cast<uint32_t>(bytes.size())));
    return QZBReturn::Success;
  }

  qzisstream& in_;
  QZBase& object_;
  QZBinaryIOHandler& handler_;
  // Set once per body by ReadMarkers: this one governs the 4-byte integer kinds, swapFloats_ float
  // and double. The 2-byte kinds follow their own marker instead.
  bool swapInts_ = false;
  bool swapFloats_ = false;
};

}  // namespace

QZBReturn QZBReadGenericData(QZPlatform::qzistream& stream, QZBase& object, uint64_t length,
                             QZBinaryIOHandler& handler) {
  QZBPayload body;
  // The whole body is taken from the stream before any entry is read, so every length inside it
  // can be checked against what is left. Two bytes, the markers alone, are a valid body without
  // entries.
  if (!body.Read(stream, length) || body.Size() < 2) return QZBReturn::IncorrectSize;
  const auto in = body.OpenStream();
  return QZBReadWithoutThrowing([&] {
    BodyReader reader(*in, object, handler);
    QZBReturn result = reader.ReadMarkers();
    while (result == QZBReturn::Success && !QZBAtEnd(*in)) result = reader.ReadEntry();
    return result;
  });
}

QZBReturn QZBReadGenericDataWithoutHandler(QZPlatform::qzistream& stream, QZBase& object,
                                           uint64_t length) {
  // With no readers registered, QZBReadRecord finds none for a nested record and keeps its bytes.
  QZBinaryIOHandler empty;
  return QZBReadGenericData(stream, object, length, empty);
}

// The QZBase form of the record dispatch, reached from ReadRecord through QZBReadBaseRecord. It
// can recurse, because a reader found here may read another generic-data body.
template <>
QZBReturn QZBReadRecord<QZBase>(QZPlatform::qzistream& stream, QZBase& target,
                                QZBinaryIOHandler& handler) {
  QZBRecordHeader header;
  const QZBReturn result = QZBReadRecordHeader(stream, header);
  if (result != QZBReturn::Success) return result;
  // Has to stay a named local, so that it lives until the nested reader has returned. Nesting that
  // it does not allow ends with CheckFailed before any payload is read.
  const QZBNestingGuard guard;
  if (!guard.Allowed()) return QZBReturn::CheckFailed;
  return QZBReadWithoutThrowing([&] {
    // FindReader hands back the untyped base; a null result, or a reader of another target class,
    // leaves reader null and the record is kept instead.
    const auto* reader =
        dynamic_cast<const QZReadFxn<QZBase>*>(handler.FindReader(header.name, QZTypeId<QZBase>));
    if (reader) return reader->Read(stream, target, header.length, handler);
    QZBPayload payload;
    if (!payload.Read(stream, header.length)) return QZBReturn::ReadLengthFailed;
    char entryName[QZBTagBufferSize];
    uint8_t entryCode = 0;
    // QZBReadTag would fail on a payload that is nothing but its entry name, hence the whole-tag
    // form. It reads from a separate stream, so payload still holds the name when it is appended
    // below.
    if (!QZBReadWholeTag(*payload.OpenStream(), entryName, entryCode)) {
      return QZBReturn::IncorrectHandlerType;
    }
    std::string entry = entryName;
    if (entry.empty()) {
      // A name made from a code above 127 would make the body writer abandon its whole write, so
      // such a record is refused here.
      if (entryCode > 127) return QZBReturn::IncorrectHandlerType;
      entry = std::string(QZBUnknownCodePrefix) + std::to_string(entryCode);
    }
    // The record is kept whole, its length in the shortest form.
    QZUnknownQZBData record;
    record.targetType = QZTypeId<QZBase>;
    record.tagName = header.name;
    // Kept beside the name so that the tag can be written in the form it was read, as a code byte
    // or as an explicit name.
    record.tagCode = header.code;
    const auto bytes = QZBScratchStream();
    if (!QZBWriteTagWithCode(*bytes, header.name, header.code) ||
        !QZBWriteDataLength64(*bytes, payload.Size())) {
      return QZBReturn::ReadLengthFailed;
    }
    // The kept bytes form a complete record that the writer can put into a kind 96 entry
    // unchanged. A 5-byte payload under a one-byte tag becomes 7 bytes: the code, 85 hex for the
    // length, and the 5 bytes.
    record.payload = bytes->Str();
    record.payload.append(payload.Data(), payload.Size());
    QZBAddUnknownData(target, QZGetTagFromStdString(entry), record);
    return QZBReturn::Success;
  });
}

}  // namespace QZSystem
