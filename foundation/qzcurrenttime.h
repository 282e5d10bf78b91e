// The current local date and time, for the header lines that text formats write.
#ifndef QZ_FOUNDATION_QZCURRENTTIME_H
#define QZ_FOUNDATION_QZCURRENTTIME_H

#include <ctime>  // for struct tm

namespace QZPlatform {

// Fills time with the current local time; true on success. When the conversion to local time fails
// it prints "QZCurrentTime received error from localtime_s" with the system's text for the error
// (perror) on the process's standard error and returns false.
bool QZCurrentTime(struct tm& time);

}  // namespace QZPlatform

#endif
