// Reading a record's JSON document: record objects, field objects, metadata and values by type.
#include <algorithm>    // for std::sort
#include <cstdint>      // for int32_t, uint32_t
#include <limits>       // for std::numeric_limits
#include <memory>       // for std::make_shared
#include <optional>     // for std::optional
#include <string>       // for std::string
#include <string_view>  // for std::string_view
#include <utility>      // for std::move
#include <vector>       // for std::vector

#include <rapidjson/document.h>  // for rapidjson::Document, rapidjson::Value

#include "dataflow/qzbase85.h"      // for QZBase85Decode
#include "dataflow/qzfieldtype.h"   // for QZGetFieldTypeRegistry, QZFieldTypeHandler
#include "dataflow/qzmetakeys.h"    // for QZGetMetaKeyId, QZIsStringMetaKey, QZMetaKey
#include "dataflow/qzrecordimpl.h"  // for QZRecordJSONAccess
#include "dataflow/qzrecordjson.h"
#include "foundation/qzerrorhandler.h"  // for QZSystem::QZErrorHandler
#include "foundation/qzjsondata.h"      // for QZJSONNestingDepth, QZJSONMaxNesting, ...
#include "foundation/qzjsondocument.h"  // for QZSystem::QZJSONParseDocument
#include "foundation/qzjsongetters.h"   // for QZSystem::QZJSONGetString, ...

namespace QZDataFlow {

namespace {

using QZSystem::QZJSONPresence;
using rapidjson::Value;

constexpr const char* kValueKey = "value";

std::string TextOf(const Value& text) {
  return std::string(text.GetString(), text.GetStringLength());
}

// The getters' message for a "value" of the wrong kind, also for a wrong element inside it.
void ReportWrongValue(const char* expected) {
  QZSystem::QZErrorHandler::Warning("JSON: expects type of: %s, key: %s", expected, kValueKey);
}

// Collects the elements of a "value" array, each through read(element, out) into an optional;
// false, after the getters' message naming the kind, when an element is of another kind.
template <class E, class ReadElement>
std::optional<QZOptionalVector<E>> ReadArray(const Value& array, const char* kind,
                                             ReadElement read) {
  QZOptionalVector<E> values;
  values.reserve(array.Size());
  for (const Value& element : array.GetArray()) {
    if (element.IsNull()) {
      values.emplace_back();
      continue;
    }
    E value{};
    if (!read(element, value)) {
      ReportWrongValue(kind);
      return std::nullopt;
    }
    values.emplace_back(std::move(value));
  }
  return values;
}

bool ReadInteger(const Value& element, long long& out) {
  if (!element.IsInt64()) return false;
  out = element.GetInt64();
  return true;
}

bool ReadDouble(const Value& element, double& out) {
  if (!element.IsNumber()) return false;
  out = element.GetDouble();
  return true;
}

bool ReadText(const Value& element, std::string& out) {
  if (!element.IsString()) return false;
  out = TextOf(element);
  return true;
}

bool ReadBase85(const Value& element, QZBytes& out) {
  if (!element.IsString()) return false;
  std::optional<QZBytes> bytes =
      QZBase85Decode(std::string_view(element.GetString(), element.GetStringLength()));
  if (!bytes) return false;
  out = std::move(*bytes);
  return true;
}

// The doubles of a range array, for the constructor that takes {low, high, inclusivity}: a null
// low or high is open; a positive side marker opens low, a negative one high.
std::optional<QZRange> ReadRange(const Value& array) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  std::vector<double> collected;
  for (rapidjson::SizeType i = 0; i < array.Size(); ++i) {
    const Value& element = array[i];
    if (!element.IsNumber() && !element.IsNull()) {
      ReportWrongValue("number");
      return std::nullopt;
    }
    if (i == 2) {
      if (!element.IsNumber()) continue;
      const double side = element.GetDouble();
      if (side > 0 && !collected.empty()) collected[0] = -kInfinity;
      if (side < 0 && collected.size() > 1) collected[1] = kInfinity;
    } else if (element.IsNumber()) {
      collected.push_back(element.GetDouble());
    } else if (i < 2) {
      collected.push_back(i == 0 ? -kInfinity : kInfinity);
    }
  }
  return QZRange(collected);
}

}  // namespace

// Reads record and field objects; one per call of FromJSONObject.
class QZRecordJSONReader {
 public:
  static bool Record(QZRecord& record, const Value& object);
  static bool Field(QZRecord& record, const Value& object);

 private:
  // The outcome of reading a "value".
  enum class Outcome { Bytes, NoBytes, Refused };

