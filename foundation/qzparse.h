// Strict conversions of a whole text to a number or a bool: the value may be surrounded only by
// the blanks and TABs that hand-edited files put around it, never by other text.
#ifndef QZ_FOUNDATION_QZPARSE_H
#define QZ_FOUNDATION_QZPARSE_H

#include <string>  // for std::string

namespace QZSystem {

// Blanks and TABs, one optional sign ('+' or '-'), at least one digit of the base (2 to 36; the
// letters a to z and A to Z stand for 10 to 35), blanks and TABs. No prefix such as 0x is read.
// The value must lie in -2147483648 to 2147483647 in every base. Otherwise, and for a base outside
// 2 to 36, false with value 0.
bool QZParseInt(const std::string& text, int& value, int base = 10);

// As QZParseInt without the '-' sign ('+' is read), for 0 to 4294967295.
bool QZParseUnsigned(const std::string& text, unsigned int& value, int base = 10);

// What strtod reads in the C locale, whatever the process locale: leading white space, decimal and
// hexadecimal forms, inf and nan; out-of-range values as strtod gives them (infinity, 0 or a
// subnormal). After the number only the end of the text, or a blank or TAB and then blanks, TABs
// and line feeds, may follow; a line feed directly behind the number, a text without a number and
// the empty text give false with value 0.
bool QZParseDouble(const std::string& text, double& value);

// As QZParseDouble, the value narrowed to float (a double beyond float's range becomes infinity).
bool QZParseFloat(const std::string& text, float& value);

// Case-insensitive: "1", "yes", "true", "on", "y", "t" give true; "0", "no", "false", "off", "n",
// "f" give false. Any other text, surrounding blanks included, gives false and leaves value as it
// was.
bool QZParseBool(const std::string& text, bool& value);

}  // namespace QZSystem

#endif
