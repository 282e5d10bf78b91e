#include "maestro/qzmaestronestinglimit.h"

#include <memory>     // for std::make_shared, std::shared_ptr
#include <streambuf>  // for std::streambuf
#include <string>     // for std::string, std::to_string
#include <utility>    // for std::move

#include "maestro/qzmaestroerrors.h"  // for MaestroParseError

namespace QZMaestro {

namespace {

// maeparser's whitespace; anything else is part of a token.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

void MaestroNestingScan::Scan(const char* text, size_t size) {
  for (size_t done = 0; done < size;) done += ScanToBlockEnd(text + done, size - done);
}

size_t MaestroNestingScan::ScanToBlockEnd(const char* text, size_t size) {
  closedBlock_ = false;
  for (size_t i = 0; i < size; ++i) {
    const char c = text[i];
    if (c == '\n') ++line_;
    switch (place_) {
      case Place::Quoted:
        if (c == '\\') place_ = Place::QuotedEscape;
        if (c == '"') place_ = Place::Between;
        continue;
      case Place::QuotedEscape:
        place_ = Place::Quoted;
        continue;
      case Place::Comment:
        if (c == '#') place_ = Place::Between;
        continue;
      case Place::Bare:
        if (IsSpace(c)) place_ = Place::Between;
        break;
      case Place::Between:
        if (IsSpace(c)) continue;
        if (c == '"') {
          place_ = Place::Quoted;
          continue;
        }
        if (c == '#') {
          place_ = Place::Comment;
          continue;
        }
        if (c == '}') {
          if (depth_ > 0 && --depth_ == 0) {
            closedBlock_ = true;
            return i + 1;
          }
          continue;
        }
        if (c != '{') place_ = Place::Bare;
        break;
    }
    // An opening brace counts wherever it stands outside strings and comments, also inside a
    // token: a block name may run straight into it ("m_atom[3]{").
    if (c == '{' && ++depth_ > kMaxMaestroNesting) {
      throw MaestroParseError("Maestro text nested deeper than " +
                              std::to_string(kMaxMaestroNesting) + " levels at line " +
                              std::to_string(line_));
    }
  }
  return size;
}

namespace {

class NestingLimitBuf : public std::streambuf {
 public:
  static constexpr std::streamsize kBufferSize = 16384;

  explicit NestingLimitBuf(std::shared_ptr<std::istream> source) : source_(std::move(source)) {
    setg(buffer_, buffer_, buffer_);
  }
  NestingLimitBuf(const NestingLimitBuf&) = delete;
  NestingLimitBuf& operator=(const NestingLimitBuf&) = delete;

 protected:
  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    // The source's buffer is asked directly, so that its read errors arrive as they were thrown.
    const std::streamsize count = source_->rdbuf()->sgetn(buffer_, kBufferSize);
    if (count <= 0) return traits_type::eof();
    scan_.Scan(buffer_, static_cast<size_t>(count));
    setg(buffer_, buffer_, buffer_ + count);
    return traits_type::to_int_type(*gptr());
  }

 private:
  std::shared_ptr<std::istream> source_;
  MaestroNestingScan scan_;
  char buffer_[kBufferSize] = {};
};

class NestingLimitedStream : public std::istream {
 public:
  explicit NestingLimitedStream(std::shared_ptr<std::istream> source)
      : std::istream(nullptr), buffer_(std::move(source)) {
    rdbuf(&buffer_);
    // A refusal or a read error of the source leaves the stream (and maeparser) as an exception
    // instead of being swallowed into the bad bit, which maeparser would take for the end.
    exceptions(std::ios::badbit);
  }

 private:
  NestingLimitBuf buffer_;
};

}  // namespace

std::shared_ptr<std::istream> MakeNestingLimitedStream(std::shared_ptr<std::istream> source) {
  return std::make_shared<NestingLimitedStream>(std::move(source));
}

}  // namespace QZMaestro
