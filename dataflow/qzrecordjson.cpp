// Writing a record as its JSON document.
#include "dataflow/qzrecordjson.h"

#include <cmath>        // for std::isfinite
#include <string>       // for std::string
#include <string_view>  // for std::string_view

#include <rapidjson/stringbuffer.h>  // for rapidjson::StringBuffer

#include "dataflow/qzbase85.h"      // for QZBase85Encode
#include "dataflow/qzfieldtype.h"   // for QZGetFieldTypeRegistry, QZFieldTypeHandler
#include "dataflow/qzmetakeys.h"    // for QZGetMetaKeyName, QZIsStringMetaKey, QZMetaKey
#include "dataflow/qzrecordimpl.h"  // for QZRecordJSONAccess, QZIdKey

namespace QZDataFlow {

namespace {

using QZSystem::QZJSONWriter;

void WriteKey(QZJSONWriter& writer, std::string_view key) {
  // The length is passed explicitly, so the view needs no terminating zero and a zero byte inside
  // the key does not cut it short.
  writer.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
}

void WriteText(QZJSONWriter& writer, std::string_view text) {
  writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
}

// JSON has no form for NaN and the infinities.
void WriteNumber(QZJSONWriter& writer, double value) {
  if (std::isfinite(value)) {
    writer.Double(value);
  } else {
    writer.Null();
  }
}

// A JSON text inserted as it is; our parser also accepts a leading byte order mark, which may not
// stand inside a document.
void WriteRawJSON(QZJSONWriter& writer, std::string_view text) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    text.remove_prefix(kByteOrderMark.size());
  }
  // The key has already been written by now, so an empty text, or one that was only a byte order
  // mark, must still yield a value.
  if (text.empty()) {
    writer.Null();
  } else {
    // RawValue copies the text without parsing it, so the text must already be one complete JSON
    // value. The object type is passed whatever the text holds.
    writer.RawValue(text.data(), text.size(), rapidjson::kObjectType);
  }
}

// Writes records by recursion: Record calls Field, Field calls Value, and child records or record
// values go back to Record through Nested, which raises the depth by one. All levels write to the
// same writer, so keys and values must come out strictly in document order.
class RecordWriter {
 public:
  RecordWriter(QZJSONWriter& writer, int nesting) : writer_(writer), nesting_(nesting) {}

  void Record(const QZRecord& record) {
    // Records nested too deep are written as empty ones.
    const bool whole = nesting_ <= QZRecordJSONMaxNesting;
    writer_.StartObject();
    // The reader refuses a record without a version array of two numbers, so this is written even
    // for a record cut off by the nesting limit.
    WriteKey(writer_, "version");
    writer_.StartArray();
    writer_.Int(1);
    writer_.Int(0);
    writer_.EndArray();
    const std::string source = whole ? record.GetMeta().GetString(QZMetaKey::SourceId, 0) : "";
    if (!source.empty()) {
      WriteKey(writer_, "source id");
      WriteText(writer_, source);
    }
    WriteKey(writer_, "fields");
    writer_.StartArray();
    if (whole) {
      for (const QZFieldBase& field : record.GetFields()) Field(record, field);
    }
    writer_.EndArray();
    writer_.EndObject();
  }

  // Only the name of the passed descriptor matters here; type, metadata and nullability come from
  // the stored entry.
  void Field(const QZRecord& record, const QZFieldBase& field) {
    const QZRecordFieldEntry* entry = QZRecordJSONAccess::Find(record, field.name);
    if (!entry) return;
    const QZFieldBase& stored = entry->field;
    writer_.StartObject();
    WriteKey(writer_, "name");
    WriteText(writer_, stored.name);
    WriteKey(writer_, "type");
    WriteText(writer_, stored.GetFullTypeName());
    WriteKey(writer_, "idx");
    // The id goes out unsigned, so -1 becomes 4294967295; the reader takes "idx" as an unsigned
    // number too.
    writer_.Uint(QZIdKey(entry->id));
    if (!stored.meta.IsEmpty()) {
      WriteKey(writer_, "meta");
      QZRecordJSONWriteMeta(writer_, stored.meta);
    }
    if (stored.nullable) {
      WriteKey(writer_, "nullable");
      writer_.Bool(true);
    }
    // Children are written before the value is looked at, so null fields and fields without a
    // value keep theirs.
    if (record.HasChildren(stored)) {
      WriteKey(writer_, "child");
      writer_.StartObject();
      for (const auto& [key, child] : record.GetChildren(stored)) {
        WriteKey(writer_, key);
        Nested().Record(child);
      }
      writer_.EndObject();
    }
    Value(record, stored);
    writer_.EndObject();
  }

