/*
 * Turns a bit vector into a record payload and back, with the bits packed low bit first after a
 * 4-byte count. Reading checks the count and the payload size before it sizes or fills anything,
 * and works on a local vector that is swapped in at the end. The packing and number helpers work
 * on plain byte buffers and keep no state between calls.
 */
#include "chem/formats/binary/qzbbitvectorrecord.h"

#include <string>  // for std::string

#include "chem/formats/binary/qzbrecordio.h"  // for QZSystem::QZBPayload, QZBWriteRecord
#include "foundation/qzerrorhandler.h"        // for QZSystem::QZErrorHandler

namespace QZChem {

using QZSystem::QZBitVector;
using QZSystem::QZBReturn;

QZBReturn QZBitVectorReadFxn::Read(QZPlatform::qzistream& stream, QZBitVector& target,
                                   uint64_t length, QZSystem::QZBinaryIOHandler&) const {
  if (length == 0) return QZBReturn::Success;
  QZSystem::QZBPayload payload;
  if (!payload.Read(stream, length) || payload.Size() < 4) return QZBReturn::IncorrectSize;
  const auto* bytes = reinterpret_cast<const unsigned char*>(payload.Data());
  const uint64_t count = QZBReadBigEndian(bytes, 4);
  if (count > QZBitVector::MaxSize) {
    QZSystem::QZErrorHandler::Warning("Max size for an QZBitVector is INT_MAX");
    return QZBReturn::IncorrectSize;
  }
  // The 4 count bytes are known to be there, so the subtraction cannot wrap. Bytes beyond the
  // needed bit data are ignored.
  if (payload.Size() - 4 < QZBBitDataSize(count)) return QZBReturn::IncorrectSize;
  QZBitVector bits;
  if (!bits.Resize(count)) return QZBReturn::IncorrectSize;
  QZBCopyBitData(bytes + 4, bits);
  target.Swap(bits);
  return QZBReturn::Success;
}

bool QZBitVectorWriteFxn::Write(QZPlatform::qzostream& stream, const QZBitVector& object,
                                QZSystem::QZBinaryIOHandler&) const {
  std::string payload;
  QZBAppendBigEndian(object.GetSize(), 4, payload);
  QZBAppendBitData(object, payload);
  return QZSystem::QZBWriteRecord(stream, TagName(), payload);
}

// Rounds up to whole words: 1 to 32 bits take 4 bytes, 33 take 8, and 0 take none.
uint64_t QZBBitDataSize(uint64_t bitCount) { return (bitCount + 31) / 32 * 4; }

void QZBAppendBitData(const QZBitVector& bits, std::string& payload) {
  const size_t start = payload.size();
  payload.append(QZBBitDataSize(bits.GetSize()), '\0');
  // Only set bits need a visit, since the appended bytes start as zero. Bit 10 goes to byte 1 as
  // value 4.
  for (uint32_t index = bits.FirstBit(); index != QZBitVector::NoBit; index = bits.NextBit(index)) {
    char& byte = payload[start + index / 8];
    byte = static_cast<char>(byte | 1 << (index % 8));
  }
}

void QZBCopyBitData(const unsigned char* bytes, QZBitVector& bits) {
  const uint64_t count = bits.GetSize();
  for (uint64_t i = 0; i < (count + 7) / 8; ++i) {
    const unsigned char byte = bytes[i];
    for (unsigned bit = 0; bit < 8 && byte; ++bit) {
      const uint64_t index = i * 8 + bit;
      // The last byte can carry bits past the size: with 10 bits, byte 1 covers indexes 8 to 15
      // and only 8 and 9 are kept.
      if ((byte >> bit & 1) && index < count) bits.SetBit(static_cast<uint32_t>(index));
    }
  }
}

uint64_t QZBReadBigEndian(const unsigned char* bytes, unsigned size) {
  uint64_t value = 0;
  for (unsigned i = 0; i < size; ++i) value = value << 8 | bytes[i];
  return value;
}

void QZBAppendBigEndian(uint64_t value, unsigned size, std::string& payload) {
  for (unsigned i = size; i-- > 0;) payload.push_back(static_cast<char>(value >> (8 * i)));
}

bool QZBBitVectorToText(const QZBitVector& bits, std::string& text) {
  return bits.ToCompactText(text, 0);
}

}  // namespace QZChem
