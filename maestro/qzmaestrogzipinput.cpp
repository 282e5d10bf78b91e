// The gzip input stream that maeparser reads compressed Maestro files through: the toolkit's own gzip
// decoder, which reads concatenated members and refuses whatever follows the last one, under the
// stream adapter.
#include <cerrno>   // for errno
#include <memory>   // for std::make_unique, std::shared_ptr, std::unique_ptr
#include <string>   // for std::string
#include <utility>  // for std::move

#include "foundation/qzfstream.h"     // for QZPlatform::qzifstream
#include "foundation/qzgzstream.h"    // for QZPlatform::qzigzstream
#include "maestro/qzmaestroerrors.h"  // for MaestroParseError
#include "maestro/qzmaestrogzip.h"

namespace QZMaestro {

std::shared_ptr<std::istream> MakeGzipInputStream(std::unique_ptr<QZPlatform::qzistream> source,
                                                  const std::string& file_name) {
  // The decoder names the exact fault on the toolkit's error stream; the exception says where.
  auto decoder = std::make_unique<QZPlatform::qzigzstream>(source.release(), true);
  return MakeStreamAdapter(std::move(decoder),
                           "Failed to read gzip file '" + file_name +
                               "': the compressed data is damaged, cut short or followed by "
                               "data that is not gzip");
}

std::shared_ptr<std::istream> MakeGzipInputStream(const std::string& file_name) {
  auto file = std::make_unique<QZPlatform::qzifstream>();
  errno = 0;
  if (!file->Open(file_name)) {
    throw MaestroParseError("Failed to open gzip file for reading: " + file_name, errno, file_name);
  }
  return MakeGzipInputStream(std::move(file), file_name);
}

}  // namespace QZMaestro
