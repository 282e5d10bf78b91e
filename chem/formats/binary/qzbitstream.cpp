/*
 * Packs bit fields into bytes and takes them out again, holding bits short of a byte between
 * calls. Writing sends whole bytes from the top of the accumulator; reading uses up the current
 * byte from its high end. No widths are stored, so a reader must ask for the widths written, in
 * order.
 */
#include "chem/formats/binary/qzbitstream.h"

#include "foundation/qzerrorhandler.h"  // for QZSystem::QZErrorHandler

namespace QZSystem {

QZBitOStream::~QZBitOStream() {
  Flush();
  accumulator_ = 0;
  pending_ = 0;
}

bool QZBitOStream::WriteBits(uint64_t value, uint64_t nbits) {
  if (nbits > QZBitStreamMaxBits) {
    QZErrorHandler::Warning("Unable to write more than %d bits at once to QZBitOStream::WriteBits",
                            static_cast<int>(QZBitStreamMaxBits));
    return false;
  }
  if (nbits == 0) return true;
  accumulator_ = (accumulator_ << nbits) | value;
  pending_ += nbits;
  // With 3 bits pending, a 7-bit field makes 10: one byte leaves and 2 bits stay. Sent bits linger
  // above pending_, where the cast drops them.
  while (pending_ > 7) {
    pending_ -= 8;
    if (!sink_.PutByte(static_cast<char>(accumulator_ >> pending_))) return false;
  }
  return true;
}

bool QZBitOStream::Flush() {
  if (pending_ == 0) return true;
  const auto byte = static_cast<char>(accumulator_ << (8 - pending_));
  accumulator_ = 0;
  pending_ = 0;
  return sink_.PutByte(byte);
}

uint64_t QZBitIStream::ReadBits(uint64_t& out, uint64_t nbits) {
  if (nbits > QZBitStreamMaxBits) {
    QZErrorHandler::Warning("Unable to read more than %d bits at once from QZBitIStream::ReadBits",
                            static_cast<int>(QZBitStreamMaxBits));
    return 0;
  }
  out = 0;
  uint64_t got = 0;
  while (got < nbits) {
    const uint64_t needed = nbits - got;
    if (left_ >= needed) {
      // Taking 5 of 8 bits leaves left_ at 3, and the mask 7 clears the five just used.
      left_ -= needed;
      out = (out << needed) | (current_ >> left_);
      current_ &= static_cast<uint8_t>((1u << left_) - 1);
      return nbits;
    }
    out = (out << left_) | current_;
    got += left_;
    const int byte = source_.GetChar();
    if (byte < 0) {
      current_ = 0;
      left_ = 0;
      return got;
    }
    current_ = static_cast<uint8_t>(byte);
    left_ = 8;
  }
  return got;
}

}  // namespace QZSystem
