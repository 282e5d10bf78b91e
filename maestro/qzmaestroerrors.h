// The Maestro library's exceptions; a handler of QZMaestroError also catches the other two.
#ifndef QZ_MAESTRO_QZMAESTROERRORS_H
#define QZ_MAESTRO_QZMAESTROERRORS_H

#include <stdexcept>  // for std::runtime_error
#include <string>     // for std::string

namespace QZMaestro {

// Misuse of a library object, for example writing to a closed writer; base of the other two.
class QZMaestroError : public std::runtime_error {
 public:
  explicit QZMaestroError(const std::string& message) : std::runtime_error(message) {}
};

// A file or stream cannot be opened, or its text cannot be parsed into records.
class MaestroParseError : public QZMaestroError {
 public:
  explicit MaestroParseError(const std::string& message) : QZMaestroError(message) {}
};

// A record cannot be turned into a molecule, or a molecule into a record.
class MaestroConvertError : public QZMaestroError {
 public:
  explicit MaestroConvertError(const std::string& message) : QZMaestroError(message) {}
};

}  // namespace QZMaestro

#endif
