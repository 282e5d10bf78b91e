// The binary form of a typed parameter's value and default lists: for each list a type byte, a
// 32-bit count and the values, w bytes each (4 for unsigned, 1 for bool).
#ifndef QZ_FOUNDATION_QZPARAMBINARY_H
#define QZ_FOUNDATION_QZPARAMBINARY_H

#include <cstddef>      // for size_t
#include <cstdint>      // for uint8_t, uint32_t
#include <deque>        // for std::deque
#include <type_traits>  // for std::is_same_v
#include <utility>      // for std::move

namespace QZSystem {

// The low five bits of a type byte hold the type code; 0x40 marks a count and values stored most
// significant byte first. Writers always store code 1, least significant byte first.
inline constexpr uint8_t kQZParamTypeCode = 1;
inline constexpr uint8_t kQZParamTypeCodeMask = 0x1F;
inline constexpr uint8_t kQZParamSwappedFlag = 0x40;

template <class T>
inline constexpr size_t QZParamValueWidth = std::is_same_v<T, bool> ? 1 : 4;

template <class T>
size_t QZParamBinarySize(const std::deque<T>& values, const std::deque<T>& defaults) {
  return 10 + QZParamValueWidth<T> * (values.size() + defaults.size());
}

namespace QZParamBinaryDetail {

inline uint8_t* WriteWord(uint32_t word, uint8_t* out) {
  for (int shift = 0; shift < 32; shift += 8) *out++ = static_cast<uint8_t>(word >> shift);
  return out;
}

inline uint32_t ReadWord(const uint8_t* in, bool swapped) {
  uint32_t word = 0;
  for (int i = 0; i < 4; ++i) {
    const int shift = swapped ? 8 * (3 - i) : 8 * i;
    word |= static_cast<uint32_t>(in[i]) << shift;
  }
  return word;
}

template <class T>
uint8_t* WriteList(const std::deque<T>& list, uint8_t* out) {
  *out++ = kQZParamTypeCode;
  out = WriteWord(static_cast<uint32_t>(list.size()), out);
  for (const T& value : list) {
    if constexpr (std::is_same_v<T, bool>) {
      *out++ = value ? 1 : 0;
    } else {
      out = WriteWord(value, out);
    }
  }
  return out;
}

// Reads the count and values after a type byte at in[0]. Returns the bytes consumed including the
// type byte, or 0 when the count claims more values than the length leaves.
template <class T>
size_t ReadList(const uint8_t* in, size_t length, std::deque<T>& list) {
  constexpr size_t width = QZParamValueWidth<T>;
  if (length < 5) return 0;
  const bool swapped = (in[0] & kQZParamSwappedFlag) != 0;
  const uint32_t count = ReadWord(in + 1, swapped);
  if (count > (length - 5) / width) return 0;
  const uint8_t* value = in + 5;
  for (uint32_t i = 0; i < count; ++i, value += width) {
    if constexpr (std::is_same_v<T, bool>) {
      list.push_back(*value != 0);
    } else {
      list.push_back(ReadWord(value, swapped));
    }
  }
  return 5 + width * count;
}

}  // namespace QZParamBinaryDetail

// Writes QZParamBinarySize bytes into out and returns that count.
template <class T>
size_t QZWriteParamBinary(const std::deque<T>& values, const std::deque<T>& defaults, uint8_t* out) {
  uint8_t* end = QZParamBinaryDetail::WriteList(values, out);
  end = QZParamBinaryDetail::WriteList(defaults, end);
  return static_cast<size_t>(end - out);
}

// Reads length bytes at in and returns the bytes consumed. A first type byte of another code
// consumes 1 and changes nothing; a second one leaves the defaults as they are. Bytes that end
// before a count or the values it announces give 0 and change nothing.
template <class T>
size_t QZReadParamBinary(const uint8_t* in, size_t length, std::deque<T>& values,
                         std::deque<T>& defaults) {
  if (length == 0) return 0;
  if ((in[0] & kQZParamTypeCodeMask) != kQZParamTypeCode) return 1;
  std::deque<T> readValues;
  const size_t valueBytes = QZParamBinaryDetail::ReadList(in, length, readValues);
  if (valueBytes == 0 || valueBytes == length) return 0;
  const uint8_t* next = in + valueBytes;
  if ((next[0] & kQZParamTypeCodeMask) != kQZParamTypeCode) {
    values = std::move(readValues);
    return valueBytes + 1;
  }
  std::deque<T> readDefaults;
  const size_t defaultBytes =
      QZParamBinaryDetail::ReadList(next, length - valueBytes, readDefaults);
  if (defaultBytes == 0) return 0;
  values = std::move(readValues);
  defaults = std::move(readDefaults);
  return valueBytes + defaultBytes;
}

}  // namespace QZSystem

#endif
