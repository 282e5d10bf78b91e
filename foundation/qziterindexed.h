// The index-walking iterator kinds over containers they borrow: a vector or deque of pointers, a
// plain pointer array, and a vector of values whose addresses are the elements.
#ifndef QZ_FOUNDATION_QZITERINDEXED_H
#define QZ_FOUNDATION_QZITERINDEXED_H

#include <cstddef>  // for size_t
#include <cstdint>  // for uint32_t
#include <deque>    // for std::deque
#include <vector>   // for std::vector

#include "foundation/qziter.h"    // for QZSystem::QZIterBase, QZSystem::QZIterElement
#include "foundation/qzpooled.h"  // for QZSystem::QZPooled

namespace QZSystem {

// The index moves are unsigned 32-bit arithmetic: a step before the first element leaves a huge
// index (invalid), and the next step forwards is on the first element again.
template <class T>
class QZOffsetIterBase : public QZIterBase<T> {
 public:
  using QZIterBase<T>::operator+=;
  using QZIterBase<T>::operator-=;

  QZIterBase<T>& operator++() override {
    ++index_;
    return *this;
  }
  QZIterBase<T>& operator--() override {
    --index_;
    return *this;
  }
  QZIterBase<T>& operator+=(unsigned int count) override {
    index_ += count;
    return *this;
  }
  QZIterBase<T>& operator-=(unsigned int count) override {
    index_ -= count;
    return *this;
  }
  QZIterBase<T>& ToFirst() override {
    index_ = 0;
    return *this;
  }

 protected:
  QZOffsetIterBase() = default;
  QZOffsetIterBase(const QZOffsetIterBase&) = default;
  QZOffsetIterBase& operator=(const QZOffsetIterBase&) = default;

  uint32_t index_ = 0;
};

// The rest of an index-walking kind, from the kind's Size() (0 when it has no container) and
// At(index), which the kind keeps private and befriends this class for. Copies are made with the
// kind's copy constructor, so a kind that caches or owns decides there what a copy holds.
template <class T, class Kind>
class QZIndexedIter : public QZOffsetIterBase<T> {
 public:
  QZIterBase<T>* CreateCopy() const override { return new Kind(AsKind()); }
  // On an empty container the index becomes 0xFFFFFFFF, so the iterator stays invalid.
  QZIterBase<T>& ToLast() override {
    this->index_ = static_cast<uint32_t>(AsKind().Size() - 1);
    return *this;
  }
  QZIterElement<T> operator*() const override { return AsKind().At(this->index_); }
  bool IsValid() const override { return this->index_ < AsKind().Size(); }

 protected:
  QZIndexedIter() = default;
  QZIndexedIter(const QZIndexedIter&) = default;
  QZIndexedIter& operator=(const QZIndexedIter&) = default;

 private:
  const Kind& AsKind() const { return static_cast<const Kind&>(*this); }
};

// The container walked by the borrowing kinds must outlive the iterator and stay unchanged.
// Vector is any container of T* with size() and operator[], a std::vector unless named.
template <class T, class Vector = std::vector<T*>>
class QZVectorPtrIter final : public QZIndexedIter<T, QZVectorPtrIter<T, Vector>>,
                              public QZPooled<QZVectorPtrIter<T, Vector>, 24> {
 public:
  explicit QZVectorPtrIter(const Vector* vector) : vector_(vector) {}

 private:
  friend class QZIndexedIter<T, QZVectorPtrIter>;
  size_t Size() const { return vector_ ? vector_->size() : 0; }
  T* At(uint32_t index) const { return (*vector_)[index]; }

  const Vector* vector_;
};

template <class T>
class QZDequePtrIter final : public QZIndexedIter<T, QZDequePtrIter<T>>,
                             public QZPooled<QZDequePtrIter<T>, 24> {
 public:
  explicit QZDequePtrIter(const std::deque<T*>* deque) : deque_(deque) {}

 private:
  friend class QZIndexedIter<T, QZDequePtrIter>;
  size_t Size() const { return deque_ ? deque_->size() : 0; }
  T* At(uint32_t index) const { return (*deque_)[index]; }

  const std::deque<T*>* deque_;
};

template <class T>
class QZPtrArrayIter final : public QZIndexedIter<T, QZPtrArrayIter<T>>,
                             public QZPooled<QZPtrArrayIter<T>, 32> {
 public:
  QZPtrArrayIter(T* const* array, uint32_t count) : array_(array), count_(count) {}

 private:
  friend class QZIndexedIter<T, QZPtrArrayIter>;
  size_t Size() const { return array_ ? count_ : 0; }
  T* At(uint32_t index) const { return array_[index]; }

  T* const* array_;
  uint32_t count_;
};

// Yields the address of each value in the vector.
template <class T>
class QZVectorIter final : public QZIndexedIter<T, QZVectorIter<T>> {
 public:
  explicit QZVectorIter(std::vector<T>* vector) : vector_(vector) {}

 private:
  friend class QZIndexedIter<T, QZVectorIter>;
  size_t Size() const { return vector_ ? vector_->size() : 0; }
  T* At(uint32_t index) const { return &(*vector_)[index]; }

  std::vector<T>* vector_;
};

}  // namespace QZSystem

#endif
