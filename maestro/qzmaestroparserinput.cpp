#include "maestro/qzmaestroparserinput.h"

#include <algorithm>    // for std::min, std::max
#include <cctype>       // for std::isdigit, std::isspace
#include <cstring>      // for std::memcpy, std::memmove
#include <exception>    // for std::exception_ptr, std::rethrow_exception
#include <string_view>  // for std::string_view
#include <memory>     // for std::make_shared, std::shared_ptr
#include <streambuf>  // for std::streambuf
#include <string>     // for std::to_string
#include <utility>    // for std::move

#include "maestro/qzmaestroerrors.h"         // for MaestroParseError
#include "maestro/qzmaestronestinglimit.h"   // for MaestroNestingScan

namespace QZMaestro {

namespace {

// More rows than any table holds; the count saturates there.
constexpr size_t kMaxPeekedRows = size_t{1} << 32;

class MaeparserInputBuf : public std::streambuf {
 public:
  static constexpr size_t kChunkSize = 16384;

  MaeparserInputBuf(std::shared_ptr<std::istream> source, size_t first_line)
      : source_(std::move(source)), scan_(first_line), chunk_(kChunkSize, '\0') {}
  MaeparserInputBuf(const MaeparserInputBuf&) = delete;
  MaeparserInputBuf& operator=(const MaeparserInputBuf&) = delete;

  uint64_t HandedOut() const { return handed_out_; }

  // Takes up to `bytes` of the source ahead, for the reads that follow; a read error of the
  // source is kept until the reads reach it. The source is asked for a chunk at a time, as the
  // reads do, so that the same bytes come before an error. Before the first read only, else it
  // reads nothing.
  std::string_view Preview(size_t bytes) {
    if (handed_out_ != 0 || end_ != 0) return std::string_view();
    chunk_.resize(std::max(bytes, kChunkSize));
    try {
      while (end_ < bytes) {
        const std::streamsize count =
            source_->rdbuf()->sgetn(&chunk_[end_], std::min(kChunkSize, bytes - end_));
        if (count <= 0) break;
        end_ += static_cast<size_t>(count);
      }
    } catch (...) {
      pending_error_ = std::current_exception();
    }
    return std::string_view(chunk_.data(), end_);
  }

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
      return HandOut(size);
    }
    scan_.Scan(out + got - 1, 1);
    if (got < size && scan_.EndsInEscape()) {
      out[got] = ' ';
      scan_.Scan(out + got, 1);
      return HandOut(got + 1);
    }
    return HandOut(got);
  }


 private:
  // Up to `size` bytes of the source, fewer only at its end.
  size_t Take(char* out, size_t size) {
    size_t got = 0;
    while (got < size) {
      if (next_ == end_) {
        if (pending_error_) {
          std::exception_ptr error = pending_error_;
          pending_error_ = nullptr;
          std::rethrow_exception(error);
        }
        // The source's buffer is asked directly, so that its read errors arrive as thrown.
        const std::streamsize count = source_->rdbuf()->sgetn(chunk_.data(), kChunkSize);
        if (count <= 0) break;
        next_ = 0;
        end_ = static_cast<size_t>(count);
      }
      const size_t step = std::min(size - got, end_ - next_);
      std::memcpy(out + got, chunk_.data() + next_, step);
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

  std::streamsize HandOut(size_t count) {
    handed_out_ += count;
    return static_cast<std::streamsize>(count);
  }

  std::shared_ptr<std::istream> source_;
  MaestroNestingScan scan_;
  std::string chunk_;  // kChunkSize bytes, more after a preview
  size_t next_ = 0;
  size_t end_ = 0;
  uint64_t handed_out_ = 0;
  std::exception_ptr pending_error_;  // of the preview
};

class MaeparserInput : public std::istream {
 public:
  MaeparserInputBuf& Buffer() { return buffer_; }

  MaeparserInput(std::shared_ptr<std::istream> source, size_t first_line)
      : std::istream(nullptr), buffer_(std::move(source), first_line) {
    rdbuf(&buffer_);
    // A refusal or a read error of the source leaves the stream (and maeparser) as an exception
    // instead of being swallowed into the bad bit, which maeparser would take for the end.
    exceptions(std::ios::badbit);
  }

 private:
  MaeparserInputBuf buffer_;
};

}  // namespace

std::shared_ptr<std::istream> MakeMaeparserInput(std::shared_ptr<std::istream> source,
                                                 size_t first_line) {
  return std::make_shared<MaeparserInput>(std::move(source), first_line);
}

size_t PeekMaestroTableRows(std::istream& input, size_t bytes) {
  auto* guarded = dynamic_cast<MaeparserInput*>(&input);
  if (!guarded) return 0;
  const std::string_view text = guarded->Buffer().Preview(bytes);
  // "name[<digits>]" where a table is declared; anywhere else it is rare enough to cost nothing
  // but a larger buffer.
  size_t largest = 0;
  for (size_t open = text.find('['); open != std::string_view::npos;
       open = text.find('[', open + 1)) {
    if (open == 0 || std::isspace(static_cast<unsigned char>(text[open - 1]))) continue;
    size_t rows = 0;
    size_t i = open + 1;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
      rows = std::min<size_t>(rows * 10 + static_cast<size_t>(text[i] - '0'), kMaxPeekedRows);
    }
    if (i > open + 1 && i < text.size() && text[i] == ']') largest = std::max(largest, rows);
  }
  return largest;
}

uint64_t MaestroTextBytesHandedOut(std::istream& input) {
  auto* guarded = dynamic_cast<MaeparserInput*>(&input);
  return guarded ? guarded->Buffer().HandedOut() : 0;
}

}  // namespace QZMaestro
