// Wrapper streams.
#include "foundation/qzwrapperstream.h"

#include "foundation/qzioerror.h"     // for QZIOError
#include "foundation/qzstdstreams.h"  // for qzerr

namespace QZPlatform {

// ---------------------------------------------------------------------------------------------------
// qziwrapperstream

qziwrapperstream::qziwrapperstream(qzistream* source, bool ownsSource) {
  // The members already hold their in-class defaults here, so the Detach inside Attach finds no
  // old source to delete.
  Attach(source, ownsSource);
}

qziwrapperstream::~qziwrapperstream() { Detach(); }

bool qziwrapperstream::Attach(qzistream* source, bool ownsSource) {
  // Re-attaching the current source skips this block, so the earlier ownership stays in force and
  // the new ownsSource argument is ignored; only BeginHook runs again.
  if (source != source_) {
    Detach();
    source_ = source;
    ownsSource_ = ownsSource;
    ioError_ = false;
  }
  if (source_ && (source_->BufferedBytes() > 0 || !source_->AtEnd())) {
    endOrFail_ = !BeginHook(source_);
  }
  return !endOrFail_;
}

void qziwrapperstream::Detach() {
  // The hook runs while source_ is still set and alive, so an override can still use it.
  EndHook();
  if (ownsSource_) delete source_;
  source_ = nullptr;
  ownsSource_ = false;
  ResetInput();
}

void qziwrapperstream::EndHook() {}

bool qziwrapperstream::BeginHook(qzistream*) { return true; }

// Opening by path is refused; a source comes in through Attach.
bool qziwrapperstream::OpenImpl(const char*) { return false; }

bool qziwrapperstream::CloseImpl() {
  Detach();
  return true;
}

bool qziwrapperstream::Fill() {
  if (!source_) return false;
  const uint64_t count = source_->Read(buffer_, kBufferSize);
  // Checked before the count, so an error that arrives along with some bytes is recorded while
  // those bytes are still delivered.
  if (source_->HasError()) ioError_ = true;
  if (count == 0) {
    current_ = end_ = buffer_;
    endOrFail_ = true;
    return false;
  }
  // Adds the bytes consumed from the old block before it is overwritten. After Seek(100000) the
  // first Fill adds 0; once that full block of 65536 is used up, the next Fill moves the base to
  // 165536.
  basePosition_ += current_ - buffer_;
  current_ = buffer_;
  end_ = buffer_ + count;
  return true;
}

bool qziwrapperstream::Seek(int64_t position) {
  if (!source_) return false;
  if (!source_->MoveWithinBuffer(position) && !source_->Seek(position)) return false;
  basePosition_ = position;
  // Emptying the block first makes Fill add nothing to the new base position.
  current_ = end_ = buffer_;
  endOrFail_ = false;
  return Fill();
}

int64_t qziwrapperstream::Size() {
  if (!source_) return 0;
  return source_->SizeKnown() ? source_->CachedSize() : source_->Size();
}

// ---------------------------------------------------------------------------------------------------
// qzowrapperstream

qzowrapperstream::qzowrapperstream(qzostream* sink, bool ownsSink) { Attach(sink, ownsSink); }

qzowrapperstream::~qzowrapperstream() {
  // A destructor is noexcept by default, so an exception leaving it would end the program.
  try {
    Detach();
  } catch (const QZIOError& error) {
    qzerr << "Caught QZIOError during qzowrapperstream destruction: " << error.what() << qzendl;
  }
}

bool qzowrapperstream::Attach(qzostream* sink, bool ownsSink) {
  if (sink == sink_) return !endOrFail_;
  Detach();
  sink_ = sink;
  ownsSink_ = ownsSink;
  // Cleared after Detach, which may have set it for the previous sink.
  ioError_ = false;
  if (sink_ && (sink_->HasRoom() || !sink_->Failed())) {
    end_ = start_ + kBufferSize;
    endOrFail_ = !BeginHook(sink_);
  }
  return !endOrFail_;
}

// The pending bytes were written for the sink being let go, so Finish hands them over before it goes.
void qzowrapperstream::Detach() {
  Finish();
  if (sink_) {
    sink_->Flush();
    if (sink_->HasError()) ioError_ = true;
  }
  if (ownsSink_) delete sink_;
  sink_ = nullptr;
  ownsSink_ = false;
  ResetOutput();
}

bool qzowrapperstream::WritePendingToSink() {
  if (!sink_) return false;
  const auto pending = static_cast<uint64_t>(current_ - buffer_);
  const bool written = sink_->Write(buffer_, pending) == pending;
  // Position and buffer move on even after a short write: with 300 pending and 200 accepted, the
  // base grows by 300 and the result is false.
  basePosition_ += pending;
  current_ = buffer_;
  return written;
}

void qzowrapperstream::Finish() { WritePendingToSink(); }

bool qzowrapperstream::BeginHook(qzostream*) { return true; }

bool qzowrapperstream::Flush() {
  if (!sink_) return false;
  WritePendingToSink();
  const bool flushed = sink_->Flush();
  if (sink_->HasError()) ioError_ = true;
  return flushed;
}

bool qzowrapperstream::Sync() {
  if (!sink_) return false;
  WritePendingToSink();
  const bool synced = sink_->Sync();
  if (sink_->HasError()) ioError_ = true;
  return synced;
}

bool qzowrapperstream::Seek(int64_t position) {
  if (!sink_) return false;
  // Pending bytes belong at the old position, so they must go out before the sink moves.
  Flush();
  if (!sink_->Seek(position)) return false;
  basePosition_ = position;
  return true;
}

int64_t qzowrapperstream::Size() {
  if (!sink_) return 0;
  return sink_->SizeKnown() ? sink_->CachedSize() : sink_->Size();
}

bool qzowrapperstream::OpenImpl(const char*) { return false; }

void qzowrapperstream::CloseImpl() { Detach(); }

}  // namespace QZPlatform
