// QZBase: the root of the toolkit's classes. It gives every object a store of typed values under
// integer tags (created on first use) and a run-time type identity answered by identifier.
#ifndef QZ_FOUNDATION_QZBASE_H
#define QZ_FOUNDATION_QZBASE_H

#include <cstdint>      // for uint32_t, uint64_t
#include <memory>       // for std::unique_ptr
#include <string>       // for std::string
#include <string_view>  // for std::string_view
#include <utility>      // for std::move
#include <vector>       // for std::vector

#include "foundation/qzbasedata.h"  // for QZSystem::QZBaseData
#include "foundation/qzbaseimpl.h"  // for QZSystem::QZBaseImpl
#include "foundation/qziter.h"      // for QZSystem::QZIterBase
#include "foundation/qztypeid.h"    // for QZSystem::QZNameText, QZSystem::QZTypeId

namespace QZSystem {

// Tag ids come from the tag registry; the operations that take a tag name intern it. Copies are
// deep: every entry is copied with its CreateCopy. A typed read or write of an entry whose type
// differs reports "data type mismatch found when using generic data" (a warning), returns false or
// the default value, and leaves the entry as it was.
class QZBase {
 public:
  static constexpr auto QZTypeNameText = QZNameText("class QZSystem::QZBase");

  QZBase() = default;
  // The copy has a store only when the source has one.
  QZBase(const QZBase& other);
  // From a source without a store, this object's entries are destroyed and its store (if any)
  // kept; self-assignment does nothing.
  QZBase& operator=(const QZBase& other);
  virtual ~QZBase();
  // Destroys every entry; the store itself stays.
  virtual void Clear();
  // Empties the store for values of the same tags to come, which may then take the old entries'
  // places (QZBaseImpl::Retire); to every reader the store is empty, as after Clear.
  void RetireData() {
    if (impl_) impl_->Retire();
  }
  virtual uint64_t GetDataType() const = 0;
  // True for the identifier of the object's class and of each of its bases. Every class answers for
  // its own identifier and asks its base otherwise.
  virtual bool IsDataType(uint64_t id) const;
  // A new object of the same concrete class with copies of the generic data; the caller owns it.
  virtual QZBase* CreateCopy() const = 0;

  // Appends copies of other's entries (of the entries it had, when other is this object).
  void AddDataFrom(const QZBase& other);
  // Appends a copy of entry; always true.
  bool AddDataCopy(const QZBaseData& entry);
  // This object's entries become copies of other's; nothing when other is this object.
  void ReplaceData(const QZBase& other);
  // Exchanges the two objects' stores, entries and all, without copying any.
  void SwapData(QZBase& other) noexcept { impl_.swap(other.impl_); }
  bool HasData(uint32_t tag) const;
  bool HasDataByName(const char* name) const;
  // Destroys every entry of the tag, keeping the order of the rest; true when one was removed.
  bool DeleteData(uint32_t tag);
  bool DeleteDataByName(const char* name);
  // The entries of the tag, or all entries, in insertion order; an empty iterator without a store.
  // The caller owns the iterator, which reads the live store: it must not outlive a change of it.
  QZIterBase<QZBaseData>* GetDataIter(uint32_t tag) const;
  QZIterBase<QZBaseData>* GetAllDataIter() const;

  // The typed operations below are rows of these templates. Set overwrites the first entry of the
  // tag or appends one; Get returns a default-constructed constant when there is no entry or it
  // holds another type; Add appends even when the tag is present.
  template <class T>
  bool SetTypedData(uint32_t tag, const T& value) {
    return Store().SetValue(tag, value);
  }
  template <class T>
  const T& GetTypedData(uint32_t tag) const {
    const T* value = impl_ ? impl_->FindValue<T>(tag) : nullptr;
    return value ? *value : DefaultValue<T>();
  }
  template <class T>
  bool AddTypedData(uint32_t tag, T value) {
    Store().AddValue(tag, std::move(value));
    return true;
  }
  // Keeps a copy of count values; none when values is null or count is 0.
  template <class T>
  bool SetArrayData(uint32_t tag, const T* values, uint32_t count) {
    return Store().SetArray(tag, values, count);
  }

  bool SetIntData(uint32_t tag, int value);
  bool SetIntDataByName(const char* name, int value);
  // Kept in an int entry: an unsigned value overwrites an int entry, and the other way round.
  bool SetUIntData(uint32_t tag, unsigned int value);
  bool SetUIntDataByName(const char* name, unsigned int value);
  const unsigned int& GetUIntData(uint32_t tag) const;
  bool SetDoubleData(uint32_t tag, double value);
  bool SetDoubleDataByName(const char* name, double value);
  bool SetFloatData(uint32_t tag, float value);
  bool SetFloatDataByName(const char* name, float value);
  bool SetBoolData(uint32_t tag, bool value);
  bool SetBoolDataByName(const char* name, bool value);
  const bool& GetBoolData(uint32_t tag) const;
  bool GetBoolDataByName(const char* name) const;
  bool SetStringData(uint32_t tag, const std::string& value);
  // SetStringData from characters that need not be a std::string: none is made for them.
  bool SetTextData(uint32_t tag, std::string_view text);
  // SetTextData for a text that many objects hold alike, as atoms their names: a short one is
  // kept once in the process (QZBaseImpl::SetSharedText), read and copied as any other entry.
  bool SetSharedTextData(uint32_t tag, std::string_view text);
  bool SetStringDataByName(const char* name, const std::string& value);
  // Appends a text entry even when the tag already holds one; true.
  bool AddStringData(uint32_t tag, const std::string& value);
  const std::string& GetStringData(const char* name) const;
  const std::string& GetStringDataById(uint32_t tag) const;
  bool SetDoubleVectorData(uint32_t tag, const std::vector<double>& value);
  bool SetFloatArrayData(uint32_t tag, const float* values, uint32_t count);

  // The store, or null before the first datum; Store() creates it.
  const QZBaseImpl* GetImpl() const { return impl_.get(); }
  QZBaseImpl& Store() {
    if (!impl_) MakeStore();
    return *impl_;
  }

 private:
  // Made once for an object; the test for it is in line, as every datum stored passes it.
  void MakeStore();

  template <class T>
  static const T& DefaultValue() {
    static const T value{};
    return value;
  }

  std::unique_ptr<QZBaseImpl> impl_;
};

}  // namespace QZSystem

#endif
