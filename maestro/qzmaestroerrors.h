// The Maestro library's exceptions; a handler of QZMaestroError also catches the other two.
#ifndef QZ_MAESTRO_QZMAESTROERRORS_H
#define QZ_MAESTRO_QZMAESTROERRORS_H

#include <stdexcept>  // for std::runtime_error
#include <string>     // for std::string
#include <utility>    // for std::move

namespace QZMaestro {

// Misuse of a library object, for example writing to a closed writer; base of the other two.
class QZMaestroError : public std::runtime_error {
 public:
  explicit QZMaestroError(const std::string& message) : std::runtime_error(message) {}
};

// A file or stream cannot be opened, or its text cannot be parsed into records. When the system
// refused a file, the error also carries the system's error number and the file's name, so that
// the Python layer can raise the OSError subclass that goes with them.
class MaestroParseError : public QZMaestroError {
 public:
  explicit MaestroParseError(const std::string& message) : QZMaestroError(message) {}
  MaestroParseError(const std::string& message, int system_error, std::string file_name)
      : QZMaestroError(message), system_error_(system_error), file_name_(std::move(file_name)) {}
  // The same cause and file under a new message.
  MaestroParseError(const std::string& message, const MaestroParseError& cause)
      : MaestroParseError(message, cause.system_error_, cause.file_name_) {}

  // errno of the refusal; 0 when the system gave none.
  int SystemError() const { return system_error_; }
  // Empty when the error concerns no named file.
  const std::string& FileName() const { return file_name_; }

 private:
  int system_error_ = 0;
  std::string file_name_;
};

// A record cannot be turned into a molecule, or a molecule into a record.
class MaestroConvertError : public QZMaestroError {
 public:
  explicit MaestroConvertError(const std::string& message) : QZMaestroError(message) {}
};

}  // namespace QZMaestro

#endif
