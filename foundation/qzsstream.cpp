// Memory streams.
#include "foundation/qzsstream.h"

#include <algorithm>  // for std::max
#include <cstring>    // for memcpy

namespace QZPlatform {

// ---------------------------------------------------------------------------------------------------
// qzisstream

qzisstream::~qzisstream() { Reset(); }

void qzisstream::ResetHook() {}

void qzisstream::Reset() {
  // When the destructor calls Reset, a derived class's override no longer runs, because the object
  // is by then only a qzisstream.
  ResetHook();
  ownedData_.reset();
  ResetInput();
}

bool qzisstream::OpenBuffer(const void* data, uint64_t length, bool copyData) {
  // Runs before the arguments are checked, so a refused open also drops the data held before.
  Reset();
  if (!data || length == 0) return false;
  char* start;
  if (copyData) {
    ownedData_.reset(new char[length]);
    memcpy(ownedData_.get(), data, length);
    start = ownedData_.get();
  } else {
    // Only read through: the stream never writes to its input data.
    start = const_cast<char*>(static_cast<const char*>(data));
  }
  current_ = start_ = start;
  end_ = start + length;
  size_ = static_cast<int64_t>(length);
  sizeKnown_ = true;
  endOrFail_ = false;
  ioError_ = false;
  return true;
}

bool qzisstream::OpenString(const std::string& text) {
  return OpenBuffer(text.data(), text.size(), true);
}

int64_t qzisstream::Size() { return size_; }

bool qzisstream::OpenImpl(const char*) { return false; }

bool qzisstream::CloseImpl() {
  Reset();
  return true;
}

bool qzisstream::Fill() {
  // Skips whatever is still unread, so the stream stands at its end even if called early.
  current_ = end_;
  endOrFail_ = true;
  return false;
}

// ---------------------------------------------------------------------------------------------------
// qzosstream

bool qzosstream::Flush() {
  const auto pending = static_cast<size_t>(current_ - buffer_);
  text_.append(buffer_, pending);
  // Keeps base plus buffered count unchanged: 65536 with 100 pending becomes 65636 with none.
  basePosition_ += pending;
  current_ = buffer_;
  return true;
}

uint64_t qzosstream::WriteThrough(const char* source, uint64_t count) {
  // Earlier bytes still wait in the buffer and must reach the text before this block, or the order
  // would break.
  Flush();
  text_.append(source, static_cast<size_t>(count));
  basePosition_ += count;
  return count;
}

void qzosstream::ExpectMore(uint64_t count) {
  const uint64_t needed = text_.size() + static_cast<uint64_t>(current_ - buffer_) + count;
  // A hint only: an impossible size is ignored rather than letting reserve throw. With capacity
  // 131072 and 140500 needed, the reserve below asks for 262144.
  if (needed > text_.max_size() || needed <= text_.capacity()) return;
  // Still geometric, so that many small documents written one after another cost linear time.
  text_.reserve(std::max(static_cast<size_t>(needed), 2 * text_.capacity()));
}

std::string qzosstream::Str() {
  Flush();
  return text_;
}

// Swapping with a temporary gives the storage back, which clear() need not do.
void qzosstream::ReleaseText() { std::string().swap(text_); }

void qzosstream::Clear() {
  ReleaseText();
  basePosition_ = 0;
  size_ = 0;
  sizeKnown_ = false;
  // Rewinding without a flush discards the buffered bytes.
  current_ = start_ = buffer_;
  end_ = start_ + kBufferSize;
  endOrFail_ = false;
  ioError_ = false;
}

bool qzosstream::OpenImpl(const char*) {
  endOrFail_ = false;
  // current_ and the text stay as they are, so earlier output survives.
  end_ = start_ + kBufferSize;
  return false;
}

}  // namespace QZPlatform
