// Small copies and tests of a text: bool words, trimming, TAB expansion, ASCII lower case, removal
// of enclosing quotes, prefixes and comparison without regard to case. All work on bytes and ignore
// the locale.
#ifndef QZ_FOUNDATION_QZSTRINGUTIL_H
#define QZ_FOUNDATION_QZSTRINGUTIL_H

#include <string>       // for std::string
#include <string_view>  // for std::string_view

namespace QZSystem {

// "true" or "false".
std::string QZBoolToString(bool value);

// Without leading and trailing blanks and TABs; other white space (CR, LF) stays.
std::string QZTrim(const std::string& text);

// The part of text without leading and trailing blanks; TABs stay, as in fixed-column records.
std::string_view QZTrimBlanks(std::string_view text);

// Each TAB becomes four blanks, whatever its column.
std::string QZExpandTabs(const std::string& text);

// Only the letters A to Z are lowered; bytes of UTF-8 sequences stay as they are.
std::string QZToLower(const std::string& text);

// Without its first and last character when the text has at least two, the first is one of quotes
// and the last is the same character; otherwise unchanged. Inner quotes are left alone.
std::string QZStripQuotes(const std::string& text, const std::string& quotes);

// True when text begins with prefix; the empty prefix begins every text.
bool QZStartsWith(std::string_view text, std::string_view prefix);

// True when both have the same length and their bytes are equal once the letters A to Z are
// lowered.
bool QZEqualsNoCase(std::string_view a, std::string_view b);

}  // namespace QZSystem

#endif
