// Scratch arrays: temporary arrays whose length is known only at run time, kept on the caller's
// stack when small and on the heap otherwise, with a header that marks which.
#ifndef QZ_FOUNDATION_QZSCRATCH_H
#define QZ_FOUNDATION_QZSCRATCH_H

#include <cstddef>      // for size_t
#include <cstdint>      // for uint32_t, SIZE_MAX
#include <cstring>      // for std::memcpy
#include <new>          // for std::bad_alloc, operator new, operator delete
#include <type_traits>  // for std::is_trivially_copyable_v, std::is_trivially_destructible_v

namespace QZSystem {

// The largest block, header included, that a scratch array keeps on the stack, in bytes.
constexpr size_t QZGetStackBufferLimit() {
  return 4096;
}

// count elements of T, uninitialised, valid for the object's lifetime. The block is count *
// sizeof(T) bytes after a 16-byte header whose first 32-bit word is StackMark when the block lies
// in the object's own buffer (so on the stack when the object is a local) and HeapMark when it was
// taken from the heap; that happens when the block would exceed QZGetStackBufferLimit(). A byte
// size of 2^64 - 16 or more throws std::bad_alloc, as does a failed heap allocation.
template <class T>
class QZScratchArray {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                "scratch arrays hold plain values");
  static_assert(alignof(T) <= 16, "the 16-byte header sets the alignment");

 public:
  static constexpr uint32_t StackMark = 0xCCCC;
  static constexpr uint32_t HeapMark = 0xDDDD;
  static constexpr size_t HeaderBytes = 16;

  explicit QZScratchArray(size_t count) : count_(count) {
    if (count > (SIZE_MAX - HeaderBytes) / sizeof(T)) throw std::bad_alloc();
    const size_t total = HeaderBytes + count * sizeof(T);
    const uint32_t mark = total <= QZGetStackBufferLimit() ? StackMark : HeapMark;
    block_ = mark == StackMark ? buffer_ : static_cast<unsigned char*>(::operator new(total));
    std::memcpy(block_, &mark, sizeof mark);
  }

  ~QZScratchArray() {
    if (Mark() == HeapMark) ::operator delete(block_);
  }

  QZScratchArray(const QZScratchArray&) = delete;
  QZScratchArray& operator=(const QZScratchArray&) = delete;

  T* Data() { return reinterpret_cast<T*>(block_ + HeaderBytes); }
  const T* Data() const { return reinterpret_cast<const T*>(block_ + HeaderBytes); }
  T& operator[](size_t index) { return Data()[index]; }
  const T& operator[](size_t index) const { return Data()[index]; }
  size_t Size() const { return count_; }

  // The header's origin mark, StackMark or HeapMark.
  uint32_t Mark() const {
    uint32_t mark;
    std::memcpy(&mark, block_, sizeof mark);
    return mark;
  }

 private:
  alignas(16) unsigned char buffer_[QZGetStackBufferLimit()];
  unsigned char* block_;
  size_t count_;
};

}  // namespace QZSystem

#endif
