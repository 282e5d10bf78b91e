// Range construction with its checks, and the range text.
#include "dataflow/qzrange.h"

#include <cmath>   // for std::isnan
#include <string>  // for std::string, std::to_string

#include "foundation/qzerrorhandler.h"  // for QZSystem::QZErrorHandler
#include "foundation/qznumbertext.h"    // for QZSystem::QZFormatDouble
#include "foundation/qzparse.h"         // for QZSystem::QZParseDouble
#include "foundation/qzsplit.h"         // for QZSystem::QZSplit

namespace QZDataFlow {

namespace {

constexpr double kTwoTo63 = 9223372036854775808.0;

// Truncated toward zero to 64 bits, NaN and values outside the 64-bit range giving the most
// negative one, and kept in the low 32 bits.
uint32_t CodeOf(double value) {
  const int64_t wide = std::isnan(value) || value >= kTwoTo63 || value < -kTwoTo63
                           ? INT64_MIN
                           : static_cast<int64_t>(value);
  return static_cast<uint32_t>(static_cast<uint64_t>(wide));
}

// As a standard output stream prints a double by default: six significant digits.
std::string StreamText(double value) {
  std::string text;
  QZSystem::QZFormatDouble(value, text, 'g', 6);
  return text;
}

std::string FixedText(double value) {
  std::string text;
  QZSystem::QZFormatDouble(value, text, 'f', 6);
  return text;
}

// A part of the range text as a number; one that does not parse counts as 0.
double PartValue(const std::string& part) {
  double value = 0;
  return QZSystem::QZParseDouble(part, value) ? value : 0.0;
}

}  // namespace

QZRange::QZRange(const std::vector<double>& values) {
  if (values.size() != 3) {
    QZSystem::QZErrorHandler::Warning(
        "Invalid vector for constructing an QZRange. Must have a length of 3.");
    return;
  }
  if (std::isnan(values[0])) {
    QZSystem::QZErrorHandler::Warning(
        "Invalid vector for constructing an QZRange. Lower bound cannot be NaN");
    return;
  }
  if (std::isnan(values[1])) {
    QZSystem::QZErrorHandler::Warning(
        "Invalid vector for constructing an QZRange. Upper bound cannot be NaN");
    return;
  }
  low = values[0];
  high = values[1];
  inclusivity = CodeOf(values[2]);
  Validate();
}

void QZRange::Validate() {
  if (inclusivity <= 3) {
    if (HasNoLowerBound() && HasNoUpperBound()) inclusivity = 0;
  } else {
    QZSystem::QZErrorHandler::WarningStr("Invalid QZRange inclusivity specified: " +
                                         std::to_string(inclusivity));
    inclusivity = 0;
  }
  if (!(high >= low)) {
    QZSystem::QZErrorHandler::WarningStr(
        "Invalid QZRange specified, with low value > high value: (" + StreamText(low) + "," +
        StreamText(high) + ") will default initialize");
    *this = QZRange();
  }
}

QZBytes QZRangeToBytes(const QZRange& range) {
  if (range.high < range.low) return QZBytes();
  const bool openLow = range.HasNoLowerBound();
  const bool openHigh = range.HasNoUpperBound();
  const char* side = openHigh && !openLow ? "-1.0" : openLow && !openHigh ? "1.0" : "0.0";
  const std::string text = "[" + (openLow ? std::string("null") : FixedText(range.low)) + "," +
                           (openHigh ? std::string("null") : FixedText(range.high)) + "," + side +
                           "," + FixedText(range.inclusivity) + "]";
  return QZBytes(text.begin(), text.end());
}

bool QZRangeFromBytes(const QZBytes& bytes, QZRange& out) {
  if (bytes.empty()) return false;
  const std::string inside =
      bytes.size() < 2 ? std::string() : std::string(bytes.begin() + 1, bytes.end() - 1);
  std::vector<std::string> parts;
  QZSystem::QZSplit(parts, inside, ",", QZSystem::QZDelimiterRuns::Collapse);
  if (parts.size() != 4) return false;
  double low = -std::numeric_limits<double>::infinity();
  double high = std::numeric_limits<double>::infinity();
  if (parts[0] != "null") low = PartValue(parts[0]);
  if (parts[1] != "null") high = PartValue(parts[1]);
  const double side = PartValue(parts[2]);
  if (!(side >= 0)) {
    high = std::numeric_limits<double>::infinity();
  } else if (side > 0) {
    low = -std::numeric_limits<double>::infinity();
  }
  out = QZRange({low, high, PartValue(parts[3])});
  return true;
}

}  // namespace QZDataFlow
