/*
 * Joins continued V3000 lines into logical ones and splits atom and bond lines into fields. The
 * line parsers expect a line read with its prefix kept and walk it with one cursor that the
 * helpers advance. A bad field does not stop them: it sets the problem flag, which callers must
 * test because the parsers return true regardless. What follows the fixed fields is handed back as
 * an offset.
 */
#include "chem/formats/mdl/qzmdlv3000lines.h"

#include <climits>  // for INT_MAX

#include "chem/io/qzmolstream.h"        // for QZChem::qzmolistream
#include "foundation/qzcharclass.h"     // for QZSystem::QZIsBlankOrTab
#include "foundation/qzerrorhandler.h"  // for QZSystem::QZErrorHandler
#include "foundation/qzparse.h"         // for QZSystem::QZParseFloat, QZParseInt

namespace QZChem {

using QZSystem::QZErrorHandler;
using QZSystem::QZIsBlankOrTab;

namespace {

constexpr const char* kPrefix = "M  V30 ";
// Must match the length of kPrefix, since both the comparison and the stripping use it.
constexpr size_t kPrefixLength = 7;

void SkipBlanks(const std::string& text, size_t& cursor) {
  while (cursor < text.size() && QZIsBlankOrTab(text[cursor])) ++cursor;
}

// At the end of the text this gives an empty token, which the strict parser refuses, so a missing
// field is reported like a bad one.
std::string NextToken(const std::string& text, size_t& cursor) {
  SkipBlanks(text, cursor);
  const size_t start = cursor;
  while (cursor < text.size() && !QZIsBlankOrTab(text[cursor])) ++cursor;
  return text.substr(start, cursor - start);
}

// Reads a strict integer token into value, reporting the first problem of the line.
void StrictField(const std::string& line, size_t& cursor, int& value, bool& problem,
                 const char* message) {
  SkipBlanks(line, cursor);
  // Taken after the blanks, so the warning quotes the line from the bad token on.
  const size_t start = cursor;
  const std::string token = NextToken(line, cursor);
  if (QZParseV3000StrictInt(token, value)) return;
  value = 0;
  if (!problem) QZErrorHandler::Warning(message, line.c_str() + start);
  problem = true;
}

}  // namespace

// Takes digits and a minus sign but no plus, blank or point. On failure value is left untouched.
bool QZParseV3000StrictInt(const std::string& token, int& value) {
  if (token.empty()) return false;
  long long magnitude = 0;
  bool negative = false;
  bool digit = false;
  for (const char c : token) {
    if (c == '-') {
      if (negative) return false;
      negative = true;
    } else if (c >= '0' && c <= '9') {
      magnitude = magnitude * 10 + (c - '0');
      // Checked after each digit, so the sum stays far below the limit of long long however long
      // the token is. -2147483648 is refused too, as its magnitude exceeds INT_MAX.
      if (magnitude > INT_MAX) return false;
      digit = true;
    } else {
      return false;
    }
  }
  if (!digit) return false;
  value = static_cast<int>(negative ? -magnitude : magnitude);
  return true;
}

// On false, out is empty at the end of input, or holds the line that lacks the prefix. If a
// continuation was broken off, it holds the text joined so far.
bool QZReadV3000Line(qzmolistream& ims, std::string& out, bool keepPrefix) {
  out.clear();
  std::string line;
  for (;;) {
    if (!ims.GetStream().GetLine(line)) return false;
    if (line.compare(0, kPrefixLength, kPrefix) != 0) {
      if (out.empty()) out.swap(line);
      return false;
    }
    // "M  V30 1 C 0 -" followed by "M  V30 0 0 0" becomes "M  V30 1 C 0 0 0 0": the first prefix
    // stays and later ones are cut.
    if (out.empty() && keepPrefix) {
      out = line;
    } else {
      out.append(line, kPrefixLength, std::string::npos);
    }
    // back() is valid because the line holds at least the prefix, which ends in a blank.
    if (line.back() != '-') return true;
    out.pop_back();
  }
}

// Reads plain decimal notation without a plus sign or exponent. The cursor and value change only
// on success, so the caller can try another way.
bool QZParseV3000Coordinate(const std::string& text, size_t& cursor, float& value) {
  size_t at = cursor;
  SkipBlanks(text, at);
  if (at >= text.size()) return false;
  bool negative = false;
  if (text[at] == '-') {
    negative = true;
    ++at;
  }
  double whole = 0.0;
  double fraction = 0.0;
  double weight = 0.1;
  bool point = false;
  bool digit = false;
  int decimals = 0;
  for (; at < text.size() && !QZIsBlankOrTab(text[at]); ++at) {
    const char c = text[at];
    if (c == '.') {
      if (point) return false;
      point = true;
    } else if (c >= '0' && c <= '9') {
      digit = true;
      if (!point) {
        whole = whole * 10 + (c - '0');
      } else {
        // Eight or more decimals are left to the general parser.
        if (++decimals > 7) return false;
        fraction += (c - '0') * weight;
        weight /= 10;
      }
    } else {
      return false;
    }
  }
  if (!digit) return false;
  const double number = whole + fraction;
  value = static_cast<float>(negative ? -number : number);
  cursor = at;
  return true;
}

bool QZParseV3000AtomLine(const std::string& line, QZV3000AtomLine& out) {
  out = QZV3000AtomLine();
  size_t cursor = line.size() < 6 ? line.size() : 6;
  StrictField(line, cursor, out.number, out.problem, "Problem parsing atom index field: %s");
  out.type = NextToken(line, cursor);
  const size_t afterType = cursor;
  bool read = true;
  for (float& coordinate : out.xyz) read = read && QZParseV3000Coordinate(line, cursor, coordinate);
  if (read) {
    StrictField(line, cursor, out.mapping, out.problem, "Problem parsing atom mapping field: %s");
  } else {
    // Some coordinates may have been consumed already, so the cursor returns to just after the
    // type and all four fields are read again. "1.5e1", for instance, fails above at the "e".
    cursor = afterType;
    std::string fields[4];
    for (std::string& field : fields) field = NextToken(line, cursor);
    for (int i = 0; i < 3; ++i) {
      if (QZSystem::QZParseFloat(fields[i], out.xyz[i])) continue;
      out.xyz[i] = 0.0f;
      if (!out.problem) QZErrorHandler::Warning("Problem parsing xyz coordinates: %s", line.c_str());
      out.problem = true;
    }
    if (!QZSystem::QZParseInt(fields[3], out.mapping)) {
      out.mapping = 0;
      if (!out.problem) QZErrorHandler::Warning("Problem parsing aamap value: %s", line.c_str());
      out.problem = true;
    }
  }
  SkipBlanks(line, cursor);
  // 0 can stand for "no properties" because the cursor starts at 6 on a line long enough to have
  // them.
  out.properties = cursor < line.size() ? cursor : 0;
  return true;
}

bool QZParseV3000BondLine(const std::string& line, QZV3000BondLine& out) {
  out = QZV3000BondLine();
  // Position 6 is the blank after "M  V30", so the line must still have its prefix.
  size_t cursor = line.size() < 6 ? line.size() : 6;
  StrictField(line, cursor, out.number, out.problem, "Problem parsing bond index field: %s");
  StrictField(line, cursor, out.type, out.problem, "Problem parsing bond type field: %s");
  StrictField(line, cursor, out.first, out.problem, "Problem parsing atom1 endpoint field: %s");
  StrictField(line, cursor, out.second, out.problem, "Problem parsing atom2 endpoint field: %s");
  SkipBlanks(line, cursor);
  out.properties = cursor < line.size() ? cursor : 0;
  return true;
}

}  // namespace QZChem
