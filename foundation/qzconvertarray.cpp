// QZConvertArray: one conversion loop for every pair of element types, with the element conversion
// chosen per pair.
#include "foundation/qzconvertarray.h"

#include <cstddef>      // for std::size_t
#include <cstdint>      // for uintptr_t
#include <cstring>      // for std::memcpy
#include <type_traits>  // for std::is_same_v

namespace QZPlatform {

namespace {

template <typename To, typename From>
To ConvertElement(From value) {
  return static_cast<To>(value);
}

template <>
QZHalfFloat ConvertElement<QZHalfFloat, float>(float value) {
  return QZHalfFloat::FromFloat(value);
}

template <>
QZHalfFloat ConvertElement<QZHalfFloat, double>(double value) {
  return QZHalfFloat::FromDouble(value);
}

// Compared as integers: relational operators on pointers into different arrays are unspecified.
bool RangesOverlap(const void* first, std::size_t firstBytes, const void* second,
                   std::size_t secondBytes) {
  const uintptr_t firstBegin = reinterpret_cast<uintptr_t>(first);
  const uintptr_t secondBegin = reinterpret_cast<uintptr_t>(second);
  return firstBegin < secondBegin + secondBytes && secondBegin < firstBegin + firstBytes;
}

// Each element goes through byte copies, so the compiler has to assume that every write may change
// source elements and keeps the reads and writes in order, even when elements of different types
// share storage.
template <typename From, typename To>
void ConvertOneAtATime(To* destination, const From* source, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i) {
    From value;
    std::memcpy(&value, source + i, sizeof value);
    const To converted = ConvertElement<To>(value);
    std::memcpy(destination + i, &converted, sizeof converted);
  }
}

// Fixed blocks of eight independent elements, which the compiler turns into vector instructions for
// the float and double conversions; the tail is done singly.
template <typename From, typename To>
void ConvertInBlocks(To* destination, const From* source, uint32_t count) {
  constexpr uint32_t BlockSize = 8;
  uint32_t i = 0;
  for (; count - i >= BlockSize; i += BlockSize) {
    for (uint32_t k = 0; k < BlockSize; ++k) destination[i + k] = ConvertElement<To>(source[i + k]);
  }
  for (; i < count; ++i) destination[i] = ConvertElement<To>(source[i]);
}

}  // namespace

template <typename From, typename To>
void QZConvertArray(To* destination, const From* source, uint32_t count) {
  if (count == 0) return;
  if (RangesOverlap(destination, count * sizeof(To), source, count * sizeof(From))) {
    ConvertOneAtATime(destination, source, count);
  } else if constexpr (std::is_same_v<From, To>) {
    std::memcpy(destination, source, count * sizeof(To));
  } else {
    ConvertInBlocks(destination, source, count);
  }
}

template void QZConvertArray<double, float>(float*, const double*, uint32_t);
template void QZConvertArray<float, double>(double*, const float*, uint32_t);
template void QZConvertArray<double, double>(double*, const double*, uint32_t);
template void QZConvertArray<float, QZHalfFloat>(QZHalfFloat*, const float*, uint32_t);
template void QZConvertArray<double, QZHalfFloat>(QZHalfFloat*, const double*, uint32_t);
template void QZConvertArray<QZHalfFloat, QZHalfFloat>(QZHalfFloat*, const QZHalfFloat*, uint32_t);

}  // namespace QZPlatform
