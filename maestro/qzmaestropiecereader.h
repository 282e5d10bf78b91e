// MaestroPieceReader: the "f_m_ct" blocks of one piece of a Maestro text (a MaestroTextPiece),
// parsed by maeparser from memory on the calling thread.
#ifndef QZ_MAESTRO_QZMAESTROPIECEREADER_H
#define QZ_MAESTRO_QZMAESTROPIECEREADER_H

#include <cstddef>  // for size_t
#include <istream>  // for std::istream
#include <memory>   // for std::shared_ptr

#include <maeparser/Reader.hpp>  // for schrodinger::mae::Reader, Block

#include "maestro/qzmaestroentrysplitter.h"  // for QZMaestro::MaestroTextPiece

namespace QZMaestro {

// maeparser keeps every read buffer that a table spans in a list that it walks from the front for
// each value, so a table over many buffers costs the square of its length, while it copies each
// buffer that a table spans: small buffers suit small entries, and an eighth of the piece's longest
// block bounds the walk of a large one. Never more than the text.
size_t MaestroPieceBufferBytes(const MaestroTextPiece& piece);

// The piece outlives the reader. A piece with escapes passes the same guard as a whole text
// (MakeMaeparserInput), so maeparser's buffers never end where it would fail an assertion.
class MaestroPieceReader {
 public:
  explicit MaestroPieceReader(const MaestroTextPiece& piece);

  // The next entry; null at the end of the piece. maeparser's errors (and the guard's) arrive as
  // thrown, their lines counted from the piece's start.
  std::shared_ptr<schrodinger::mae::Block> Next();

 private:
  std::shared_ptr<std::istream> input_;
  schrodinger::mae::Reader reader_;
};

}  // namespace QZMaestro

#endif
