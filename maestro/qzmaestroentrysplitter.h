// MaestroEntrySplitter: the text of a Maestro input cut between its top-level blocks into pieces of
// whole entries, so that several threads can parse the pieces at once and each parse sees only its
// own entries.
#ifndef QZ_MAESTRO_QZMAESTROENTRYSPLITTER_H
#define QZ_MAESTRO_QZMAESTROENTRYSPLITTER_H

#include <cstddef>    // for size_t
#include <exception>  // for std::exception_ptr
#include <istream>    // for std::istream
#include <memory>     // for std::shared_ptr
#include <string>     // for std::string

#include "maestro/qzmaestronestinglimit.h"  // for QZMaestro::MaestroNestingScan

namespace QZMaestro {

// About a dozen drug-sized entries, or one protein: enough work per piece that the threads that
// hand pieces on rarely meet, and little enough that one thread starts at once.
constexpr size_t kMaestroPieceBytes = 65536;

// A piece of the input that starts where a top-level block may start.
struct MaestroTextChunk {
  std::string text;
  // The longest top-level block of the piece in bytes; the text after the last block end counts as
  // one block.
  size_t longest_block = 0;
};

// Every byte of the source goes into exactly one piece, in order, and passes the nesting scan that
// guards maeparser. The cuts follow the scan's view of the blocks; a parse of a piece that fails,
// for whatever reason, is no verdict on the input, which the caller then reads as one text. Used by
// one thread at a time.
class MaestroEntrySplitter {
 public:
  // Reads nothing yet.
  explicit MaestroEntrySplitter(std::shared_ptr<std::istream> source);
  MaestroEntrySplitter(const MaestroEntrySplitter&) = delete;
  MaestroEntrySplitter& operator=(const MaestroEntrySplitter&) = delete;

  // The next piece of whole top-level blocks, at least target_bytes long unless the input ends
  // first; false when no text is left. A read error of the source or a nesting refusal is thrown
  // after the blocks completed before it have been handed out, by the call that finds no complete
  // block before it; every later call throws it again.
  bool Next(size_t target_bytes, MaestroTextChunk& chunk);

 private:
  // Appends the next block of the source to pending_; false at its end.
  bool ReadMore();
  // Scans pending_ on to its next block end or its end; true at a block end.
  bool ScanToBlockEnd();
  // Hands pending_'s first cut_ bytes out as the chunk.
  void Cut(MaestroTextChunk& chunk);

  std::shared_ptr<std::istream> source_;
  MaestroNestingScan scan_;
  std::string pending_;   // read, not yet handed out; starts where a block may start
  size_t scanned_ = 0;    // bytes of pending_ that have passed the scan
  size_t cut_ = 0;        // end of the last complete block in pending_
  size_t blockStart_ = 0;  // start of the block that is being scanned
  size_t longestBlock_ = 0;  // of the complete blocks before cut_
  bool sourceEnded_ = false;
  std::exception_ptr error_;  // what the source or the scan threw
};

}  // namespace QZMaestro

#endif
