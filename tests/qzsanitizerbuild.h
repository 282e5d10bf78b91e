// Whether the test program is built with AddressSanitizer or ThreadSanitizer: gcc says so with
// its own macros, clang only through __has_feature.
#ifndef QZ_TESTS_QZSANITIZERBUILD_H
#define QZ_TESTS_QZSANITIZERBUILD_H

#if defined(__SANITIZE_ADDRESS__)
#define QZ_ADDRESS_SANITIZER_BUILD 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QZ_ADDRESS_SANITIZER_BUILD 1
#endif
#endif

#if defined(__SANITIZE_THREAD__)
#define QZ_THREAD_SANITIZER_BUILD 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define QZ_THREAD_SANITIZER_BUILD 1
#endif
#endif

#endif  // QZ_TESTS_QZSANITIZERBUILD_H
