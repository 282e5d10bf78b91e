// Text to integer, floating-point and bool with strict rules on what may surround the value.
#include "foundation/qzparse.h"

#include <cerrno>    // for errno
#include <cstdint>   // for uint32_t, uint64_t
#include <stdlib.h>  // for strtod_l

#include "foundation/platform/qzclocale.h"  // for QZPlatform::QZCLocale
#include "foundation/qzcharclass.h"         // for QZIsBlankOrTab
#include "foundation/qzstringutil.h"        // for QZToLower

namespace QZSystem {

namespace {

// The digit's value, or base (no digit) when c is not a digit of the base.
uint32_t DigitValue(char c, uint32_t base) {
  uint32_t digit = base;
  if (c >= '0' && c <= '9') {
    digit = static_cast<uint32_t>(c - '0');
  } else if (c >= 'a' && c <= 'z') {
    digit = static_cast<uint32_t>(c - 'a') + 10;
  } else if (c >= 'A' && c <= 'Z') {
    digit = static_cast<uint32_t>(c - 'A') + 10;
  }
  return digit < base ? digit : base;
}

// Reads blanks, an optional sign, digits and blanks, and gives the magnitude when it is at most
// limit (limitIfNegative after a '-'; a '-' is refused when that is 0). Comparing the magnitude
// with the limit of its own sign admits -2147483648 in every base, also where 2147483647 mod base
// + 1 is no digit (the powers of two).
bool ParseMagnitude(const std::string& text, int base, uint64_t limit, uint64_t limitIfNegative,
                    uint64_t& magnitude, bool& negative) {
  if (base < 2 || base > 36) return false;
  const uint32_t radix = static_cast<uint32_t>(base);
  size_t i = 0;
  const size_t size = text.size();
  while (i < size && QZIsBlankOrTab(text[i])) ++i;
  negative = false;
  if (i < size && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  if (negative) {
    if (limitIfNegative == 0) return false;
    limit = limitIfNegative;
  }
  if (i == size || DigitValue(text[i], radix) == radix) return false;
  magnitude = 0;
  for (; i < size; ++i) {
    const uint32_t digit = DigitValue(text[i], radix);
    if (digit == radix) break;
    magnitude = magnitude * radix + digit;
    if (magnitude > limit) return false;
  }
  while (i < size && QZIsBlankOrTab(text[i])) ++i;
  return i == size;
}

// What may stand behind a floating-point number: nothing, or a blank or TAB and then only blanks,
// TABs and line feeds.
bool IsNumberEnd(const std::string& text, size_t offset) {
  if (offset == text.size()) return true;
  if (!QZIsBlankOrTab(text[offset])) return false;
  for (size_t i = offset + 1; i < text.size(); ++i) {
    if (!QZIsBlankOrTab(text[i]) && text[i] != '\n') return false;
  }
  return true;
}

}  // namespace

bool QZParseInt(const std::string& text, int& value, int base) {
  uint64_t magnitude = 0;
  bool negative = false;
  value = 0;
  if (!ParseMagnitude(text, base, 2147483647, 2147483648, magnitude, negative)) return false;
  value =
      negative ? static_cast<int>(-static_cast<int64_t>(magnitude)) : static_cast<int>(magnitude);
  return true;
}

bool QZParseUnsigned(const std::string& text, unsigned int& value, int base) {
  uint64_t magnitude = 0;
  bool negative = false;
  value = 0;
  if (!ParseMagnitude(text, base, 4294967295, 0, magnitude, negative)) return false;
  value = static_cast<unsigned int>(magnitude);
  return true;
}

// strtod_l stops at an embedded NUL, which then is not the end of the text and fails the test
// behind the number.
bool QZParseDouble(const std::string& text, double& value) {
  value = 0;
  if (text.empty()) return false;
  const int savedErrno = errno;
  const char* const start = text.c_str();
  char* stop = nullptr;
  const double parsed = ::strtod_l(start, &stop, QZPlatform::QZCLocale());
  errno = savedErrno;
  if (stop == start || !IsNumberEnd(text, static_cast<size_t>(stop - start))) return false;
  value = parsed;
  return true;
}

// With float's infinities every double lies within float's range, so the narrowing rounds as the
// hardware does: beyond the largest float (after rounding) to an infinity.
bool QZParseFloat(const std::string& text, float& value) {
  double parsed = 0;
  const bool ok = QZParseDouble(text, parsed);
  value = static_cast<float>(parsed);
  return ok;
}

bool QZParseBool(const std::string& text, bool& value) {
  struct Word {
    const char* text;
    bool value;
  };
  static const Word kWords[] = {{"0", false},   {"1", true},      {"yes", true}, {"no", false},
                                {"true", true}, {"false", false}, {"on", true},  {"off", false},
                                {"y", true},    {"n", false},     {"t", true},   {"f", false}};
  const std::string lowered = QZToLower(text);
  for (const Word& word : kWords) {
    if (lowered == word.text) {
      value = word.value;
      return true;
    }
  }
  return false;
}

}  // namespace QZSystem
