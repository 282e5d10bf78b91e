// gemmi keeps the code of its PDB and mmCIF writers behind this switch; this is their one
// translation unit (CMakeLists.txt silences the #warning of Debian's gemmi about its system
// stb_sprintf).

#define GEMMI_WRITE_IMPLEMENTATION
#include "chem/formats/cif/qzgemmiwriters.h"

#include <cmath>    // for std::fabs, std::floor
#include <cstdint>  // for uint32_t
#include <cstring>  // for std::memcpy

#include <gemmi/sprintf.hpp>   // for gstb_snprintf
#include <gemmi/to_mmcif.hpp>  // for gemmi::update_mmcif_block
#include <gemmi/to_pdb.hpp>    // for gemmi::make_pdb_headers

namespace QZChem {

namespace {

// gemmi's to_str, without the string it returns.
char* PutFormatted(char* out, const char* format, double value) {
  const int length = gstb_snprintf(out, static_cast<int>(kGemmiNumberRoom), format, value);
  return out + (length > 0 ? length : 0);
}

// Exact powers of ten (to 10^12) as multipliers, and the doubles nearest 10^-4 to 10^-1 as bounds.
constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12};
constexpr double kFractions[] = {1e-1, 1e-2, 1e-3, 1e-4};

double Power(int exponent) { return exponent >= 0 ? kPowers[exponent] : kFractions[-exponent - 1]; }

// At least the nine digits of a number, and with a sign, "0." and three zeros before them, or a
// point among them, within kGemmiNumberRoom.
constexpr size_t kDigitBlock = 16;
static_assert(1 + 2 + 3 + kDigitBlock <= kGemmiNumberRoom &&
                  1 + 9 + 1 + kDigitBlock <= kGemmiNumberRoom,
              "a block of digits fits the room after each place it is copied to");

// Each number below 100 as two digits, for writing digits in pairs.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The power of ten of the first digit %g writes of a magnitude in [1e-4, 10^precision): counted
// from the units, near which coordinates and displacements lie.
int LeadingExponent(double magnitude, int precision) {
  int exponent = 0;
  if (magnitude >= 1.0) {
    while (exponent + 1 < precision && magnitude >= kPowers[exponent + 1]) ++exponent;
  } else {
    exponent = -1;
    while (exponent > -4 && magnitude < Power(exponent)) --exponent;
  }
  return exponent;
}

// "%.<precision>g" (precision 6 or 9) of a value that %g writes without an exponent, rounded in
// integers: the value scaled to precision digits before the point is exact to within 1e-7 of a
// unit, so that rounding it to the nearest whole number is the correct rounding, unless it lies
// near half a unit; there, and for a value %g writes with an exponent, null (nothing written).
char* PutFixedDigits(char* out, double value, int precision) {
  const double magnitude = std::fabs(value);
  if (!(magnitude >= kFractions[3] && magnitude < kPowers[precision])) return nullptr;
  const int exponent = LeadingExponent(magnitude, precision);
  const int decimals = precision - 1 - exponent;
  const double scaled = magnitude * kPowers[decimals];
  double whole = std::floor(scaled);
  const double fraction = scaled - whole;
  if (std::fabs(fraction - 0.5) < 1e-6) return nullptr;
  if (fraction > 0.5) whole += 1.0;
  // The bounds above are not exact and rounding may carry: the digits must number precision.
  if (whole < kPowers[precision - 1] || whole >= kPowers[precision]) return nullptr;
  // At most nine digits: 32 bits hold them. The zeros that end the fraction go.
  auto rest = static_cast<uint32_t>(whole);
  const int integers = exponent >= 0 ? exponent + 1 : 0;
  int count = precision;
  while (count > integers && rest % 10 == 0) {
    rest /= 10;
    --count;
  }
  // The digits are copied in blocks of kDigitBlock bytes whatever their count: a copy of fixed
  // size takes a few moves, one of a varying size a library call, which costs more than the rest
  // of the number. The room of out holds the block after every place it is copied to.
  char digits[2 * kDigitBlock] = {};
  char* first = digits + count;
  for (; rest >= 100; rest /= 100) std::memcpy(first -= 2, kDigitPairs + 2 * (rest % 100), 2);
  if (rest >= 10) {
    std::memcpy(first -= 2, kDigitPairs + 2 * rest, 2);
  } else {
    *--first = static_cast<char>('0' + rest);
  }
  char* at = out;
  if (value < 0) *at++ = '-';
  if (exponent < 0) {
    *at++ = '0';
    *at++ = '.';
    for (int zero = exponent + 1; zero < 0; ++zero) *at++ = '0';
    std::memcpy(at, digits, kDigitBlock);
    return at + count;
  }
  std::memcpy(at, digits, kDigitBlock);
  at += integers;
  if (count > integers) {
    *at++ = '.';
    std::memcpy(at, digits + integers, kDigitBlock);
    at += count - integers;
  }
  return at;
}

}  // namespace

// Nearly every coordinate and displacement takes the integer rounding, several times faster than
// stb_sprintf, which keeps the rest: exponents, and ties, which it rounds up where the C library
// rounds to even.
char* QZPutGemmiNumber(char* out, double value) {
  char* end = PutFixedDigits(out, value, 9);
  return end ? end : PutFormatted(out, "%.9g", value);
}

char* QZPutGemmiNumber(char* out, float value) {
  const double exact = value;
  char* end = PutFixedDigits(out, exact, 6);
  return end ? end : PutFormatted(out, "%.6g", exact);
}

}  // namespace QZChem
