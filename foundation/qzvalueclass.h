// Classification of floating-point values as not-a-number or infinite.
#ifndef QZ_FOUNDATION_QZVALUECLASS_H
#define QZ_FOUNDATION_QZVALUECLASS_H

#include "foundation/qzbitcast.h"  // for QZPlatform::QZBitCast

#include <cstdint>  // for uint32_t, uint64_t

namespace QZPlatform {

// The tests look at the exponent and fraction bits instead of comparing values: a signalling NaN
// then raises no floating-point exception, and finite-math options of the including translation
// unit cannot fold the tests to false.

// True for a NaN (signalling or quiet) and for either infinity.
inline bool QZIsNanOrInf(float value) {
  constexpr uint32_t exponentMask = 0x7F800000u;
  return (QZBitCast<uint32_t>(value) & exponentMask) == exponentMask;
}

// True for a NaN (signalling or quiet) and for either infinity.
inline bool QZIsNanOrInfDouble(double value) {
  constexpr uint64_t exponentMask = 0x7FF0000000000000u;
  return (QZBitCast<uint64_t>(value) & exponentMask) == exponentMask;
}

// True for a NaN (signalling or quiet) only; infinities are numbers here.
inline bool QZIsNaN(double value) {
  constexpr uint64_t magnitudeMask = 0x7FFFFFFFFFFFFFFFu;
  constexpr uint64_t infinityBits = 0x7FF0000000000000u;
  return (QZBitCast<uint64_t>(value) & magnitudeMask) > infinityBits;
}

}  // namespace QZPlatform

#endif
