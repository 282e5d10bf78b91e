/*
 * Builds both range messages through one helper, so that they differ only in the relation between
 * value and limit.
 */
#include "chem/formats/qzrangechecktext.h"

namespace QZSystem {

namespace {

std::string RangeText(int value, const char* relation, char limit) {
  // The limit is widened to int to be shown as a number, "(char)127", not as a character.
  return "(int)" + std::to_string(value) + relation + "(char)" + std::to_string(int{limit});
}

}  // namespace

std::string QZRangeCheckTooLargeText(int value, char maximum) {
  return RangeText(value, " is greater than the maximum ", maximum);
}

std::string QZRangeCheckTooSmallText(int value, char minimum) {
  return RangeText(value, " is less than the minimum ", minimum);
}

}  // namespace QZSystem
