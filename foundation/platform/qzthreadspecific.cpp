// Thread-specific keys on POSIX threads.
#include "foundation/platform/qzthreadspecific.h"

#include <system_error>  // for std::system_error, std::generic_category

namespace QZPlatform {

QZThreadSpecific::QZThreadSpecific(Release release) {
  // The pthread calls return their error code instead of setting errno, so the exception carries
  // the returned number.
  if (const int error = ::pthread_key_create(&key_, release)) {
    throw std::system_error(error, std::generic_category(), "pthread_key_create");
  }
}

QZThreadSpecific::~QZThreadSpecific() {
  ::pthread_key_delete(key_);
}

// Replacing a pointer does not release the earlier one; that stays the caller's task.
void QZThreadSpecific::Set(void* value) {
  if (const int error = ::pthread_setspecific(key_, value)) {
    throw std::system_error(error, std::generic_category(), "pthread_setspecific");
  }
}

}  // namespace QZPlatform