  static void Meta(const Value& object, QZFieldMeta& meta);
  static Outcome ValueBytes(const QZFieldBase& field, const Value& fieldObject, const Value& value,
                            QZBytes& bytes);
  static Outcome BuiltinBytes(QZBuiltinType type, const Value& fieldObject, const Value& value,
                              QZBytes& bytes);
  static Outcome HandlerBytes(const QZFieldTypeHandler& handler, const Value& fieldObject,
                              const Value& value, QZBytes& bytes);
};

bool QZRecordJSONReader::Record(QZRecord& record, const Value& object) {
  const auto version = QZSystem::QZJSONGetArray(object, "version", QZJSONPresence::Required);
  if (version.error) return false;
  if (version.value->Size() != 2) {
    QZSystem::QZErrorHandler::Warning("JSON: expects two version numbers, key: version");
    return false;
  }
  const auto source = QZSystem::QZJSONGetString(object, "source id", QZJSONPresence::Optional);
  if (source.error) return false;
  if (source.found) record.GetMeta().SetString(QZMetaKey::SourceId, source.value);
  const auto fields = QZSystem::QZJSONGetArray(object, "fields", QZJSONPresence::Optional);
  if (fields.error) return false;
  if (!fields.found) return true;
  for (const Value& element : fields.value->GetArray()) {
    if (!element.IsObject()) {
      QZSystem::QZErrorHandler::Warning("JSON: must be an object type, key: fields");
      return false;
    }
    Field(record, element);
  }
  return true;
}

void QZRecordJSONReader::Meta(const Value& object, QZFieldMeta& meta) {
  const auto options = QZSystem::QZJSONGetArray(object, "options", QZJSONPresence::Optional);
  if (options.found && !options.error) {
    std::vector<uint32_t> ids;
    for (const Value& option : options.value->GetArray()) {
      if (!option.IsString()) continue;
      if (const uint32_t id = QZGetMetaKeyId(TextOf(option))) ids.push_back(id);
    }
    meta.AddFlags(ids);
  }
  const auto attributes = QZSystem::QZJSONGetArray(object, "attributes", QZJSONPresence::Optional);
  if (!attributes.found || attributes.error) return;
  // Every attribute is kept, so that a key written with several values reads back with them all;
  // the entries are sorted once at the end.
  std::vector<QZMetaEntry> entries;
  for (const Value& attribute : attributes.value->GetArray()) {
    if (!attribute.IsArray() || attribute.Size() < 2 || !attribute[0].IsString()) continue;
    const uint32_t key = QZGetMetaKeyId(TextOf(attribute[0]));
    const Value& value = attribute[1];
    QZCompactWriter encoded;
    if (QZIsStringMetaKey(key) && value.IsString()) {
      encoded.WriteString(TextOf(value));
    } else if (QZIsDoubleMetaKey(key) && value.IsNumber()) {
      encoded.WriteDouble(value.GetDouble());
    } else if (QZIsIntMetaKey(key) && (value.IsInt64() || value.IsUint64())) {
      // The low 32 bits of the integer, as a signed value.
      const uint64_t bits =
          value.IsInt64() ? static_cast<uint64_t>(value.GetInt64()) : value.GetUint64();
      encoded.WriteInt32(static_cast<int32_t>(static_cast<uint32_t>(bits)));
    } else {
      continue;
    }
    entries.push_back({key, std::move(encoded.payload)});
  }
  std::vector<QZMetaEntry> all = meta.GetEntries(0);
  all.insert(all.end(), entries.begin(), entries.end());
  std::sort(all.begin(), all.end());
  meta.SetEntries(std::move(all));
}

