// The current local time.
#include "foundation/qzcurrenttime.h"

#include <cstdio>  // for perror

#include "foundation/platform/qzsystem.h"  // for QZLocalTime

namespace QZPlatform {

bool QZCurrentTime(struct tm& time) {
  const time_t now = std::time(nullptr);
  if (now == static_cast<time_t>(-1)) return false;
  if (!QZLocalTime(now, time)) {
    std::perror("QZCurrentTime received error from localtime_s");
    return false;
  }
  return true;
}

}  // namespace QZPlatform
