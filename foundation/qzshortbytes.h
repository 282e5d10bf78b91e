// QZShortBytesWord: the bytes of a text of at most eight characters as one word, read without a
// call. Names, residue names and chain ids are a byte or a few, and a memcpy of a variable size,
// which is a call, takes longer than the work that reads them as a word.
#ifndef QZ_FOUNDATION_QZSHORTBYTES_H
#define QZ_FOUNDATION_QZSHORTBYTES_H

#include <cstddef>  // for size_t
#include <cstdint>  // for uint64_t, uint32_t, uint16_t
#include <cstring>  // for std::memcpy

namespace QZSystem {

namespace QZShortBytesDetail {

// A load of a fixed size, which compiles to one move.
template <class Word>
inline uint64_t Load(const char* bytes) noexcept {
  Word word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

}  // namespace QZShortBytesDetail

// The size bytes at bytes, at most eight, copied to the start of a zero word, as a memcpy into it
// would. Where the lowest byte comes first, from two loads that overlap in the middle.
inline uint64_t QZShortBytesWord(const char* bytes, size_t size) noexcept {
  using QZShortBytesDetail::Load;
  if constexpr (__BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__) {
    uint64_t word = 0;
    if (size != 0) std::memcpy(&word, bytes, size);
    return word;
  }
  if (size >= 4) {
    if (size == 8) return Load<uint64_t>(bytes);
    return Load<uint32_t>(bytes) | Load<uint32_t>(bytes + size - 4) << (8 * (size - 4));
  }
  if (size >= 2)
    return Load<uint16_t>(bytes) | Load<uint16_t>(bytes + size - 2) << (8 * (size - 2));
  return size == 1 ? static_cast<unsigned char>(bytes[0]) : 0;
}

}  // namespace QZSystem

#endif
