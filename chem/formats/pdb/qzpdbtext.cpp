/*
 * Builds a line by appending fields at its end, so callers must append them in column order. An
 * integer or text wider than its field pushes later columns right, whereas an oversized
 * fixed-point number is replaced by a limit of exactly the field's width.
 */
#include "chem/formats/pdb/qzpdbtext.h"

#include <charconv>  // for std::to_chars
#include <cmath>     // for std::isfinite

namespace QZChem {

namespace {

// Enough for any 64-bit integer and any fixed double that can fit a PDB field.
constexpr size_t kNumberBuffer = 32;

std::string Limit(size_t width, int precision, bool positive) {
  // Width 6 and precision 2 leave 3 digits, giving "999.99" or "-99.99"; width must exceed
  // precision + 1, or the unsigned counts wrap.
  const size_t digits = width - (precision > 0 ? static_cast<size_t>(precision) + 1 : 0);
  std::string text = positive ? std::string(digits, '9') : "-" + std::string(digits - 1, '9');
  if (precision > 0) text += "." + std::string(static_cast<size_t>(precision), '9');
  return text;
}

}  // namespace

void QZAppendPDBInt(std::string& line, int64_t value, size_t width) {
  char text[kNumberBuffer];
  const auto result = std::to_chars(text, text + sizeof text, value);
  const size_t length = static_cast<size_t>(result.ptr - text);
  if (length < width) line.append(width - length, ' ');
  line.append(text, length);
}

void QZAppendPDBCharacter(std::string& line, char c) {
  // Where char is signed, bytes from 0x80 up would otherwise compare below 0x20 and be blanked.
  const auto byte = static_cast<unsigned char>(c);
  line += byte < 0x20 || byte == 0x7F ? ' ' : c;
}

void QZAppendPDBLeft(std::string& line, std::string_view text, size_t width) {
  for (const char c : text) QZAppendPDBCharacter(line, c);
  if (text.size() < width) line.append(width - text.size(), ' ');
}

bool QZAppendPDBFixed(std::string& line, double value, size_t width, int precision) {
  char text[kNumberBuffer];
  if (std::isfinite(value)) {
    const auto result =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, precision);
    const size_t length = static_cast<size_t>(result.ptr - text);
    // Tested after rounding: 9999.9996 at width 8, precision 3 becomes "10000.000", nine
    // characters, and takes the limit.
    if (result.ec == std::errc() && length <= width) {
      line.append(width - length, ' ');
      line.append(text, length);
      return true;
    }
  }
  // NaN compares false here, so it gets the negative limit.
  line += Limit(width, precision, value > 0.0);
  return false;
}

void QZPadPDBLine(std::string& line, size_t length) {
  if (line.size() < length) line.append(length - line.size(), ' ');
}

}  // namespace QZChem
