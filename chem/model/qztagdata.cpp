// Tag data: the holder class and the store operations over all holders of one tag on an owner.
#include "chem/model/qztagdata.h"

#include <memory>  // for std::make_unique
#include <string>  // for std::string
#include <vector>  // for std::vector

#include "foundation/qzbasedata.h"  // for QZSystem::QZBaseDataT, QZSystem::QZEntryAs
#include "foundation/qzbaseimpl.h"  // for QZSystem::QZBaseImpl
#include "foundation/qziter.h"      // for QZSystem::QZConcatIter
#include "foundation/qztags.h"      // for QZSystem::QZGetTagName
#include "foundation/qztypeid.h"    // for QZSystem::QZTypeId

namespace QZChem {

using QZSystem::QZBase;
using QZSystem::QZBaseData;
using QZSystem::QZBaseDataT;
using QZSystem::QZIterBase;
using QZSystem::QZTypeId;

namespace {

bool HasEntries(const QZTagData& holder) {
  return holder.GetImpl() && !holder.GetImpl()->GetEntries().empty();
}

// The holder the entry is when it is one under tag, or null.
QZTagData* HolderOf(QZBaseData& entry, uint32_t tag) {
  if (entry.GetTag() != tag) return nullptr;
  auto* holder = QZSystem::QZEntryAs<QZBaseDataT<QZTagData>>(entry, QZTypeId<QZTagData>);
  return holder ? &holder->GetValue() : nullptr;
}

// The last holder of the tag, found from the end: every pair a reader stores asks for it, and
// listing all holders first would cost an allocation each time.
QZTagData* LastHolder(const QZBase& owner, uint32_t tag) {
  if (!owner.GetImpl()) return nullptr;
  const auto& entries = owner.GetImpl()->GetEntries();
  for (size_t i = entries.size(); i-- > 0;) {
    if (QZTagData* holder = HolderOf(*entries[i], tag)) return holder;
  }
  return nullptr;
}

}  // namespace

std::vector<QZTagData*> QZGetTagDataHolders(const QZBase& owner, uint32_t tag) {
  std::vector<QZTagData*> holders;
  if (!owner.GetImpl()) return holders;
  for (QZBaseData* entry : owner.GetImpl()->GetEntries()) {
    if (QZTagData* holder = HolderOf(*entry, tag)) holders.push_back(holder);
  }
  return holders;
}

QZTagData::~QZTagData() = default;

uint64_t QZTagData::GetDataType() const {
  return QZTypeId<QZTagData>;
}

bool QZTagData::IsDataType(uint64_t id) const {
  return id == QZTypeId<QZTagData> || QZBase::IsDataType(id);
}

QZTagData* QZTagData::CreateCopy() const {
  return new QZTagData(*this);
}

bool QZSetTagData(QZBase& owner, uint32_t tag, const QZTagData& holder) {
  return owner.SetTypedData(tag, holder);
}

bool QZDeleteTagData(QZBase& owner, uint32_t tag) {
  return owner.DeleteData(tag);
}

bool QZCopyTagData(QZBase& destination, const QZBase& source, uint32_t tag) {
  const std::vector<QZTagData*> sources = QZGetTagDataHolders(source, tag);
  if (sources.empty()) return true;
  // Taken before anything is appended, so an owner copied into itself copies what it had.
  std::vector<const QZBaseData*> entries;
  for (const QZTagData* holder : sources) {
    if (!HasEntries(*holder)) continue;
    const auto& held = holder->GetImpl()->GetEntries();
    entries.insert(entries.end(), held.begin(), held.end());
  }
  QZTagData* target = QZFindTagData(destination, tag);
  if (!target) {
    if (!QZSetTagData(destination, tag, QZTagData())) return false;
    target = QZFindTagData(destination, tag);
  }
  bool copied = true;
  for (const QZBaseData* entry : entries) copied = target->AddDataCopy(*entry) && copied;
  return copied;
}

bool QZDeleteTagDataKey(QZBase& owner, uint32_t key, uint32_t tag) {
  const std::vector<QZTagData*> holders = QZGetTagDataHolders(owner, tag);
  bool removed = false;
  for (QZTagData* holder : holders) removed = holder->DeleteData(key) || removed;
  if (holders.size() >= 2) QZMergeTagData(owner, tag);
  return removed;
}

bool QZMergeTagData(QZBase& owner, uint32_t tag) {
  QZTagData merged;
  for (const QZTagData* holder : QZGetTagDataHolders(owner, tag)) merged.AddDataFrom(*holder);
  if (!owner.DeleteData(tag)) return false;
  return QZSetTagData(owner, tag, merged);
}

QZIterBase<QZBaseData>* QZGetTagDataEntries(const QZBase& owner, uint32_t tag) {
  QZIterBase<QZBaseData>* entries = new QZSystem::QZConcatIter<QZBaseData>(nullptr, nullptr);
  for (const QZTagData* holder : QZGetTagDataHolders(owner, tag)) {
    entries = *entries + holder->GetAllDataIter();
  }
  // A concatenation stands on its first part as that part stands; an empty first holder would
  // otherwise hide the entries of the later ones.
  entries->ToFirst();
  return entries;
}

QZTagData* QZFindTagData(QZBase& owner, uint32_t tag) { return LastHolder(owner, tag); }

const QZTagData* QZFindTagData(const QZBase& owner, uint32_t tag) {
  return LastHolder(owner, tag);
}

QZIterBase<QZSDDataPair>* QZGetTagDataPairs(const QZBase& owner, uint32_t tag) {
  auto pairs = std::make_unique<std::vector<QZSDDataPair>>();
  for (const QZTagData* holder : QZGetTagDataHolders(owner, tag)) {
    if (!HasEntries(*holder)) continue;
    for (const QZBaseData* entry : holder->GetImpl()->GetEntries()) {
      // Each entry is read itself: a lookup by key would give the first value of a repeated key.
      const auto* text =
          QZSystem::QZBaseImpl::Typed<QZBaseDataT<std::string>>(*entry, QZTypeId<std::string>);
      pairs->push_back({QZSystem::QZGetTagName(entry->GetTag()), text ? text->GetValue() : ""});
    }
  }
  return new QZSDDataPairIter(pairs.release(), true);
}

bool QZHasTagData(const QZBase& owner, uint32_t tag) {
  for (const QZTagData* holder : QZGetTagDataHolders(owner, tag)) {
    if (HasEntries(*holder)) return true;
  }
  return false;
}

bool QZHasTagDataKey(const QZBase& owner, uint32_t key, uint32_t tag) {
  for (const QZTagData* holder : QZGetTagDataHolders(owner, tag)) {
    if (holder->HasData(key)) return true;
  }
  return false;
}

}  // namespace QZChem
