/*
 * Turns the text of MDL lines into fields, tokens, integers and coordinates. The functions share
 * no state; a token reader's place is kept in the caller's cursor. The column functions count
 * characters, so a line with TABs has to pass through QZExpandMDLTabs before its columns are cut.
 * The integer and coordinate readers give 0 for text they cannot take, and the two checking
 * functions, for counts and for coordinates, let a caller tell such text from a real zero.
 */
#include "chem/formats/mdl/qzmdlcolumns.h"

#include <fast_float/fast_float.h>  // for fast_float::from_chars

#include <algorithm>  // for std::min
#include <cmath>      // for std::isfinite
#include <cstring>    // for std::memchr, std::memcpy

#include "foundation/qzcharclass.h"  // for QZSystem::QZIsDigit, QZIsBlankTabOrLineEnd

namespace QZChem {

namespace {

using QZSystem::QZIsBlankTabOrLineEnd;
using QZSystem::QZIsDigit;

// A value above 99999999 jumps to this limit instead of taking another digit, which keeps the
// product within an int: 1234567890 reads as 999999999.
constexpr int kDigitIntLimit = 999999999;

// An optional '-', digits, '.', digits, at least one digit in all: how coordinates are written,
// and up to this length always a finite number, so the general parse is not needed.
constexpr size_t MaxPlainDecimal = 24;
// The field must not be empty, as front() is read at once. "-1.5", "5." and ".5" pass; "." has no
// digit, and "12" has no point and goes to the general parse.
bool IsPlainDecimal(std::string_view field) {
  size_t i = field.front() == '-' ? 1 : 0;
  size_t digits = 0;
  while (i < field.size() && QZIsDigit(field[i])) ++i, ++digits;
  if (i == field.size() || field[i] != '.') return false;
  for (++i; i < field.size(); ++i, ++digits) {
    if (!QZIsDigit(field[i])) return false;
  }
  return digits > 0;
}

}  // namespace

size_t QZExpandMDLTabs(std::string_view line, char (&out)[QZMDLLineBufferSize]) {
  // Lines seldom hold a TAB: those are copied as they are.
  const size_t kept = std::min(line.size(), QZMDLMaxLineLength);
  // Only the part that is kept is searched, so a TAB past column 80 does not force the slow path.
  if (std::memchr(line.data(), '\t', kept) == nullptr) {
    std::memcpy(out, line.data(), kept);
    out[kept] = '\0';
    return kept;
  }
  size_t length = 0;
  for (const char c : line) {
    if (length == QZMDLMaxLineLength) break;
    if (c != '\t') {
      out[length++] = c;
      continue;
    }
    // A TAB gives at least one blank: from length 3 it fills to 8, from length 8 to 16. The loop
    // also stops at the 80-character cut, which leaves room for the NUL.
    const size_t stop = (length / 8 + 1) * 8;
    while (length < stop && length < QZMDLMaxLineLength) out[length++] = ' ';
  }
  out[length] = '\0';
  return length;
}

std::string_view QZMDLField(std::string_view line, size_t column, size_t width) {
  if (column == 0 || column > line.size()) return {};
  return line.substr(column - 1, width);
}

int QZMDLDigitInt(std::string_view text) {
  int value = 0;
  bool negative = false;
  for (const char c : text) {
    if (c == '-') {
      negative = true;
    } else if (QZIsDigit(c)) {
      value = value > kDigitIntLimit / 10 ? kDigitIntLimit : value * 10 + (c - '0');
    }
  }
  return negative ? -value : value;
}

// With only separators left, the cursor ends at the text's size and the token is empty, which
// tells a caller to stop.
std::string_view QZMDLNextToken(std::string_view text, size_t& cursor) {
  while (cursor < text.size() && QZIsBlankTabOrLineEnd(text[cursor])) ++cursor;
  const size_t start = cursor;
  while (cursor < text.size() && !QZIsBlankTabOrLineEnd(text[cursor])) ++cursor;
  return text.substr(start, cursor - start);
}

int QZMDLFixedInt(std::string_view line, size_t column, size_t width) {
  // A field the line holds only in part reads 0, where QZMDLField would return the shortened
  // piece. Column 4 with width 3 needs 6 characters.
  if (column == 0 || line.size() < column - 1 + width) return 0;
  return QZMDLDigitInt(line.substr(column - 1, width));
}

bool QZMDLCountField(std::string_view line, size_t column, size_t width, int& value) {
  if (column == 0 || line.size() < column - 1 + width) return false;
  std::string_view field = line.substr(column - 1, width);
  while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
  while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
  if (field.empty()) return false;
  for (const char c : field) {
    // A blank between digits fails here, so "1 2" is refused although QZMDLDigitInt would read it
    // as 12.
    if (!QZIsDigit(c)) return false;
  }
  value = QZMDLDigitInt(field);
  return true;
}

bool QZMDLCoordinateIsNumber(std::string_view field) {
  while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
  while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
  // from_chars does not take a leading plus sign, so it is removed first.
  if (!field.empty() && field.front() == '+') field.remove_prefix(1);
  if (field.empty()) return false;
  if (field.size() <= MaxPlainDecimal && IsPlainDecimal(field)) return true;
  double value = 0.0;
  const auto result = fast_float::from_chars(field.data(), field.data() + field.size(), value);
  // The parse must use up the whole field, so "1.5x" fails; the finite test turns away "inf" and
  // "nan", which from_chars accepts.
  return result.ec == std::errc() && result.ptr == field.data() + field.size() &&
         std::isfinite(value);
}

float QZParseMDLCoordinate(std::string_view field) {
  if (field.size() < 5) return 0.0f;
  // The point must stand fifth from the end. In "   -1.2500" it is at index 5: the decimals read
  // 2500, the whole part 1, and the minus sign makes it -1.25.
  const size_t point = field.size() - 5;
  if (field[point] != '.') return 0.0f;
  int decimals = 0;
  for (size_t i = point + 1; i < field.size(); ++i) {
    if (!QZIsDigit(field[i])) return 0.0f;
    decimals = decimals * 10 + (field[i] - '0');
  }
  int whole = 0;
  int weight = 1;
  bool negative = false;
  size_t digits = 0;
  for (size_t i = point; i-- > 0;) {
    const char c = field[i];
    if (c == ' ') break;
    if (c == '-') {
      negative = true;
      break;
    }
    // A sixth digit gives 0.0, so whole stays at or below 99999.
    if (!QZIsDigit(c) || ++digits > 5) return 0.0f;
    whole += (c - '0') * weight;
    weight *= 10;
  }
  // Summed in double so that -9999.9999 rounds once, to the float nearest the decimal text.
  const double value = whole + decimals / 10000.0;
  return static_cast<float>(negative ? -value : value);
}

}  // namespace QZChem
