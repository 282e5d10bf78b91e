// Number fields of grid file text lines.
#include "grid/qzgridtext.h"

#include "foundation/qzcharclass.h"  // for QZSystem::QZIsDigit

namespace QZSystem {

namespace {

// The offset of the next blank at or after from, or the length of the line.
size_t FieldEnd(std::string_view line, size_t from) {
  const size_t blank = line.find(' ', from);
  return blank == std::string_view::npos ? line.size() : blank;
}

}  // namespace

size_t QZFindFirstNumberEnd(std::string_view line) {
  const size_t digit = line.find_first_of("0123456789");
  return digit == std::string_view::npos ? 0 : FieldEnd(line, digit);
}

size_t QZCountNumberTokens(std::string_view line) {
  size_t count = 0;
  for (size_t i = 0; i < line.size();) {
    if (QZIsDigit(line[i])) {
      ++count;
      i = FieldEnd(line, i);
    } else {
      ++i;
    }
  }
  return count;
}

}  // namespace QZSystem
