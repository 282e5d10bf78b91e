// The "C" locale as a locale object, and a scope in which the calling thread formats and reads
// numbers in it: number text that files carry must not follow the process locale.
#ifndef QZ_FOUNDATION_PLATFORM_QZCLOCALE_H
#define QZ_FOUNDATION_PLATFORM_QZCLOCALE_H

#include <locale.h>  // for locale_t

namespace QZPlatform {

// One object for the whole process, made on first use and never freed, for the *_l conversions
// (strtod_l). Null only when the C library could not make it.
locale_t QZCLocale();

// Makes the C locale the calling thread's locale for the scope (uselocale), so printf-family calls
// write a decimal point whatever the process locale; other threads are not affected.
class QZScopedCLocale {
 public:
  QZScopedCLocale();
  ~QZScopedCLocale();
  QZScopedCLocale(const QZScopedCLocale&) = delete;
  QZScopedCLocale& operator=(const QZScopedCLocale&) = delete;

 private:
  locale_t previous_;
};

}  // namespace QZPlatform

#endif
