// Bool words, trimming, TAB expansion, ASCII lower case and quote stripping.
#include "foundation/qzstringutil.h"

namespace QZSystem {

std::string QZBoolToString(bool value) { return value ? "true" : "false"; }

std::string QZTrim(const std::string& text) {
  const char* const blanks = " \t";
  const size_t first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return std::string();
  const size_t last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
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
  for (char& c : lowered) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lowered;
}

std::string QZStripQuotes(const std::string& text, const std::string& quotes) {
  if (text.size() >= 2 && quotes.find(text.front()) != std::string::npos &&
      text.back() == text.front()) {
    return text.substr(1, text.size() - 2);
  }
  return text;
}

}  // namespace QZSystem
