// Thread identity, local time and 32-bit number parsing on POSIX.
#include "foundation/platform/qzsystem.h"

#include <cerrno>        // for errno, ERANGE
#include <cstdlib>       // for strtoll
#include <limits>        // for std::numeric_limits
#include <sys/syscall.h> // for SYS_gettid
#include <unistd.h>      // for syscall

namespace QZPlatform {

uint32_t QZCurrentThreadId() {
  thread_local const uint32_t id = static_cast<uint32_t>(::syscall(SYS_gettid));
  return id;
}

bool QZLocalTime(time_t when, struct tm& out) {
  return ::localtime_r(&when, &out) != nullptr;
}

int32_t QZParseLong32(const char* text) {
  if (!text) return 0;
  errno = 0;
  const long long value = std::strtoll(text, nullptr, 10);
  if (errno == ERANGE || value < std::numeric_limits<int32_t>::min() ||
      value > std::numeric_limits<int32_t>::max()) {
    errno = 0;
    return 0;
  }
  return static_cast<int32_t>(value);
}

}  // namespace QZPlatform
