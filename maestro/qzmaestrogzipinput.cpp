// The gzip input stream that maeparser reads compressed Maestro files through, over zlib's gz file
// interface (which also passes plain text through unchanged).
#include <zlib.h>  // for gzFile, gzopen, gzread, gzerror, gzclose

#include <memory>     // for std::shared_ptr, std::make_shared
#include <stdexcept>  // for std::runtime_error
#include <streambuf>  // for std::streambuf
#include <string>     // for std::string
#include <utility>    // for std::move

#include "maestro/qzmaestroerrors.h"  // for MaestroParseError
#include "maestro/qzmaestrogzip.h"

namespace QZMaestro {

class GzipInputBuf : public std::streambuf {
 public:
  static constexpr int kBufferSize = 4096;

  GzipInputBuf(gzFile file, std::string file_name) : file_(file), file_name_(std::move(file_name)) {
    setg(buffer_, buffer_, buffer_);
  }
  GzipInputBuf(const GzipInputBuf&) = delete;
  GzipInputBuf& operator=(const GzipInputBuf&) = delete;
  ~GzipInputBuf() override { gzclose(file_); }

 protected:
  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    const int count = gzread(file_, buffer_, kBufferSize);
    if (count <= 0) {
      // zlib reports a cut-off or corrupt file only through its error state; a read that merely
      // comes up short would drop the last entries without a word.
      int code = Z_OK;
      const char* message = gzerror(file_, &code);
      if (code != Z_OK) {
        throw MaestroParseError("Failed to read gzip file '" + file_name_ + "': " + message);
      }
      return traits_type::eof();
    }
    setg(buffer_, buffer_, buffer_ + count);
    return traits_type::to_int_type(*gptr());
  }

 private:
  gzFile file_;
  std::string file_name_;
  char buffer_[kBufferSize] = {};
};

class GzipInputStream : public std::istream {
 public:
  GzipInputStream(gzFile file, std::string file_name)
      : std::istream(nullptr), buffer_(file, std::move(file_name)) {
    rdbuf(&buffer_);
    // A read error thrown by the buffer then leaves the stream (and maeparser) instead of being
    // swallowed into the bad bit, which maeparser would take for the end of the input.
    exceptions(std::ios::badbit);
  }

 private:
  GzipInputBuf buffer_;
};

std::shared_ptr<std::istream> MakeGzipInputStream(const std::string& file_name) {
  gzFile file = gzopen(file_name.c_str(), "rb");
  if (file == nullptr) {
    throw std::runtime_error("Failed to open gzip file for reading: " + file_name);
  }
  return std::make_shared<GzipInputStream>(file, file_name);
}

}  // namespace QZMaestro
