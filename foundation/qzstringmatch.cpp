// Wildcard match with at most two '*'.
#include "foundation/qzstringmatch.h"

#include <algorithm>  // for std::count

#include "foundation/qzerrorhandler.h"  // for QZErrorHandler
#include "foundation/qzstringutil.h"    // for QZStartsWith

namespace QZSystem {

namespace {

// The suffix must not be longer than the text: the unsigned subtraction would wrap and compare
// would throw std::out_of_range. QZStringMatch compares the lengths before calling this.
bool EndsWith(const std::string& text, const std::string& suffix) {
  return text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

bool QZStringMatch(const std::string& text, const std::string& pattern) {
  if (text == pattern) return true;
  const size_t stars = static_cast<size_t>(std::count(pattern.begin(), pattern.end(), '*'));
  if (stars == 0) return false;
  if (stars > 2) {
    QZErrorHandler::Warning(
        "QZStringMatch doesn't support more than two wildcards, *'s, in a pattern");
    return false;
  }
  const size_t firstStar = pattern.find('*');
  const size_t lastStar = pattern.rfind('*');
  const std::string prefix = pattern.substr(0, firstStar);
  const std::string suffix = pattern.substr(lastStar + 1);
  // Besides keeping prefix and suffix apart, this check makes the subtractions in EndsWith and in
  // the length of between safe from wrapping.
  if (prefix.size() + suffix.size() > text.size()) return false;
  if (!QZStartsWith(text, prefix) || !EndsWith(text, suffix)) return false;
  // With one star, or two side by side, there is no middle part left to look for.
  if (lastStar - firstStar <= 1) return true;
  const std::string middle = pattern.substr(firstStar + 1, lastStar - firstStar - 1);
  // For a*b*c and a1b2c, between is "1b2", which contains the middle "b".
  const std::string between =
      text.substr(prefix.size(), text.size() - prefix.size() - suffix.size());
  return between.find(middle) != std::string::npos;
}

}  // namespace QZSystem
