// A value written on a line of its own (a title, a comment) in a line-based format.
#ifndef QZ_CHEM_FORMATS_QZOUTPUTLINE_H
#define QZ_CHEM_FORMATS_QZOUTPUTLINE_H

#include <string>       // for std::string
#include <string_view>  // for std::string_view

namespace QZChem {

// Text of one line: CR and LF become blanks so that a value never ends its line early.
std::string QZOneLine(std::string_view text);

}  // namespace QZChem

#endif
