// Gzip output: the member header, raw deflate straight from the stream's buffer through one
// compressed block to the sink, and the trailer.
#include <zlib.h>  // for z_stream, deflate, crc32

#include <cstring>  // for memcpy

#include "foundation/qzgzipformat.h"  // for QZGzipFormat
#include "foundation/qzgzstream.h"
#include "foundation/qzioerror.h"     // for QZIOError
#include "foundation/qzstdstreams.h"  // for qzerr

namespace QZPlatform {

using namespace QZGzipFormat;

// The encoding state of one member: zlib's record, the compressed block on its way to the sink and
// the CRC-32 of the data. Compressed bytes reach the sink only in full blocks and at completion.
class qzogzstream::Encoder {
 public:
  ~Encoder() { EndDeflate(); }

  bool Unstarted() const { return phase_ == Phase::Unstarted; }
  bool Writing() const { return phase_ == Phase::Writing; }
  bool Failed() const { return phase_ == Phase::Failed; }

  // Sets up deflate and puts the header at the start of the compressed block.
  bool Start();
  // Compresses count bytes at data, handing each filled compressed block to sink.
  bool Compress(const char* data, size_t count, qzostream& sink);
  // Compresses count bytes at data, then ends the deflate block (Z_PARTIAL_FLUSH) and hands every
  // compressed byte to sink, so that what sink holds decodes to all the data so far.
  bool Sync(const char* data, size_t count, qzostream& sink);
  // Writes deflate's remaining output and the trailer to sink. True when the member is complete
  // (now or before) or was never started; false when it failed.
  bool Complete(qzostream& sink);
  // Back to no member, abandoning one in progress.
  void Reset();

 private:
  enum class Phase : unsigned char { Unstarted, Writing, Completed, Failed };

  bool WriteCompressed(qzostream& sink);
  bool Fail();
  void EndDeflate();

