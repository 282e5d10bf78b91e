// Writing generic-data bodies: one entry after another by the kind of its value.
#include <memory>       // for std::make_unique
#include <string>       // for std::string
#include <string_view>  // for std::string_view
#include <vector>       // for std::vector

#include "chem/formats/binary/qzbdatakinds.h"    // for QZSystem::QZBDataKind
#include "chem/formats/binary/qzbframing.h"      // for QZSystem::QZBWriteTag, QZBWriteDataLength
#include "chem/formats/binary/qzbgenericdata.h"  // for QZSystem::QZBWriteGenericData
#include "chem/formats/binary/qzbrecordio.h"     // for QZSystem::QZBWriteRecord
#include "chem/formats/binary/qzbtags.h"         // for QZSystem::QZBWellKnownTag
#include "chem/formats/binary/qzbunknown.h"      // for QZSystem::QZUnknownQZBData
#include "chem/model/qzsddata.h"                 // for QZChem::QZMDLParityTag
#include "foundation/qzbasedata.h"               // for QZSystem::QZBaseDataT, QZBaseDataTPtr
#include "foundation/qzerrorhandler.h"           // for QZSystem::QZErrorHandler
#include "foundation/qzhalffloat.h"              // for QZPlatform::QZHalfFloat
#include "foundation/qzsstream.h"                // for QZPlatform::qzosstream
#include "foundation/qztags.h"                   // for QZSystem::QZGetTagName

namespace QZSystem {

using QZPlatform::QZHalfFloat;
using QZPlatform::qzostream;

namespace {

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
              "values are written in memory order, which the format fixes as little-endian");

enum class Outcome { Written, Skipped, Abandon, Failed };

// The one-byte code an "UnknownQZB<n>" name stands for: n modulo 256. -1 for a name without that
// form; 0 when the low byte is 0 or a named code, which have no sound one-byte form and are written
// with the explicit name.
int UnknownCode(std::string_view name) {
  if (name.substr(0, QZBUnknownCodePrefix.size()) != QZBUnknownCodePrefix) return -1;
  const std::string_view digits = name.substr(QZBUnknownCodePrefix.size());
  if (digits.empty()) return -1;
  unsigned code = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return -1;
    code = (code * 10 + static_cast<unsigned>(c - '0')) & 0xFF;
  }
  if (code == 0 || QZBWellKnownTag(static_cast<uint8_t>(code))) return 0;
  return static_cast<int>(code);
}

bool WriteBytes(qzostream& out, const void* data, uint64_t size) {
  return size == 0 || out.Write(data, size) == size;
}

// A Length and then size bytes at data.
bool WriteSized(qzostream& out, const void* data, uint64_t size) {
  return size <= QZBMaxDataLength && QZBWriteDataLength(out, static_cast<uint32_t>(size)) &&
         WriteBytes(out, data, size);
}

// The 2-byte kinds: their own marker, then the Length and the elements.
bool WriteMarkedSized(qzostream& out, const void* data, uint64_t size) {
  return out.PutByte(static_cast<char>(QZBIntArrayMarker)) && WriteSized(out, data, size);
}

template <class T>
const T& Value(const QZBaseData& entry) {
  return static_cast<const QZBaseDataT<T>&>(entry).GetValue();
}

template <class T>
bool WriteArray(qzostream& out, const QZBaseData& entry, bool marked) {
  const auto& array = static_cast<const QZBaseDataTPtr<T*>&>(entry);
  const uint64_t size = uint64_t{array.GetSize()} * sizeof(T);
  return marked ? WriteMarkedSized(out, array.GetValues(), size)
                : WriteSized(out, array.GetValues(), size);
}

template <class T>
bool WriteVector(qzostream& out, const QZBaseData& entry, bool marked) {
  const std::vector<T>& values = Value<std::vector<T>>(entry);
  const uint64_t size = uint64_t{values.size()} * sizeof(T);
  return marked ? WriteMarkedSized(out, values.data(), size)
                : WriteSized(out, values.data(), size);
}

// Bools travel as one byte 0 or 1 each.
bool WriteBoolBytes(qzostream& out, const std::vector<char>& bytes) {
  return WriteSized(out, bytes.data(), bytes.size());
}

// A false bool is normally left out, as reading it back as absent means the same. The MDL chiral
// flag is the exception: a false "MDLParity" says the stereo is racemic, while no datum lets the
// MDL writer derive the flag, which then comes out true for most molecules.
bool KeepsFalse(const QZBaseData& entry) { return entry.GetTag() == QZChem::QZMDLParityTag(); }

