// Cutting a Maestro text between its top-level blocks.
#include "maestro/qzmaestroentrysplitter.h"

#include <algorithm>  // for std::max
#include <utility>    // for std::move

namespace QZMaestro {

namespace {

// The block size that maeparser was fed before, so that a read error of the source surfaces after
// as many entries as it did.
constexpr size_t kReadBytes = 16384;

}  // namespace

MaestroEntrySplitter::MaestroEntrySplitter(std::shared_ptr<std::istream> source)
    : source_(std::move(source)) {}

bool MaestroEntrySplitter::ReadMore() {
  if (sourceEnded_) return false;
  const size_t before = pending_.size();
  pending_.resize(before + kReadBytes);
  // The source's buffer is asked directly, so that its read errors arrive as they were thrown.
  std::streamsize count = 0;
  try {
    count = source_->rdbuf()->sgetn(&pending_[before], static_cast<std::streamsize>(kReadBytes));
  } catch (...) {
    pending_.resize(before);
    throw;
  }
  pending_.resize(before + static_cast<size_t>(std::max<std::streamsize>(count, 0)));
  if (count <= 0) sourceEnded_ = true;
  return count > 0;
}

bool MaestroEntrySplitter::ScanToBlockEnd() {
  scanned_ += scan_.ScanToBlockEnd(pending_.data() + scanned_, pending_.size() - scanned_);
  if (!scan_.ClosedBlock()) return false;
  longestBlock_ = std::max(longestBlock_, scanned_ - blockStart_);
  blockStart_ = cut_ = scanned_;
  return true;
}

bool MaestroEntrySplitter::Next(size_t target_bytes, MaestroTextChunk& chunk) {
  if (!error_) {
    try {
      while (cut_ < target_bytes) {
        if (scanned_ < pending_.size()) {
          ScanToBlockEnd();
        } else if (!ReadMore()) {
          break;
        }
      }
    } catch (...) {
      error_ = std::current_exception();
    }
  }
  if (error_) {
    if (cut_ == 0) std::rethrow_exception(error_);
    Cut(chunk);
    return true;
  }
  if (cut_ >= target_bytes) {
    Cut(chunk);
    return true;
  }
  // The source has ended: whatever follows the last block end goes with the last piece.
  if (pending_.empty()) return false;
  longestBlock_ = std::max(longestBlock_, pending_.size() - blockStart_);
  cut_ = pending_.size();
  Cut(chunk);
  return true;
}

void MaestroEntrySplitter::Cut(MaestroTextChunk& chunk) {
  chunk.longest_block = longestBlock_;
  if (cut_ == pending_.size()) {
    // The piece's old text keeps its room for the next reads.
    chunk.text.swap(pending_);
    pending_.clear();
  } else {
    chunk.text.assign(pending_, 0, cut_);
    pending_.erase(0, cut_);
  }
  // A cut falls on a block end, where the next block starts.
  scanned_ -= cut_;
  blockStart_ = 0;
  cut_ = 0;
  longestBlock_ = 0;
}

}  // namespace QZMaestro
