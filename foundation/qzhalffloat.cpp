// QZHalfFloat: conversions between binary16 and binary32, done on the bit patterns with integer
// operations only.
#include "foundation/qzhalffloat.h"

#include "foundation/qzbitcast.h"  // for QZBitCast

#include <cstdint>  // for uint32_t, int32_t

namespace QZPlatform {

namespace {

// binary32: sign bit 31, exponent bits 23 to 30 (bias 127), fraction bits 0 to 22.
constexpr uint32_t FloatFractionMask = 0x007FFFFFu;
constexpr uint32_t FloatHiddenBit = 0x00800000u;
constexpr uint32_t FloatExponentAllOnes = 0xFFu;
// binary16: the same layout in 1, 5 and 10 bits (bias 15).
constexpr uint32_t HalfSignBit = 0x8000u;
constexpr uint32_t HalfFractionMask = 0x03FFu;
constexpr uint32_t HalfHiddenBit = 0x0400u;
constexpr uint32_t HalfInfinity = 0x7C00u;
constexpr uint32_t HalfExponentAllOnes = 0x1Fu;
constexpr int32_t HalfMaxFiniteExponent = 30;
// A half fraction sits in the top ten of the float's 23 fraction bits; the bit below those is the
// first one that a narrowing drops.
constexpr int FractionShift = 13;
constexpr uint32_t FirstDroppedBit = 1u << (FractionShift - 1);
constexpr uint32_t HalfUnitInFloatFraction = 1u << FractionShift;
// The float exponent field minus this is the half exponent field (127 - 15).
constexpr int32_t ExponentBiasDifference = 112;

QZHalfFloat FromBits(uint32_t bits) {
  return QZHalfFloat{static_cast<uint16_t>(bits)};
}

}  // namespace

QZHalfFloat QZHalfFloat::FromFloat(float value) {
  const uint32_t floatBits = QZBitCast<uint32_t>(value);
  const uint32_t sign = (floatBits >> 16) & HalfSignBit;
  const uint32_t floatExponent = (floatBits >> 23) & FloatExponentAllOnes;
  uint32_t fraction = floatBits & FloatFractionMask;

  if (floatExponent == FloatExponentAllOnes) {
    if (fraction == 0) return FromBits(sign | HalfInfinity);
    // A payload only in the low 13 bits would leave fraction 0, which reads as an infinity.
    const uint32_t payload = fraction >> FractionShift;
    return FromBits(sign | HalfInfinity | (payload != 0 ? payload : 1));
  }

  int32_t exponent = static_cast<int32_t>(floatExponent) - ExponentBiasDifference;
  if (exponent < -10) return FromBits(sign);  // below 2^-25, including float zeros and subnormals

  if (exponent <= 0) {
    // Subnormal result: line the significand up with the 2^-24 grid, keeping 13 extra bits.
    uint32_t significand = (fraction | FloatHiddenBit) >> (1 - exponent);
    if (significand & FirstDroppedBit) significand += HalfUnitInFloatFraction;
    // A carry into bit 10 gives exponent field 1 and fraction 0: the smallest normal value.
    return FromBits(sign | (significand >> FractionShift));
  }

  if (fraction & FirstDroppedBit) {
    fraction += HalfUnitInFloatFraction;
    if (fraction & FloatHiddenBit) {  // rounded up to the next power of two
      fraction = 0;
      ++exponent;
    }
  }
  if (exponent > HalfMaxFiniteExponent) return FromBits(sign | HalfInfinity);
  return FromBits(sign | (static_cast<uint32_t>(exponent) << 10) | (fraction >> FractionShift));
}

QZHalfFloat QZHalfFloat::FromDouble(double value) {
  return FromFloat(static_cast<float>(value));
}

QZHalfFloat QZHalfFloat::FromInt(int value) {
  return FromFloat(static_cast<float>(value));
}

float QZHalfFloat::ToFloat(QZHalfFloat half) {
  const uint32_t sign = (half.bits & HalfSignBit) << 16;
  const uint32_t exponent = (half.bits >> 10) & HalfExponentAllOnes;
  uint32_t fraction = half.bits & HalfFractionMask;

  uint32_t floatBits;
  if (exponent == 0) {
    if (fraction == 0) return QZBitCast<float>(sign);
    // Subnormal f * 2^-24: normalise until the leading bit reaches the hidden-bit place.
    uint32_t shifts = 0;
    while (!(fraction & HalfHiddenBit)) {
      fraction <<= 1;
      ++shifts;
    }
    fraction &= HalfFractionMask;
    floatBits = sign | ((ExponentBiasDifference + 1 - shifts) << 23) | (fraction << FractionShift);
  } else if (exponent == HalfExponentAllOnes) {
    floatBits = sign | (FloatExponentAllOnes << 23) | (fraction << FractionShift);
  } else {
    floatBits = sign | ((exponent + ExponentBiasDifference) << 23) | (fraction << FractionShift);
  }
  return QZBitCast<float>(floatBits);
}

}  // namespace QZPlatform
