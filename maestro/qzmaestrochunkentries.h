// The entries of one piece of a Maestro text (a MaestroTextChunk), parsed by maeparser on the
// calling thread with a read buffer sized by the piece's blocks.
#ifndef QZ_MAESTRO_QZMAESTROCHUNKENTRIES_H
#define QZ_MAESTRO_QZMAESTROCHUNKENTRIES_H

#include <cstddef>  // for size_t
#include <vector>   // for std::vector

#include "maestro/qzmaestroentrysplitter.h"  // for QZMaestro::MaestroTextChunk
#include "maestro/qzmaestrorecords.h"        // for QZMaestro::MaestroMol

namespace QZMaestro {

// Filled again for every piece; the records beyond count are room kept for the next piece.
struct MaestroChunkEntries {
  std::vector<MaestroMol> records;
  size_t count = 0;
  // The piece did not parse to its end, which the whole text may still do (the cut may not be
  // maeparser's block end): the entries of the piece are to be read from the whole text instead.
  bool failed = false;
};

// maeparser keeps every read buffer that an atom or bond table spans in a list that it walks from
// the front for each value, so a table over many buffers costs the square of its length; and it
// copies the buffer a table starts in. Small buffers suit small entries, a block's eighth bounds
// the walk of a large one.
size_t MaestroParseBufferBytes(size_t longest_block);

// The "f_m_ct" entries of the piece, in order, into entries.
void ReadMaestroChunk(const MaestroTextChunk& chunk, MaestroChunkEntries& entries);

}  // namespace QZMaestro

#endif
