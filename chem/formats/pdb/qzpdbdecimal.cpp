// Plain PDB numbers read digit by digit.
#include "chem/formats/pdb/qzpdbdecimal.h"

#include <cstddef>  // for ptrdiff_t
#include <cstdint>  // for uint64_t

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
