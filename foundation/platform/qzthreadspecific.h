// QZThreadSpecific: a per-thread pointer whose release runs when its thread ends, after all of the
// thread's thread_local destructors, so that those destructors may still use what it points to.
#ifndef QZ_FOUNDATION_PLATFORM_QZTHREADSPECIFIC_H
#define QZ_FOUNDATION_PLATFORM_QZTHREADSPECIFIC_H

#include <pthread.h>  // for pthread_key_t

namespace QZPlatform {

// A POSIX thread-specific key: the C library runs key destructors after the C++ thread_local
// destructors of an ending thread. A release that sets the pointer again gets called again, a few
// rounds at most. Nothing is released for the thread that ends the process through exit(). Meant to
// live for the whole process: destroying it deletes the key without releasing any thread's pointer.
class QZThreadSpecific {
 public:
  using Release = void (*)(void* value);

  // Throws std::system_error when the process has no key left.
  explicit QZThreadSpecific(Release release);
  ~QZThreadSpecific();
  QZThreadSpecific(const QZThreadSpecific&) = delete;
  QZThreadSpecific& operator=(const QZThreadSpecific&) = delete;

  // The calling thread's pointer; null until it sets one, and again after its release.
  void* Get() const { return ::pthread_getspecific(key_); }
  void Set(void* value);

 private:
  pthread_key_t key_;
};

}  // namespace QZPlatform

#endif
