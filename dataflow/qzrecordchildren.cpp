// Child records of a field: live children, their encoded list and decoding it by key.
#include <utility>  // for std::move

#include "dataflow/qzrecord.h"
#include "dataflow/qzrecordimpl.h"  // for QZRecordImpl, QZIdKey
#include "dataflow/qzvaluebytes.h"  // for QZStringToBytes

namespace QZDataFlow {

namespace {

// Each encoded child carries its key in this field.
QZField<std::string> ChildKeyField() { return QZField<std::string>("__qz__key"); }

}  // namespace

void QZRecord::AddChild(int32_t id, const std::string& key, std::shared_ptr<QZRecord> child) {
  if (child) impl_->children[QZIdKey(id)][key] = std::move(child);
}

bool QZRecord::HasChildren(const QZFieldBase& field) const {
  const QZRecordFieldEntry* entry = impl_->Find(field.name);
  if (!entry) return false;
  const uint32_t key = QZIdKey(entry->id);
  const auto live = impl_->children.find(key);
  if (live != impl_->children.end()) {
    for (const auto& keyed : live->second) {
      if (!keyed.second->impl_->Fields().empty()) return true;
    }
  }
  const auto encoded = impl_->childBytes.find(key);
  return encoded != impl_->childBytes.end() && !encoded->second.empty();
}

void QZRecord::EncodeChildren(const QZFieldBase& field) const {
  if (impl_->children.empty()) return;
  if (!field.typeName.empty()) return EncodeChildrenOf(field.name);
  for (const QZFieldBase& each : GetFields()) EncodeChildrenOf(each.name);
}

void QZRecord::EncodeChildrenOf(const std::string& name) const {
  const QZRecordFieldEntry* entry = impl_->Find(name);
  if (!entry) return;
  PrepareChildren(entry->field);
  // The hook may have changed the record.
  entry = impl_->Find(name);
  if (!entry) return;
  const uint32_t id = QZIdKey(entry->id);
  const auto live = impl_->children.find(id);
  if (live == impl_->children.end()) return;
  const QZField<std::string> keyField = ChildKeyField();
  std::vector<QZRecord> encoded;
  for (const auto& [key, child] : live->second) {
    if (child->impl_->Fields().empty()) continue;
    // The key goes into a copy, so encoding leaves the live child as it was.
    QZRecord copy(*child);
    if (copy.CheckField(keyField) == QZFieldStatus::TypeDiffers) copy.DeleteField(keyField);
    copy.SetValue(keyField, QZStringToBytes(key));
    encoded.push_back(std::move(copy));
  }
  if (encoded.empty()) {
    impl_->childBytes.erase(id);
  } else {
    impl_->childBytes[id] = QZEncodeRecords(encoded);
  }
}

// Only this field's children are encoded, whatever its type name says, so that asking every field
// of a record for its children costs each field once.
QZBytes QZRecord::GetChildBytes(const QZFieldBase& field) const {
  if (!impl_->children.empty()) EncodeChildrenOf(field.name);
  const QZRecordFieldEntry* entry = impl_->Find(field.name);
  if (!entry) return QZBytes();
  const auto encoded = impl_->childBytes.find(QZIdKey(entry->id));
  return encoded == impl_->childBytes.end() ? QZBytes() : encoded->second;
}

std::map<std::string, QZRecord> QZRecord::GetChildren(const QZFieldBase& field) const {
  std::map<std::string, QZRecord> children;
  if (!HasChildren(field)) return children;
  QZOptionalVector<QZRecord> decoded;
  QZDecodeRecordList(GetChildBytes(field), decoded);
  const QZField<std::string> keyField = ChildKeyField();
  for (std::optional<QZRecord>& element : decoded) {
    if (!element) continue;
    const std::string key = element->GetValue(keyField);
    element->DeleteField(keyField);
    children[key] = std::move(*element);
  }
  return children;
}

}  // namespace QZDataFlow