bool QZRecordJSONReader::Field(QZRecord& record, const Value& object) {
  const auto name = QZSystem::QZJSONGetString(object, "name", QZJSONPresence::Required);
  const auto type = QZSystem::QZJSONGetString(object, "type", QZJSONPresence::Required);
  const auto idx = QZSystem::QZJSONGetUInt(object, "idx", QZJSONPresence::Required);
  if (name.error || type.error || idx.error) return false;
  QZFieldMeta meta;
  const auto metaObject = QZSystem::QZJSONGetObject(object, "meta", QZJSONPresence::Optional);
  if (metaObject.found && !metaObject.error) Meta(*metaObject.value, meta);
  const bool nullable = QZSystem::QZJSONGetBool(object, "nullable", QZJSONPresence::Optional).value;
  const auto child = QZSystem::QZJSONGetObject(object, "child", QZJSONPresence::Optional);
  QZFieldBase field(name.value, meta, false, nullable);
  QZSetFieldTypeText(field, type.value);

  const auto value = object.FindMember(kValueKey);
  int32_t id = 0;
  if (value == object.MemberEnd()) {
    record.AddField(field);
    id = QZRecordJSONAccess::Find(record, field.name)->id;
  } else {
    QZBytes bytes;
    const Outcome outcome =
        value->value.IsNull() ? Outcome::NoBytes : ValueBytes(field, object, value->value, bytes);
    if (outcome == Outcome::Refused) return false;
    if (outcome == Outcome::Bytes) {
      record.SetValue(field, bytes);
      id = QZRecordJSONAccess::Find(record, field.name)->id;
    } else {
      id = QZRecordJSONAccess::DeclareNull(record, field);
    }
  }
  // The writer gives children to fields of every kind, null and value-less ones too, so they are
  // read for every field that was added.
  if (!child.found || child.error) return true;
  // The children follow the id the field received, which differs from "idx" when the document's
  // ids do not count up from the record's own.
  for (const auto& member : child.value->GetObject()) {
    const std::string key = TextOf(member.name);
    if (!member.value.IsObject()) {
      QZSystem::QZErrorHandler::Warning("JSON: must be an object type, key: %s", key.c_str());
      continue;
    }
    auto childRecord = std::make_shared<QZRecord>();
    Record(*childRecord, member.value);
    record.AddChild(id, key, std::move(childRecord));
  }
  return true;
}

QZRecordJSONReader::Outcome QZRecordJSONReader::ValueBytes(const QZFieldBase& field,
                                                           const Value& fieldObject,
                                                           const Value& value, QZBytes& bytes) {
  QZBuiltinType type;
  if (QZFindBuiltinType(field.typeName, type)) return BuiltinBytes(type, fieldObject, value, bytes);
  const QZFieldTypeHandler* handler = QZGetFieldTypeRegistry().Find(field.typeName);
  if (!handler) return Outcome::NoBytes;
  return HandlerBytes(*handler, fieldObject, value, bytes);
}

QZRecordJSONReader::Outcome QZRecordJSONReader::HandlerBytes(const QZFieldTypeHandler& handler,
                                                             const Value& fieldObject,
                                                             const Value& value, QZBytes& bytes) {
  std::string text;
  if (value.IsObject()) {
    text = QZSystem::QZJSONValueToText(value);
  } else if (value.IsArray()) {
    // The vector handlers find the array under "value" of the whole field object.
    text = QZSystem::QZJSONValueToText(fieldObject);
  } else if (value.IsString()) {
    text = TextOf(value);
  } else {
    QZSystem::QZErrorHandler::Warning(
        "Only objects, arrays of objects, and strings allowed for user field types");
    return Outcome::Refused;
  }
  bytes = handler.JSONToBytes(text);
  return bytes.empty() ? Outcome::NoBytes : Outcome::Bytes;
}

namespace {

// The stored bytes of an optional result: none when reading failed.
template <class Value>
bool Stored(const std::optional<Value>& value, QZBytes& bytes) {
  if (!value) return false;
  bytes = QZStoredForm<Value>::To(*value);
  return true;
}

// The stored bytes of a getter's result, through convert; none when the getter failed.
template <class T, class Convert>
bool Stored(const QZSystem::QZJSONResult<T>& got, Convert convert, QZBytes& bytes) {
  if (got.error) return false;
  bytes = convert(got.value);
  return true;
}

}  // namespace

