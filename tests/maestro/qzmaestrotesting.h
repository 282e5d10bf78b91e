// Shared helpers of the Maestro tests: where the committed fixtures and the real files live, and
// writing a Maestro text to a temporary file, plain or gzip-compressed.
#ifndef QZ_TESTS_MAESTRO_QZMAESTROTESTING_H
#define QZ_TESTS_MAESTRO_QZMAESTROTESTING_H

#include <dirent.h>  // for opendir, readdir, closedir

#include <fstream>  // for std::ofstream
#include <string>   // for std::string
#include <vector>   // for std::vector

#include <zlib.h>  // for gzopen, gzwrite, gzclose

#include "tests/qztempfiles.h"

namespace QZMaestroTesting {

// The small fixtures written by us, under tests/data/maestro.
inline std::string FixturePath(const std::string& name) {
  return std::string(QZ_TEST_DATA_DIR) + "/maestro/" + name;
}

// The real files of other projects; the folder may be absent, so tests that use it skip then.
inline std::string RealMaestroDir() { return std::string(QZ_REAL_DATA_DIR) + "/mae"; }

// The names of the plain (".mae") real files, in no particular order; none without the folder.
inline std::vector<std::string> RealPlainMaestroNames() {
  std::vector<std::string> names;
  if (DIR* dir = opendir(RealMaestroDir().c_str())) {
    while (const dirent* entry = readdir(dir)) {
      const std::string name = entry->d_name;
      if (name.size() > 4 && name.compare(name.size() - 4, 4, ".mae") == 0) names.push_back(name);
    }
    closedir(dir);
  }
  return names;
}

enum class MaestroFileKind { kPlain, kGzip };

// A path in the test temp folder, unique per process; name carries the extension that decides how
// readers open the file (".mae", ".maegz", ".mae.gz").
inline std::string TempMaestroPath(const std::string& name) {
  return QZTesting::TempFilePath("qzmaestro", name);
}

// Writes text to TempMaestroPath(name), gzip-compressed for kGzip, and returns the path; an empty
// result means the file could not be written.
inline std::string WriteTempMaestro(const std::string& name, const std::string& text,
                                    MaestroFileKind kind = MaestroFileKind::kPlain) {
  const std::string path = TempMaestroPath(name);
  if (kind == MaestroFileKind::kPlain) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return out.good() ? path : std::string();
  }
  gzFile file = gzopen(path.c_str(), "wb");
  if (file == nullptr) return std::string();
  const bool written =
      text.empty() || gzwrite(file, text.data(), static_cast<unsigned>(text.size())) ==
                          static_cast<int>(text.size());
  return gzclose(file) == Z_OK && written ? path : std::string();
}

}  // namespace QZMaestroTesting

#endif
