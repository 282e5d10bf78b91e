// The generic data store: copies, deletion and lookup of its entries.
#include "foundation/qzbaseimpl.h"

#include <algorithm>  // for std::find
#include <memory>     // for std::unique_ptr

#include "foundation/qzerrorhandler.h"  // for QZSystem::QZErrorHandler

namespace QZSystem {

QZBaseImpl::QZBaseImpl(const QZBaseImpl& other) {
  AddCopies(other);
}

QZBaseImpl::~QZBaseImpl() {
  Clear();
}

void QZBaseImpl::Clear() {
  for (QZBaseData* entry : entries_) delete entry;
  entries_.clear();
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

bool QZBaseImpl::AddCopy(const QZBaseData& entry) {
  entries_.reserve(entries_.size() + 1);
  entries_.push_back(entry.CreateCopy());
  return true;
}

bool QZBaseImpl::DeleteData(uint32_t tag) {
  size_t kept = 0;
  for (QZBaseData* entry : entries_) {
    if (entry->GetTag() == tag) {
      delete entry;
    } else {
      entries_[kept++] = entry;
    }
  }
  const bool removed = kept != entries_.size();
  entries_.resize(kept);
  return removed;
}

QZBaseData* QZBaseImpl::FindData(uint32_t tag) const {
  for (QZBaseData* entry : entries_) {
    if (entry->GetTag() == tag) return entry;
  }
  return nullptr;
}

std::unique_ptr<QZBaseData> QZBaseImpl::Release(const QZBaseData* entry) {
  const auto found = std::find(entries_.begin(), entries_.end(), entry);
  if (found == entries_.end()) return nullptr;
  std::unique_ptr<QZBaseData> released(*found);
  entries_.erase(found);
  return released;
}

void QZBaseImpl::Adopt(std::unique_ptr<QZBaseData> entry) {
  if (!entry) return;
  entries_.reserve(entries_.size() + 1);
  entries_.push_back(entry.release());
}

bool QZBaseImpl::SetIntArrayData(uint32_t tag, const int* values, uint32_t count) {
  return SetArray(tag, values, count);
}

void QZBaseImpl::ReportTypeMismatch() {
  QZErrorHandler::Warning("data type mismatch found when using generic data");
}

}  // namespace QZSystem
