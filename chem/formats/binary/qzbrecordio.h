// The steps every QZB record reader and writer shares: the record header (tag and data length)
// with its result codes, payloads read whole without trusting the length for an allocation, whole
// records written from a scratch payload, and the bound on how deeply records may nest.
#ifndef QZ_CHEM_FORMATS_BINARY_QZBRECORDIO_H
#define QZ_CHEM_FORMATS_BINARY_QZBRECORDIO_H

#include <cstdint>  // for uint8_t, uint64_t
#include <memory>   // for std::unique_ptr
#include <new>      // for std::bad_alloc
#include <string>   // for std::string

#include "chem/formats/binary/qzbreturn.h"  // for QZSystem::QZBReturn
#include "chem/formats/binary/qzbtags.h"    // for QZSystem::QZBTagBufferSize
#include "foundation/qzsstream.h"           // for QZPlatform::qzisstream
#include "foundation/qzstream.h"            // for QZPlatform::qzistream, QZPlatform::qzostream

namespace QZSystem {

struct QZBRecordHeader {
  char name[QZBTagBufferSize];  // empty for an unnamed code byte
  uint8_t code = 0;
  uint64_t length = 0;  // never 0 once read
};

// Reads tag and length: ReadTagFailed when the tag cannot be read (or has code 0 and no name),
// EndOfFile when the stream ends after it, ReadLengthFailed for a length that is 0 or unreadable
// (EndOfFile when the stream then stands at its end).
QZBReturn QZBReadRecordHeader(QZPlatform::qzistream& stream, QZBRecordHeader& header);

// A payload read whole. The length comes from the file, so the buffer grows only as bytes actually
// arrive (a short record cannot ask for gigabytes); up to 4096 bytes live inside the object, and
// longer payloads pass through that part on their way to the heap.
class QZBPayload {
 public:
  static constexpr uint64_t InlineSize = 4096;

  QZBPayload() = default;
  QZBPayload(const QZBPayload&) = delete;
  QZBPayload& operator=(const QZBPayload&) = delete;

  // False when fewer than length bytes came or memory ran out; the payload is then empty.
  bool Read(QZPlatform::qzistream& stream, uint64_t length);
  const char* Data() const { return size_ <= InlineSize ? inline_ : heap_.data(); }
  uint64_t Size() const { return size_; }
  // An in-memory stream over the bytes, which must outlive it. Streams carry a 64 KB buffer, so
  // nested readers keep theirs on the heap rather than on the stack.
  std::unique_ptr<QZPlatform::qzisstream> OpenStream() const;

 private:
  char inline_[InlineSize];
  std::string heap_;
  uint64_t size_ = 0;
};

// Gives a scratch stream's memory back to the cache of the thread that lets it go.
struct QZBScratchStreamRelease {
  void operator()(QZPlatform::qzosstream* stream) const;
};
using QZBScratchStreamPtr = std::unique_ptr<QZPlatform::qzosstream, QZBScratchStreamRelease>;

// A fresh scratch output stream for a payload built before its length is written. Streams carry a
// 64 KB buffer and a record writes one payload per child record, so the memory of the streams let
// go is kept per thread (as many as writers nest) and made into the next ones; under the address
// sanitizer it stays poisoned while kept.
QZBScratchStreamPtr QZBScratchStream();

// The bytes an in-memory stream has left.
uint64_t QZBRemaining(QZPlatform::qzisstream& stream);

// Writes the tag of name, the length of payload and its bytes; an empty payload writes nothing and
// succeeds. False when a payload does not fit a 32-bit length or the stream refused a byte.
bool QZBWriteRecord(QZPlatform::qzostream& stream, const char* name, const std::string& payload);

// Runs read and hands back its result; memory running out while a record is read is reported as
// the warning "Reading QZB file failed due to insufficient memory" and answered IncorrectSize, so
// that it never leaves the reader as an exception.
void QZBReportNoMemory();
template <class Read>
QZBReturn QZBReadWithoutThrowing(Read read) {
  try {
    return read();
  } catch (const std::bad_alloc&) {
    QZBReportNoMemory();
    return QZBReturn::IncorrectSize;
  }
}

// Counts the records being read on this thread, one inside the other. Nesting costs stack, and a
// hostile file nests a record in every few bytes, so past MaxDepth levels reading is refused with a
// warning and the record reader answers CheckFailed.
class QZBNestingGuard {
 public:
  static constexpr unsigned MaxDepth = 64;

  QZBNestingGuard();
  ~QZBNestingGuard();
  QZBNestingGuard(const QZBNestingGuard&) = delete;
  QZBNestingGuard& operator=(const QZBNestingGuard&) = delete;

  // False (after the warning) when this level is one too many.
  bool Allowed() const { return allowed_; }

 private:
  bool allowed_;
};

}  // namespace QZSystem

#endif
