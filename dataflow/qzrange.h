// QZRange: the value of a "Range" field, an interval of doubles with an inclusivity code, and its
// stored text form "[low,high,side,inclusivity]".
#ifndef QZ_DATAFLOW_QZRANGE_H
#define QZ_DATAFLOW_QZRANGE_H

#include <cstdint>  // for uint32_t
#include <limits>   // for std::numeric_limits
#include <vector>   // for std::vector

#include "dataflow/qzcompactcodec.h"  // for QZBytes

namespace QZDataFlow {

// Always valid: low <= high, neither is NaN, inclusivity <= 3, and 0 when both bounds are open.
// A bad input never fails construction: it warns and leaves the default or the given bounds with
// code 0.
class QZRange {
 public:
  // Unbounded on both sides, code 0.
  QZRange() = default;
  // From {low, high, inclusivity}; the code is truncated toward zero to 64 bits and kept in its low
  // 32 (NaN gives 0, -1 gives 4294967295). Another length or a NaN bound warns and gives the
  // default range.
  explicit QZRange(const std::vector<double>& values);

  std::vector<double> ToVector() const { return {low, high, static_cast<double>(inclusivity)}; }
  // At or below the lowest finite double.
  bool HasNoLowerBound() const { return low <= std::numeric_limits<double>::lowest(); }
  // At or above the largest finite double.
  bool HasNoUpperBound() const { return !(high < std::numeric_limits<double>::max()); }

  double low = -std::numeric_limits<double>::infinity();
  double high = std::numeric_limits<double>::infinity();
  // 0 to 3; stored and written with the range, interpreted by its users.
  uint32_t inclusivity = 0;

  // The checks of construction: a code above 3 warns and becomes 0 (as does the code of a range
  // without bounds, silently); inverted bounds warn and give the default range.
  void Validate();
};

// The range text: "null" for an open bound, other numbers with six decimals, the side marker
// "0.0", "-1.0" (only high open) or "1.0" (only low open): (1, 2, 3) gives
// "[1.000000,2.000000,0.0,3.000000]". Inverted bounds give no bytes.
QZBytes QZRangeToBytes(const QZRange& range);
// Reads the range text: the first and last byte (the brackets) are dropped and the rest split at
// commas into exactly four parts, else false and out unchanged. A side marker above 0 opens the
// low bound, one below 0 the high bound, whatever number stands there.
bool QZRangeFromBytes(const QZBytes& bytes, QZRange& out);

}  // namespace QZDataFlow

#endif
