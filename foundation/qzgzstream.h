// Gzip streams: qzigzstream reads gzip data (RFC 1952) from another input stream and qzogzstream
// writes it to another output stream. Both are wrapper streams whose own buffer holds the
// uncompressed bytes; zlib does the raw deflate and inflate, these classes the gzip framing.
#ifndef QZ_FOUNDATION_QZGZSTREAM_H
#define QZ_FOUNDATION_QZGZSTREAM_H

#include <cstdint>  // for int64_t
#include <memory>   // for std::unique_ptr

#include "foundation/qzwrapperstream.h"  // for qziwrapperstream, qzowrapperstream

namespace QZPlatform {

// Reads gzip members one after the other as one stream; zero bytes after a member are padding. A
// source that does not begin with the gzip magic is passed through unchanged, except that a source
// of the single byte 0x1F reads as empty. Corrupt data (a deflate error, a trailer whose CRC-32 or
// length differs from the data, a source that ends inside a member, bytes after a member that are
// not another member, an unknown method or reserved header flags) gives the warning
// "qzigzstream fill error: ...", records the error (HasError) and ends the stream after the data
// decoded before the fault. Positions count uncompressed bytes.
class qzigzstream : public qziwrapperstream {
 public:
  explicit qzigzstream(qzistream* source = nullptr, bool ownsSource = false);
  ~qzigzstream() override;

  // Forwards decodes on to the position; backwards rewinds the source (inside its buffer when its
  // start is still there, else through its Seek) and decodes again from the beginning. False when
  // the position holds no byte or the source cannot rewind.
  bool Seek(int64_t position) override;
  // The uncompressed length: decodes to the end (once; the result is cached) and returns to the
  // read position, which needs a rewindable source unless the stream was already at its end.
  int64_t Size() override;

 protected:
  // Decodes the next block of at most 16384 bytes into the stream's buffer.
  bool Fill() override;
  // Ends inflate; the next Fill starts again with the source's header.
  void EndHook() override;

 private:
  class Decoder;

  // Moves the source back to its first byte and forgets the decoding; false when it cannot move.
  bool Rewind();
  // Records the decoder's or the source's error, if any (HasError).
  void NoteErrors();
  // NoteErrors, then sets the end flag; false.
  bool EndInput();

  std::unique_ptr<Decoder> decoder_;
};

// Compresses in blocks of the full 65536-byte buffer and at completion, so Flush (and qzendl)
// hands nothing to the sink until the buffer is full; Sync compresses what is buffered, ends the
// deflate block and hands everything to the sink, whose bytes then decode to all the data so far
// (each sync costs some compression: a block ended per small record is coded less tightly). Every attached sink receives one complete
// member: header 1F 8B 08 00 00 00 00 00 00 0B, deflate data, CRC-32 and length. The member is
// completed when the sink is let go (Detach, Close, attaching another sink, destruction); a stream
// that received no data still writes a valid empty member. A deflate error gives the warning
// "qzogzstream flush error: ..."; it and a sink that takes fewer bytes than given fail
// the stream, record the error (HasError) and leave the member without its trailer.
class qzogzstream : public qzowrapperstream {
 public:
  explicit qzogzstream(qzostream* sink = nullptr, bool ownsSink = false);
  // Completes the member and detaches; a QZIOError on the way is reported on qzerr.
  ~qzogzstream() override;

  // Compresses the buffer when it is full; false once the stream has failed or its member is
  // complete.
  bool Flush() override;
  bool Sync() override;
  // False: compressed output cannot move.
  bool Seek(int64_t position) override;
  // The uncompressed bytes written so far (Tell).
  int64_t Size() override;

 protected:
  // Compresses what is buffered and completes the member.
  void Finish() override;
  // A new sink gets a new member.
  bool BeginHook(qzostream* sink) override;

 private:
  class Encoder;

  // Sets the fail flag (and records the error when there was one) and leaves no room; false.
  bool Refuse();

  std::unique_ptr<Encoder> encoder_;
  // Set while the member is being completed: the buffer is then compressed even when not full.
  bool finishing_ = false;
};

}  // namespace QZPlatform

#endif
