// Escaping angle brackets and rounding numbers to a resolution for the JSON writers.
#include "foundation/qzjsonwriting.h"

#include <cmath>  // for std::floor, std::isfinite

namespace QZSystem {

std::string& QZEscapeAngleBrackets(std::string& text) {
  if (text.find_first_of("<>") == std::string::npos) return text;
  std::string escaped;
  escaped.reserve(text.size() + text.size() / 4);
  for (char c : text) {
    if (c == '<') {
      escaped += "&lt;";
    } else if (c == '>') {
      escaped += "&gt;";
    } else {
      escaped += c;
    }
  }
  text.swap(escaped);
  return text;
}

double QZRoundToResolution(double x, int resolution) {
  if (resolution <= 0) return x;
  const double whole = std::floor(resolution * x + 0.5);
  return std::isfinite(whole) ? whole / resolution : x;
}

}  // namespace QZSystem