// The kind of a plain value, or 0 for a value type the body has no inline form for.
uint8_t KindOf(const QZBaseData& entry) {
  switch (entry.GetDataType()) {
    case QZTypeId<int>: return uint8_t(QZBDataKind::Int);
    case QZTypeId<bool>:
      return Value<bool>(entry) || KeepsFalse(entry) ? uint8_t(QZBDataKind::Bool) : 0;
    case QZTypeId<bool*>: return uint8_t(QZBDataKind::BoolArray);
    case QZTypeId<float>: return uint8_t(QZBDataKind::Float);
    case QZTypeId<float*>: return uint8_t(QZBDataKind::FloatArray);
    case QZTypeId<char*>: return uint8_t(QZBDataKind::CharArray);
    case QZTypeId<unsigned char*>: return uint8_t(QZBDataKind::UCharArray);
    case QZTypeId<double>: return uint8_t(QZBDataKind::Double);
    case QZTypeId<std::string>: return uint8_t(QZBDataKind::Text);
    case QZTypeId<double*>: return uint8_t(QZBDataKind::DoubleArray);
    case QZTypeId<QZHalfFloat*>: return uint8_t(QZBDataKind::HalfArray);
    case QZTypeId<int*>: return uint8_t(QZBDataKind::IntArray);
    case QZTypeId<unsigned int*>: return uint8_t(QZBDataKind::UIntArray);
    case QZTypeId<std::vector<bool>>: return uint8_t(QZBDataKind::BoolVector);
    case QZTypeId<std::vector<char>>: return uint8_t(QZBDataKind::CharVector);
    case QZTypeId<std::vector<unsigned char>>: return uint8_t(QZBDataKind::UCharVector);
    case QZTypeId<std::vector<short>>: return uint8_t(QZBDataKind::ShortVector);
    case QZTypeId<std::vector<unsigned short>>: return uint8_t(QZBDataKind::UShortVector);
    case QZTypeId<std::vector<int>>: return uint8_t(QZBDataKind::IntVector);
    case QZTypeId<std::vector<unsigned int>>: return uint8_t(QZBDataKind::UIntVector);
    case QZTypeId<std::vector<float>>: return uint8_t(QZBDataKind::FloatVector);
    case QZTypeId<std::vector<double>>: return uint8_t(QZBDataKind::DoubleVector);
    case QZTypeId<std::vector<QZHalfFloat>>: return uint8_t(QZBDataKind::HalfVector);
    default: return 0;
  }
}

bool WriteValue(qzostream& out, QZBDataKind kind, const QZBaseData& entry) {
  switch (kind) {
    case QZBDataKind::Int: return WriteBytes(out, &Value<int>(entry), 4);
    case QZBDataKind::Bool: return out.PutByte(Value<bool>(entry) ? 1 : 0);
    case QZBDataKind::BoolArray: {
      const auto& array = static_cast<const QZBaseDataTPtr<bool*>&>(entry);
      const bool* values = array.GetValues();
      return WriteBoolBytes(out, std::vector<char>(values, values + array.GetSize()));
    }
    case QZBDataKind::Float: return WriteBytes(out, &Value<float>(entry), 4);
    case QZBDataKind::FloatArray: return WriteArray<float>(out, entry, false);
    case QZBDataKind::CharArray: return WriteArray<char>(out, entry, false);
    case QZBDataKind::UCharArray: return WriteArray<unsigned char>(out, entry, false);
    case QZBDataKind::Double: return WriteBytes(out, &Value<double>(entry), 8);
    case QZBDataKind::Text: {
      const std::string& text = Value<std::string>(entry);
      return WriteSized(out, text.data(), text.size());
    }
    case QZBDataKind::DoubleArray: return WriteArray<double>(out, entry, false);
    case QZBDataKind::HalfArray: return WriteArray<QZHalfFloat>(out, entry, true);
    case QZBDataKind::IntArray: return WriteArray<int>(out, entry, false);
    case QZBDataKind::UIntArray: return WriteArray<unsigned int>(out, entry, false);
    case QZBDataKind::BoolVector: {
      const std::vector<bool>& values = Value<std::vector<bool>>(entry);
      return WriteBoolBytes(out, std::vector<char>(values.begin(), values.end()));
    }
    case QZBDataKind::CharVector: return WriteVector<char>(out, entry, false);
    case QZBDataKind::UCharVector: return WriteVector<unsigned char>(out, entry, false);
    case QZBDataKind::ShortVector: return WriteVector<short>(out, entry, true);
    case QZBDataKind::UShortVector: return WriteVector<unsigned short>(out, entry, true);
    case QZBDataKind::IntVector: return WriteVector<int>(out, entry, false);
    case QZBDataKind::UIntVector: return WriteVector<unsigned int>(out, entry, false);
    case QZBDataKind::FloatVector: return WriteVector<float>(out, entry, false);
    case QZBDataKind::DoubleVector: return WriteVector<double>(out, entry, false);
    case QZBDataKind::HalfVector: return WriteVector<QZHalfFloat>(out, entry, true);
    case QZBDataKind::Record: return false;  // written by WriteRecordEntry
  }
  return false;
}