  void Value(const QZRecord& record, const QZFieldBase& field) {
    // Null is tested before the missing value, so an explicit null gets its member whatever
    // CheckField reports.
    if (record.IsNull(field)) {
      WriteKey(writer_, "value");
      writer_.Null();
      return;
    }
    // A field declared without a value is read back as one, while any value written for it would
    // come back as a value it never had.
    if (record.CheckField(field) == QZFieldStatus::NoValue) return;
    QZBuiltinType type;
    // Built-in types take precedence over registered handlers.
    if (QZFindBuiltinType(field.typeName, type)) {
      WriteKey(writer_, "value");
      BuiltinValue(record, field.name, type);
      return;
    }
    const QZFieldTypeHandler* handler = QZGetFieldTypeRegistry().Find(field.typeName);
    // A type that is neither built in nor registered gets no "value" member. The key is written
    // only after this test, since a key without a value would break the document.
    if (!handler) return;
    WriteKey(writer_, "value");
    WriteRawJSON(writer_, handler->BytesToJSON(record.GetValueBytes(field)));
  }

 private:
  // Returns a new writer rather than changing this one, so siblings in an array or among the
  // children all start at the same depth.
  RecordWriter Nested() const { return RecordWriter(writer_, nesting_ + 1); }

  template <class T>
  T Single(const QZRecord& record, const std::string& name) {
    // The outcome of GetValue is not examined here; value initialization makes sure that something
    // defined is written even if the read stores nothing.
    T value{};
    record.GetValue(value, QZField<T>(name));
    return value;
  }

  template <class E>
  QZOptionalVector<E> Vector(const QZRecord& record, const std::string& name) {
    QZOptionalVector<E> values;
    record.GetValue(values, QZVectorField<E>(name));
    return values;
  }

  // write(element) writes one present element.
  template <class E, class WriteElement>
  void Array(const QZRecord& record, const std::string& name, WriteElement write) {
    // An absent element is written as null so that the others keep their positions; the reader
    // turns it back into an absent one.
    writer_.StartArray();
    for (const std::optional<E>& element : Vector<E>(record, name)) {
      if (element) {
        write(*element);
      } else {
        writer_.Null();
      }
    }
    writer_.EndArray();
  }

  // Writes four elements: low, high, side marker and inclusivity. A range open below with high 5
  // gives [null, 5, 1, inclusivity], and the reader's positive marker sets low to minus infinity
  // again.
  void Range(const QZRecord& record, const std::string& name) {
    // A range that cannot be read is written as the default, open on both sides.
    const QZDataFlow::QZRange range = Single<QZDataFlow::QZRange>(record, name);
    const bool openLow = range.HasNoLowerBound();
    const bool openHigh = range.HasNoUpperBound();
    writer_.StartArray();
    if (openLow) {
      writer_.Null();
    } else {
      WriteNumber(writer_, range.low);
    }
    if (openHigh) {
      writer_.Null();
    } else {
      WriteNumber(writer_, range.high);
    }
    // The marker is 1 when only low is open and -1 when only high is; with both or neither open it
    // is 0, and the reader then leaves the bounds as they are.
    writer_.Double(openLow && !openHigh ? 1.0 : openHigh && !openLow ? -1.0 : 0.0);
    writer_.Double(range.inclusivity);
    writer_.EndArray();
  }

  // Value has already written the key, so each case must write exactly one value. A new
  // QZBuiltinType needs a case here, because nothing after the switch fills the gap.
  void BuiltinValue(const QZRecord& record, const std::string& name, QZBuiltinType type) {
    switch (type) {
      case QZBuiltinType::Int:
        writer_.Int64(Single<long long>(record, name));
        return;
      case QZBuiltinType::String:
        WriteText(writer_, Single<std::string>(record, name));
        return;
      case QZBuiltinType::Float:
        WriteNumber(writer_, Single<double>(record, name));
        return;
      case QZBuiltinType::Blob:
        // Arbitrary bytes need not form valid text, so blobs travel as Base85, which the reader
        // decodes.
        WriteText(writer_, QZBase85Encode(Single<QZBytes>(record, name)));
        return;
      case QZBuiltinType::Bool:
        writer_.Bool(Single<bool>(record, name));
        return;
      case QZBuiltinType::IntVec:
        return Array<long long>(record, name, [this](long long value) { writer_.Int64(value); });
      case QZBuiltinType::StringVec:
        return Array<std::string>(record, name,
                                  [this](const std::string& value) { WriteText(writer_, value); });
      case QZBuiltinType::FloatVec:
        return Array<double>(record, name, [this](double value) { WriteNumber(writer_, value); });
      case QZBuiltinType::BlobVec:
        return Array<QZBytes>(record, name, [this](const QZBytes& value) {
          WriteText(writer_, QZBase85Encode(value));
        });
      case QZBuiltinType::BoolVec:
        return Array<bool>(record, name, [this](bool value) { writer_.Bool(value); });
      case QZBuiltinType::Record:
        return Nested().Record(Single<QZRecord>(record, name));
      case QZBuiltinType::RecordVec:
        return Array<QZRecord>(record, name,
                               [this](const QZRecord& value) { Nested().Record(value); });
      case QZBuiltinType::Range:
        return Range(record, name);
      case QZBuiltinType::JSONObject:
        return WriteRawJSON(writer_, Single<QZJSONObject>(record, name).text);
      case QZBuiltinType::Link:
        return WriteRawJSON(writer_, Single<QZLinkObject>(record, name).text);
    }
  }

