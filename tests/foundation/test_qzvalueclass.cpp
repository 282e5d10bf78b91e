// NaN and infinity tests on float and double values, signalling NaNs and the range edges included.
#include "foundation/qzvalueclass.h"

#include "foundation/qzbitcast.h"  // for QZPlatform::QZBitCast

#include <cstdint>  // for uint32_t, uint64_t
#include <limits>   // for std::numeric_limits

#include <gtest/gtest.h>

namespace qzvalueclass_test {

using namespace QZPlatform;

TEST(QZValueClass, FloatNanOrInf) {
  struct Row { float value; bool nanOrInf; const char* why; };
  // A float is infinite or NaN when its eight exponent bits are all ones, that is, when the bits
  // under 0x7F800000 are all set. 0x7F800001 adds only the lowest fraction bit and is a NaN. The
  // largest finite float, 0x7F7FFFFF, lies just one step below infinity. The NaNs are built from
  // bits because arithmetic could turn a signalling NaN into a quiet one.
  const Row rows[] = {
      {std::numeric_limits<float>::infinity(), true, "infinity"},
      {-std::numeric_limits<float>::infinity(), true, "negative infinity"},
      {QZBitCast<float>(uint32_t{0x7FC00000}), true, "quiet NaN"},
      {QZBitCast<float>(uint32_t{0x7F800001}), true, "signalling NaN"},
      {QZBitCast<float>(uint32_t{0xFFFFFFFF}), true, "negative NaN, every bit set"},
      {std::numeric_limits<float>::max(), false, "largest finite float"},
      {-std::numeric_limits<float>::max(), false, "most negative finite float"},
      {std::numeric_limits<float>::denorm_min(), false, "smallest subnormal"},
      {0.0f, false, "zero"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    EXPECT_EQ(QZIsNanOrInf(row.value), row.nanOrInf);
  }
}

TEST(QZValueClass, DoubleNanOrInfAndNan) {
  struct Row { double value; bool nanOrInf; bool nan; const char* why; };
  // In 0x7FF0000000000001 the only fraction bit set is in the low 32 bits, so a test of the upper
  // half alone would take it for infinity. 1e300 guards against narrowing: the largest float is
  // about 3.4e38.
  const Row rows[] = {
      {std::numeric_limits<double>::infinity(), true, false, "infinity"},
      {-std::numeric_limits<double>::infinity(), true, false, "negative infinity"},
      {std::numeric_limits<double>::quiet_NaN(), true, true, "quiet NaN"},
      {QZBitCast<double>(uint64_t{0x7FF0000000000001}), true, true, "signalling NaN"},
      {QZBitCast<double>(uint64_t{0xFFF8000000000000}), true, true, "negative quiet NaN"},
      {std::numeric_limits<double>::max(), false, false, "largest finite double"},
      {1e300, false, false, "beyond the float range"},
      {std::numeric_limits<double>::denorm_min(), false, false, "smallest subnormal"},
      {-0.0, false, false, "negative zero"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    EXPECT_EQ(QZIsNanOrInfDouble(row.value), row.nanOrInf);
    // Infinity is where the two functions part: the first says true, this one false.
    EXPECT_EQ(QZIsNaN(row.value), row.nan);
  }
}

}  // namespace qzvalueclass_test
