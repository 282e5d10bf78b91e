// The standard streams that maeparser reads and writes through: gzip input and output over zlib's
// gz file interface, and an adapter that presents a toolkit input stream as a std::istream.
#ifndef QZ_MAESTRO_QZMAESTROGZIP_H
#define QZ_MAESTRO_QZMAESTROGZIP_H

#include <istream>  // for std::istream
#include <memory>   // for std::shared_ptr
#include <ostream>  // for std::ostream
#include <string>   // for std::string

namespace QZPlatform {
class qzistream;
}

namespace QZMaestro {

// True when the name ends in ".mae.gz" or ".maegz" (byte for byte, case-sensitive). Every opener of
// a Maestro file decides compression by this test alone; the file is never looked at.
bool IsCompressedMaestroName(const std::string& file_name);

// std::runtime_error "Failed to open gzip file for reading: " + name when zlib cannot open it.
std::shared_ptr<std::istream> MakeGzipInputStream(const std::string& file_name);
// std::runtime_error "Failed to open gzip file for writing: " + name when zlib cannot open it.
std::shared_ptr<std::ostream> MakeGzipOutputStream(const std::string& file_name);

// The adapter does not own the toolkit stream: keep it alive as long as the adapter, or anything
// holding it, exists.
std::shared_ptr<std::istream> MakeStreamAdapter(QZPlatform::qzistream* stream);

}  // namespace QZMaestro

#endif
