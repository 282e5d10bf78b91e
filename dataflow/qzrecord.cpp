// Record lifetime, field operations and the value cache.
#include "dataflow/qzrecord.h"

#include <algorithm>  // for std::stable_sort
#include <utility>    // for std::move

#include "dataflow/qzfieldtype.h"   // for QZFindFieldTypeHandler
#include "dataflow/qzmetakeys.h"    // for QZMetaKey::SourceId
#include "dataflow/qzrecordimpl.h"  // for QZRecordImpl

namespace QZDataFlow {

// Each constructor leaves impl_ pointing at a QZRecordImpl, and the moves keep it so, which is why
// the other methods dereference it without a test.
QZRecord::QZRecord() : impl_(std::make_unique<QZRecordImpl>()) {}

QZRecord::QZRecord(const QZRecord& other) : impl_(std::make_unique<QZRecordImpl>(*other.impl_)) {
  impl_->meta.RemoveKey(QZMetaKey::SourceId);
  // Must run before the cache is cleared: a copied cache entry with inSync false is newer than the
  // copied bytes and would otherwise be lost.
  FlushAll();
  impl_->cache.clear();
}

QZRecord& QZRecord::operator=(const QZRecord& other) {
  // Self-assignment skips only the copy; the flush and the emptying of the cache below still
  // happen.
  if (this != &other) *impl_ = *other.impl_;
  FlushAll();
  impl_->cache.clear();
  return *this;
}

QZRecord::QZRecord(QZRecord&& other) noexcept : impl_(std::move(other.impl_)) {
  // The moved-from record stays a valid empty one.
  other.impl_ = std::make_unique<QZRecordImpl>();
}

QZRecord& QZRecord::operator=(QZRecord&& other) noexcept {
  // The swap hands this record's former content to the other one, so unlike after move
  // construction the source need not end up empty.
  if (this != &other) std::swap(impl_, other.impl_);
  return *this;
}

// Defined here because destroying the unique_ptr needs the complete QZRecordImpl, which the header
// only declares.
QZRecord::~QZRecord() = default;

void QZRecord::PrepareChildren(QZFieldBase) const {}

QZFieldStatus QZRecord::CheckField(const QZFieldBase& field, QZMetaCheck meta) const {
  const QZRecordFieldEntry* entry = impl_->Find(field.name);
  if (!entry) return QZFieldStatus::NoSuchField;
  if (!QZFieldTypeMatches(entry->field.typeName, field.typeName)) {
    return QZFieldStatus::TypeDiffers;
  }
  if (meta == QZMetaCheck::Compare && !field.meta.IsContainedIn(entry->field.meta)) {
    return QZFieldStatus::MetaDiffers;
  }
  if (entry->null) return QZFieldStatus::Null;
  const uint32_t key = QZIdKey(entry->id);
  // Stored bytes decide before the cache does, so even an empty byte string counts as HasValue.
  if (impl_->values.count(key)) return QZFieldStatus::HasValue;
  const auto cached = impl_->cache.find(key);
  if (cached == impl_->cache.end()) return QZFieldStatus::NoValue;
  return cached->second.value ? QZFieldStatus::HasValue : QZFieldStatus::Null;
}

// Matches by name whatever the type, which AddField relies on to remove a field whose type
// differs.
bool QZRecord::DeleteField(const QZFieldBase& field) {
  if (field.name.empty()) return false;
  const QZRecordFieldEntry* entry = impl_->Find(field.name);
  if (!entry) return false;
  const uint32_t key = QZIdKey(entry->id);
  impl_->values.erase(key);
  impl_->childBytes.erase(key);
  impl_->cache.erase(key);
  impl_->Erase(field.name);
  return true;
}

bool QZRecord::SetValue(const QZFieldBase& field, const QZBytes& bytes) {
  if (field.readOnly) return false;
  const int32_t id = impl_->IdOrNext(field);
  impl_->values[QZIdKey(id)] = bytes;
  impl_->Register(field, id, false);
  // An older decoded value left in the cache could be written over the new bytes by the next
  // flush.
  DropCachedValue(id);
  return true;
}

// A field of a compatible type keeps its id, and with it the bytes stored under that id. One of
// another type is deleted first, so the lookup finds nothing and a new id is taken: with a largest
// remaining id of 4, that is 5. Unlike SetValue, this does not look at readOnly.
bool QZRecord::AddField(const QZFieldBase& field) {
  if (CheckField(field) == QZFieldStatus::TypeDiffers) DeleteField(field);
  const QZRecordFieldEntry* entry = impl_->Find(field.name);
  const int32_t id = entry && entry->id >= 1 ? entry->id : impl_->NextId();
  impl_->Register(field, id, false);
  return true;
}

bool QZRecord::IsNull(const QZFieldBase& field) const {
  const QZRecordFieldEntry* entry = impl_->Find(field.name);
  return entry && entry->null;
}

int32_t QZRecord::FieldIdOrNext(const QZFieldBase& field) const { return impl_->IdOrNext(field); }

std::vector<QZFieldBase> QZRecord::GetFields() const {
  std::vector<const QZRecordFieldEntry*> entries;
  for (const auto& named : impl_->Fields()) entries.push_back(&named.second);
  // Sorts pointers into the field map, so each descriptor is copied just once, into the result.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const QZRecordFieldEntry* a, const QZRecordFieldEntry* b) {
                     return QZIdKey(a->id) < QZIdKey(b->id);
                   });
  std::vector<QZFieldBase> fields;
  fields.reserve(entries.size());
  for (const QZRecordFieldEntry* entry : entries) fields.push_back(entry->field);
  return fields;
}