  z_stream zlib_{};
  Phase phase_ = Phase::Unstarted;
  bool deflating_ = false;  // zlib's deflate state exists
  bool unsynced_ = false;   // data went into deflate since the last Sync
  uint32_t crc_ = 0;
  unsigned char compressed_[kBlockSize];
};

bool qzogzstream::Encoder::Start() {
  zlib_ = z_stream{};
  if (deflateInit2_(&zlib_, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kRawWindowBits, kMemoryLevel,
                    Z_DEFAULT_STRATEGY, kZlibVersion, static_cast<int>(sizeof(z_stream))) != Z_OK) {
    QZReportGzipError("qzogzstream init error", zlib_.msg);
    phase_ = Phase::Failed;
    return false;
  }
  deflating_ = true;
  memcpy(compressed_, kHeader, sizeof kHeader);
  zlib_.next_out = compressed_ + sizeof kHeader;
  zlib_.avail_out = static_cast<uInt>(kBlockSize - sizeof kHeader);
  crc_ = 0;
  unsynced_ = false;
  phase_ = Phase::Writing;
  return true;
}

bool qzogzstream::Encoder::Fail() {
  phase_ = Phase::Failed;
  EndDeflate();
  return false;
}

// A member abandoned half-way ends with output still pending, which deflateEnd reports as a data
// error: only the end of a completed member must be clean.
void qzogzstream::Encoder::EndDeflate() {
  if (!deflating_) return;
  deflating_ = false;
  if (deflateEnd(&zlib_) != Z_OK && phase_ == Phase::Completed) {
    QZReportGzipError("qzogzstream clear error", zlib_.msg);
  }
}

void qzogzstream::Encoder::Reset() {
  EndDeflate();
  phase_ = Phase::Unstarted;
}

bool qzogzstream::Encoder::WriteCompressed(qzostream& sink) {
  const size_t count = kBlockSize - zlib_.avail_out;
  zlib_.next_out = compressed_;
  zlib_.avail_out = kBlockSize;
  return sink.Write(compressed_, count) == count;
}

// A compressed block that is exactly full stays pending: it goes to the sink when deflate next
// needs room.
bool qzogzstream::Encoder::Compress(const char* data, size_t count, qzostream& sink) {
  zlib_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
  zlib_.avail_in = static_cast<uInt>(count);
  while (zlib_.avail_in > 0) {
    if (zlib_.avail_out == 0 && !WriteCompressed(sink)) return Fail();
    if (deflate(&zlib_, Z_NO_FLUSH) != Z_OK) {
      QZReportGzipError("qzogzstream flush error", zlib_.msg);
      return Fail();
    }
  }
  crc_ = crc32(crc_, reinterpret_cast<const Bytef*>(data), static_cast<uInt>(count));
  if (count > 0) unsynced_ = true;
  return true;
}

// A partial flush ends the block with an empty fixed block of 10 bits, so every bit of the data
// before it leaves deflate; unlike a sync flush it needs no byte alignment and no 4-byte empty
// stored block, which matters when every small record is synced. A flush without new data would
// only add another empty block, so it is skipped.
bool qzogzstream::Encoder::Sync(const char* data, size_t count, qzostream& sink) {
  if (!Compress(data, count, sink)) return false;
  if (!unsynced_) return true;
  do {
    if (zlib_.avail_out == 0 && !WriteCompressed(sink)) return Fail();
    const int result = deflate(&zlib_, Z_PARTIAL_FLUSH);
    if (result != Z_OK && result != Z_BUF_ERROR) {
      QZReportGzipError("qzogzstream flush error", zlib_.msg);
      return Fail();
    }
  } while (zlib_.avail_out == 0);
  unsynced_ = false;
  return WriteCompressed(sink) || Fail();
}

bool qzogzstream::Encoder::Complete(qzostream& sink) {
  if (phase_ != Phase::Writing) return phase_ != Phase::Failed;
  zlib_.avail_in = 0;
  for (;;) {
    if (zlib_.avail_out == 0 && !WriteCompressed(sink)) return Fail();
    const int result = deflate(&zlib_, Z_FINISH);
    if (result == Z_STREAM_END) break;
    if (result != Z_OK) {
      QZReportGzipError("qzogzstream flush error", zlib_.msg);
      return Fail();
    }
  }
  if (!WriteCompressed(sink)) return Fail();
  const uint32_t length = static_cast<uint32_t>(zlib_.total_in);
  unsigned char trailer[kTrailerSize];
  for (int i = 0; i < 4; ++i) {
    trailer[i] = static_cast<unsigned char>(crc_ >> (8 * i));
    trailer[4 + i] = static_cast<unsigned char>(length >> (8 * i));
  }
  if (sink.Write(trailer, sizeof trailer) != sizeof trailer) return Fail();
  phase_ = Phase::Completed;
  EndDeflate();
  return true;
}

// ---------------------------------------------------------------------------------------------------
// qzogzstream

qzogzstream::qzogzstream(qzostream* sink, bool ownsSink) : encoder_(new Encoder) {
  Attach(sink, ownsSink);
}

qzogzstream::~qzogzstream() {
  try {
    Detach();
  } catch (const QZIOError& error) {
    qzerr << "Caught QZIOError during qzogzstream destruction: " << error.what() << qzendl;
  }
}

bool qzogzstream::BeginHook(qzostream*) {
  encoder_->Reset();
  return true;
}

bool qzogzstream::Refuse() {
  if (encoder_->Failed() || (Sink() && Sink()->HasError())) ioError_ = true;
  basePosition_ += current_ - start_;
  current_ = end_ = start_;
  endOrFail_ = true;
  return false;
}

bool qzogzstream::Flush() {
  if (!Sink()) return false;
  if (encoder_->Unstarted()) encoder_->Start();
  if (!encoder_->Writing()) return Refuse();
  if (current_ < end_ && !finishing_) return true;
  const auto pending = static_cast<size_t>(current_ - start_);
  basePosition_ += pending;
  current_ = start_;
  return encoder_->Compress(start_, pending, *Sink()) || Refuse();
}

bool qzogzstream::Sync() {
  if (!Sink()) return false;
  if (encoder_->Unstarted()) encoder_->Start();
  if (!encoder_->Writing()) return Refuse();
  const auto pending = static_cast<size_t>(current_ - start_);
  basePosition_ += pending;
  current_ = start_;
  if (!encoder_->Sync(start_, pending, *Sink())) return Refuse();
  return Sink()->Sync() || Refuse();
}

void qzogzstream::Finish() {
  if (!Sink()) return;
  finishing_ = true;
  Flush();
  if (!encoder_->Complete(*Sink())) Refuse();
  finishing_ = false;
}

bool qzogzstream::Seek(int64_t) { return false; }

int64_t qzogzstream::Size() { return Tell(); }

}  // namespace QZPlatform
