#include "maestro/qzmaestroinput.h"

#include <cerrno>   // for errno
#include <cstring>  // for std::strerror
#include <memory>   // for std::make_unique, std::unique_ptr
#include <utility>  // for std::move

#include "foundation/qzfstream.h"     // for QZPlatform::qzifstream
#include "maestro/qzmaestroerrors.h"  // for QZMaestro::MaestroParseError
#include "maestro/qzmaestrogzip.h"    // for MakeGzipInputStream, MakeStreamAdapter

namespace QZMaestro {

namespace {

[[noreturn]] void ThrowOpenError(const std::string& file_name, int system_error) {
  const std::string reason = system_error != 0 ? std::strerror(system_error) : "cannot be opened";
  throw MaestroParseError("Failed to open Maestro file '" + file_name + "': " + reason,
                          system_error, file_name);
}

// gzip's two-byte signature at the start of the unread bytes.
bool StartsWithGzipSignature(const QZPlatform::qzistream& file) {
  const char* bytes = file.BufferCurrent();
  return file.BufferedBytes() >= 2 && static_cast<unsigned char>(bytes[0]) == 0x1f &&
         static_cast<unsigned char>(bytes[1]) == 0x8b;
}

}  // namespace

std::shared_ptr<std::istream> OpenMaestroInput(const std::string& file_name) {
  auto file = std::make_unique<QZPlatform::qzifstream>();
  errno = 0;
  if (!file->Open(file_name)) ThrowOpenError(file_name, errno);
  // A directory opens like a file and fails only when read: the first block is read now, so that
  // such a file is refused here with the system's reason rather than read as empty.
  errno = 0;
  if (!file->Refill() && file->HasError()) ThrowOpenError(file_name, errno);
  // Compression is told by the bytes, not the name: ".cms.gz" and other names of gzip files read
  // as well as ".maegz", and a plain file named ".maegz" reads as text.
  if (StartsWithGzipSignature(*file)) return MakeGzipInputStream(std::move(file), file_name);
  return MakeStreamAdapter(std::move(file), "Failed to read Maestro file '" + file_name + "'");
}

}  // namespace QZMaestro
