// Numbers as text: floating-point values through a printf conversion built from a letter, a
// precision and a length modifier, and integers in any base from 2 to 36.
#ifndef QZ_FOUNDATION_QZNUMBERTEXT_H
#define QZ_FOUNDATION_QZNUMBERTEXT_H

#include <cstdint>  // for int32_t, int64_t, uint32_t, uint64_t
#include <string>   // for std::string

namespace QZSystem {

// text becomes value printed with the format "%0.<precision><modifier><letter>", or
// "%<modifier><letter>" for precision 0 (so printf's six digits apply), always with a decimal
// point whatever the process locale. The letter is one of e, f, g, E, F, G; the modifier "", "l"
// or "L" (value is then printed as a long double). Another letter or modifier, a precision above
// 2147483647 and a text too long to be made give false and leave text unchanged.
bool QZFormatDoubleWithFormat(double value, std::string& text, char letter, uint32_t precision,
                              const char* modifier);
// QZFormatDoubleWithFormat with an empty modifier.
bool QZFormatDouble(double value, std::string& text, char letter, uint32_t precision);
// The text of QZFormatDouble, or an empty text when that fails.
std::string QZFloatToString(float value, char letter, uint32_t precision);

// text becomes the value's digits in base (2 to 36), most significant first, 0 to 9 then lower-case
// a to z, with '-' before a negative value; every 64-bit value is written exactly. A base outside
// 2 to 36 gives false and leaves text unchanged.
bool QZIntToString(int64_t value, std::string& text, int base);
bool QZUIntToString(uint64_t value, std::string& text, int base);
// The texts of the two above, or an empty text for a base outside 2 to 36.
std::string QZUIntToString(uint32_t value, int base);
std::string QZIntToStringChecked(int32_t value, int base);

}  // namespace QZSystem

#endif
