// Whole-file replacement through a temporary file and rename(2).
#include "foundation/qzreplacingfstream.h"

#include <fcntl.h>     // for O_WRONLY, O_EXCL
#include <sys/stat.h>  // for stat, S_ISREG, fchmod
#include <unistd.h>    // for getpid

#include <atomic>   // for std::atomic
#include <cerrno>   // for errno, EEXIST
#include <climits>  // for PATH_MAX
#include <cstdio>   // for std::rename
#include <cstdlib>  // for realpath
#include <string>   // for std::string, std::to_string

#include "foundation/platform/qzfile.h"  // for QZIsValidUTF8, QZRemoveFile
#include "foundation/qzioerror.h"        // for QZIOError
#include "foundation/qzstdstreams.h"     // for qzerr

namespace QZPlatform {

namespace {

// Names already taken (by a stream of another process, or one left by a writer that was killed)
// are skipped; this many tries in a row all failing means the folder refuses new files.
constexpr int kTemporaryNameTries = 100;
constexpr mode_t kPermissionBits = 07777;

// The regular file that path names, through symbolic links, or empty when there is none.
std::string ExistingRegularFile(const char* path) {
  struct stat info;
  if (::stat(path, &info) != 0 || !S_ISREG(info.st_mode)) return std::string();
  char resolved[PATH_MAX];
  return ::realpath(path, resolved) ? std::string(resolved) : std::string();
}

std::string TemporaryName(const std::string& replaced) {
  static std::atomic<unsigned> counter{0};
  const size_t slash = replaced.rfind('/');
  const size_t base = slash == std::string::npos ? 0 : slash + 1;
  return replaced.substr(0, base) + "." + replaced.substr(base) + "." +
         std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".tmp";
}

}  // namespace

qzreplacingofstream::~qzreplacingofstream() {
  // The base destructor would close without this class's CloseImpl.
  try {
    Close();
  } catch (const QZIOError& error) {
    qzerr << "Caught QZIOError during qzreplacingofstream destruction: " << error.what()
          << qzendl;
  }
}

bool qzreplacingofstream::OpenImpl(const char* path) {
  replaced_.clear();
  temporary_.clear();
  if (!path || !QZIsValidUTF8(path)) return qzofstream::OpenImpl(path);
  const std::string replaced = ExistingRegularFile(path);
  if (replaced.empty()) return qzofstream::OpenImpl(path);
  struct stat old;
  const bool oldMode = ::stat(replaced.c_str(), &old) == 0;
  for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
    const std::string temporary = TemporaryName(replaced);
    if (!OpenWithAccess(temporary.c_str(), O_WRONLY | O_EXCL)) {
      if (errno == EEXIST) continue;
      break;
    }
    if (oldMode) ::fchmod(Descriptor(), old.st_mode & kPermissionBits);
    replaced_ = replaced;
    temporary_ = temporary;
    path_ = path;
    return true;
  }
  return qzofstream::OpenImpl(path);
}

void qzreplacingofstream::CloseImpl() {
  qzofstream::CloseImpl();
  if (temporary_.empty()) return;
  if (HasError()) {
    QZRemoveFile(temporary_);
  } else if (std::rename(temporary_.c_str(), replaced_.c_str()) != 0) {
    RecordWriteError(errno);
    QZRemoveFile(temporary_);
  }
  replaced_.clear();
  temporary_.clear();
}

void qzreplacingofstream::Abandon() {
  if (!temporary_.empty()) {
    // Nothing buffered is wanted any more: dropping it keeps Close from writing it.
    current_ = buffer_;
    QZRemoveFile(temporary_);
    temporary_.clear();
  }
  Close();
}

}  // namespace QZPlatform
