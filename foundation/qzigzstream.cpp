// Gzip input: member headers and trailers, raw inflate into the stream's buffer, pass-through of
// sources that are not gzip, and seeking by decoding again.
#include <zlib.h>  // for z_stream, inflate, crc32

#include <cstring>  // for memcpy

#include "foundation/qzgzipformat.h"  // for QZGzipFormat
#include "foundation/qzgzstream.h"

namespace QZPlatform {

using namespace QZGzipFormat;

namespace {

constexpr const char* kFillError = "qzigzstream fill error";
constexpr const char* kTruncated = "unexpected end of compressed data";

}  // namespace

// The decoding state of one source: zlib's record, the compressed block read from the source and
// the running checks of the current member. It reads the source only through qzistream::Read, so
// any input stream can carry gzip data.
class qzigzstream::Decoder {
 public:
  enum class Phase : unsigned char {
    Unstarted,    // nothing read from the source yet
    Member,       // inside a gzip member
    Transparent,  // the source is not gzip: its bytes are the data
    Ended,        // no more data
    Failed        // corrupt or truncated data, reported
  };

  ~Decoder() { Stop(); }

  bool Unstarted() const { return phase_ == Phase::Unstarted; }
  // Started, and data may still come.
  bool Decoding() const { return phase_ == Phase::Member || phase_ == Phase::Transparent; }
  bool Finished() const { return phase_ == Phase::Ended || phase_ == Phase::Failed; }
  bool Failed() const { return phase_ == Phase::Failed; }

  // Reads the first block of source and examines its header; false when the source has nothing.
  bool Start(qzistream& source);
  // Decodes at most kBlockSize bytes into output and returns their count. A step may produce
  // nothing while it consumes input, crosses into the next member or ends the data.
  size_t Step(char* output);
  // Ends inflate and lets the source go; the next Start begins afresh.
  void Stop();

 private:
  size_t CopyTransparent(char* output);
  size_t Inflate(char* output);
  void ExamineFirstHeader();
  void ExamineNextHeader();
  bool ReadHeaderAfterMagic();
  bool CheckTrailer();
  bool BeginMember();

  bool LoadCompressed();
  // The next compressed byte as 0-255, or -1 when the source has no more.
  int NextByte();
  bool SkipBytes(size_t count);
  bool SkipZeroTerminated();
  // byteCount bytes, least significant first.
  bool ReadLittleEndian(int byteCount, uint32_t& value);

  bool Truncated() { return Fail(kTruncated); }
  bool Fail(const char* detail);

