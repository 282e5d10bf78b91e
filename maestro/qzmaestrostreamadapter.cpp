// A toolkit input stream presented as a std::istream, so that maeparser can read a file opened
// through the toolkit's file layer.
#include <cstdint>    // for uint64_t
#include <memory>     // for std::shared_ptr, std::make_shared, std::unique_ptr
#include <streambuf>  // for std::streambuf
#include <string>     // for std::string
#include <utility>    // for std::move

#include "foundation/qzstream.h"      // for QZPlatform::qzistream
#include "maestro/qzmaestroerrors.h"  // for MaestroParseError
#include "maestro/qzmaestrogzip.h"

namespace QZMaestro {

namespace {

constexpr const char* kDefaultReadError = "Failed to read from the input stream";

// Owns the toolkit stream only when given ownership.
class QZStreamBuf : public std::streambuf {
 public:
  static constexpr int kBufferSize = 4096;

  QZStreamBuf(QZPlatform::qzistream* stream, std::unique_ptr<QZPlatform::qzistream> owned,
              std::string read_error)
      : stream_(stream), owned_(std::move(owned)), read_error_(std::move(read_error)) {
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
      // A device error or corrupt data also ends the toolkit stream; told apart, it must not pass
      // for the end.
      if (stream_->HasError()) throw MaestroParseError(read_error_);
      return traits_type::eof();
    }
    setg(buffer_, buffer_, buffer_ + count);
    return traits_type::to_int_type(*gptr());
  }

 private:
  QZPlatform::qzistream* stream_;
  std::unique_ptr<QZPlatform::qzistream> owned_;
  std::string read_error_;
  char buffer_[kBufferSize] = {};
};

class StreamAdapter : public std::istream {
 public:
  StreamAdapter(QZPlatform::qzistream* stream, std::unique_ptr<QZPlatform::qzistream> owned,
                std::string read_error)
      : std::istream(nullptr), buffer_(stream, std::move(owned), std::move(read_error)) {
    rdbuf(&buffer_);
    // Lets a read error thrown by the buffer reach the reader instead of ending the input quietly.
    exceptions(std::ios::badbit);
  }

 private:
  QZStreamBuf buffer_;
};

}  // namespace

std::shared_ptr<std::istream> MakeStreamAdapter(QZPlatform::qzistream* stream) {
  return std::make_shared<StreamAdapter>(stream, nullptr, kDefaultReadError);
}

std::shared_ptr<std::istream> MakeStreamAdapter(std::unique_ptr<QZPlatform::qzistream> stream,
                                                std::string read_error) {
  QZPlatform::qzistream* const reading = stream.get();
  return std::make_shared<StreamAdapter>(reading, std::move(stream), std::move(read_error));
}

}  // namespace QZMaestro
