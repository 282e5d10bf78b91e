// QZBitVector: storage (inline word or heap words), resizing, copying, bit access, counting,
// set-bit search and comparison.
#include "foundation/qzbitvector.h"

#include <cstdlib>  // for std::malloc, std::realloc, std::free
#include <cstring>  // for std::memcpy, std::memset, std::memcmp
#include <utility>  // for std::swap

#include "foundation/qzerrorhandler.h"  // for QZErrorHandler

namespace QZSystem {

namespace {

// The inline form counts as one word, whatever the size.
uint64_t WordCount(uint64_t bits) { return bits <= 32 ? 1 : (bits + 31) / 32; }

// The low count bits of a word, count from 0 to 32.
uint32_t LowBits(uint64_t count) { return count >= 32 ? 0xFFFFFFFFu : (uint32_t{1} << count) - 1; }

void ReportNoMemory(uint64_t bits) {
  QZErrorHandler::Error("QZBitVector: no memory for %llu bits",
                        static_cast<unsigned long long>(bits));
}

// Null, reported, when the heap has no room.
uint32_t* AllocateWords(uint64_t words, uint64_t bits) {
  auto* block = static_cast<uint32_t*>(std::malloc(words * sizeof(uint32_t)));
  if (!block) ReportNoMemory(bits);
  return block;
}

}  // namespace

QZBitVector::QZBitVector(const QZBitVector& other) : storage_(other.storage_), size_(other.size_) {
  if (other.IsInline()) return;
  const uint64_t words = WordCount(size_);
  storage_.heapWords = AllocateWords(words, size_);
  if (!storage_.heapWords) {
    storage_.inlineWord = 0;
    size_ = 0;
    return;
  }
  std::memcpy(storage_.heapWords, other.storage_.heapWords, words * sizeof(uint32_t));
}

QZBitVector& QZBitVector::operator=(const QZBitVector& other) {
  if (this == &other) return *this;
  QZBitVector copy(other);
  // Only a failed copy comes out shorter than its source.
  if (copy.size_ == other.size_) Swap(copy);
  return *this;
}

QZBitVector::QZBitVector(QZBitVector&& other) noexcept
    : storage_(other.storage_), size_(other.size_) {
  other.storage_.inlineWord = 0;
  other.size_ = 0;
}

QZBitVector& QZBitVector::operator=(QZBitVector&& other) noexcept {
  QZBitVector taken(std::move(other));
  Swap(taken);
  return *this;
}

QZBitVector::~QZBitVector() {
  if (!IsInline()) std::free(storage_.heapWords);
}

void QZBitVector::Swap(QZBitVector& other) noexcept {
  std::swap(storage_, other.storage_);
  std::swap(size_, other.size_);
}

bool QZBitVector::Resize(uint64_t size) {
  if (size > MaxSize) {
    QZErrorHandler::Error("Max size for an QZBitVector is INT_MAX");
    return false;
  }
  const uint64_t oldWords = WordCount(size_);
  const uint64_t words = WordCount(size);
  if (size <= 32) {
    if (!IsInline()) {
      uint32_t* block = storage_.heapWords;
      storage_.inlineWord = block[0];
      std::free(block);
    }
  } else if (IsInline()) {
    uint32_t* block = AllocateWords(words, size);
    if (!block) return false;
    block[0] = storage_.inlineWord;
    std::memset(block + 1, 0, (words - 1) * sizeof(uint32_t));
    storage_.heapWords = block;
  } else if (words != oldWords) {
    auto* block =
        static_cast<uint32_t*>(std::realloc(storage_.heapWords, words * sizeof(uint32_t)));
    if (block) {
      storage_.heapWords = block;
      if (words > oldWords) {
        std::memset(block + oldWords, 0, (words - oldWords) * sizeof(uint32_t));
      }
    } else if (words > oldWords) {
      ReportNoMemory(size);
      return false;
    }
    // A shrinking reallocation that fails keeps the larger block, which serves as well.
  }
  const uint64_t oldSize = size_;
  size_ = size;
  if (size < oldSize) {
    uint32_t* storage = Words();
    const uint64_t partial = size / 32;
    // The word holding the boundary keeps its bits below size; a positive multiple of 32 has none.
    if (partial < words) storage[partial] &= LowBits(size % 32);
    if (partial + 1 < words) {
      std::memset(storage + partial + 1, 0, (words - partial - 1) * sizeof(uint32_t));
    }
  }
  return true;
}

bool QZBitVector::IsBitSet(uint32_t index) const {
  return index < size_ && ((Words()[index / 32] >> (index % 32)) & 1u) != 0;
}

bool QZBitVector::SetBit(uint32_t index) {
  if (index >= size_ && !Resize(uint64_t{index} + 1)) return false;
  Words()[index / 32] |= uint32_t{1} << (index % 32);
  return true;
}

bool QZBitVector::ClearBit(uint32_t index) {
  if (index >= size_ && !Resize(uint64_t{index} + 1)) return false;
  Words()[index / 32] &= ~(uint32_t{1} << (index % 32));
  return true;
}

uint32_t QZBitVector::CountBits() const {
  const uint32_t* storage = Words();
  const uint64_t words = WordCount(size_);
  uint32_t count = 0;
  for (uint64_t i = 0; i < words; ++i) {
    count += static_cast<uint32_t>(__builtin_popcount(storage[i]));
  }
  return count;
}

uint32_t QZBitVector::FirstBitFrom(uint64_t start) const {
  const uint32_t* storage = Words();
  const uint64_t words = WordCount(size_);
  for (uint64_t i = start / 32; i < words; ++i) {
    const uint32_t bits = i == start / 32 ? storage[i] & ~LowBits(start % 32) : storage[i];
    if (bits != 0) return static_cast<uint32_t>(i * 32 + __builtin_ctz(bits));
  }
  return NoBit;
}

uint32_t QZBitVector::FirstBit() const { return FirstBitFrom(0); }

uint32_t QZBitVector::NextBit(uint32_t position) const {
  return position >= size_ ? NoBit : FirstBitFrom(uint64_t{position} + 1);
}

bool QZBitVector::operator==(const QZBitVector& other) const {
  return size_ == other.size_ &&
         std::memcmp(Words(), other.Words(), WordCount(size_) * sizeof(uint32_t)) == 0;
}

}  // namespace QZSystem
