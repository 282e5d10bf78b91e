// Evaluation of a parameter's value range: two end texts, each a value of the parameter's type or
// one of the open ends "inf" and "-inf".
#ifndef QZ_FOUNDATION_QZPARAMRANGE_H
#define QZ_FOUNDATION_QZPARAMRANGE_H

#include <algorithm>  // for std::min, std::max
#include <string>     // for std::string

namespace QZSystem {

enum class QZRangeResult { Invalid, Contains, Outside };

// Ranges with a number at both ends admit the ends in either order. An open low end turns the
// range towards its high number: ("inf", h) holds the values >= h, ("-inf", h) those <= h; after a
// number low end the open end gives the direction. Two open ends, and an end that parse (a
// callable bool(const std::string&, T&)) cannot read, make the range invalid.
template <class T, class Parse>
QZRangeResult QZEvaluateRange(const std::string& low, const std::string& high, T value,
                              Parse parse) {
  const auto result = [](bool contains) {
    return contains ? QZRangeResult::Contains : QZRangeResult::Outside;
  };
  const bool lowOpen = low == "inf" || low == "-inf";
  const bool highOpen = high == "inf" || high == "-inf";
  T lowValue{}, highValue{};
  if (!lowOpen && !parse(low, lowValue)) return QZRangeResult::Invalid;
  if (lowOpen) {
    if (highOpen || !parse(high, highValue)) return QZRangeResult::Invalid;
    return result(low == "inf" ? value >= highValue : value <= highValue);
  }
  if (highOpen) return result(high == "inf" ? value >= lowValue : value <= lowValue);
  if (!parse(high, highValue)) return QZRangeResult::Invalid;
  return result(std::min(lowValue, highValue) <= value && value <= std::max(lowValue, highValue));
}

}  // namespace QZSystem

#endif
