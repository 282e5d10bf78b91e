// QZStringMatch: a small wildcard match; '*' stands for any run of bytes, the empty one too.
#ifndef QZ_FOUNDATION_QZSTRINGMATCH_H
#define QZ_FOUNDATION_QZSTRINGMATCH_H

#include <string>  // for std::string

namespace QZSystem {

// True when text equals pattern, or when pattern holds one '*' or two (side by side or apart) and
// text can be read as the parts around them with any bytes in place of each '*'. Parts never
// overlap: ab*ba does not match aba. A pattern with no '*' must equal the text; one with three or
// more is refused with a warning (unless it equals the text) and matches nothing.
bool QZStringMatch(const std::string& text, const std::string& pattern);

}  // namespace QZSystem

#endif
