// QZConvertArray: converting coordinate arrays between double, float and half precision.
#ifndef QZ_FOUNDATION_QZCONVERTARRAY_H
#define QZ_FOUNDATION_QZCONVERTARRAY_H

#include "foundation/qzhalffloat.h"  // for QZPlatform::QZHalfFloat

#include <cstdint>  // for uint32_t

namespace QZPlatform {

// Converts count elements of source into destination. The pairs <From, To> that exist are
// <double, float> (rounded by the processor's default rounding), <float, double> (exact),
// <double, double> and <QZHalfFloat, QZHalfFloat> (copies), <float, QZHalfFloat>
// (QZHalfFloat::FromFloat) and <double, QZHalfFloat> (QZHalfFloat::FromDouble); any other pair
// fails to link. A count of 0 does nothing and the pointers may then be null.
//
// The ranges may overlap, for instance to narrow an array in place. Overlapping ranges are
// converted one element at a time from the first to the last, each element read before its result
// is written, so an in-place narrowing is exact while a copy onto a later part of its own source
// repeats the leading elements.
template <typename From, typename To>
void QZConvertArray(To* destination, const From* source, uint32_t count);

}  // namespace QZPlatform

#endif
