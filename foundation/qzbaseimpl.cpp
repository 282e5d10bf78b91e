// The generic data store: copies, deletion and lookup of its entries.
#include "foundation/qzbaseimpl.h"

#include <algorithm>  // for std::find
#include <memory>     // for std::unique_ptr, std::make_unique
#include <string>     // for std::string
#include <utility>    // for std::move

#include "foundation/qzerrorhandler.h"  // for QZSystem::QZErrorHandler

namespace QZSystem {

QZBaseImpl::QZBaseImpl(const QZBaseImpl& other) : QZPooled() {
  AddCopies(other);
}

// Every atom's store ends here when its molecule is cleared: only the owned entries are deleted,
// and the members free themselves.
QZBaseImpl::~QZBaseImpl() {
  for (QZBaseData* entry : entries_) Destroy(entry);
  if (side_) {
    for (QZBaseData* entry : side_->retired) Destroy(entry);
  }
}

void QZBaseImpl::SetIndex(std::unique_ptr<FirstEntries> index) {
  if (side_ || index) MakeSide().firstOfTag = std::move(index);
}

QZBaseImpl::Side& QZBaseImpl::MakeSide() {
  if (!side_) side_ = std::make_unique<Side>();
  return *side_;
}

void QZBaseImpl::Clear() {
  for (QZBaseData* entry : entries_) Destroy(entry);
  entries_.clear();
  SetIndex(nullptr);
  DestroyRetired();
}

// Every atom of a refilled molecule passes here, so the entries retired before (those not taken
// back since) go and the current ones take their places in one pass over each.
void QZBaseImpl::Retire() {
  if (entries_.size() > kIndexedEntries) {
    Clear();
    return;
  }
  if (!side_ && entries_.empty()) return;
  Side& side = MakeSide();
  std::vector<QZBaseData*>& retired = side.retired;
  for (QZBaseData* entry : retired) Destroy(entry);
  retired.resize(entries_.size());
  side.next = 0;
  // A shared entry is not the store's to fill again.
  for (size_t i = 0; i < entries_.size(); ++i)
    retired[i] = QZSharedTexts::Holds(entries_[i]) ? nullptr : entries_[i];
  entries_.clear();
}

void QZBaseImpl::DestroyRetired() {
  if (!side_) return;
  for (QZBaseData* entry : side_->retired) Destroy(entry);
  side_->retired.clear();
  side_->next = 0;
}

void QZBaseImpl::Assign(const QZBaseImpl& other) {
  if (&other == this) return;
  Clear();
  AddCopies(other);
}

void QZBaseImpl::AddCopies(const QZBaseImpl& other) {
  // Counted before the first append, so copying this store into itself ends.
  const size_t count = other.entries_.size();
  entries_.reserve(entries_.size() + count);
  for (size_t i = 0; i < count; ++i) AddCopy(*other.entries_[i]);
}

// A shared entry is never changed, so its copy is the entry itself.
bool QZBaseImpl::AddCopy(const QZBaseData& entry) {
  if (QZSharedTexts::Holds(&entry)) {
    AppendShared(&entry);
  } else {
    Append(std::unique_ptr<QZBaseData>(entry.CreateCopy()));
  }
  return true;
}

// An owned entry of the tag is overwritten in place, as SetValueFrom does, so a text that is not
// shared never costs a second entry.
bool QZBaseImpl::SetSharedText(uint32_t tag, std::string_view text) {
  QZBaseData* entry = FindData(tag);
  if (!entry || QZSharedTexts::Holds(entry)) {
    if (QZBaseData* shared = QZSharedTexts::Find(tag, text)) {
      if (entry) {
        PutInPlaceOf(entry, shared);
      } else {
        AppendShared(shared);
      }
      return true;
    }
  }
  return SetValueFrom<std::string>(tag, text);
}

QZBaseData* QZBaseImpl::Owned(QZBaseData* entry) {
  QZBaseData* owned = entry->CreateCopy();
  PutInPlaceOf(entry, owned);
  return owned;
}

void QZBaseImpl::PutInPlaceOf(QZBaseData* shared, QZBaseData* entry) {
  *std::find(entries_.begin(), entries_.end(), shared) = entry;
  if (Index()) {
    const auto indexed = Index()->find(shared->GetTag());
    if (indexed != Index()->end() && indexed->second == shared) indexed->second = entry;
  }
}

void QZBaseImpl::IndexLast() {
  FirstEntries* index = Index();
  if (!index) {
    RebuildIndex();
    return;
  }
  // An index exists only past kIndexedEntries entries, so there is one before the last. When it
  // has the same tag, as in a run of REMARK records, the tag is indexed already.
  QZBaseData* const added = entries_[entries_.size() - 1];
  if (entries_[entries_.size() - 2]->GetTag() == added->GetTag()) return;
  // try_emplace looks the tag up before it makes a node; emplace would allocate and free one for
  // every tag already indexed.
  index->try_emplace(added->GetTag(), added);
}

void QZBaseImpl::RebuildIndex() {
  if (entries_.size() <= kIndexedEntries) {
    SetIndex(nullptr);
    return;
  }
  auto index = std::make_unique<FirstEntries>();
  index->reserve(entries_.size());
  // try_emplace keeps what a tag already has, so each tag maps to its first entry.
  for (QZBaseData* entry : entries_) index->try_emplace(entry->GetTag(), entry);
  SetIndex(std::move(index));
}

bool QZBaseImpl::DeleteData(uint32_t tag) {
  size_t kept = 0;
  for (QZBaseData* entry : entries_) {
    if (entry->GetTag() == tag) {
      Destroy(entry);
    } else {
      entries_[kept++] = entry;
    }
  }
  const bool removed = kept != entries_.size();
  entries_.erase(entries_.begin() + kept, entries_.end());
  if (removed) {
    if (Index() && entries_.size() > kIndexedEntries)
      Index()->erase(tag);
    else
      SetIndex(nullptr);
  }
  return removed;
}

QZBaseData* QZBaseImpl::FindIndexed(uint32_t tag) const {
  const FirstEntries& index = *Index();
  const auto found = index.find(tag);
  return found != index.end() ? found->second : nullptr;
}

std::unique_ptr<QZBaseData> QZBaseImpl::Release(const QZBaseData* entry) {
  const auto found = std::find(entries_.begin(), entries_.end(), entry);
  if (found == entries_.end()) return nullptr;
  // The caller owns what it is handed: a copy of a shared entry.
  QZBaseData* const entryFound = *found;
  std::unique_ptr<QZBaseData> released(QZSharedTexts::Holds(entryFound) ? entryFound->CreateCopy()
                                                                        : entryFound);
  entries_.erase(found);
  // Another entry of the tag may now be its first; releasing is rare enough to index anew.
  if (Index()) RebuildIndex();
  return released;
}

void QZBaseImpl::Adopt(std::unique_ptr<QZBaseData> entry) {
  if (entry) Append(std::move(entry));
}

bool QZBaseImpl::SetIntArrayData(uint32_t tag, const int* values, uint32_t count) {
  return SetArray(tag, values, count);
}

void QZBaseImpl::ReportTypeMismatch() {
  QZErrorHandler::Warning("data type mismatch found when using generic data");
}

}  // namespace QZSystem
