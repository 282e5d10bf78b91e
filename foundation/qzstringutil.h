// Small copies of a text: bool words, trimming of blanks and TABs, TAB expansion, ASCII lower case
// and removal of enclosing quotes. All work on bytes and ignore the locale.
#ifndef QZ_FOUNDATION_QZSTRINGUTIL_H
#define QZ_FOUNDATION_QZSTRINGUTIL_H

#include <string>  // for std::string

namespace QZSystem {

// "true" or "false".
std::string QZBoolToString(bool value);

// Without leading and trailing blanks and TABs; other white space (CR, LF) stays.
std::string QZTrim(const std::string& text);

// Each TAB becomes four blanks, whatever its column.
std::string QZExpandTabs(const std::string& text);

// Only the letters A to Z are lowered; bytes of UTF-8 sequences stay as they are.
std::string QZToLower(const std::string& text);

// Without its first and last character when the text has at least two, the first is one of quotes
// and the last is the same character; otherwise unchanged. Inner quotes are left alone.
std::string QZStripQuotes(const std::string& text, const std::string& quotes);

}  // namespace QZSystem

#endif
