// Number fields in the text lines of grid files (XPLOR maps): where the first number ends and how
// many fields start with a digit.
#ifndef QZ_GRID_QZGRIDTEXT_H
#define QZ_GRID_QZGRIDTEXT_H

#include <cstddef>      // for size_t
#include <string_view>  // for std::string_view

namespace QZSystem {

// The offset of the first blank (or of the end of the line) after the earliest digit of the line;
// 0 when the line holds no digit.
size_t QZFindFirstNumberEnd(std::string_view line);

// The number of fields that start with a digit: a digit starts a field that runs to the next blank
// or the end of the line, and any other character outside a field is skipped, so "-1.5" counts as
// one field and a line of words as none.
size_t QZCountNumberTokens(std::string_view line);

}  // namespace QZSystem

#endif
