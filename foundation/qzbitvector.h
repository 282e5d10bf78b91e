// QZBitVector: the growable set of bits that screens, element masks and record-set masks are, with
// its population count, set-bit search and compact hexadecimal text form; and two tests on 32-bit
// masks.
#ifndef QZ_FOUNDATION_QZBITVECTOR_H
#define QZ_FOUNDATION_QZBITVECTOR_H

#include <cstdint>      // for uint32_t, uint64_t
#include <string>       // for std::string
#include <string_view>  // for std::string_view

#include "foundation/qztypeid.h"  // for QZSystem::QZNameText

namespace QZSystem {

// Up to 32 bits live in one word inside the object, so masks and small screens never touch the
// heap; from 33 bits on the same place holds a C-heap array of ceil(size / 32) words. Bit i is bit
// i mod 32 of word i / 32, which on this little-endian machine is bit i mod 8 of byte i / 8. Every
// storage bit at or above the size is zero: counting, comparing and writing look at whole words.
//
// Growing fails when the size would pass INT_MAX bits ("Max size for an QZBitVector is INT_MAX") or
// when the heap has no room; both are reported at error level, and the vector is left as it was.
class QZBitVector {
 public:
  static constexpr auto QZTypeNameText = QZNameText("class QZSystem::QZBitVector");
  static constexpr uint64_t MaxSize = 2147483647;  // INT_MAX
  // What FirstBit and NextBit return when there is no such bit.
  static constexpr uint32_t NoBit = 0xFFFFFFFF;

  // 32 bits, all clear (not an empty vector).
  QZBitVector() = default;
  // A copy that cannot get its heap array reports it and is an empty vector (0 bits).
  QZBitVector(const QZBitVector& other);
  // Leaves this vector as it was when the copy cannot get its heap array.
  QZBitVector& operator=(const QZBitVector& other);
  // The moved-from vector is empty (0 bits).
  QZBitVector(QZBitVector&& other) noexcept;
  QZBitVector& operator=(QZBitVector&& other) noexcept;
  virtual ~QZBitVector();

  void Swap(QZBitVector& other) noexcept;

  // Bits below both sizes keep their values, new bits are clear. False, with the vector unchanged,
  // when growing fails (see the class comment); shrinking always succeeds.
  bool Resize(uint64_t size);
  uint64_t GetSize() const { return size_; }

  // False for an index at or past the size.
  bool IsBitSet(uint32_t index) const;
  // An index at or past the size first grows the vector to index + 1 bits, for clearing too; false
  // when that growth fails.
  bool SetBit(uint32_t index);
  bool ClearBit(uint32_t index);

  uint32_t CountBits() const;
  // The lowest set bit, or NoBit.
  uint32_t FirstBit() const;
  // The lowest set bit strictly above position, or NoBit (also for a position at or past the size).
  uint32_t NextBit(uint32_t position) const;

  // Equal sizes and equal bits: vectors of different sizes differ even when no bit is set.
  bool operator==(const QZBitVector& other) const;
  bool operator!=(const QZBitVector& other) const { return !(*this == other); }

  // The compact text form: one upper-case hexadecimal digit per four bits, the first digit holding
  // bits 0 to 3 with bit 0 as its least significant bit, a last digit for 1 to 3 left-over bits,
  // then the letter J (size a multiple of 4), I (1 left over), H (2) or G (3). Ten bits with bits
  // 0, 1, 4 and 9 set are "312H". A lineWidth above 0 puts a newline before each character that
  // would make a line longer than that. Replaces text; false, with text unchanged, when there is
  // no room for it (reported at error level).
  bool ToCompactText(std::string& text, uint32_t lineWidth) const;
  // Reads the compact text form. The last letter chooses the digit order and how many bits of the
  // last digit lie past the end: G 1, H 2, I 3, J 0 with the first digit holding bits 0 to 3; K 1,
  // L 2, M 3, N 0 with the last digit holding bits 0 to 3. Without one of these letters the text is
  // a plain hexadecimal number, its last digit holding bits 0 to 3. Digits are 0-9, A-F and a-f;
  // every other character is skipped without taking a place. An empty text changes nothing and
  // gives true. False when the letter takes more bits than the digits give (the vector is then
  // all clear, 4 bits per character before the letter) or when the vector cannot grow to the size
  // read (the vector is unchanged).
  bool SetFromString(std::string_view text);
  // As SetFromString; a null text reads as an empty one.
  bool SetFromText(const char* text);

 private:
  bool IsInline() const { return size_ <= 32; }
  uint32_t* Words() { return IsInline() ? &storage_.inlineWord : storage_.heapWords; }
  const uint32_t* Words() const { return IsInline() ? &storage_.inlineWord : storage_.heapWords; }
  uint32_t FirstBitFrom(uint64_t start) const;

  union Storage {
    uint32_t inlineWord;  // while IsInline()
    uint32_t* heapWords;  // otherwise; owned, from malloc
  };
  Storage storage_{0};
  uint64_t size_ = 32;  // in bits
};

// True when value and mask share a bit.
constexpr bool QZTestMask(uint32_t value, uint32_t mask) { return (value & mask) != 0; }

// True when value has exactly one bit set; 0 counts as well when zeroCounts is true.
constexpr bool QZIsPowerOfTwo(uint32_t value, bool zeroCounts) {
  return (value & (value - 1)) == 0 && (value != 0 || zeroCounts);
}

}  // namespace QZSystem

// The display-style code's name for the same vector.
class BitVector : public QZSystem::QZBitVector {
 public:
  using QZBitVector::QZBitVector;
};

#endif
