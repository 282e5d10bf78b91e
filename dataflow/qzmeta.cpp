// Metadata flags and keyed values, and their byte form.
#include "dataflow/qzmeta.h"

#include <algorithm>  // for std::binary_search, std::lower_bound, std::sort, std::remove_if
#include <set>        // for std::set

#include "dataflow/qzmetakeys.h"  // for QZMetaLookupIdMask, QZIsStringMetaKey, ...

namespace QZDataFlow {

namespace {

// Adding and removing a value go through the same encoder, and removal matches on the resulting
// bytes, so a change to one of these three encoders would put entries stored in the old form
// beyond the reach of RemoveInt and its siblings.
QZBytes EncodeInt(int32_t value) {
  QZCompactWriter writer;
  writer.WriteInt32(value);
  return std::move(writer.payload);
}

QZBytes EncodeDouble(double value) {
  QZCompactWriter writer;
  writer.WriteDouble(value);
  return std::move(writer.payload);
}

QZBytes EncodeString(const std::string& value) {
  QZCompactWriter writer;
  writer.WriteString(value);
  return std::move(writer.payload);
}

// Adds id to a sorted set of flags under the rules of AddFlag. The mask is a run of high bits, so
// the flags it makes exclusive with id are the ids from (id & mask) to (id | ~mask).
void AddFlagTo(std::set<uint32_t>& flags, uint32_t id) {
  if (flags.count(id)) return;
  if (const uint32_t mask = QZMetaLookupIdMask(id)) {
    // The unit flag 0x08010003 has the mask 0xFF000000, so the range erased runs from 0x08000000
    // to 0x08FFFFFF, and a unit such as 0x08030001 goes too, although it lies in another
    // subcategory.
    flags.erase(flags.lower_bound(id & mask), flags.upper_bound(id | ~mask));
  }
  flags.insert(id);
}

}  // namespace

QZMeta& QZMeta::AddFlag(uint32_t id) { return AddFlags({id}); }

// Works on a sorted copy and writes it back, which keeps the order HasFlag relies on. Ids apply
// one after another, so of two units in one call the last stays: {0x08010001, 0x08010003} leaves
// 0x08010003.
QZMeta& QZMeta::AddFlags(const std::vector<uint32_t>& ids) {
  std::set<uint32_t> flags(flags_.begin(), flags_.end());
  for (const uint32_t id : ids) AddFlagTo(flags, id);
  flags_.assign(flags.begin(), flags.end());
  return *this;
}

QZMeta& QZMeta::RemoveFlag(uint32_t id) {
  flags_.erase(std::remove(flags_.begin(), flags_.end(), id), flags_.end());
  return *this;
}

bool QZMeta::HasFlag(uint32_t id) const {
  return std::binary_search(flags_.begin(), flags_.end(), id);
}

void QZMeta::InsertEntry(QZMetaEntry entry) {
  // Sorting the whole list also puts in order the entries that SetEntries installed as read. An
  // index passed to GetInt, GetDouble or GetString therefore counts in byte order, not in order of
  // addition, and may mean another value after an insertion.
  entries_.push_back(std::move(entry));
  std::sort(entries_.begin(), entries_.end());
}

// A null value matches every entry of the key; otherwise the bytes must be equal as well, and all
// duplicates of such an entry go together.
void QZMeta::RemoveEntries(uint32_t key, const QZBytes* value) {
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                [&](const QZMetaEntry& entry) {
                                  return entry.key == key && (!value || entry.value == *value);
                                }),
                 entries_.end());
}

QZMeta& QZMeta::SetInt(uint32_t key, int32_t value) {
  // The family test comes before RemoveKey, so a call with the wrong type leaves the key's present
  // values alone: SetInt on 0x09000001, a double key, changes nothing.
  if (!QZIsIntMetaKey(key)) return *this;
  RemoveKey(key);
  InsertEntry({key, EncodeInt(value)});
  return *this;
}

QZMeta& QZMeta::SetDouble(uint32_t key, double value) {
  if (!QZIsDoubleMetaKey(key)) return *this;
  RemoveKey(key);
  InsertEntry({key, EncodeDouble(value)});
  return *this;
}

QZMeta& QZMeta::SetString(uint32_t key, const std::string& value) {
  if (!QZIsStringMetaKey(key)) return *this;
  RemoveKey(key);
  InsertEntry({key, EncodeString(value)});
  return *this;
}

QZMeta& QZMeta::AddInt(uint32_t key, int32_t value) {
  if (QZIsIntMetaKey(key)) InsertEntry({key, EncodeInt(value)});
  return *this;
}

QZMeta& QZMeta::AddDouble(uint32_t key, double value) {
  if (QZIsDoubleMetaKey(key)) InsertEntry({key, EncodeDouble(value)});
  return *this;
}

QZMeta& QZMeta::AddString(uint32_t key, const std::string& value) {
  if (QZIsStringMetaKey(key)) InsertEntry({key, EncodeString(value)});
  return *this;
}

QZMeta& QZMeta::RemoveInt(uint32_t key, int32_t value) {
  const QZBytes encoded = EncodeInt(value);
  RemoveEntries(key, &encoded);
  return *this;
}

QZMeta& QZMeta::RemoveDouble(uint32_t key, double value) {
  const QZBytes encoded = EncodeDouble(value);
  RemoveEntries(key, &encoded);
  return *this;
}

QZMeta& QZMeta::RemoveString(uint32_t key, const std::string& value) {
  const QZBytes encoded = EncodeString(value);
  RemoveEntries(key, &encoded);
  return *this;
}

