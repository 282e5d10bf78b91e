// The entries of the generic data store: QZBaseData (a tag and a typed value), its one-value form
// QZBaseDataT<T> and array form QZBaseDataTPtr<T*>, and QZEqualTag, the predicate that selects
// the entries of one tag. The one-value and array entries take their objects from the pools.
#ifndef QZ_FOUNDATION_QZBASEDATA_H
#define QZ_FOUNDATION_QZBASEDATA_H

#include <algorithm>    // for std::copy
#include <cstddef>      // for size_t
#include <cstdint>      // for uint32_t, uint64_t
#include <memory>       // for std::unique_ptr
#include <type_traits>  // for std::is_same_v
#include <typeinfo>     // for typeid
#include <utility>      // for std::move, std::in_place_t

#include "foundation/qzfunctors.h"  // for QZSystem::QZUnaryPredicate
#include "foundation/qzpooled.h"    // for QZSystem::QZPoolFitting
#include "foundation/qztypeid.h"    // for QZSystem::QZTypeId

namespace QZSystem {

// A 32-bit integer entry serves signed and unsigned values alike, so unsigned int values are kept
// in int entries and report the identifier of int.
template <class T>
using QZStoredType = std::conditional_t<std::is_same_v<T, unsigned int>, int, T>;

template <class T>
inline constexpr uint64_t QZDataTypeId = QZTypeId<QZStoredType<T>>;

class QZBaseData {
 public:
  virtual ~QZBaseData() = default;
  // The identifier of the stored value's type.
  virtual uint64_t GetDataType() const = 0;
  // The number of values held.
  virtual uint32_t GetSize() const = 0;
  // A new entry with the same tag and a copy of the value; the caller owns it.
  virtual QZBaseData* CreateCopy() const = 0;

  uint32_t GetTag() const { return tag_; }

 protected:
  explicit QZBaseData(uint32_t tag) : tag_(tag) {}
  QZBaseData(const QZBaseData&) = default;
  QZBaseData& operator=(const QZBaseData&) = delete;

 private:
  uint32_t tag_;
};

// One value of type T. For a T that reports its own identifier (a QZBase class) the entry reports
// the same one.
template <class T>
class QZBaseDataT : public QZBaseData {
  static_assert(!std::is_same_v<T, unsigned int>, "unsigned int values are kept in int entries");

 public:
  // A value is copied or moved into the entry once: a residue record holds several texts.
  QZBaseDataT(uint32_t tag, const T& value) : QZBaseData(tag), value_(value) {}
  QZBaseDataT(uint32_t tag, T&& value) : QZBaseData(tag), value_(std::move(value)) {}
  // The value made in place from source: a text from its characters, with no std::string between.
  template <class Source>
  QZBaseDataT(uint32_t tag, std::in_place_t, const Source& source)
      : QZBaseData(tag), value_(source) {}

  // Many atoms carry a few entries (an integer type, a charge): a pool cell each, not a heap
  // block, while the entry fits the largest size class. Cells may be freed on any thread.
  static void* operator new(size_t size) { return QZPoolFitting<QZBaseDataT>::New(size); }
  static void operator delete(void* entry, size_t size) {
    QZPoolFitting<QZBaseDataT>::Delete(entry, size);
  }

  uint64_t GetDataType() const override { return QZTypeId<T>; }
  uint32_t GetSize() const override { return 1; }
  QZBaseDataT* CreateCopy() const override { return new QZBaseDataT(*this); }

  T& GetValue() { return value_; }
  const T& GetValue() const { return value_; }

 protected:
  QZBaseDataT(const QZBaseDataT&) = default;

 private:
  T value_;
};

template <class Pointer>
class QZBaseDataTPtr;

// An owned array of T and its element count; no array when the count is 0.
template <class T>
class QZBaseDataTPtr<T*> : public QZBaseData {
 public:
  QZBaseDataTPtr(uint32_t tag, const T* values, uint32_t count) : QZBaseData(tag) {
    Assign(values, count);
  }

  // A pool cell, as for the one-value entries; the array itself is on the heap.
  static void* operator new(size_t size) { return QZPoolFitting<QZBaseDataTPtr>::New(size); }
  static void operator delete(void* entry, size_t size) {
    QZPoolFitting<QZBaseDataTPtr>::Delete(entry, size);
  }

  uint64_t GetDataType() const override { return QZTypeId<T*>; }
  uint32_t GetSize() const override { return count_; }
  QZBaseDataTPtr* CreateCopy() const override { return new QZBaseDataTPtr(*this); }

  // Replaces the array with a copy of count values (none when values is null or count is 0). The
  // copy is made before the old array goes, so values may point into it.
  void Assign(const T* values, uint32_t count) {
    std::unique_ptr<T[]> copy;
    if (values && count > 0) {
      copy.reset(new T[count]);
      std::copy(values, values + count, copy.get());
    }
    values_ = std::move(copy);
    count_ = values_ ? count : 0;
  }

  // Null when the count is 0.
  T* GetValues() { return values_.get(); }
  const T* GetValues() const { return values_.get(); }

 protected:
  QZBaseDataTPtr(const QZBaseDataTPtr& other) : QZBaseData(other) {
    Assign(other.values_.get(), other.count_);
  }

 private:
  std::unique_ptr<T[]> values_;
  uint32_t count_ = 0;
};

// entry as Entry when it reports id, otherwise null; nothing is reported. The cast is checked as
// well, because a pointer value and an array of its pointee report the same identifier. Nearly
// every entry is of exactly the class asked for, and comparing the dynamic type with it costs far
// less than a dynamic_cast, which still answers for a class derived from Entry.
template <class Entry>
Entry* QZEntryAs(QZBaseData& entry, uint64_t id) {
  if (entry.GetDataType() != id) return nullptr;
  if (typeid(entry) == typeid(Entry)) return static_cast<Entry*>(&entry);
  return dynamic_cast<Entry*>(&entry);
}

template <class Entry>
const Entry* QZEntryAs(const QZBaseData& entry, uint64_t id) {
  return QZEntryAs<Entry>(const_cast<QZBaseData&>(entry), id);
}

// Accepts the entries stored under one tag.
class QZEqualTag final : public QZUnaryPredicate<QZBaseData> {
 public:
  explicit QZEqualTag(uint32_t tag) : tag_(tag) {}

  bool operator()(const QZBaseData& entry) const override { return entry.GetTag() == tag_; }
  QZEqualTag* CreateCopy() const override { return new QZEqualTag(*this); }

 private:
  uint32_t tag_;
};

}  // namespace QZSystem

#endif
