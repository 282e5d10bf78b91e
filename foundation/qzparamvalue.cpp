// The fixed text form of parameter values, on top of the toolkit's number and word parsers.
#include "foundation/qzparamvalue.h"

#include "foundation/qznumbertext.h"  // for QZSystem::QZUIntToString
#include "foundation/qzparse.h"       // for QZSystem::QZParseUnsigned, QZSystem::QZParseBool

namespace QZSystem {

bool QZReadParamValue(const std::string& text, unsigned int& value) {
  return QZParseUnsigned(text, value, 10);
}

bool QZReadParamValue(const std::string& text, bool& value) {
  // QZParseBool leaves its output alone on failure.
  value = false;
  return QZParseBool(text, value);
}

std::string QZFormatParamValue(unsigned int value) { return QZUIntToString(value, 10); }

std::string QZFormatParamValue(bool value) { return value ? "true" : "false"; }

}  // namespace QZSystem
