// The element-wise conversions between the four coordinate precisions (float, double, long double
// and the 16-bit half float) with which conformers read and write each other's arrays.
#ifndef QZ_CHEM_MODEL_QZCOORDCONVERT_H
#define QZ_CHEM_MODEL_QZCOORDCONVERT_H

#include <cstddef>      // for size_t
#include <type_traits>  // for std::is_same_v

#include "foundation/qzhalffloat.h"  // for QZPlatform::QZHalfFloat

namespace QZChem {

// Half values go through float on the way out and come from float or double on the way in (long
// double is narrowed to double first); overflow gives an infinity. Everything else is a cast.
template <class To, class From>
To QZConvertCoord(From value) {
  using QZPlatform::QZHalfFloat;
  if constexpr (std::is_same_v<To, From>) {
    return value;
  } else if constexpr (std::is_same_v<From, QZHalfFloat>) {
    return static_cast<To>(QZHalfFloat::ToFloat(value));
  } else if constexpr (!std::is_same_v<To, QZHalfFloat>) {
    return static_cast<To>(value);
  } else if constexpr (std::is_same_v<From, float>) {
    return QZHalfFloat::FromFloat(value);
  } else {
    return QZHalfFloat::FromDouble(static_cast<double>(value));
  }
}

// count values from source to target, converted.
template <class To, class From>
void QZConvertCoords(To* target, const From* source, size_t count) {
  for (size_t i = 0; i < count; ++i) target[i] = QZConvertCoord<To>(source[i]);
}

}  // namespace QZChem

#endif
