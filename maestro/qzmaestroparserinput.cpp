#include "maestro/qzmaestroparserinput.h"

#include <algorithm>  // for std::min
#include <cstring>    // for std::memcpy, std::memmove
#include <memory>     // for std::make_shared, std::shared_ptr
#include <streambuf>  // for std::streambuf
#include <string>     // for std::to_string
#include <utility>    // for std::move

#include "maestro/qzmaestroerrors.h"         // for MaestroParseError
#include "maestro/qzmaestronestinglimit.h"   // for MaestroNestingScan

namespace QZMaestro {

namespace {

class MaeparserInputBuf : public std::streambuf {
 public:
  static constexpr size_t kChunkSize = 16384;

  explicit MaeparserInputBuf(std::shared_ptr<std::istream> source) : source_(std::move(source)) {}
  MaeparserInputBuf(const MaeparserInputBuf&) = delete;
  MaeparserInputBuf& operator=(const MaeparserInputBuf&) = delete;

 protected:
  // The only way out: the get area stays empty, so no byte passes unscanned.
  std::streamsize xsgetn(char* out, std::streamsize wanted) override {
    if (wanted <= 0) return 0;
    const size_t size = static_cast<size_t>(wanted);
    const size_t got = Take(out, size);
    if (got == 0) return 0;
    scan_.Scan(out, got - 1);
    if (got == size && out[got - 1] == '\\' && scan_.EscapesNext()) {
      MoveBackslashToNextRead(out, got);
      return wanted;
    }
    scan_.Scan(out + got - 1, 1);
    if (got < size && scan_.EndsInEscape()) {
      out[got] = ' ';
      scan_.Scan(out + got, 1);
      return static_cast<std::streamsize>(got + 1);
    }
    return static_cast<std::streamsize>(got);
  }

 private:
  // Up to `size` bytes of the source, fewer only at its end.
  size_t Take(char* out, size_t size) {
    size_t got = 0;
    while (got < size) {
      if (next_ == end_) {
        // The source's buffer is asked directly, so that its read errors arrive as thrown.
        const std::streamsize count = source_->rdbuf()->sgetn(chunk_, kChunkSize);
        if (count <= 0) break;
        next_ = 0;
        end_ = static_cast<size_t>(count);
      }
      const size_t step = std::min(size - got, end_ - next_);
      std::memcpy(out + got, chunk_ + next_, step);
      next_ += step;
      got += step;
    }
    return got;
  }

  // `out` holds `got` bytes, all scanned but the backslash at its end, which is taken back.
  void MoveBackslashToNextRead(char* out, size_t got) {
    const size_t space = scan_.SpaceOffset();
    if (space == MaestroNestingScan::kNoSpace) {
      throw MaestroParseError(
          "Maestro text at line " + std::to_string(scan_.Line()) +
          ": a quoted value with backslash escapes too long to read");
    }
    std::memmove(out + space + 1, out + space, got - 1 - space);
    out[space] = ' ';
    --next_;  // the backslash was the last byte taken, from the current chunk
  }

  std::shared_ptr<std::istream> source_;
  MaestroNestingScan scan_;
  char chunk_[kChunkSize] = {};
  size_t next_ = 0;
  size_t end_ = 0;
};

class MaeparserInput : public std::istream {
 public:
  explicit MaeparserInput(std::shared_ptr<std::istream> source)
      : std::istream(nullptr), buffer_(std::move(source)) {
    rdbuf(&buffer_);
    // A refusal or a read error of the source leaves the stream (and maeparser) as an exception
    // instead of being swallowed into the bad bit, which maeparser would take for the end.
    exceptions(std::ios::badbit);
  }

 private:
  MaeparserInputBuf buffer_;
};

}  // namespace

std::shared_ptr<std::istream> MakeMaeparserInput(std::shared_ptr<std::istream> source) {
  return std::make_shared<MaeparserInput>(std::move(source));
}

}  // namespace QZMaestro
