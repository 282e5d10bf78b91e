// A toolkit input stream presented as a std::istream, so that maeparser can read a file opened
// through the toolkit's file layer.
#include <cstdint>    // for uint64_t
#include <memory>     // for std::shared_ptr, std::make_shared
#include <streambuf>  // for std::streambuf

#include "foundation/qzstream.h"      // for QZPlatform::qzistream
#include "maestro/qzmaestroerrors.h"  // for MaestroParseError
#include "maestro/qzmaestrogzip.h"

namespace QZMaestro {

// Does not own the toolkit stream.
class QZStreamBuf : public std::streambuf {
 public:
  static constexpr int kBufferSize = 4096;

  explicit QZStreamBuf(QZPlatform::qzistream* stream) : stream_(stream) {
    setg(buffer_, buffer_, buffer_);
  }
  QZStreamBuf(const QZStreamBuf&) = delete;
  QZStreamBuf& operator=(const QZStreamBuf&) = delete;

 protected:
  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    if (stream_ == nullptr) return traits_type::eof();
    const uint64_t count = stream_->Read(buffer_, kBufferSize);
    if (count == 0) {
      // A device error also ends the toolkit stream; told apart, it must not pass for the end.
      if (stream_->HasError()) throw MaestroParseError("Failed to read from the input stream");
      return traits_type::eof();
    }
    setg(buffer_, buffer_, buffer_ + count);
    return traits_type::to_int_type(*gptr());
  }

 private:
  QZPlatform::qzistream* stream_;
  char buffer_[kBufferSize] = {};
};

class StreamAdapter : public std::istream {
 public:
  explicit StreamAdapter(QZPlatform::qzistream* stream) : std::istream(nullptr), buffer_(stream) {
    rdbuf(&buffer_);
    // Lets a read error thrown by the buffer reach the reader instead of ending the input quietly.
    exceptions(std::ios::badbit);
  }

 private:
  QZStreamBuf buffer_;
};

std::shared_ptr<std::istream> MakeStreamAdapter(QZPlatform::qzistream* stream) {
  return std::make_shared<StreamAdapter>(stream);
}

}  // namespace QZMaestro