QZRecordJSONReader::Outcome QZRecordJSONReader::BuiltinBytes(QZBuiltinType type,
                                                             const Value& fieldObject,
                                                             const Value& value, QZBytes& bytes) {
  using QZSystem::QZJSONGetArray;
  using QZSystem::QZJSONGetObject;
  const auto array = [&]() -> const Value* {
    const auto got = QZJSONGetArray(fieldObject, kValueKey, QZJSONPresence::Required);
    return got.error ? nullptr : got.value;
  };
  const auto object = [&]() -> const Value* {
    const auto got = QZJSONGetObject(fieldObject, kValueKey, QZJSONPresence::Required);
    return got.error ? nullptr : got.value;
  };
  bool read = false;
  switch (type) {
    case QZBuiltinType::Int: {
      // Every 64-bit integer, as the writer writes them.
      long long number = 0;
      read = ReadInteger(value, number);
      if (!read) ReportWrongValue("integer");
      if (read) bytes = QZIntToBytes(number);
      break;
    }
    case QZBuiltinType::String:
      read = Stored(QZSystem::QZJSONGetString(fieldObject, kValueKey, QZJSONPresence::Required),
                    QZStringToBytes, bytes);
      break;
    case QZBuiltinType::Float:
      read = Stored(QZSystem::QZJSONGetDouble(fieldObject, kValueKey, QZJSONPresence::Required),
                    QZDoubleToBytes, bytes);
      break;
    case QZBuiltinType::Bool:
      read = Stored(QZSystem::QZJSONGetBool(fieldObject, kValueKey, QZJSONPresence::Required),
                    QZBoolToBytes, bytes);
      break;
    case QZBuiltinType::Blob: {
      const auto got = QZSystem::QZJSONGetString(fieldObject, kValueKey, QZJSONPresence::Required);
      if (got.error) break;
      QZBytes decoded;
      read = ReadBase85(value, decoded);
      if (!read) ReportWrongValue("Base85 text");
      if (read) bytes = std::move(decoded);
      break;
    }
    case QZBuiltinType::Range:
      if (const Value* elements = array()) read = Stored(ReadRange(*elements), bytes);
      break;
    case QZBuiltinType::JSONObject:
      if (const Value* members = object()) {
        read = true;
        bytes = QZJSONObjectToBytes(QZJSONObject(QZSystem::QZJSONValueToText(*members)));
      }
      break;
    case QZBuiltinType::Link:
      if (const Value* members = object()) {
        read = true;
        bytes = QZJSONObjectToBytes(QZLinkObject(QZSystem::QZJSONValueToText(*members)));
      }
      break;
    case QZBuiltinType::Record:
      if (const Value* members = object()) {
        // A nested record that fails to read keeps what was read of it.
        QZRecord nested;
        Record(nested, *members);
        read = true;
        bytes = nested.EncodeBinary();
      }
      break;
    case QZBuiltinType::IntVec:
      if (const Value* elements = array()) {
        read = Stored(ReadArray<long long>(*elements, "integer", ReadInteger), bytes);
      }
      break;
    case QZBuiltinType::StringVec:
      if (const Value* elements = array()) {
        read = Stored(ReadArray<std::string>(*elements, "string", ReadText), bytes);
      }
      break;
    case QZBuiltinType::FloatVec:
      if (const Value* elements = array()) {
        read = Stored(ReadArray<double>(*elements, "Double", ReadDouble), bytes);
      }
      break;
    case QZBuiltinType::BlobVec:
      if (const Value* elements = array()) {
        read = Stored(ReadArray<QZBytes>(*elements, "Base85 text", ReadBase85), bytes);
      }
      break;
    case QZBuiltinType::BoolVec:
      if (const Value* elements = array()) {
        read = Stored(ReadArray<bool>(*elements, "boolean",
                                      [](const Value& element, bool& out) {
                                        out = element.IsTrue();
                                        return true;
                                      }),
                      bytes);
      }
      break;
    case QZBuiltinType::RecordVec:
      if (const Value* elements = array()) {
        read = Stored(ReadArray<QZRecord>(*elements, "object",
                                          [](const Value& element, QZRecord& out) {
                                            if (!element.IsObject()) return false;
                                            QZRecord read;
                                            Record(read, element);
                                            // Copied, so the element carries no source id.
                                            out = QZRecord(read);
                                            return true;
                                          }),
                      bytes);
      }
      break;
  }
  return read ? Outcome::Bytes : Outcome::NoBytes;
}

namespace {

// Nested records are read by recursion, so the depth of a document is bounded before reading.
bool NestingAccepted(const Value& object) {
  if (QZSystem::QZJSONNestingDepth(object, QZSystem::QZJSONMaxNesting + 1) <=
      QZSystem::QZJSONMaxNesting) {
    return true;
  }
  QZSystem::QZErrorHandler::Warning("JSON: nesting deeper than %d levels refused",
                                    QZSystem::QZJSONMaxNesting);
  return false;
}

}  // namespace

bool QZRecordJSONReadField(QZRecord& record, const Value& object) {
  return NestingAccepted(object) && QZRecordJSONReader::Field(record, object);
}

bool QZRecord::FromJSONObject(const Value& object) {
  return NestingAccepted(object) && QZRecordJSONReader::Record(*this, object);
}

bool QZRecord::FromJSON(const std::string& text) {
  rapidjson::Document document;
  if (!QZSystem::QZJSONParseDocument(document, text, QZSystem::QZJSONAnyDoubles)) return false;
  return FromJSONObject(document);
}

}  // namespace QZDataFlow
