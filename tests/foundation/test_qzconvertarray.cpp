// QZConvertArray: every pair converts like its element conversion whatever the count, a count of 0
// touches nothing, and overlapping ranges are converted from the first element to the last.
#include "foundation/qzconvertarray.h"

#include "foundation/qzhalffloat.h"  // for QZPlatform::QZHalfFloat

#include <cmath>    // for std::ldexp
#include <cstddef>  // for size_t
#include <cstdint>  // for uint32_t
#include <cstring>  // for std::memcpy
#include <limits>   // for std::numeric_limits
#include <vector>   // for std::vector

#include <gtest/gtest.h>

namespace qzconvertarray_test {

using QZPlatform::QZConvertArray;
using QZPlatform::QZHalfFloat;

namespace {

// Values that are exact everywhere, that round in float or in half (including a half tie and a
// double that float rounding moves onto one), that leave the half or the float range, and specials.
std::vector<double> Samples() {
  const double infinity = std::numeric_limits<double>::infinity();
  const double halfTieAboveOne = 1.0 + std::ldexp(1.0, -11);
  return {0.0, -0.0, 1.0, -2.5,
          0.1, 1.0 / 3, 3.14159265358979, halfTieAboveOne, halfTieAboveOne - std::ldexp(1.0, -30),
          65504.0, 65520.0, 1e5, 1e-6, 1e-30, 1e40, -1e300,
          infinity, -infinity, std::numeric_limits<double>::quiet_NaN()};
}

// The element conversions that each pair promises.
template <typename To>
To Convert(double value) { return static_cast<To>(value); }
template <typename To>
To Convert(float value) { return static_cast<To>(value); }
template <>
QZHalfFloat Convert<QZHalfFloat>(double value) { return QZHalfFloat::FromDouble(value); }
template <>
QZHalfFloat Convert<QZHalfFloat>(float value) { return QZHalfFloat::FromFloat(value); }
template <typename To>
To Convert(QZHalfFloat value) { return value; }

template <typename T>
std::vector<T> SampleArray() {
  std::vector<T> values;
  for (double sample : Samples()) values.push_back(Convert<T>(sample));
  return values;
}

template <typename T>
std::vector<unsigned char> Bytes(const T* values, size_t count) {
  std::vector<unsigned char> bytes(count * sizeof(T));
  std::memcpy(bytes.data(), values, bytes.size());
  return bytes;
}

// Counts below, at and above the block of eight, and with a tail after two blocks; the elements
// after the count must keep their old bytes.
template <typename From, typename To>
void ExpectConvertsEachElement(const char* pair) {
  SCOPED_TRACE(pair);
  const std::vector<From> source = SampleArray<From>();
  std::vector<To> expected;
  for (const From& value : source) expected.push_back(Convert<To>(value));
  const To untouched = Convert<To>(7.0);
  for (uint32_t count : {1u, 7u, 8u, 9u, static_cast<uint32_t>(source.size())}) {
    SCOPED_TRACE(count);
    std::vector<To> destination(source.size(), untouched);
    QZConvertArray(destination.data(), source.data(), count);
    EXPECT_EQ(Bytes(destination.data(), count), Bytes(expected.data(), count));
    for (size_t i = count; i < destination.size(); ++i) {
      EXPECT_EQ(Bytes(&destination[i], 1), Bytes(&untouched, 1)) << "element " << i;
    }
  }
}

// An in-place narrowing: the destination starts where the source does.
template <typename From, typename To>
void ExpectNarrowsInPlace(const char* pair) {
  SCOPED_TRACE(pair);
  std::vector<From> buffer = SampleArray<From>();
  const uint32_t count = static_cast<uint32_t>(buffer.size());
  std::vector<To> expected;
  for (const From& value : buffer) expected.push_back(Convert<To>(value));
  QZConvertArray(reinterpret_cast<To*>(buffer.data()), buffer.data(), count);
  EXPECT_EQ(Bytes(reinterpret_cast<const unsigned char*>(buffer.data()), count * sizeof(To)),
            Bytes(expected.data(), count));
}

// Copies of four elements within {1, 2, 3, 4, 5, 6}, from the second element to a place `shift`
// elements away.
template <typename T>
void ExpectOverlappingCopiesRunForward(const char* type) {
  SCOPED_TRACE(type);
  struct Row { int shift; std::vector<double> expected; const char* why; };
  const Row rows[] = {
      {-1, {2, 3, 4, 5, 5, 6}, "onto an earlier place: a plain shift"},
      {0, {1, 2, 3, 4, 5, 6}, "onto itself: unchanged"},
      {1, {1, 2, 2, 2, 2, 2}, "onto a later place: each write feeds the next read"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    std::vector<T> buffer;
    for (double value : {1, 2, 3, 4, 5, 6}) buffer.push_back(Convert<T>(value));
    std::vector<T> expected;
    for (double value : row.expected) expected.push_back(Convert<T>(value));
    QZConvertArray(buffer.data() + 1 + row.shift, buffer.data() + 1, 4);
    EXPECT_EQ(Bytes(buffer.data(), buffer.size()), Bytes(expected.data(), expected.size()));
  }
}

}  // namespace

TEST(QZConvertArray, EachPairConvertsLikeItsElementConversion) {
  ExpectConvertsEachElement<double, float>("double to float");
  ExpectConvertsEachElement<float, double>("float to double");
  ExpectConvertsEachElement<double, double>("double to double");
  ExpectConvertsEachElement<float, QZHalfFloat>("float to half");
  ExpectConvertsEachElement<double, QZHalfFloat>("double to half");
  ExpectConvertsEachElement<QZHalfFloat, QZHalfFloat>("half to half");
}

TEST(QZConvertArray, CountZeroTouchesNothing) {
  const double source[] = {1.5, 2.5};
  float destination[] = {-1.0f, -1.0f};
  QZConvertArray(destination, source, 0);
  EXPECT_EQ(destination[0], -1.0f);
  EXPECT_EQ(destination[1], -1.0f);
  // Null arrays must not reach the byte copies.
  QZConvertArray<double, double>(nullptr, nullptr, 0);
  QZConvertArray<QZHalfFloat, QZHalfFloat>(nullptr, nullptr, 0);
  QZConvertArray<double, float>(nullptr, nullptr, 0);
}

TEST(QZConvertArray, NarrowingInPlaceConvertsEveryElement) {
  ExpectNarrowsInPlace<double, float>("double to float");
  ExpectNarrowsInPlace<double, QZHalfFloat>("double to half");
  ExpectNarrowsInPlace<float, QZHalfFloat>("float to half");
}

TEST(QZConvertArray, OverlappingCopiesRunFromTheFirstElement) {
  ExpectOverlappingCopiesRunForward<double>("double");
  ExpectOverlappingCopiesRunForward<QZHalfFloat>("half");
}

}  // namespace qzconvertarray_test
