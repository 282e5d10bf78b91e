// QZHalfFloat: the 16-bit IEEE 754 binary16 value in which the smallest conformer coordinates are
// kept, and its conversions to and from float.
#ifndef QZ_FOUNDATION_QZHALFFLOAT_H
#define QZ_FOUNDATION_QZHALFFLOAT_H

#include <cstdint>  // for uint16_t

namespace QZPlatform {

// A plain 16-bit word, so arrays of half values can be copied and stored as bytes. The largest
// finite value is 65504, the smallest positive one (subnormal) 2^-24.
struct QZHalfFloat {
  // Bit 15 the sign, bits 10 to 14 the exponent (bias 15; 0 zero or subnormal, 31 infinity or
  // NaN), bits 0 to 9 the fraction.
  uint16_t bits = 0;

  // Rounds to the nearest half value, ties away from zero (the first dropped fraction bit alone
  // decides), for normal and subnormal results alike. Magnitudes of 65520 and more become
  // infinities, those below 2^-25 zeros of the same sign. A NaN stays a NaN with the same sign and
  // the top ten bits of its fraction, or fraction 1 when those are all 0.
  static QZHalfFloat FromFloat(float value);
  // Rounds to float first (to nearest, ties to even), then as FromFloat; the two roundings can
  // differ from rounding the double once.
  static QZHalfFloat FromDouble(double value);
  // Converts to float first (to nearest, ties to even), then as FromFloat.
  static QZHalfFloat FromInt(int value);
  // The float of exactly the same value; a NaN keeps its sign and its fraction as the top fraction
  // bits of the float.
  static float ToFloat(QZHalfFloat half);
};

static_assert(sizeof(QZHalfFloat) == 2, "a half value is stored as one 16-bit word");

}  // namespace QZPlatform

#endif
