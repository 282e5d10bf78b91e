// Opening a Maestro file for reading by name: gzip-compressed or plain, as its first bytes say.
#ifndef QZ_MAESTRO_QZMAESTROINPUT_H
#define QZ_MAESTRO_QZMAESTROINPUT_H

#include <istream>  // for std::istream
#include <memory>   // for std::shared_ptr
#include <string>   // for std::string

namespace QZMaestro {

// The input stream of the file, owning everything it reads through. A file that cannot be opened
// or read (missing, not permitted, a directory) raises MaestroParseError
// "Failed to open Maestro file '<name>': <the system's reason>" with errno and the name; later
// read errors raise MaestroParseError naming the file when reading reaches them.
std::shared_ptr<std::istream> OpenMaestroInput(const std::string& file_name);

}  // namespace QZMaestro

#endif
