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
  const uint64_t count = uint64_t{bytes[0]} << 24 | uint64_t{bytes[1]} << 16 |
                         uint64_t{bytes[2]} << 8 | uint64_t{bytes[3]};
  if (count > QZBitVector::MaxSize) {
    QZSystem::QZErrorHandler::Warning("Max size for an QZBitVector is INT_MAX");
    return QZBReturn::IncorrectSize;
  }
  const uint64_t bitBytes = (count + 31) / 32 * 4;
  if (payload.Size() - 4 < bitBytes) return QZBReturn::IncorrectSize;
  QZBitVector bits;
  if (!bits.Resize(count)) return QZBReturn::IncorrectSize;
  for (uint64_t i = 0; i < (count + 7) / 8; ++i) {
    const unsigned char byte = bytes[4 + i];
    for (unsigned bit = 0; bit < 8 && byte; ++bit) {
      const uint64_t index = i * 8 + bit;
      if ((byte >> bit & 1) && index < count) bits.SetBit(static_cast<uint32_t>(index));
    }
  }
  target.Swap(bits);
  return QZBReturn::Success;
}

bool QZBitVectorWriteFxn::Write(QZPlatform::qzostream& stream, const QZBitVector& object,
                                QZSystem::QZBinaryIOHandler&) const {
  const uint64_t count = object.GetSize();
  std::string payload(4 + (count + 31) / 32 * 4, '\0');
  for (unsigned i = 0; i < 4; ++i) payload[i] = static_cast<char>(count >> (24 - 8 * i));
  for (uint32_t index = object.FirstBit(); index != QZBitVector::NoBit;
       index = object.NextBit(index)) {
    payload[4 + index / 8] = static_cast<char>(payload[4 + index / 8] | 1 << (index % 8));
  }
  return QZSystem::QZBWriteRecord(stream, TagName(), payload);
}

bool QZBBitVectorToText(const QZBitVector& bits, std::string& text) {
  return bits.ToCompactText(text, 0);
}

}  // namespace QZChem
