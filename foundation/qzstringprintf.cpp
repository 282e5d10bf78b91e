// printf into a text: a stack buffer for short texts, one exact allocation for a longer one.
#include "foundation/qzstringprintf.h"

#include <cerrno>     // for errno, EOVERFLOW
#include <cstdarg>    // for va_list, va_start, va_copy, va_end
#include <cstdio>     // for vsnprintf
#include <new>        // for std::bad_alloc
#include <stdexcept>  // for std::length_error

#include "foundation/platform/qzclocale.h"  // for QZPlatform::QZScopedCLocale
#include "foundation/qzerrorhandler.h"      // for QZErrorHandler

namespace QZSystem {

namespace {

constexpr size_t kFirstBufferSize = 8192;
// The largest buffer, terminator included, that a text may need.
constexpr unsigned long kMaxBufferSize = 2147483647UL;

// vsnprintf into a buffer of exactly the size that the first, counting call reported as needed.
std::string FormatLong(size_t needed, const char* format, va_list values) {
  std::string text;
  try {
    text.resize(needed);
  } catch (const std::bad_alloc&) {
    QZErrorHandler::Warning("Unable to allocate string memory (%lu)",
                            static_cast<unsigned long>(needed));
    return std::string();
  } catch (const std::length_error&) {
    QZErrorHandler::Warning("Unable to resize string memory error (%lu)",
                            static_cast<unsigned long>(needed));
    return std::string();
  } catch (...) {
    QZErrorHandler::Warning("Unable to resize string memory error exception (%lu)",
                            static_cast<unsigned long>(needed));
    return std::string();
  }
  const int length = std::vsnprintf(&text[0], needed, format, values);
  if (length < 0 || static_cast<size_t>(length) >= needed) return std::string();
  text.resize(static_cast<size_t>(length));
  return text;
}

}  // namespace

// glibc's vsnprintf returns the length the whole text needs (not -1 on truncation), so one retry
// with that length is enough; it returns -1 with EOVERFLOW for a text beyond INT_MAX characters and
// -1 with EILSEQ for a wide character it cannot convert.
std::string QZStringPrintf(const char* format, ...) {
  if (!format) return std::string();
  const QZPlatform::QZScopedCLocale cLocale;
  const int savedErrno = errno;
  char buffer[kFirstBufferSize];
  va_list values;
  va_start(values, format);
  va_list retryValues;
  va_copy(retryValues, values);
  errno = 0;
  const int length = std::vsnprintf(buffer, sizeof buffer, format, values);
  const bool overflow = length < 0 && errno == EOVERFLOW;
  std::string text;
  if (length >= 0 && static_cast<size_t>(length) < sizeof buffer) {
    text.assign(buffer, static_cast<size_t>(length));
  } else if (overflow || (length >= 0 && static_cast<unsigned long>(length) + 1 > kMaxBufferSize)) {
    const unsigned long needed =
        overflow ? kMaxBufferSize + 1 : static_cast<unsigned long>(length) + 1;
    QZErrorHandler::Warning("Unable to resize string memory: %lu (%lu)", needed, kMaxBufferSize);
  } else if (length >= 0) {
    text = FormatLong(static_cast<size_t>(length) + 1, format, retryValues);
  }
  va_end(retryValues);
  va_end(values);
  errno = savedErrno;
  return text;
}

}  // namespace QZSystem
