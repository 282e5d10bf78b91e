#include "maestro/qzmaestrojoinedtext.h"

#include <algorithm>  // for std::min
#include <cstddef>    // for size_t
#include <cstring>    // for std::memcpy
#include <memory>     // for std::make_shared
#include <streambuf>  // for std::streambuf
#include <utility>    // for std::move
#include <vector>     // for std::vector

namespace QZMaestro {

namespace {

// Hands its bytes out through sgetn only, which is how maeparser's input (MakeMaeparserInput)
// reads its source.
class JoinedTextBuf : public std::streambuf {
 public:
  JoinedTextBuf(std::vector<MaestroTextBytes> texts, std::shared_ptr<std::istream> tail)
      : texts_(std::move(texts)), tail_(std::move(tail)) {}

 protected:
  std::streamsize xsgetn(char* out, std::streamsize wanted) override {
    size_t got = 0;
    const size_t size = wanted > 0 ? static_cast<size_t>(wanted) : 0;
    while (got < size && text_ < texts_.size()) {
      const MaestroTextBytes& text = texts_[text_];
      const size_t step = std::min(size - got, text.size() - offset_);
      std::memcpy(out + got, text.data() + offset_, step);
      got += step;
      offset_ += step;
      if (offset_ == text.size()) {
        MaestroTextBytes().swap(texts_[text_++]);  // read once, so its memory goes now
        offset_ = 0;
      }
    }
    if (got < size && tail_) {
      const std::streamsize more =
          tail_->rdbuf()->sgetn(out + got, static_cast<std::streamsize>(size - got));
      if (more > 0) got += static_cast<size_t>(more);
    }
    return static_cast<std::streamsize>(got);
  }

 private:
  std::vector<MaestroTextBytes> texts_;
  size_t text_ = 0;    // the text being read
  size_t offset_ = 0;  // in it
  std::shared_ptr<std::istream> tail_;
};

class JoinedText : public std::istream {
 public:
  JoinedText(std::vector<MaestroTextBytes> texts, std::shared_ptr<std::istream> tail)
      : std::istream(nullptr), buffer_(std::move(texts), std::move(tail)) {
    rdbuf(&buffer_);
    // A read error of the tail leaves the stream as the exception it was.
    exceptions(std::ios::badbit);
  }

 private:
  JoinedTextBuf buffer_;
};

}  // namespace

std::shared_ptr<std::istream> MakeJoinedText(std::vector<MaestroTextBytes> texts,
                                             std::shared_ptr<std::istream> tail) {
  return std::make_shared<JoinedText>(std::move(texts), std::move(tail));
}

}  // namespace QZMaestro