  // Held by reference and shared with the nested writers, so it must outlive them all.
  QZJSONWriter& writer_;
  // How many records the one being written is nested in; beyond QZRecordJSONMaxNesting only an
  // empty record object is written.
  int nesting_;
};

// The entry's value by the family of its key; nothing for a key of no family.
void WriteEntryValue(QZJSONWriter& writer, const QZMetaEntry& entry) {
  // The bytes hold one value in the compact encoding and do not say which kind here, so the key's
  // family picks the matching read. The reader tests the families in the same order when it
  // encodes.
  QZCompactReader reader = QZCompactReader::Init(entry.value);
  if (QZIsStringMetaKey(entry.key)) {
    WriteText(writer, reader.ReadString());
  } else if (QZIsDoubleMetaKey(entry.key)) {
    WriteNumber(writer, reader.ReadDouble());
  } else if (QZIsIntMetaKey(entry.key)) {
    // Narrowed to a signed 32-bit number, the width in which the reader stores integer attributes.
    writer.Int(static_cast<int32_t>(reader.ReadInt()));
  }
}

}  // namespace

// Depth counting starts at 0 here, so levels of JSON that the caller has already opened around the
// record do not count towards the limit.
void QZRecordJSONWriteRecord(QZJSONWriter& writer, const QZRecord& record) {
  RecordWriter(writer, 0).Record(record);
}

void QZRecordJSONWriteField(QZJSONWriter& writer, const QZRecord& record,
                            const QZFieldBase& field) {
  RecordWriter(writer, 0).Field(record, field);
}

// Writes a bare key and value without braces, so the caller must have an object open. Unlike the
// field writer, it picks the value form from the type of the passed descriptor, not from the
// stored entry.
void QZRecordJSONWriteValue(QZJSONWriter& writer, const QZRecord& record,
                            const QZFieldBase& field) {
  RecordWriter(writer, 0).Value(record, field);
}

void QZRecordJSONWriteMeta(QZJSONWriter& writer, const QZMeta& meta) {
  writer.StartObject();
  if (!meta.GetFlags().empty()) {
    WriteKey(writer, "options");
    writer.StartArray();
    for (const uint32_t flag : meta.GetFlags()) WriteText(writer, QZGetMetaKeyName(flag));
    writer.EndArray();
  }
  const std::vector<QZMetaEntry> entries = meta.GetEntries(0);
  if (!entries.empty()) {
    WriteKey(writer, "attributes");
    writer.StartArray();
    // Each entry with its own value, so that a key of several values keeps them all.
    for (const QZMetaEntry& entry : entries) {
      const std::string name = QZGetMetaKeyName(entry.key);
      // Skipped before the inner array is opened, so an unnamed key leaves no trace. If no key has
      // a name, "attributes" is an empty array.
      if (name.empty()) continue;
      writer.StartArray();
      WriteText(writer, name);
      // A key of no family adds nothing, which leaves an array holding just the name; the reader
      // skips attributes of fewer than two elements.
      WriteEntryValue(writer, entry);
      writer.EndArray();
    }
    writer.EndArray();
  }
  writer.EndObject();
}

std::string QZRecord::ToJSON() const {
  // 256 is only the initial capacity; the buffer grows as needed.
  rapidjson::StringBuffer buffer(nullptr, 256);
  QZJSONWriter writer(buffer);
  QZRecordJSONWriteRecord(writer, *this);
  // The buffer owns the characters and goes away on return, so they are copied out by size.
  return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace QZDataFlow
