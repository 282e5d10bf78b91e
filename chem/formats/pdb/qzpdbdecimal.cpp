// Plain PDB numbers read digit by digit.
#include "chem/formats/pdb/qzpdbdecimal.h"

#include <cstddef>  // for ptrdiff_t
#include <cstdint>  // for uint64_t
#include <cstring>  // for std::memcpy

#include "foundation/qzcharclass.h"  // for QZIsDigit

namespace QZChem {

namespace {

// Up to 15 digits the mantissa is below 2^53 and the power of ten at most 10^15, both exact
// doubles, so their quotient is the correctly rounded value of the decimal.
constexpr int kMaxDecimalDigits = 15;
// Nine digits stay below 2^31.
constexpr int kMaxIntegerDigits = 9;

constexpr double kPowersOfTen[kMaxDecimalDigits + 1] = {
    1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

using QZSystem::QZIsDigit;

// The digits from first on appended to mantissa; returns the first character that is no digit.
// More digits than a mantissa holds wrap around, which the caller refuses by their count.
const char* AppendDigits(const char* first, const char* last, uint64_t& mantissa) {
  uint64_t sum = mantissa;
  for (; first != last && QZIsDigit(*first); ++first) {
    sum = sum * 10 + static_cast<unsigned char>(*first - '0');
  }
  mantissa = sum;
  return first;
}

// The first character of [first, last) after the leading blanks and an optional '-'.
const char* SkipBlanksAndSign(const char* first, const char* last, bool& negative) {
  while (first != last && *first == ' ') ++first;
  negative = first != last && *first == '-';
  return negative ? first + 1 : first;
}

double Quotient(uint64_t mantissa, ptrdiff_t fractionDigits, bool negative) {
  const double magnitude = static_cast<double>(mantissa) / kPowersOfTen[fractionDigits];
  return negative ? -magnitude : magnitude;
}

// Whether all eight bytes of the word are ASCII digits.
bool EightDigits(uint64_t word) {
  return ((word & 0xF0F0F0F0F0F0F0F0ull) |
          (((word + 0x0606060606060606ull) & 0xF0F0F0F0F0F0F0F0ull) >> 4)) ==
         0x3333333333333333ull;
}

// The number of eight ASCII digits, the first in the lowest byte, three multiplications for all.
uint32_t EightDigitsValue(uint64_t word) {
  word -= 0x3030303030303030ull;
  word = word * 10 + (word >> 8);
  constexpr uint64_t kPairs = 0x000000FF000000FFull;
  word = ((word & kPairs) * (100 + (1000000ull << 32)) +
          ((word >> 16) & kPairs) * (1 + (10000ull << 32))) >> 32;
  return static_cast<uint32_t>(word);
}

// The words below hold the first character of the text in their lowest byte.
constexpr bool kHostIsLittleEndian = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;

constexpr uint64_t kBlanks = 0x2020202020202020ull;

}  // namespace

// The digits around the point are read as one word of eight (zeros first), the blanks and the
// sign before them as zeros. The blanks are counted in the word too: the lowest byte that is no
// blank, at the latest the one before the point, where the loop over the columns would stop.
template <ptrdiff_t Width, ptrdiff_t Fraction>
bool QZScanPDBFixedForm(const char* field, double& value) {
  static_assert(Width <= 8 && Fraction >= 1 && Fraction < Width - 1, "eight digits at most");
  constexpr ptrdiff_t kPoint = Width - Fraction - 1;
  constexpr ptrdiff_t kZeros = 9 - Width;
  if (!kHostIsLittleEndian || field[kPoint] != '.') return false;
  uint64_t text = 0;
  std::memcpy(&text, field, Width);
  constexpr uint64_t kLastBlankByte = uint64_t{0xFF} << (8 * (kPoint - 1));
  const auto blanks = static_cast<unsigned>(__builtin_ctzll((text ^ kBlanks) | kLastBlankByte));
  unsigned start = blanks / 8;
  const bool negative = static_cast<char>(text >> (8 * start)) == '-';
  start += negative ? 1 : 0;
  if (start == kPoint) return false;
  constexpr uint64_t kBeforePoint = (uint64_t{1} << (8 * kPoint)) - 1;
  uint64_t digits = ((text & kBeforePoint) << (8 * kZeros)) |
                    ((text >> (8 * (kPoint + 1))) << (8 * (kZeros + kPoint)));
  const uint64_t zeros = (uint64_t{1} << (8 * (kZeros + start))) - 1;
  digits = (digits & ~zeros) | (0x3030303030303030ull & zeros);
  if (!EightDigits(digits)) return false;
  value = Quotient(EightDigitsValue(digits), Fraction, negative);
  return true;
}

template bool QZScanPDBFixedForm<8, 3>(const char* field, double& value);
template bool QZScanPDBFixedForm<6, 2>(const char* field, double& value);

namespace {

// The forms other than the fixed ones, digit by digit. A function of its own, so that the fixed
// forms before it save none of the registers its loops need.
[[gnu::noinline]] const char* ScanDigitByDigit(const char* first, const char* last,
                                               double& value) {
  bool negative = false;
  const char* p = SkipBlanksAndSign(first, last, negative);
  const char* const integerStart = p;
  uint64_t mantissa = 0;
  p = AppendDigits(p, last, mantissa);
  if (p == integerStart) return nullptr;
  ptrdiff_t digits = p - integerStart;
  ptrdiff_t fractionDigits = 0;
  if (p != last && *p == '.') {
    const char* const fractionStart = ++p;
    p = AppendDigits(p, last, mantissa);
    fractionDigits = p - fractionStart;
    digits += fractionDigits;
  }
  if (digits > kMaxDecimalDigits || (p != last && *p != ' ')) return nullptr;
  value = Quotient(mantissa, fractionDigits, negative);
  return p;
}

}  // namespace

const char* QZScanPDBDecimal(const char* first, const char* last, double& value) {
  const ptrdiff_t width = last - first;
  if ((width == 8 && QZScanPDBFixedForm<8, 3>(first, value)) ||
      (width == 6 && QZScanPDBFixedForm<6, 2>(first, value))) {
    return last;
  }
  // The B-factor is read from one column more than its "%6.2f" fills, a blank in most files.
  if (width == 7 && last[-1] == ' ' && QZScanPDBFixedForm<6, 2>(first, value)) return last - 1;
  return ScanDigitByDigit(first, last, value);
}

const char* QZScanPDBInteger(const char* first, const char* last, int& value) {
  bool negative = false;
  const char* p = SkipBlanksAndSign(first, last, negative);
  const char* const digitsStart = p;
  int magnitude = 0;
  for (; p != last && QZIsDigit(*p); ++p) {
    if (p - digitsStart == kMaxIntegerDigits) return nullptr;
    magnitude = magnitude * 10 + (*p - '0');
  }
  if (p == digitsStart) return nullptr;
  value = negative ? -magnitude : magnitude;
  return p;
}

}  // namespace QZChem
