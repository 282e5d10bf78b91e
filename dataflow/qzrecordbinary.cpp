// The binary form "record.v1" of a record and the record-list encoding.
//
// section("record.v1", P), P = section("version", str("1.0")), then "fields", "meta", "data" and
// "children" when not empty, then the sections kept from decoding, each unchanged.
#include <climits>  // for INT_MAX, INT_MIN
#include <cstring>  // for std::strchr
#include <map>      // for std::map
#include <set>      // for std::set
#include <string>   // for std::string
#include <utility>  // for std::move, std::pair
#include <vector>   // for std::vector

#include "dataflow/qzfield.h"  // for QZSetFieldTypeText
#include "dataflow/qzmeta.h"   // for QZWriteMetaBytes, QZReadMetaBytes
#include "dataflow/qzrecord.h"
#include "dataflow/qzrecordimpl.h"  // for QZRecordImpl, QZIdKey

namespace QZDataFlow {

namespace {

constexpr const char* kRecordSection = "record.v1";
constexpr const char* kVersionSection = "version";
constexpr const char* kFieldsSection = "fields";
constexpr const char* kMetaSection = "meta";
constexpr const char* kDataSection = "data";
constexpr const char* kChildrenSection = "children";
// The major version 1, a point and the minor version 0.
constexpr const char* kVersionText = "1.0";

QZCompactWriter Section(const char* name) {
  QZCompactWriter writer;
  writer.name = name;
  return writer;
}

QZCompactWriter FieldsSection(const QZRecordImpl& impl) {
  QZCompactWriter writer = Section(kFieldsSection);
  for (const auto& [name, entry] : impl.Fields()) {
    writer.WriteString(name);
    writer.WriteUInt32(QZIdKey(entry.id));
    writer.WriteString(entry.field.GetFullTypeName());
    writer.WriteByte(entry.field.nullable ? 1 : 0);
  }
  return writer;
}

QZCompactWriter MetaSection(const QZRecordImpl& impl) {
  QZCompactWriter writer = Section(kMetaSection);
  for (const auto& named : impl.Fields()) {
    const QZRecordFieldEntry& entry = named.second;
    if (entry.field.meta.IsEmpty()) continue;
    writer.WriteUInt32(QZIdKey(entry.id));
    QZWriteMetaBytes(writer, entry.field.meta);
  }
  if (!impl.meta.IsEmpty()) {
    writer.WriteUInt32(0);
    QZWriteMetaBytes(writer, impl.meta);
  }
  return writer;
}

// The cached values are flushed by the caller first.
QZCompactWriter DataSection(const QZRecordImpl& impl) {
  QZCompactWriter writer = Section(kDataSection);
  for (const auto& named : impl.Fields()) {
    const QZRecordFieldEntry& entry = named.second;
    const auto stored = impl.values.find(QZIdKey(entry.id));
    if (!entry.null && stored == impl.values.end()) continue;
    writer.WriteUInt32(QZIdKey(entry.id));
    if (entry.null) {
      writer.WriteNull();
    } else {
      writer.WriteBlob(stored->second);
    }
  }
  return writer;
}

QZCompactWriter ChildrenSection(const QZRecordImpl& impl) {
  QZCompactWriter writer = Section(kChildrenSection);
  for (const auto& [id, bytes] : impl.childBytes) {
    writer.WriteUInt32(id);
    writer.WriteBlob(bytes);
  }
  return writer;
}

// What std::stoi accepts at the start of text: white space, a sign and at least one digit, within
// the int range; trailing text is ignored. The white space is that of the C locale, whatever the
// process locale.
bool IsIntPrefix(const std::string& text) {
  size_t at = 0;
  while (at < text.size() && text[at] != '\0' && std::strchr(" \t\n\v\f\r", text[at])) ++at;
  const bool negative = at < text.size() && text[at] == '-';
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
  const size_t digits = at;
  long long value = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    value = value * 10 + (text[at] - '0');
    if (value > static_cast<long long>(INT_MAX) + 1) return false;
  }
  if (at == digits) return false;
  return negative ? -value >= INT_MIN : value <= INT_MAX;
}

// A version text is accepted unchanged without a point; with one, the parts before it and after
// it (up to a second point) must be integers, or the form is not one this reader knows.
bool VersionReadable(const std::string& version) {
  const size_t point = version.find('.');
  if (point == std::string::npos) return true;
  const size_t next = version.find('.', point + 1);
  return IsIntPrefix(version.substr(0, point)) &&
         IsIntPrefix(version.substr(
             point + 1, next == std::string::npos ? std::string::npos : next - point - 1));
}

// Ids are the keys of the other sections, and 0 names the record itself in "meta": a field with
// id 0 or with the id of another field would take values or metadata that are not its own, so
// such a form is refused.
bool ReadFields(QZCompactReader payload, QZRecordImpl& impl) {
  while (payload.HasData()) {
    QZFieldBase field;
    field.name = payload.ReadString();
    bool invalidId = false;
    const int64_t id = payload.ReadIntChecked(invalidId);
    QZSetFieldTypeText(field, payload.ReadString());
    bool nullByte = false;
    field.nullable = payload.ReadBool(nullByte);
    const int32_t fieldId = static_cast<int32_t>(id);
    if (payload.Failed() || fieldId == 0 || impl.IdHeldByOther(fieldId, field.name)) return false;
    impl.Register(field, fieldId, false);
  }
  return true;
}

bool ReadMeta(QZCompactReader payload, QZRecordImpl& impl) {
  std::map<uint32_t, QZMeta> blocks;
  while (payload.HasData()) {
    const uint32_t id = static_cast<uint32_t>(payload.ReadInt());
    QZMeta meta;
    if (!QZReadMetaBytes(payload, meta)) return false;
    blocks[id] = std::move(meta);
  }
  std::vector<std::pair<std::string, const QZMeta*>> installs;
  for (const auto& [name, entry] : impl.Fields()) {
    const auto block = blocks.find(QZIdKey(entry.id));
    if (block != blocks.end()) installs.emplace_back(name, &block->second);
  }
  for (const auto& [name, meta] : installs) impl.SetFieldMeta(name, *meta);
  if (const auto record = blocks.find(0); record != blocks.end()) {
    impl.meta.CopyListsFrom(record->second);
  }
  return true;
}

bool ReadData(QZCompactReader payload, QZRecordImpl& impl) {
  std::set<uint32_t> nullIds;
  while (payload.HasData()) {
    bool invalidId = false;
    const uint32_t id = static_cast<uint32_t>(payload.ReadIntChecked(invalidId));
    bool null = false;
    impl.values[id] = payload.ReadBlob(&null);
    if (payload.Failed()) return false;
    if (null) nullIds.insert(id);
  }
  std::vector<std::string> nulled;
  for (const auto& [name, entry] : impl.Fields()) {
    if (nullIds.count(QZIdKey(entry.id))) nulled.push_back(name);
  }
  for (const std::string& name : nulled) impl.SetNull(name);
  return true;
}

bool ReadChildren(QZCompactReader payload, QZRecordImpl& impl) {
  impl.childBytes.clear();
  impl.children.clear();
  while (payload.HasData()) {
    const uint32_t id = static_cast<uint32_t>(payload.ReadInt());
    impl.childBytes[id] = payload.ReadBlob();
    if (payload.Failed()) return false;
  }
  return true;
}

}  // namespace

