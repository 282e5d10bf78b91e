// Bool words, trimming, TAB expansion, ASCII lower case, quote stripping, prefixes and comparison
// without regard to case.
#include "foundation/qzstringutil.h"

#include "foundation/qzcharclass.h"  // for QZToLower

namespace QZSystem {

std::string QZBoolToString(bool value) { return value ? "true" : "false"; }

std::string QZTrim(const std::string& text) {
  const char* const blanks = " \t";
  const size_t first = text.find_first_not_of(blanks);
  // Without this return a text of blanks alone would reach substr with npos as its start, which
  // throws.
  if (first == std::string::npos) return std::string();
  const size_t last = text.find_last_not_of(blanks);
  // For "  ab " first is 2 and last is 3, so two bytes are kept.
  return text.substr(first, last - first + 1);
}

// The result points into the caller's bytes and is valid only as long as they are.
std::string_view QZTrimBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

std::string QZExpandTabs(const std::string& text) {
  std::string expanded;
  expanded.reserve(text.size());
  for (const char c : text) {
    if (c == '\t') {
      expanded.append(4, ' ');
    } else {
      expanded.push_back(c);
    }
  }
  return expanded;
}

std::string QZToLower(const std::string& text) {
  std::string lowered(text);
  // A char argument selects the single-character overload, so this does not recurse.
  for (char& c : lowered) c = QZToLower(c);
  return lowered;
}

std::string QZStripQuotes(const std::string& text, const std::string& quotes) {
  // The size test comes first because front and back need a non-empty text, and a lone quote would
  // otherwise pair with itself and vanish.
  if (text.size() >= 2 && quotes.find(text.front()) != std::string::npos &&
      text.back() == text.front()) {
    return text.substr(1, text.size() - 2);
  }
  return text;
}

bool QZStartsWith(std::string_view text, std::string_view prefix) {
  // substr cuts the count to what text holds, so a text shorter than prefix simply compares
  // unequal.
  return text.substr(0, prefix.size()) == prefix;
}

bool QZEqualsNoCase(std::string_view a, std::string_view b) {
  // Equal lengths also keep b[i] in range below.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (QZToLower(a[i]) != QZToLower(b[i])) return false;
  }
  return true;
}

}  // namespace QZSystem
