// Thread identity, local time and the 32-bit number parsing that the stream extractions use.
#ifndef QZ_FOUNDATION_PLATFORM_QZSYSTEM_H
#define QZ_FOUNDATION_PLATFORM_QZSYSTEM_H

#include <cstdint>  // for uint32_t, int32_t
#include <ctime>    // for time_t, struct tm

namespace QZPlatform {

// The calling thread's id: a small unsigned number, unique among the live threads of the process
// and stable for the thread's lifetime (the kernel thread id).
uint32_t QZCurrentThreadId();

// Converts a calendar time to local broken-down time (thread-safe); false when it cannot.
bool QZLocalTime(time_t when, struct tm& out);

// The value of a decimal integer text as a C `long` of 32 bits, the way `atol` reads it (leading
// blanks, a sign, digits; trailing text ignored; 0 when there are no digits). A value outside the
// 32-bit range counts as a range error and gives 0, so "99999999999" reads as 0 on every platform.
int32_t QZParseLong32(const char* text);

}  // namespace QZPlatform

#endif