bool WriteEntryTag(qzostream& out, const char* name) {
  const int code = UnknownCode(name);
  if (code > 0) return out.PutByte(static_cast<char>(code));
  return QZBWriteTag(out, name);
}

// Tag, kind 96, marker tag, 'Q', the Length of record and record.
bool WriteRecordEntry(qzostream& out, const char* name, const std::string& record) {
  const std::string marker = std::string(QZBHandledTagPrefix) + name;
  return WriteEntryTag(out, name) && out.PutByte(static_cast<char>(QZBDataKind::Record)) &&
         QZBWriteTag(out, marker.c_str()) && out.PutByte('Q') &&
         WriteSized(out, record.data(), record.size());
}

Outcome WriteEntry(qzostream& out, const QZBaseData& entry, const char* name,
                   QZBinaryIOHandler& handler) {
  // A code byte above 127 would end the reading of the body.
  if (UnknownCode(name) > 127) return Outcome::Abandon;
  if (entry.GetDataType() == QZTypeId<QZUnknownQZBData>) {
    if (std::string_view(name).substr(0, QZBKeptRecordPrefix.size()) == QZBKeptRecordPrefix) {
      return Outcome::Skipped;
    }
    const QZUnknownQZBData& kept = Value<QZUnknownQZBData>(entry);
    return WriteRecordEntry(out, name, kept.payload) ? Outcome::Written : Outcome::Failed;
  }
  if (const uint8_t kind = KindOf(entry)) {
    const bool whole = WriteEntryTag(out, name) && out.PutByte(static_cast<char>(kind)) &&
                       WriteValue(out, QZBDataKind(kind), entry);
    return whole ? Outcome::Written : Outcome::Failed;
  }
  const QZDataWriteFxn* writer = handler.FindDataWriter(entry.GetDataType());
  if (!writer) return Outcome::Skipped;
  const auto scratch = QZBScratchStream();
  if (!writer->Write(*scratch, entry, handler) || scratch->Failed()) {
    QZErrorHandler::Warning("Warning: Failed to write QZBase data for tag %s.  Skipping...", name);
    return Outcome::Skipped;
  }
  return WriteRecordEntry(out, name, scratch->Str()) ? Outcome::Written : Outcome::Failed;
}

}  // namespace

bool QZBWriteGenericData(qzostream& stream, const QZBase& object, const char* recordName,
                         QZBinaryIOHandler& handler) {
  const QZBaseImpl* store = object.GetImpl();
  if (!store || store->GetEntries().empty()) return true;
  const auto scratch = QZBScratchStream();
  scratch->PutByte(static_cast<char>(QZBIntArrayMarker));
  scratch->PutByte(static_cast<char>(QZBFloatArrayMarker()));
  bool wroteEntry = false;
  for (const QZBaseData* entry : store->GetEntries()) {
    const char* name = QZGetTagName(entry->GetTag());
    if (!name || !*name) continue;
    switch (WriteEntry(*scratch, *entry, name, handler)) {
      case Outcome::Written: wroteEntry = true; break;
      case Outcome::Skipped: break;
      case Outcome::Abandon:
      case Outcome::Failed: return false;
    }
  }
  if (!wroteEntry) return true;
  if (scratch->Failed()) return false;
  const std::string body = scratch->Str();
  if (recordName && *recordName) return QZBWriteRecord(stream, recordName, body);
  return stream.WriteString(body) == body.size();
}

}  // namespace QZSystem