QZMeta& QZMeta::RemoveKey(uint32_t key) {
  RemoveEntries(key, nullptr);
  return *this;
}

std::vector<QZBytes> QZMeta::GetValues(uint32_t key) const {
  std::vector<QZBytes> values;
  for (const QZMetaEntry& entry : entries_) {
    if (entry.key == key) values.push_back(entry.value);
  }
  return values;
}

int32_t QZMeta::GetInt(uint32_t key, size_t index) const {
  const std::vector<QZBytes> values = GetValues(key);
  if (index >= values.size()) return 0;
  // The key's family is not tested here; the stored bytes are decoded as an integer whatever key
  // they belong to, so the caller has to pick the getter that fits the key.
  QZCompactReader reader = QZCompactReader::Init(values[index]);
  return static_cast<int32_t>(reader.ReadInt());
}

double QZMeta::GetDouble(uint32_t key, size_t index) const {
  const std::vector<QZBytes> values = GetValues(key);
  if (index >= values.size()) return 0.0;
  QZCompactReader reader = QZCompactReader::Init(values[index]);
  return reader.ReadDouble();
}

std::string QZMeta::GetString(uint32_t key, size_t index) const {
  const std::vector<QZBytes> values = GetValues(key);
  if (index >= values.size()) return std::string();
  QZCompactReader reader = QZCompactReader::Init(values[index]);
  return reader.ReadString();
}

bool QZMeta::HasKey(uint32_t key) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [key](const QZMetaEntry& entry) { return entry.key == key; });
}

std::vector<QZMetaEntry> QZMeta::GetEntries(uint32_t key) const {
  if (key == 0) return entries_;
  std::vector<QZMetaEntry> entries;
  for (const QZMetaEntry& entry : entries_) {
    if (entry.key == key) entries.push_back(entry);
  }
  return entries;
}

bool QZMeta::IsContainedIn(const QZMeta& other) const {
  for (const uint32_t flag : flags_) {
    if (!other.HasFlag(flag)) return false;
  }
  // The other's entries may have been installed unsorted.
  std::vector<QZMetaEntry> others = other.entries_;
  std::sort(others.begin(), others.end());
  for (const QZMetaEntry& entry : entries_) {
    // Presence is tested, not the number of copies: two identical entries here are both satisfied
    // by a single one in other.
    if (!std::binary_search(others.begin(), others.end(), entry)) return false;
  }
  return true;
}

void QZMeta::CopyListsFrom(const QZMeta& other) {
  flags_ = other.flags_;
  entries_ = other.entries_;
}

void QZMeta::Clear() {
  flags_.clear();
  entries_.clear();
}

void QZWriteMetaBytes(QZCompactWriter& writer, const QZMeta& meta) {
  const std::vector<uint32_t>& flags = meta.GetFlags();
  writer.WriteInteger(static_cast<int64_t>(flags.size()));
  for (const uint32_t flag : flags) writer.WriteUInt32(flag);
  const std::vector<QZMetaEntry> entries = meta.GetEntries(0);
  writer.WriteInteger(static_cast<int64_t>(entries.size()));
  for (const QZMetaEntry& entry : entries) {
    writer.WriteUInt32(entry.key);
    // A key of no family has no value on reading, so none is written whatever is stored.
    if (QZIsStringMetaKey(entry.key) || QZIsIntMetaKey(entry.key) || QZIsDoubleMetaKey(entry.key)) {
      // The value already carries its own length where it needs one, so it goes out raw; a further
      // length would throw the reader off from here on.
      writer.WriteRaw(entry.value);
    }
  }
}

namespace {

// A count of items that take at least a byte each: false when negative or beyond the data left.
bool ReadCount(QZCompactReader& reader, int64_t& count) {
  count = reader.ReadInt();
  // The sign is tested before the cast, as -1 would turn into a huge unsigned number. A count of 5
  // with 3 bytes left is refused before any item is read.
  return count >= 0 && static_cast<uint64_t>(count) <= reader.Remaining();
}

// Nothing in front of a value tells its type, so the key alone decides how many bytes are taken.
// The branches must agree with the families QZWriteMetaBytes tests: an unknown key consumes
// nothing because nothing was written for it.
QZBytes ReadValueOfKey(QZCompactReader& reader, uint32_t key) {
  if (QZIsIntMetaKey(key)) return reader.ReadRawInteger();
  if (QZIsDoubleMetaKey(key)) return reader.ReadRawDouble();
  if (QZIsStringMetaKey(key)) return reader.ReadRawBlob();
  return QZBytes();
}

}  // namespace

bool QZReadMetaBytes(QZCompactReader& reader, QZMeta& meta) {
  int64_t flagCount = 0;
  if (!ReadCount(reader, flagCount)) return false;
  std::vector<uint32_t> flags;
  for (int64_t i = 0; i < flagCount; ++i) flags.push_back(static_cast<uint32_t>(reader.ReadInt()));
  int64_t entryCount = 0;
  if (!ReadCount(reader, entryCount)) return false;
  std::vector<QZMetaEntry> entries;
  for (int64_t i = 0; i < entryCount; ++i) {
    const uint32_t key = static_cast<uint32_t>(reader.ReadInt());
    entries.push_back({key, ReadValueOfKey(reader, key)});
  }
  // The reads in the loops are not checked one by one; this test covers them and comes before meta
  // is touched, so a failure leaves it as it was.
  if (reader.Failed()) return false;
  // The flags join those meta already holds, while SetEntries replaces its entries, so an exact
  // copy of the stored object needs an empty meta to start with.
  meta.AddFlags(flags);
  meta.SetEntries(std::move(entries));
  return true;
}

}  // namespace QZDataFlow
