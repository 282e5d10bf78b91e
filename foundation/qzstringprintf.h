// QZStringPrintf: printf-style formatting into a text of any length, with numbers written as in the
// C locale.
#ifndef QZ_FOUNDATION_QZSTRINGPRINTF_H
#define QZ_FOUNDATION_QZSTRINGPRINTF_H

#include <string>  // for std::string

namespace QZSystem {

// The formatted text. Floating-point conversions write a decimal point whatever the process locale,
// because writers of file formats build their lines with this. Returns an empty text for a null
// format, for a conversion the C library refuses (an unconvertible wide character), and when the
// text would need more than 2147483647 bytes with its terminator or its memory cannot be had; the
// last two are reported as warnings.
std::string QZStringPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace QZSystem

#endif
