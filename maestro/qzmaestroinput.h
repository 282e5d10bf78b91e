// Opening a Maestro file for reading by name: gzip-compressed or plain, as the name says.
#ifndef QZ_MAESTRO_QZMAESTROINPUT_H
#define QZ_MAESTRO_QZMAESTROINPUT_H

#include <istream>  // for std::istream
#include <memory>   // for std::shared_ptr, std::unique_ptr
#include <string>   // for std::string

namespace QZPlatform {
class qzifstream;
}

namespace QZMaestro {

// The input stream of the file. A gzip file that cannot be opened throws the gzip stream's
// std::runtime_error; a plain one that cannot be opened reads as empty, without an error. For a
// plain file, file receives the toolkit file stream, which the returned adapter reads without
// owning it: keep file alive as long as the stream and everything that shares it.
std::shared_ptr<std::istream> OpenMaestroInput(const std::string& file_name,
                                               std::unique_ptr<QZPlatform::qzifstream>& file);

}  // namespace QZMaestro

#endif
