#include "maestro/qzmaestroinput.h"

#include "foundation/qzfstream.h"   // for QZPlatform::qzifstream
#include "maestro/qzmaestrogzip.h"  // for QZMaestro::IsCompressedMaestroName, MakeGzipInputStream

namespace QZMaestro {

std::shared_ptr<std::istream> OpenMaestroInput(const std::string& file_name,
                                               std::unique_ptr<QZPlatform::qzifstream>& file) {
  if (IsCompressedMaestroName(file_name)) return MakeGzipInputStream(file_name);
  file = std::make_unique<QZPlatform::qzifstream>();
  file->Open(file_name);
  return MakeStreamAdapter(file.get());
}

}  // namespace QZMaestro
