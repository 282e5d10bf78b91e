// The texts of a value that does not fit a char, shared by the binary record readers and the text
// readers that refuse bytes above 127.
#ifndef QZ_CHEM_FORMATS_QZRANGECHECKTEXT_H
#define QZ_CHEM_FORMATS_QZRANGECHECKTEXT_H

#include <string>  // for std::string

namespace QZSystem {

// "(int)300 is greater than the maximum (char)127" and "(int)-300 is less than the minimum
// (char)-128".
std::string QZRangeCheckTooLargeText(int value, char maximum);
std::string QZRangeCheckTooSmallText(int value, char minimum);

}  // namespace QZSystem

#endif
