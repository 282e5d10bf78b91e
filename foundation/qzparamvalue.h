// The fixed text form of parameter values: unsigned values as decimal digits, bool values as the
// words QZParseBool knows, written "true" and "false".
#ifndef QZ_FOUNDATION_QZPARAMVALUE_H
#define QZ_FOUNDATION_QZPARAMVALUE_H

#include <string>  // for std::string

namespace QZSystem {

// False when the text is not a value; the value is then 0 (false).
bool QZReadParamValue(const std::string& text, unsigned int& value);
bool QZReadParamValue(const std::string& text, bool& value);

std::string QZFormatParamValue(unsigned int value);
std::string QZFormatParamValue(bool value);

}  // namespace QZSystem

#endif
