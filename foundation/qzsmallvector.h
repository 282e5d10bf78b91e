// QZSmallVector: a vector of trivially copyable values whose first few live inside the object,
// so that a container that usually holds a handful (an atom's data entries) takes no heap block.
#ifndef QZ_FOUNDATION_QZSMALLVECTOR_H
#define QZ_FOUNDATION_QZSMALLVECTOR_H

#include <cstddef>      // for size_t
#include <cstdint>      // for uint32_t
#include <cstring>      // for std::memcpy, std::memmove
#include <type_traits>  // for std::is_trivially_copyable_v
#include <utility>      // for std::move

#include "foundation/qzmempool.h"  // for QZSystem::QZPoolAllocateBytes, QZPoolFreeBytes

namespace QZSystem {

// The values move with memcpy, which is why they must be trivially copyable; past InlineCount
// they live in a block that grows by doubling, a pool cell while one holds it (an atom's list of a
// few bonds), else a block of the general heap. The block's address takes the place of the
// inline values rather than a field of its own (the capacity tells which of the two is there), so
// that a store of four entries and its side block fit 48 bytes. Iterators are plain pointers and,
// as a std::vector's, are invalidated by growth.
template <class T, size_t InlineCount>
class QZSmallVector {
  static_assert(std::is_trivially_copyable_v<T>, "values are moved with memcpy");
  static_assert(InlineCount > 0, "an inline block of no values is a std::vector");
  static_assert(alignof(T) <= 8, "the pool's cells align values to 8 bytes");

 public:
  using value_type = T;
  using iterator = T*;
  using const_iterator = const T*;

  QZSmallVector() = default;
  QZSmallVector(const QZSmallVector& other) { Assign(other); }
  QZSmallVector& operator=(const QZSmallVector& other) {
    if (&other != this) Assign(other);
    return *this;
  }
  ~QZSmallVector() { ReleaseHeap(); }

  size_t size() const { return size_; }
  size_t capacity() const { return capacity_; }
  bool empty() const { return size_ == 0; }

  T* begin() { return Data(); }
  T* end() { return Data() + size_; }
  const T* begin() const { return Data(); }
  const T* end() const { return Data() + size_; }
  T& operator[](size_t index) { return Data()[index]; }
  const T& operator[](size_t index) const { return Data()[index]; }
  T& front() { return Data()[0]; }
  const T& front() const { return Data()[0]; }

  void push_back(const T& value) {
    if (size_ == capacity_) reserve(2 * static_cast<size_t>(capacity_));
    Data()[size_++] = value;
  }
  void reserve(size_t count) {
    if (count <= capacity_) return;
    T* grown = static_cast<T*>(QZPoolAllocateBytes(count * sizeof(T)));
    std::memcpy(grown, Data(), size_ * sizeof(T));
    ReleaseHeap();
    heap_ = grown;
    capacity_ = static_cast<uint32_t>(count);
  }
  void clear() { size_ = 0; }
  // Removes [first, last), keeping the order of the rest.
  T* erase(T* first, T* last) {
    std::memmove(first, last, static_cast<size_t>(end() - last) * sizeof(T));
    size_ -= static_cast<uint32_t>(last - first);
    return first;
  }
  T* erase(T* position) { return erase(position, position + 1); }
  // Exchanges the contents; values held inline are copied, heap blocks change hands.
  void swap(QZSmallVector& other) {
    QZSmallVector held(std::move(other));
    other = std::move(*this);
    *this = std::move(held);
  }
  QZSmallVector(QZSmallVector&& other) noexcept { Take(other); }
  QZSmallVector& operator=(QZSmallVector&& other) noexcept {
    if (&other != this) {
      ReleaseHeap();
      Take(other);
    }
    return *this;
  }

 private:
  bool OnHeap() const { return capacity_ > InlineCount; }
  T* Data() { return OnHeap() ? heap_ : inline_; }
  const T* Data() const { return OnHeap() ? heap_ : inline_; }
  void ReleaseHeap() {
    if (OnHeap()) QZPoolFreeBytes(heap_, capacity_ * sizeof(T));
    capacity_ = InlineCount;
  }
  void Assign(const QZSmallVector& other) {
    size_ = 0;
    reserve(other.size_);
    std::memcpy(Data(), other.Data(), other.size_ * sizeof(T));
    size_ = other.size_;
  }
  // Moves other's values here, with this vector's heap block already released, and leaves
  // other empty and inline.
  void Take(QZSmallVector& other) noexcept {
    if (other.OnHeap()) {
      heap_ = other.heap_;
      capacity_ = other.capacity_;
      other.capacity_ = InlineCount;
    } else {
      std::memcpy(inline_, other.inline_, other.size_ * sizeof(T));
    }
    size_ = other.size_;
    other.size_ = 0;
  }

  // inline_ while the capacity is InlineCount, else heap_.
  union {
    T* heap_;
    T inline_[InlineCount];
  };
  uint32_t size_ = 0;
  uint32_t capacity_ = InlineCount;
};

}  // namespace QZSystem

#endif