  z_stream zlib_{};
  qzistream* source_ = nullptr;
  Phase phase_ = Phase::Unstarted;
  bool inflating_ = false;  // zlib's inflate state exists
  uint32_t crc_ = 0;        // CRC-32 of the member's data so far
  // The member's data length modulo 2^32, the form in which its trailer stores it.
  uint32_t memberLength_ = 0;
  unsigned char compressed_[kBlockSize];
};

bool qzigzstream::Decoder::Fail(const char* detail) {
  QZReportGzipError(kFillError, detail);
  phase_ = Phase::Failed;
  return false;
}

bool qzigzstream::Decoder::Start(qzistream& source) {
  Stop();
  source_ = &source;
  if (!LoadCompressed()) {
    source_ = nullptr;
    return false;
  }
  ExamineFirstHeader();
  return true;
}

void qzigzstream::Decoder::Stop() {
  if (inflating_ && inflateEnd(&zlib_) != Z_OK) {
    QZReportGzipError("qzigzstream clear error", zlib_.msg);
  }
  inflating_ = false;
  source_ = nullptr;
  phase_ = Phase::Unstarted;
  zlib_.avail_in = 0;
}

bool qzigzstream::Decoder::LoadCompressed() {
  const uint64_t count = source_->Read(compressed_, kBlockSize);
  zlib_.next_in = compressed_;
  zlib_.avail_in = static_cast<uInt>(count);
  return count > 0;
}

int qzigzstream::Decoder::NextByte() {
  if (zlib_.avail_in == 0 && !LoadCompressed()) return -1;
  --zlib_.avail_in;
  return *zlib_.next_in++;
}

bool qzigzstream::Decoder::SkipBytes(size_t count) {
  for (; count > 0; --count) {
    if (NextByte() < 0) return false;
  }
  return true;
}

bool qzigzstream::Decoder::SkipZeroTerminated() {
  for (;;) {
    const int byte = NextByte();
    if (byte <= 0) return byte == 0;
  }
}

bool qzigzstream::Decoder::ReadLittleEndian(int byteCount, uint32_t& value) {
  value = 0;
  for (int i = 0; i < byteCount; ++i) {
    const int byte = NextByte();
    if (byte < 0) return false;
    value |= static_cast<uint32_t>(byte) << (8 * i);
  }
  return true;
}

// Start loaded a whole block, so a source of two bytes or more has both magic bytes in it.
void qzigzstream::Decoder::ExamineFirstHeader() {
  if (zlib_.avail_in == 1 && compressed_[0] == kMagic1) {
    phase_ = Phase::Ended;
    return;
  }
  if (zlib_.avail_in < 2 || compressed_[0] != kMagic1 || compressed_[1] != kMagic2) {
    phase_ = Phase::Transparent;
    return;
  }
  zlib_.next_in += 2;
  zlib_.avail_in -= 2;
  if (ReadHeaderAfterMagic()) BeginMember();
}

// After a member come zero bytes of padding, another member, or nothing.
void qzigzstream::Decoder::ExamineNextHeader() {
  int byte;
  do {
    byte = NextByte();
  } while (byte == 0);
  if (byte < 0) {
    phase_ = Phase::Ended;
    return;
  }
  if (byte != kMagic1 || NextByte() != kMagic2) {
    Fail("trailing data is not a gzip member");
    return;
  }
  if (ReadHeaderAfterMagic()) BeginMember();
}

bool qzigzstream::Decoder::ReadHeaderAfterMagic() {
  const int method = NextByte();
  const int flags = NextByte();
  if (flags < 0) return Truncated();
  if (method != kMethodDeflate || (flags & kFlagsReserved) != 0) {
    return Fail("unknown compression method or reserved header flags");
  }
  if (!SkipBytes(kFixedHeaderTail)) return Truncated();
  uint32_t extraLength = 0;
  if ((flags & kFlagExtra) && !(ReadLittleEndian(2, extraLength) && SkipBytes(extraLength))) {
    return Truncated();
  }
  if ((flags & kFlagName) && !SkipZeroTerminated()) return Truncated();
  if ((flags & kFlagComment) && !SkipZeroTerminated()) return Truncated();
  if ((flags & kFlagHeaderCrc) && !SkipBytes(2)) return Truncated();
  return true;
}

// The first member sets up inflate; later ones reset it, which keeps its memory.
bool qzigzstream::Decoder::BeginMember() {
  const int result = inflating_ ? inflateReset(&zlib_)
                                : inflateInit2_(&zlib_, kRawWindowBits, kZlibVersion,
                                                static_cast<int>(sizeof(z_stream)));
  if (result != Z_OK) {
    QZReportGzipError("qzigzstream init error", zlib_.msg);
    phase_ = Phase::Failed;
    return false;
  }
  inflating_ = true;
  crc_ = 0;
  memberLength_ = 0;
  phase_ = Phase::Member;
  return true;
}

bool qzigzstream::Decoder::CheckTrailer() {
  uint32_t storedCrc = 0;
  uint32_t storedLength = 0;
  if (!ReadLittleEndian(4, storedCrc) || !ReadLittleEndian(4, storedLength)) return Truncated();
  if (storedCrc != crc_) return Fail("crc mismatch");
  if (storedLength != memberLength_) return Fail("length mismatch");
  return true;
}

size_t qzigzstream::Decoder::Step(char* output) {
  if (!Decoding()) return 0;
  if (zlib_.avail_in == 0 && !LoadCompressed()) {
    // Plain data may end anywhere; a member may not.
    if (phase_ == Phase::Transparent) {
      phase_ = Phase::Ended;
    } else {
      Truncated();
    }
    return 0;
  }
  return phase_ == Phase::Transparent ? CopyTransparent(output) : Inflate(output);
}

size_t qzigzstream::Decoder::CopyTransparent(char* output) {
  const size_t count = zlib_.avail_in;
  memcpy(output, zlib_.next_in, count);
  zlib_.next_in += count;
  zlib_.avail_in = 0;
  return count;
}

// The bytes produced before an error stay in output: they were decoded correctly so far.
size_t qzigzstream::Decoder::Inflate(char* output) {
  zlib_.next_out = reinterpret_cast<Bytef*>(output);
  zlib_.avail_out = kBlockSize;
  const int result = inflate(&zlib_, Z_NO_FLUSH);
  const size_t produced = kBlockSize - zlib_.avail_out;
  crc_ = crc32(crc_, reinterpret_cast<const Bytef*>(output), static_cast<uInt>(produced));
  memberLength_ += static_cast<uint32_t>(produced);
  if (result == Z_STREAM_END) {
    if (CheckTrailer()) ExamineNextHeader();
  } else if (result != Z_OK) {
    Fail(zlib_.msg);
  }
  return produced;
}

// ---------------------------------------------------------------------------------------------------
// qzigzstream

qzigzstream::qzigzstream(qzistream* source, bool ownsSource) : decoder_(new Decoder) {
  Attach(source, ownsSource);
}

qzigzstream::~qzigzstream() { Detach(); }

void qzigzstream::EndHook() { decoder_->Stop(); }

void qzigzstream::NoteErrors() {
  if (decoder_->Failed() || (Source() && Source()->HasError())) ioError_ = true;
}

bool qzigzstream::EndInput() {
  NoteErrors();
  endOrFail_ = true;
  return false;
}

bool qzigzstream::Fill() {
  basePosition_ += current_ - start_;
  current_ = end_ = start_ = buffer_;
  if (!Source()) return EndInput();
  if (decoder_->Unstarted() && !decoder_->Start(*Source())) return EndInput();
  while (decoder_->Decoding()) {
    const size_t produced = decoder_->Step(buffer_);
    if (produced > 0) {
      end_ = buffer_ + produced;
      endOrFail_ = false;
      NoteErrors();
      return true;
    }
  }
  return EndInput();
}

bool qzigzstream::Rewind() {
  qzistream& source = *Source();
  if (!source.MoveWithinBuffer(0) && !source.Seek(0)) return false;
  decoder_->Stop();
  basePosition_ = 0;
  current_ = end_ = start_ = buffer_;
  endOrFail_ = false;
  return true;
}

bool qzigzstream::Seek(int64_t position) {
  if (!Source() || position < 0) return false;
  if (position < basePosition_ && !Rewind()) return false;
  if (MoveWithinBuffer(position)) return true;
  while (position - basePosition_ >= end_ - start_) {
    current_ = end_;
    if (!Fill()) return false;
  }
  current_ = start_ + (position - basePosition_);
  return true;
}

int64_t qzigzstream::Size() {
  if (!Source()) return 0;
  if (sizeKnown_) return size_;
  const int64_t here = Tell();
  if (!decoder_->Finished()) {
    current_ = end_;
    while (Fill()) current_ = end_;
  }
  size_ = basePosition_ + (end_ - start_);
  sizeKnown_ = true;
  if (here < size_) Seek(here);
  return size_;
}

}  // namespace QZPlatform
