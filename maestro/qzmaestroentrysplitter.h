// MaestroEntrySplitter: the text of a Maestro input cut between its top-level blocks into pieces of
// whole entries, so that several threads can parse the pieces at once, each parse seeing only its
// own entries.
#ifndef QZ_MAESTRO_QZMAESTROENTRYSPLITTER_H
#define QZ_MAESTRO_QZMAESTROENTRYSPLITTER_H

#include <cstddef>  // for size_t
#include <istream>  // for std::istream
#include <memory>   // for std::shared_ptr
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "maestro/qzmaestronestinglimit.h"  // for QZMaestro::MaestroNestingScan
#include "maestro/qzmaestrotextbytes.h"     // for QZMaestro::MaestroTextBytes

namespace QZMaestro {

// Where a threaded read ends its pieces: at the first entry end past this much text. About twenty
// drug-sized entries, or one protein on its own.
constexpr size_t kMaestroPieceBytes = 65536;

// A place in a text, as maeparser counts in its messages.
struct MaestroTextPlace {
  size_t line = 1;    // from 1
  size_t column = 1;  // from 1
};

// A piece of the input that starts where a top-level block may start.
struct MaestroTextPiece {
  MaestroTextBytes text;
  MaestroTextPlace start;  // of its first byte in the input
  // The longest top-level block of the piece in bytes; the text after the last block end counts as
  // one block.
  size_t longest_block = 0;
  // A backslash in a block property's quoted value escapes the byte after it, which maeparser
  // cannot take at the end of a read buffer (see MakeMaeparserInput).
  bool escapes = false;
};

// The input from some place on as one text, for a reader of the whole text.
struct MaestroRestOfText {
  std::shared_ptr<std::istream> text;
  MaestroTextPlace start;
};

// Every byte of the source up to where it stops goes into exactly one piece, in order, and passes
// the nesting scan that guards maeparser, so that a piece holds no more levels than it allows. The cuts
// follow the nesting scan's view of the blocks; a parse of a piece that fails, for whatever reason,
// is no verdict on the input, which is then to be read as one text from that piece on (TakeRest).
// Used by one thread at a time.
class MaestroEntrySplitter {
 public:
  enum class Outcome {
    kPiece,  // the next piece is in the chunk
    kEnd,    // the source has ended and every byte of it has been handed out
    // The text from here on cannot be cut: the source failed, the scan refused it or it left
    // maeparser's grammar (which then raises the error of it). Every later call says so again.
    kUncuttable,
  };

  // Reads nothing yet.
  explicit MaestroEntrySplitter(std::shared_ptr<std::istream> source);
  MaestroEntrySplitter(const MaestroEntrySplitter&) = delete;
  MaestroEntrySplitter& operator=(const MaestroEntrySplitter&) = delete;

  // The next piece of whole top-level blocks, at least target_bytes long unless the input ends or
  // turns uncuttable first.
  Outcome Next(size_t target_bytes, MaestroTextPiece& piece);

  // The pieces `again` (handed out before, in order) and the input that no piece holds yet, as
  // one text that starts at the first of them; the splitter is not to be used after it.
  MaestroRestOfText TakeRest(std::vector<MaestroTextPiece> again);

 private:
  // Appends the next read of the source to pending_; false at its end.
  bool ReadMore();
  // Scans pending_ on to its next block end or its end.
  void ScanToBlockEnd();
  // Hands pending_'s first cut_ bytes out as the piece.
  void Cut(MaestroTextPiece& piece);

  std::shared_ptr<std::istream> source_;
  MaestroNestingScan scan_;
  // Read, not yet handed out, in its first filled_ bytes; starts where a block may start. The
  // bytes after those are room for the next read.
  MaestroTextBytes pending_;
  size_t filled_ = 0;
  size_t scanned_ = 0;       // bytes of pending_ that have passed the scan
  size_t cut_ = 0;           // end of the last complete block in pending_, where the next starts
  size_t cut_before_read_ = 0;  // cut_ before the last read of the source, if no cut since
  size_t longest_block_ = 0;  // of the complete blocks before cut_
  MaestroTextPlace place_;      // of pending_'s first byte
  MaestroTextPlace cut_place_;  // of the byte at cut_
  MaestroTextPlace cut_place_before_read_;
  bool source_ended_ = false;
  bool uncuttable_ = false;
};

}  // namespace QZMaestro

#endif
