// Wrapper streams: qziwrapperstream reads from another input stream and qzowrapperstream writes to
// another output stream, 65536 bytes at a time. They are the base of the streams that transform
// bytes on the way (gzip), which override the hooks.
#ifndef QZ_FOUNDATION_QZWRAPPERSTREAM_H
#define QZ_FOUNDATION_QZWRAPPERSTREAM_H

#include <cstdint>  // for int64_t

#include "foundation/qzstream.h"  // for qzistream, qzostream

namespace QZPlatform {

// Positions of the wrapper are positions of its source. An owned source is deleted when the wrapper
// lets it go. The hooks are virtual, and a base-class constructor or destructor runs only the base's
// own hooks: a subclass calls Attach again in its constructor (re-attaching the same source runs
// BeginHook again) and Detach in its destructor.
class qziwrapperstream : public qzistream {
 public:
  explicit qziwrapperstream(qzistream* source = nullptr, bool ownsSource = false);
  ~qziwrapperstream() override;

  // Reads through source (null for none), detaching the previous source first when it differs.
  // True when the wrapper can read: the source has input left and BeginHook accepted it.
  bool Attach(qzistream* source, bool ownsSource);
  // EndHook, deletes an owned source, and leaves the wrapper empty.
  void Detach();

  // Moves the source: inside its buffer when the position is buffered there, else through its Seek.
  bool Seek(int64_t position) override;
  // The source's cached size when it has one, else its Size; 0 without a source.
  int64_t Size() override;

 protected:
  bool OpenImpl(const char* path) override;
  // Detaches.
  bool CloseImpl() override;
  // Reads the next block of up to 65536 bytes from the source.
  bool Fill() override;

  // Called before the source is let go.
  virtual void EndHook();
  // Called when a source with input left is attached; false refuses it (the wrapper stays at its end).
  virtual bool BeginHook(qzistream* source);

  qzistream* Source() const { return source_; }

 private:
  qzistream* source_ = nullptr;
  bool ownsSource_ = false;
};

// An owned sink is deleted when the wrapper lets it go. Bytes written to the wrapper are never lost
// when it lets its sink go: Finish hands the pending bytes over first, on Detach, on attaching another
// sink and on destruction alike. The same constructor and destructor rule as for the input wrapper
// applies to subclasses' hooks.
class qzowrapperstream : public qzostream {
 public:
  explicit qzowrapperstream(qzostream* sink = nullptr, bool ownsSink = false);
  qzowrapperstream(const qzowrapperstream&) = delete;
  // Detaches, so the pending bytes reach the sink; a QZIOError on the way is reported on qzerr.
  ~qzowrapperstream() override;

  // Writes through sink (null for none), detaching the previous sink first when it differs. True
  // when the wrapper can write: the sink is usable and BeginHook accepted it.
  bool Attach(qzostream* sink, bool ownsSink);
  // Finish, flushes the sink, deletes an owned sink, and leaves the wrapper closed.
  void Detach();

  // Writes the pending bytes to the sink and flushes it; the sink's flush result. A failing sink
  // does not set the wrapper's fail flag.
  bool Flush() override;
  // Writes the pending bytes to the sink and syncs it; the sink's result.
  bool Sync() override;
  // Flushes, then seeks the sink; true when the sink moved. (After the flush the sink holds no
  // pending bytes, so there is nothing to move within.)
  bool Seek(int64_t position) override;
  // The sink's cached size when it has one, else its Size; 0 without a sink.
  int64_t Size() override;

 protected:
  bool OpenImpl(const char* path) override;
  // Detaches.
  void CloseImpl() override;

  // Called before the sink is let go: hands the pending bytes to the sink (without flushing it).
  // Subclasses that transform the bytes override it to write their own final form instead.
  virtual void Finish();
  // Called when a usable sink is attached; false refuses it (the wrapper stays failed).
  virtual bool BeginHook(qzostream* sink);

  qzostream* Sink() const { return sink_; }
  // Writes the pending bytes to the sink; false when the sink refused them.
  bool WritePendingToSink();

 private:
  qzostream* sink_ = nullptr;
  bool ownsSink_ = false;
};

}  // namespace QZPlatform

#endif
