// The stable merge sort: each level of the recursion reports which of the two buffers (the array or
// the working copy) holds its sorted run, so nothing is copied back until the very end.
#include "foundation/qzstablesort.h"

#include <cstdint>  // for uint64_t, uintptr_t, UINT64_MAX
#include <cstring>  // for std::memcpy
#include <new>      // for std::bad_alloc

#include "foundation/qzscratch.h"  // for QZSystem::QZScratchArray

namespace QZSystem {

namespace {

// Elements of 4 bytes at 4-byte aligned addresses, moved as 32-bit words.
struct WordElements {
  uint64_t Size() const { return 4; }
  void Move(unsigned char* to, const unsigned char* from) const { std::memcpy(to, from, 4); }
  static bool OutOfOrder(QZCompareFunction compare, const void* first, const void* second) {
    return compare(second, first) < 0;
  }
};

// Elements of any size, moved with memory copies.
struct ByteElements {
  uint64_t size;
  uint64_t Size() const { return size; }
  void Move(unsigned char* to, const unsigned char* from) const { std::memcpy(to, from, size); }
  static bool OutOfOrder(QZCompareFunction compare, const void* first, const void* second) {
    return compare(first, second) > 0;
  }
};

template <class Elements>
class MergeSort {
 public:
  MergeSort(Elements elements, QZCompareFunction compare) : elements_(elements), compare_(compare) {}

  // Sorts the count elements at a, where b is the same region of the other buffer, and returns a
  // or b, whichever holds the sorted run.
  unsigned char* Sort(unsigned char* a, unsigned char* b, uint64_t count) const {
    const uint64_t size = elements_.Size();
    if (count <= 1) return a;
    if (count == 2) {
      if (!Elements::OutOfOrder(compare_, a, a + size)) return a;
      elements_.Move(b, a + size);
      elements_.Move(b + size, a);
      return b;
    }
    const uint64_t half = count / 2;
    unsigned char* left = Sort(a, b, half);
    unsigned char* right = Sort(a + half * size, b + half * size, count - half);
    unsigned char* to = left == b ? a : b;
    Merge(left, half, right, count - half, to);
    return to;
  }

 private:
  // Takes the right element only when it orders strictly before the left one, which keeps the sort
  // stable. A run that lies in the destination is never overtaken: the write position stays below
  // its read position, and when the left run is used up the rest of such a run is already in place.
  void Merge(const unsigned char* left, uint64_t leftCount, const unsigned char* right,
             uint64_t rightCount, unsigned char* to) const {
    const uint64_t size = elements_.Size();
    const unsigned char* leftEnd = left + leftCount * size;
    const unsigned char* rightEnd = right + rightCount * size;
    for (; left < leftEnd && right < rightEnd; to += size) {
      if (Elements::OutOfOrder(compare_, left, right)) {
        elements_.Move(to, right);
        right += size;
      } else {
        elements_.Move(to, left);
        left += size;
      }
    }
    for (; left < leftEnd; left += size, to += size) elements_.Move(to, left);
    if (right != to) {
      for (; right < rightEnd; right += size, to += size) elements_.Move(to, right);
    }
  }

  Elements elements_;
  QZCompareFunction compare_;
};

}  // namespace

void QZStableSort(void* base, uint64_t count, uint64_t size, QZCompareFunction compare) {
  uint64_t total = 0;
  if (__builtin_mul_overflow(count, size, &total) || total >= UINT64_MAX - 15) {
    throw std::bad_alloc();
  }
  if (count < 2 || size == 0) return;
  QZScratchArray<unsigned char> scratch(total);
  auto* array = static_cast<unsigned char*>(base);
  const bool words = size == 4 && reinterpret_cast<uintptr_t>(base) % 4 == 0;
  const unsigned char* sorted =
      words ? MergeSort<WordElements>({}, compare).Sort(array, scratch.Data(), count)
            : MergeSort<ByteElements>({size}, compare).Sort(array, scratch.Data(), count);
  if (sorted != array) std::memcpy(array, sorted, total);
}

}  // namespace QZSystem
