// The fast reading of the plain numbers that fill PDB columns (coordinates, occupancy, B-factor,
// serials): exact for the forms it accepts, so that a caller falls back to a general parser only
// for the rare field of another form.
#ifndef QZ_CHEM_FORMATS_PDB_QZPDBDECIMAL_H
#define QZ_CHEM_FORMATS_PDB_QZPDBDECIMAL_H

#include <cstddef>  // for ptrdiff_t
#include <cstdint>  // for uint64_t, uint32_t
#include <cstring>  // for std::memcpy
#include <type_traits>  // for std::is_same_v

namespace QZChem {

// The word steps of the fixed-width readings below, which are defined here so that the record
// readers' calls, with their columns known, compile to a few steps in place.
namespace QZPDBDecimalDetail {

// The words hold the first character of the text in their lowest byte.
constexpr bool kHostIsLittleEndian = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;
constexpr uint64_t kBlanks = 0x2020202020202020ull;
constexpr uint64_t kZeroDigits = 0x3030303030303030ull;

// Given the eight characters of a word less '0' each, a mark in the high bit of each byte that
// was no digit, and maybe of some bytes after the first: a character below '0' borrows, one
// above '9' carries, both only upwards and out of a byte that is marked itself, so the lowest
// mark is always exact and no mark means eight digits.
inline uint64_t NonDigitMarks(uint64_t lessZeros) {
  return ((lessZeros + 0x7676767676767676ull) | lessZeros) & 0x8080808080808080ull;
}

// The number of eight digit values (0 to 9 a byte), the first in the lowest byte, three
// multiplications for all.
inline uint32_t EightDigitsValue(uint64_t word) {
  word = word * 10 + (word >> 8);
  constexpr uint64_t kPairs = 0x000000FF000000FFull;
  word = ((word & kPairs) * (100 + (1000000ull << 32)) +
          ((word >> 16) & kPairs) * (1 + (10000ull << 32))) >> 32;
  return static_cast<uint32_t>(word);
}

constexpr double PowerOfTen(ptrdiff_t exponent) {
  return exponent == 0 ? 1.0 : 10.0 * PowerOfTen(exponent - 1);
}

// digits / 10^Fraction as a T. A double is the quotient, correctly rounded. A float is the
// product with the double nearest to 10^-Fraction, rounded to a float: for every number of
// digits the fixed forms hold (up to seven with three after the point, up to five with two) that
// is the float of the correctly rounded quotient, as a test checks for each of them, and a
// multiplication costs a fraction of a division.
template <ptrdiff_t Fraction, class T>
inline T ScaledDown(uint32_t digits) {
  constexpr double kScale = PowerOfTen(Fraction);
  if constexpr (std::is_same_v<T, float>) {
    static_assert(Fraction == 2 || Fraction == 3, "a float form the test does not check");
    return static_cast<float>(digits * (1.0 / kScale));
  } else {
    return static_cast<double>(digits) / kScale;
  }
}

}  // namespace QZPDBDecimalDetail

// Reads the fixed forms PDB writers print, Width columns from field with Fraction digits after
// the point: "%8.3f" for coordinates, "%6.2f" for occupancy and B-factor. The form: blanks, an
// optional '-', at least one digit, the point at its place and digits up to the end. True with
// the value QZScanPDBDecimal gives for these columns; false (value untouched) for any other
// text, and on a big-endian host.
//
// The digits around the point are read as one word of eight (zeros first), the blanks and the
// sign before them as zeros. The blanks are counted in the word too: the lowest byte that is no
// blank, at the latest the one before the point, where a loop over the columns would stop. Up
// to eight digits and the power of ten are exact doubles, so their quotient is the correctly
// rounded value of the decimal; as a float (T), that value rounded to a float.
template <ptrdiff_t Width, ptrdiff_t Fraction, class T = double>
inline bool QZScanPDBFixedForm(const char* field, T& value) {
  using namespace QZPDBDecimalDetail;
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
  const uint64_t digits = ((text & kBeforePoint) << (8 * kZeros)) |
                          ((text >> (8 * (kPoint + 1))) << (8 * (kZeros + kPoint)));
  const uint64_t zeros = (uint64_t{1} << (8 * (kZeros + start))) - 1;
  const uint64_t values = ((digits & ~zeros) | (kZeroDigits & zeros)) - kZeroDigits;
  if (NonDigitMarks(values) != 0) return false;
  const T magnitude = ScaledDown<Fraction, T>(EightDigitsValue(values));
  value = negative ? -magnitude : magnitude;
  return true;
}

// Reads a field of [first, last) of the form: blanks, an optional '-', 1 to 15 digits with at
// most one '.' after the first of them, then the end of the field or a blank. The value is the
// double nearest to the decimal, as a correctly rounding parser (fast_float) reads it, "-0" as
// -0.0. Returns the end of the number, or null (value untouched) for any other form: an exponent,
// a '+', more digits, another character after the number.
const char* QZScanPDBDecimal(const char* first, const char* last, double& value);

// Reads a field of Width columns from field (1 to 7: residue numbers and serials have 4 and 5) as
// QZScanPDBInteger does; false (value untouched) where QZScanPDBInteger gives null, and on a
// big-endian host. The blanks and the sign are found in the word as in the fixed forms; the
// digits after them end at the lowest mark, at the latest where the zeros past the field begin.
template <ptrdiff_t Width>
inline bool QZScanPDBIntegerField(const char* field, int& value) {
  using namespace QZPDBDecimalDetail;
  static_assert(Width >= 1 && Width < 8, "a zero past the field");
  if (!kHostIsLittleEndian) return false;
  uint64_t text = 0;
  std::memcpy(&text, field, Width);
  unsigned start = static_cast<unsigned>(__builtin_ctzll(text ^ kBlanks)) / 8;
  const bool negative = static_cast<char>(text >> (8 * start)) == '-';
  start += negative ? 1 : 0;
  const uint64_t values = (text >> (8 * start)) - kZeroDigits;
  const auto digits = static_cast<unsigned>(__builtin_ctzll(NonDigitMarks(values))) / 8;
  if (digits == 0) return false;
  const auto magnitude = static_cast<int>(EightDigitsValue(values << (8 * (8 - digits))));
  value = negative ? -magnitude : magnitude;
  return true;
}

// Reads a field of [first, last) of the form: blanks, an optional '-', 1 to 9 digits; the number
// ends at the first character that is no digit, as std::from_chars reads it. Returns that end, or
// null (value untouched) for any other form.
const char* QZScanPDBInteger(const char* first, const char* last, int& value);

}  // namespace QZChem

#endif