QZBytes QZRecord::GetValueBytes(const QZFieldBase& field) const {
  // Brings the stored bytes up to date with a changed cached value before they are read.
  FlushCachedValue(field);
  const QZRecordFieldEntry* entry = impl_->FindCompatible(field);
  if (!entry || entry->null) return QZBytes();
  const auto stored = impl_->values.find(QZIdKey(entry->id));
  return stored == impl_->values.end() ? QZBytes() : stored->second;
}

void QZRecord::CacheValue(const QZFieldBase& field, std::shared_ptr<void> value) const {
  const QZRecordFieldEntry* entry = impl_->Find(field.name);
  if (!entry || !value) return;
  // Entered as in sync, since the value is taken to match the stored bytes. The pointer is
  // untyped, so it must point to what the handler of the field's stored type expects.
  impl_->cache[QZIdKey(entry->id)] = {true, std::move(value)};
}

bool QZRecord::DropCachedValue(int32_t id) const { return impl_->cache.erase(QZIdKey(id)) > 0; }

void QZRecord::FlushCachedValue(const QZFieldBase& field) const {
  const QZRecordFieldEntry* entry = impl_->Find(field.name);
  if (!entry) return;
  const uint32_t key = QZIdKey(entry->id);
  const auto cached = impl_->cache.find(key);
  if (cached == impl_->cache.end() || cached->second.inSync || !cached->second.value) return;
  // The handler is chosen by the stored type name, not by the descriptor passed in. Without a
  // handler the bytes stay as they are.
  if (const QZFieldTypeHandler* handler = QZFindFieldTypeHandler(entry->field.typeName)) {
    impl_->values[key] = handler->ValueToBytes(cached->second.value.get());
  }
  cached->second.inSync = true;
}

void QZRecord::FlushAll() const {
  // Flushing changes values and cache but not the field map, so the loop and the descriptor
  // reference stay valid.
  for (const auto& named : impl_->Fields()) FlushCachedValue(named.second.field);
}

const QZRecordFieldEntry* QZRecordJSONAccess::Find(const QZRecord& record,
                                                   const std::string& name) {
  return record.impl_->Find(name);
}

// Keeps an id of 1 or more even when the type differs, and returns the id used. Bytes already
// stored under it need no erasing here, because GetValueBytes, CheckField and the binary form test
// the null flag before they look at values.
int32_t QZRecordJSONAccess::DeclareNull(QZRecord& record, const QZFieldBase& field) {
  QZRecordImpl& impl = *record.impl_;
  const QZRecordFieldEntry* entry = impl.Find(field.name);
  const int32_t id = entry && entry->id >= 1 ? entry->id : impl.NextId();
  impl.Register(field, id, true);
  record.DropCachedValue(id);
  return id;
}

QZRecordMeta& QZRecord::GetMeta() { return impl_->meta; }
const QZRecordMeta& QZRecord::GetMeta() const { return impl_->meta; }

}  // namespace QZDataFlow
