// The standard streams that maeparser reads and writes through: gzip input over the toolkit's gzip
// stream, gzip output over zlib's gz file interface, and an adapter that presents a toolkit input
// stream as a std::istream.
#ifndef QZ_MAESTRO_QZMAESTROGZIP_H
#define QZ_MAESTRO_QZMAESTROGZIP_H

#include <istream>  // for std::istream
#include <memory>   // for std::shared_ptr, std::unique_ptr
#include <ostream>  // for std::ostream
#include <string>   // for std::string

namespace QZPlatform {
class qzistream;
}

namespace QZMaestro {

// True when the name ends in ".mae.gz" or ".maegz" (byte for byte, case-sensitive). Writers decide
// compression by this test alone; readers look at the file's first bytes instead.
bool IsCompressedMaestroName(const std::string& file_name);

// MaestroParseError (a std::runtime_error) "Failed to open gzip file for reading: " + name, with the
// system's error number, when the file cannot be opened. Data without the gzip signature passes
// through unchanged; gzip data that is damaged, cut short or followed by anything but another
// member raises MaestroParseError "Failed to read gzip file '<name>': ..." when reading reaches it.
std::shared_ptr<std::istream> MakeGzipInputStream(const std::string& file_name);
// The same over a source that is already open; file_name only names it in errors.
std::shared_ptr<std::istream> MakeGzipInputStream(std::unique_ptr<QZPlatform::qzistream> source,
                                                  const std::string& file_name);
// MaestroParseError (a std::runtime_error) "Failed to open gzip file for writing: " + name, with the
// system's error number and the name, when zlib cannot open it.
std::shared_ptr<std::ostream> MakeGzipOutputStream(const std::string& file_name);

// The adapter does not own the toolkit stream: keep it alive as long as the adapter, or anything
// holding it, exists. A device error raises MaestroParseError "Failed to read from the input stream".
std::shared_ptr<std::istream> MakeStreamAdapter(QZPlatform::qzistream* stream);
// An adapter that owns its stream; a device error raises MaestroParseError with read_error.
std::shared_ptr<std::istream> MakeStreamAdapter(std::unique_ptr<QZPlatform::qzistream> stream,
                                                std::string read_error);

}  // namespace QZMaestro

#endif
