// Cutting a Maestro text between its top-level blocks.
#include "maestro/qzmaestroentrysplitter.h"

#include <string.h>  // for memrchr

#include <cstring>  // for std::memcpy

#include <algorithm>  // for std::max
#include <utility>    // for std::move

#include "maestro/qzmaestrojoinedtext.h"  // for MakeJoinedText

namespace QZMaestro {

namespace {

// What maeparser's input asks the source for at a time.
constexpr size_t kReadBytes = 16384;

}  // namespace

MaestroEntrySplitter::MaestroEntrySplitter(std::shared_ptr<std::istream> source)
    : source_(std::move(source)) {}

bool MaestroEntrySplitter::ReadMore() {
  if (source_ended_) return false;
  cut_before_read_ = cut_;
  cut_place_before_read_ = cut_place_;
  // The room is only ever lengthened: a read mostly lands on bytes of a piece handed out before.
  if (pending_.size() < filled_ + kReadBytes) pending_.resize(filled_ + kReadBytes);
  // The source's buffer is asked directly, so that its read errors arrive as they were thrown.
  const std::streamsize count =
      source_->rdbuf()->sgetn(pending_.data() + filled_, static_cast<std::streamsize>(kReadBytes));
  if (count <= 0) {
    source_ended_ = true;
    return false;
  }
  filled_ += static_cast<size_t>(count);
  return true;
}

void MaestroEntrySplitter::ScanToBlockEnd() {
  scanned_ += scan_.ScanToBlockEnd(pending_.data() + scanned_, filled_ - scanned_);
  if (!scan_.ClosedBlock()) return;
  longest_block_ = std::max(longest_block_, scanned_ - cut_);
  cut_ = scanned_;
  // The scan stopped just past the block's "}", on that brace's line.
  cut_place_.line = scan_.Line();
  const void* newline = memrchr(pending_.data(), '\n', cut_);
  cut_place_.column = newline ? pending_.data() + cut_ - static_cast<const char*>(newline)
                              : place_.column + cut_;
}

MaestroEntrySplitter::Outcome MaestroEntrySplitter::Next(size_t target_bytes,
                                                         MaestroTextPiece& piece) {
  if (!uncuttable_) {
    try {
      // Once the scan has stopped no block end follows, and nothing more is read: the text
      // that is left is no piece, however long.
      while (cut_ < target_bytes && !scan_.Stopped()) {
        if (scanned_ < filled_) {
          ScanToBlockEnd();
        } else if (!ReadMore()) {
          break;
        }
      }
      uncuttable_ = scan_.Stopped();
    } catch (...) {
      // The whole text's reader meets the same error at its place and raises it there, with the
      // read that holds it: the blocks that end in that read are left to it as well.
      uncuttable_ = true;
      cut_ = cut_before_read_;
      cut_place_ = cut_place_before_read_;
    }
  }
  if (uncuttable_) {
    if (cut_ == 0) return Outcome::kUncuttable;
    Cut(piece);
    return Outcome::kPiece;
  }
  if (cut_ < target_bytes) {
    // The source has ended: whatever follows the last block end goes with the last piece.
    if (filled_ == 0) return Outcome::kEnd;
    longest_block_ = std::max(longest_block_, filled_ - cut_);
    cut_ = filled_;
  }
  Cut(piece);
  return Outcome::kPiece;
}

void MaestroEntrySplitter::Cut(MaestroTextPiece& piece) {
  piece.longest_block = longest_block_;
  // The scan has reached the cut, or gone past it to where the text turned uncuttable.
  piece.escapes = scan_.TakeEscaped();
  // The piece takes the text over and the few bytes after the cut are copied back, to the start
  // of the piece's old text, whose room takes the next reads.
  piece.text.swap(pending_);
  const size_t rest = filled_ - cut_;
  if (pending_.size() < rest) pending_.resize(rest);
  std::memcpy(pending_.data(), piece.text.data() + cut_, rest);
  filled_ = rest;
  piece.text.resize(cut_);
  // A cut falls on a block end, where the next block starts.
  piece.start = place_;
  place_ = cut_place_;
  scanned_ -= cut_;
  cut_ = 0;
  cut_before_read_ = 0;
  cut_place_before_read_ = place_;
  longest_block_ = 0;
}

MaestroRestOfText MaestroEntrySplitter::TakeRest(std::vector<MaestroTextPiece> again) {
  MaestroRestOfText rest;
  rest.start = again.empty() ? place_ : again.front().start;
  std::vector<MaestroTextBytes> texts;
  texts.reserve(again.size() + 1);
  for (MaestroTextPiece& piece : again) texts.push_back(std::move(piece.text));
  pending_.resize(filled_);
  texts.push_back(std::move(pending_));
  rest.text = MakeJoinedText(std::move(texts), std::move(source_));
  return rest;
}

}  // namespace QZMaestro
