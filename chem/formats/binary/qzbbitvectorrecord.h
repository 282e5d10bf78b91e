// The "QZBitVector" record: a bit count, big-endian, then the bits, bit i in bit i mod 8 of byte
// i / 8, padded to whole 32-bit words.
#ifndef QZ_CHEM_FORMATS_BINARY_QZBBITVECTORRECORD_H
#define QZ_CHEM_FORMATS_BINARY_QZBBITVECTORRECORD_H

#include <cstdint>  // for uint64_t
#include <string>   // for std::string

#include "chem/formats/binary/qzbfxn.h"  // for QZSystem::QZReadFxn, QZSystem::QZWriteFxn
#include "foundation/qzbitvector.h"      // for QZSystem::QZBitVector

namespace QZChem {

// Length 0 leaves the vector as it is (Success). IncorrectSize for a short payload, for bit bytes
// missing after the count, and for a count above INT_MAX (with a warning); the vector is then
// unchanged.
class QZBitVectorReadFxn final : public QZSystem::QZReadFxn<QZSystem::QZBitVector> {
 public:
  const char* TagName() const override { return "QZBitVector"; }
  QZBitVectorReadFxn* Clone() const override { return new QZBitVectorReadFxn; }
  QZSystem::QZBReturn Read(QZPlatform::qzistream& stream, QZSystem::QZBitVector& target,
                           uint64_t length, QZSystem::QZBinaryIOHandler& handler) const override;
};

class QZBitVectorWriteFxn final : public QZSystem::QZWriteFxn<QZSystem::QZBitVector> {
 public:
  const char* TagName() const override { return "QZBitVector"; }
  QZBitVectorWriteFxn* Clone() const override { return new QZBitVectorWriteFxn; }
  bool Write(QZPlatform::qzostream& stream, const QZSystem::QZBitVector& object,
             QZSystem::QZBinaryIOHandler& handler) const override;
};

// The bit data the bit-vector and screen records share: 4 * ceil(n / 32) bytes for n bits, bit i
// in bit i mod 8 of byte i / 8, the bits past n zero.
uint64_t QZBBitDataSize(uint64_t bitCount);
void QZBAppendBitData(const QZSystem::QZBitVector& bits, std::string& payload);
// Sets in bits (already sized) every bit below its size that is set in bytes, which hold at least
// QZBBitDataSize(bits.GetSize()) bytes; later bits of the last word are ignored.
void QZBCopyBitData(const unsigned char* bytes, QZSystem::QZBitVector& bits);
// A big-endian number of size bytes (1 to 8) at bytes.
uint64_t QZBReadBigEndian(const unsigned char* bytes, unsigned size);
void QZBAppendBigEndian(uint64_t value, unsigned size, std::string& payload);

// The bit vector's compact text form without line breaks into text (replaced); false when there is
// no room for it.
bool QZBBitVectorToText(const QZSystem::QZBitVector& bits, std::string& text);

}  // namespace QZChem

#endif
