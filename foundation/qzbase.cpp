// QZBase: copies of the generic data, whole-store operations and the typed rows of the store.
#include "foundation/qzbase.h"

#include <memory>  // for std::make_unique

#include "foundation/qziterempty.h"    // for QZSystem::QZEmptyIter
#include "foundation/qziterfilter.h"   // for QZSystem::QZPredVectorPtrIter
#include "foundation/qziterindexed.h"  // for QZSystem::QZVectorPtrIter
#include "foundation/qztags.h"         // for QZSystem::QZGetTag

namespace QZSystem {

// A source without a store gives a copy without one. Otherwise the copy gets a store object of its
// own, so adding or deleting entries in one object leaves the other's list alone.
QZBase::QZBase(const QZBase& other)
    : impl_(other.impl_ ? std::make_unique<QZBaseImpl>(*other.impl_) : nullptr) {}

QZBase& QZBase::operator=(const QZBase& other) {
  if (&other == this) return *this;
  if (other.impl_) {
    // This object may not have a store yet, so the assignment goes through Store() and not through
    // impl_.
    Store().Assign(*other.impl_);
  } else if (impl_) {
    // A source without a store counts as empty. This object's entries go, but its store object
    // stays for later use.
    impl_->Clear();
  }
  return *this;
}

QZBase::~QZBase() = default;

void QZBase::Clear() {
  if (impl_) impl_->Clear();
}

// Matches the id of QZBase alone; the id of a derived class gives false here.
bool QZBase::IsDataType(uint64_t id) const {
  return id == QZTypeId<QZBase>;
}

void QZBase::MakeStore() {
  impl_ = std::make_unique<QZBaseImpl>();
}

// Entries already here are kept, unlike in ReplaceData. A source without a store adds nothing and
// does not cause one to be made here.
void QZBase::AddDataFrom(const QZBase& other) {
  if (other.impl_) Store().AddCopies(*other.impl_);
}

bool QZBase::AddDataCopy(const QZBaseData& entry) {
  return Store().AddCopy(entry);
}

// Only the store is emptied: a derived class's Clear (a molecule's, an atom's) resets far more.
void QZBase::ReplaceData(const QZBase& other) {
  // Without this test, replacing an object's data with its own would clear the entries before they
  // could be copied.
  if (&other == this) return;
  QZBase::Clear();
  AddDataFrom(other);
}

// A missing store means no data, so the question is answered without making one. DeleteData
// follows the same rule and returns false.
bool QZBase::HasData(uint32_t tag) const {
  return impl_ && impl_->FindData(tag);
}

bool QZBase::HasDataByName(const char* name) const {
  return HasData(QZGetTag(name));
}

bool QZBase::DeleteData(uint32_t tag) {
  return impl_ && impl_->DeleteData(tag);
}

bool QZBase::DeleteDataByName(const char* name) {
  return DeleteData(QZGetTag(name));
}

// The result is never null: without a store it is an iterator over nothing, so callers need no
// separate test. It comes from new, so the caller has to see to its release, for example through a
// QZIterHandle. With a store, the iterator is given the address of the entries and not a copy, so
// this object must outlive it.
QZIterBase<QZBaseData>* QZBase::GetDataIter(uint32_t tag) const {
  if (!impl_) return new QZEmptyIter<QZBaseData>;
  return new QZPredVectorPtrIter<QZEqualTag, QZBaseImpl::Entries>(&impl_->GetEntries(),
                                                                  QZEqualTag(tag));
}

// Follows the rules of GetDataIter, without the filter by tag.
QZIterBase<QZBaseData>* QZBase::GetAllDataIter() const {
  if (!impl_) return new QZEmptyIter<QZBaseData>;
  return new QZVectorPtrIter<QZBaseData, QZBaseImpl::Entries>(&impl_->GetEntries());
}

// The typed setters from here on differ only in the value type they pass to SetTypedData, and the
// ByName forms first turn the name into a tag.
bool QZBase::SetIntData(uint32_t tag, int value) {
  return SetTypedData(tag, value);
}

bool QZBase::SetIntDataByName(const char* name, int value) {
  return SetTypedData(QZGetTag(name), value);
}

bool QZBase::SetUIntData(uint32_t tag, unsigned int value) {
  return SetTypedData(tag, value);
}

bool QZBase::SetUIntDataByName(const char* name, unsigned int value) {
  return SetTypedData(QZGetTag(name), value);
}

const unsigned int& QZBase::GetUIntData(uint32_t tag) const {
  return GetTypedData<unsigned int>(tag);
}

bool QZBase::SetDoubleData(uint32_t tag, double value) {
  return SetTypedData(tag, value);
}

bool QZBase::SetDoubleDataByName(const char* name, double value) {
  return SetTypedData(QZGetTag(name), value);
}

bool QZBase::SetFloatData(uint32_t tag, float value) {
  return SetTypedData(tag, value);
}

bool QZBase::SetFloatDataByName(const char* name, float value) {
  return SetTypedData(QZGetTag(name), value);
}

bool QZBase::SetBoolData(uint32_t tag, bool value) {
  return SetTypedData(tag, value);
}

bool QZBase::SetBoolDataByName(const char* name, bool value) {
  return SetTypedData(QZGetTag(name), value);
}

const bool& QZBase::GetBoolData(uint32_t tag) const {
  return GetTypedData<bool>(tag);
}

// Returns the flag by value, while GetBoolData returns a reference.
bool QZBase::GetBoolDataByName(const char* name) const {
  return GetTypedData<bool>(QZGetTag(name));
}

bool QZBase::SetStringData(uint32_t tag, const std::string& value) {
  return SetTypedData(tag, value);
}

// Hands the view itself to the store, so the caller need not build a std::string first as
// SetStringData requires.
bool QZBase::SetTextData(uint32_t tag, std::string_view text) {
  return Store().SetValueFrom<std::string>(tag, text);
}

bool QZBase::SetSharedTextData(uint32_t tag, std::string_view text) {
  return Store().SetSharedText(tag, text);
}

bool QZBase::SetStringDataByName(const char* name, const std::string& value) {
  return SetTypedData(QZGetTag(name), value);
}

// Takes a name despite lacking the ByName ending; GetStringDataById is the form that takes a tag.
const std::string& QZBase::GetStringData(const char* name) const {
  return GetTypedData<std::string>(QZGetTag(name));
}

bool QZBase::AddStringData(uint32_t tag, const std::string& value) {
  return AddTypedData(tag, value);
}

const std::string& QZBase::GetStringDataById(uint32_t tag) const {
  return GetTypedData<std::string>(tag);
}

bool QZBase::SetDoubleVectorData(uint32_t tag, const std::vector<double>& value) {
  return SetTypedData(tag, value);
}

bool QZBase::SetFloatArrayData(uint32_t tag, const float* values, uint32_t count) {
  return SetArrayData(tag, values, count);
}

}  // namespace QZSystem
