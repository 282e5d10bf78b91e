// Locale-independent text forms of Maestro values.
#include "maestro/qzmaestrovaluetext.h"

#include <charconv>  // for std::to_chars, std::chars_format

namespace QZMaestro {

std::string MaestroIntText(int value) {
  char text[16];
  const std::to_chars_result end = std::to_chars(text, text + sizeof text, value);
  return std::string(text, end.ptr);
}

std::string MaestroRealText(double value) {
  // The largest double has 309 integer digits; with the sign, the point and six decimals 317
  // characters are the most a value can need.
  char text[330];
  const std::to_chars_result end =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
  return std::string(text, end.ptr);
}

namespace {

template <class T>
std::string ShortestText(T value) {
  char text[64];
  const std::to_chars_result end = std::to_chars(text, text + sizeof text, value);
  std::string result(text, end.ptr);
  const std::string::size_type plus = result.find("e+");
  if (plus != std::string::npos) result.erase(plus + 1, 1);
  return result;
}

}  // namespace

std::string MaestroShortestRealText(double value) { return ShortestText(value); }
std::string MaestroShortestFloatText(float value) { return ShortestText(value); }

std::string MaestroBoolText(uint8_t value) { return value == 1 ? "1" : "0"; }

}  // namespace QZMaestro
