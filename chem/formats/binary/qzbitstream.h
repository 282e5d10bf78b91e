// QZBitOStream and QZBitIStream: fields of 1 to 57 bits over a byte stream, most significant bit
// first, for the bit-packed sections of the compressed QZB records.
#ifndef QZ_CHEM_FORMATS_BINARY_QZBITSTREAM_H
#define QZ_CHEM_FORMATS_BINARY_QZBITSTREAM_H

#include <cstdint>  // for uint8_t, uint64_t

#include "foundation/qzstream.h"  // for QZPlatform::qzistream, QZPlatform::qzostream

namespace QZSystem {

// 57 is 64 less the 7 bits that may already be pending, so the accumulator never overflows.
inline constexpr uint64_t QZBitStreamMaxBits = 57;

// The first bit written becomes bit 7 of the first byte. A section ends with Flush, which pads the
// last byte with zero bits, so byte fields can follow in the same stream. Neither owns its stream.
class QZBitOStream {
 public:
  explicit QZBitOStream(QZPlatform::qzostream& sink) : sink_(sink) {}
  // Flushes the pending bits.
  ~QZBitOStream();
  QZBitOStream(const QZBitOStream&) = delete;
  QZBitOStream& operator=(const QZBitOStream&) = delete;

  // Appends the low nbits of value (which must be below 2^nbits; higher bits are not masked off).
  // False, changing nothing, for more than 57 bits (with a warning); false when the stream refused
  // a byte, whose bits are then lost.
  bool WriteBits(uint64_t value, uint64_t nbits);
  // Writes the pending bits as one byte padded with zero bits; nothing when none are pending.
  bool Flush();

 private:
  QZPlatform::qzostream& sink_;
  uint64_t accumulator_ = 0;
  uint64_t pending_ = 0;  // 0 to 7 between calls
};

// Bytes are taken one at a time and never pushed back: when a section ends inside a byte, that
// byte's unread bits are lost and the stream stands at the next byte boundary.
class QZBitIStream {
 public:
  explicit QZBitIStream(QZPlatform::qzistream& source) : source_(source) {}
  QZBitIStream(const QZBitIStream&) = delete;
  QZBitIStream& operator=(const QZBitIStream&) = delete;

  // Reads nbits into out, right-aligned; returns nbits, fewer when the stream ended first (out
  // then holds the bits obtained), or 0 for a request of more than 57 bits (with a warning).
  uint64_t ReadBits(uint64_t& out, uint64_t nbits);

 private:
  QZPlatform::qzistream& source_;
  uint8_t current_ = 0;  // unread bits right-aligned, the read ones cleared
  uint64_t left_ = 0;    // unread bits in current_, 0 to 8
};

}  // namespace QZSystem

#endif
