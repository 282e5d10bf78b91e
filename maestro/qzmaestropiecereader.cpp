#include "maestro/qzmaestropiecereader.h"

#include <algorithm>  // for std::clamp
#include <memory>     // for std::make_shared
#include <streambuf>  // for std::streambuf
#include <utility>    // for std::move

#include "maestro/qzmaestroparserinput.h"  // for MakeMaeparserInput

namespace QZMaestro {

namespace {

// maeparser 1.3.0 copies the whole buffer for each table that it reads, so entries of tens of
// atoms read fastest with small buffers: 16 KiB costs them an eighth more instructions than 4 KiB.
constexpr size_t kSmallEntryBuffer = 4096;
constexpr size_t kBuffersPerBlock = 8;

// The piece's text as a stream, without a copy.
class PieceBuf : public std::streambuf {
 public:
  explicit PieceBuf(const MaestroTextBytes& text) {
    char* begin = const_cast<char*>(text.data());
    setg(begin, begin, begin + text.size());
  }
};

class PieceStream : public std::istream {
 public:
  explicit PieceStream(const MaestroTextBytes& text) : std::istream(nullptr), buffer_(text) {
    rdbuf(&buffer_);
  }

 private:
  PieceBuf buffer_;
};

// The splitter's scan has refused the pieces nested too deep already; a second scan is needed only
// to keep maeparser's reads from ending on an escaping backslash.
std::shared_ptr<std::istream> PieceInput(const MaestroTextPiece& piece) {
  auto text = std::make_shared<PieceStream>(piece.text);
  if (!piece.escapes) return text;
  return MakeMaeparserInput(std::move(text));
}

}  // namespace

size_t MaestroPieceBufferBytes(const MaestroTextPiece& piece) {
  const size_t wanted = std::max(kSmallEntryBuffer, piece.longest_block / kBuffersPerBlock + 1);
  // maeparser allocates and zeroes the whole buffer; it needs one byte at least.
  return std::clamp<size_t>(piece.text.size(), 1, wanted);
}

MaestroPieceReader::MaestroPieceReader(const MaestroTextPiece& piece)
    : input_(PieceInput(piece)), reader_(input_, MaestroPieceBufferBytes(piece)) {}

std::shared_ptr<schrodinger::mae::Block> MaestroPieceReader::Next() { return reader_.next("f_m_ct"); }

}  // namespace QZMaestro