QZBytes QZRecord::EncodeBinary() const {
  EncodeChildren(QZFieldBase());
  FlushAll();
  QZCompactWriter record = Section(kRecordSection);
  QZCompactWriter version = Section(kVersionSection);
  version.WriteString(kVersionText);
  version.WriteSection(record.payload, QZEmptySection::Skip);
  for (const QZCompactWriter& section :
       {FieldsSection(*impl_), MetaSection(*impl_), DataSection(*impl_), ChildrenSection(*impl_)}) {
    section.WriteSection(record.payload, QZEmptySection::Skip);
  }
  for (const QZBytes& kept : impl_->keptSections) record.WriteRaw(kept);
  QZBytes bytes;
  record.FinishSection(bytes, QZEmptySection::Force);
  return bytes;
}

bool QZRecord::DecodeBinary(const QZBytes& bytes) {
  impl_->Clear();
  QZCompactReader input = QZCompactReader::Init(bytes);
  std::string name;
  QZCompactReader payload;
  // The outer section's name is not examined, and bytes after it are ignored.
  if (!input.ReadSection(name, payload)) return false;
  while (payload.HasData()) {
    const unsigned char* start = payload.Cursor();
    QZCompactReader section;
    if (!payload.ReadSection(name, section)) return false;
    bool read = true;
    if (name == kVersionSection) {
      bool null = false;
      const std::string version = section.ReadString(0, &null);
      read = !null && VersionReadable(version);
    } else if (name == kFieldsSection) {
      read = ReadFields(section, *impl_);
    } else if (name == kMetaSection) {
      read = ReadMeta(section, *impl_);
    } else if (name == kDataSection) {
      read = ReadData(section, *impl_);
    } else if (name == kChildrenSection) {
      read = ReadChildren(section, *impl_);
    } else {
      impl_->keptSections.emplace_back(start, payload.Cursor());
    }
    if (!read) return false;
  }
  return true;
}

bool QZRecord::FromBytesChecked(const QZBytes& bytes) {
  return !bytes.empty() && DecodeBinary(bytes);
}

namespace {

template <class Records, class Present>
QZBytes EncodeList(const Records& records, Present present) {
  QZCompactWriter writer;
  writer.WriteInteger(static_cast<int64_t>(records.size()));
  for (const auto& element : records) {
    if (const QZRecord* record = present(element)) {
      writer.WriteRaw(record->EncodeBinary());
    } else {
      writer.WriteNull();
    }
  }
  return std::move(writer.payload);
}

}  // namespace

QZBytes QZEncodeRecordList(const QZOptionalVector<QZRecord>& records) {
  return EncodeList(records, [](const std::optional<QZRecord>& element) {
    return element ? &*element : nullptr;
  });
}

QZBytes QZEncodeRecords(const std::vector<QZRecord>& records) {
  return EncodeList(records, [](const QZRecord& element) { return &element; });
}

bool QZDecodeRecordList(const QZBytes& bytes, QZOptionalVector<QZRecord>& records) {
  if (bytes.empty()) return false;
  QZCompactReader reader = QZCompactReader::Init(bytes);
  const int64_t count = reader.ReadLength();
  if (count < 0) return false;
  QZOptionalVector<QZRecord> decoded;
  for (int64_t i = 0; i < count; ++i) {
    const QZBytes raw = reader.ReadRawSection();
    if (reader.Failed()) return false;
    if (raw.empty()) {
      decoded.emplace_back();
      continue;
    }
    QZRecord element;
    if (!element.DecodeBinary(raw)) return false;
    // Decoded elements carry no source id.
    decoded.emplace_back(QZRecord(element));
  }
  for (std::optional<QZRecord>& element : decoded) records.push_back(std::move(element));
  return true;
}

}  // namespace QZDataFlow
