// The exception that stream code throws for an input or output failure it cannot report by result.
#ifndef QZ_FOUNDATION_QZIOERROR_H
#define QZ_FOUNDATION_QZIOERROR_H

#include <stdexcept>  // for std::runtime_error
#include <string>     // for std::string

namespace QZPlatform {

// Carries a message text (what()). The destructors of the output streams catch it and report it on
// qzerr, because a destructor must not throw.
class QZIOError : public std::runtime_error {
 public:
  explicit QZIOError(const std::string& message) : std::runtime_error(message) {}
  explicit QZIOError(const char* message) : std::runtime_error(message) {}
};

}  // namespace QZPlatform

#endif
