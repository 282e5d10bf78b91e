// MaestroCarriedError: an error caught on one of the threaded reader's threads, kept as a plain
// value (its kind and message) and raised anew on the caller's thread. An exception object thrown
// on one thread and rethrown on another is shared by both, and its destruction races with the
// standard library's own use of it; a value copied between the threads shares nothing.
#ifndef QZ_MAESTRO_QZMAESTROCARRIEDERROR_H
#define QZ_MAESTRO_QZMAESTROCARRIEDERROR_H

#include <string>  // for std::string

namespace QZMaestro {

class MaestroCarriedError {
 public:
  // The exception being handled; call only inside a catch block.
  static MaestroCarriedError OfCurrentException();

  // Throws an exception of the caught kind with the caught message: MaestroParseError with its
  // system error and file, MaestroConvertError, QZMaestroError, std::bad_alloc, and
  // std::runtime_error for any other exception.
  [[noreturn]] void Raise() const;

 private:
  enum class Kind : unsigned char { Parse, Convert, Maestro, OutOfMemory, Other };

  Kind kind_ = Kind::Other;
  std::string message_;
  int system_error_ = 0;
  std::string file_name_;
};

}  // namespace QZMaestro

#endif
