// Floating-point values through printf in the C locale, integers through a digit loop.
#include "foundation/qznumbertext.h"

#include <cstring>  // for strcmp

#include "foundation/qzstringprintf.h"  // for QZStringPrintf

namespace QZSystem {

namespace {

bool IsFloatingLetter(char letter) {
  switch (letter) {
    case 'e':
    case 'f':
    case 'g':
    case 'E':
    case 'F':
    case 'G':
      return true;
    default:
      return false;
  }
}

bool IsValidBase(int base) { return base >= 2 && base <= 36; }

// Digits are made backwards from the end of a buffer large enough for 64 binary digits and a sign.
std::string Digits(uint64_t magnitude, bool negative, int base) {
  static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  char buffer[65];
  char* const end = buffer + sizeof buffer;
  char* first = end;
  const uint64_t radix = static_cast<uint64_t>(base);
  do {
    *--first = kDigits[magnitude % radix];
    magnitude /= radix;
  } while (magnitude != 0);
  if (negative) *--first = '-';
  return std::string(first, end);
}

}  // namespace

// The modifier is spliced into the format, so only those that keep it a single conversion of the
// argument passed are taken: "L" needs a long double, "ll" or "q" (glibc's synonyms) would read one
// from a double, and anything else could add conversions that read arguments never passed.
bool QZFormatDoubleWithFormat(double value, std::string& text, char letter, uint32_t precision,
                              const char* modifier) {
  if (!modifier) modifier = "";
  const bool longDouble = std::strcmp(modifier, "L") == 0;
  if (!IsFloatingLetter(letter) || precision > 2147483647U ||
      !(longDouble || std::strcmp(modifier, "") == 0 || std::strcmp(modifier, "l") == 0)) {
    return false;
  }
  const std::string conversion = std::string(modifier) + letter;
  const std::string format =
      precision == 0 ? "%" + conversion : QZStringPrintf("%%0.%u", precision) + conversion;
  const std::string formatted =
      longDouble ? QZStringPrintf(format.c_str(), static_cast<long double>(value))
                 : QZStringPrintf(format.c_str(), value);
  // Every conversion of a number gives at least one character, so an empty text is a failure.
  if (formatted.empty()) return false;
  text = formatted;
  return true;
}

bool QZFormatDouble(double value, std::string& text, char letter, uint32_t precision) {
  return QZFormatDoubleWithFormat(value, text, letter, precision, "");
}

std::string QZFloatToString(float value, char letter, uint32_t precision) {
  std::string text;
  return QZFormatDouble(value, text, letter, precision) ? text : std::string();
}

// The magnitude of a negative value is taken in unsigned arithmetic, where 0 - value is exact also
// for the most negative value.
bool QZIntToString(int64_t value, std::string& text, int base) {
  if (!IsValidBase(base)) return false;
  const bool negative = value < 0;
  const uint64_t magnitude =
      negative ? uint64_t{0} - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  text = Digits(magnitude, negative, base);
  return true;
}

bool QZUIntToString(uint64_t value, std::string& text, int base) {
  if (!IsValidBase(base)) return false;
  text = Digits(value, false, base);
  return true;
}

std::string QZUIntToString(uint32_t value, int base) {
  std::string text;
  QZUIntToString(static_cast<uint64_t>(value), text, base);
  return text;
}

std::string QZIntToStringChecked(int32_t value, int base) {
  std::string text;
  QZIntToString(static_cast<int64_t>(value), text, base);
  return text;
}

}  // namespace QZSystem
