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

// The bytes that end a run of bare token text: whitespace, and the opening brace, which counts
// inside a token too.
struct BareStops {
  bool stops[256] = {};
  constexpr BareStops() {
    for (unsigned char c : {' ', '\t', '\r', '\n', '{'}) stops[c] = true;
  }
};
constexpr BareStops kBareStops;

bool EndsBareRun(char c) { return kBareStops.stops[static_cast<unsigned char>(c)]; }

}  // namespace

void MaestroNestingScan::Scan(const char* text, size_t size) {
  for (size_t done = 0; done < size;) done += ScanToBlockEnd(text + done, size - done);
}

void MaestroNestingScan::OpenLevel() {
  if (++depth_ > kMaxMaestroNesting) {
    throw MaestroParseError("Maestro text nested deeper than " +
                            std::to_string(kMaxMaestroNesting) + " levels at line " +
                            std::to_string(line_));
  }
}

// Each state skips the bytes that cannot change it in a loop of its own: most of a Maestro text
// is bare values and the blanks between them.
size_t MaestroNestingScan::ScanToBlockEnd(const char* text, size_t size) {
  closedBlock_ = false;
  size_t i = 0;
  while (i < size) {
    switch (place_) {
      case Place::Quoted: {
        while (i < size && text[i] != '"' && text[i] != '\\' && text[i] != '\n') ++i;
        if (i == size) return size;
        const char c = text[i++];
        if (c == '\n') {
          ++line_;
        } else {
          place_ = c == '\\' ? Place::QuotedEscape : Place::Between;
        }
        break;
      }
      case Place::QuotedEscape:
        if (text[i++] == '\n') ++line_;
        place_ = Place::Quoted;
        break;
      case Place::Comment: {
        while (i < size && text[i] != '#' && text[i] != '\n') ++i;
        if (i == size) return size;
        if (text[i++] == '\n') {
          ++line_;
        } else {
          place_ = Place::Between;
        }
        break;
      }
      case Place::Bare: {
        while (i < size && !EndsBareRun(text[i])) ++i;
        if (i == size) return size;
        const char c = text[i++];
        // An opening brace counts wherever it stands outside strings and comments, also inside
        // a token: a block name may run straight into it ("m_atom[3]{").
        if (c == '{') {
          OpenLevel();
          break;
        }
        if (c == '\n') ++line_;
        place_ = Place::Between;
        break;
      }
      case Place::Between: {
        const char c = text[i++];
        if (IsSpace(c)) {
          if (c == '\n') ++line_;
        } else if (c == '"') {
          place_ = Place::Quoted;
        } else if (c == '#') {
          place_ = Place::Comment;
        } else if (c == '}') {
          if (depth_ > 0 && --depth_ == 0) {
            closedBlock_ = true;
            return i;
          }
        } else if (c == '{') {
          OpenLevel();
        } else {
          place_ = Place::Bare;
        }
        break;
      }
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
