// QZHighestBitIndex: the index of the highest set bit of a 64-bit value.
#ifndef QZ_FOUNDATION_QZHIGHESTBIT_H
#define QZ_FOUNDATION_QZHIGHESTBIT_H

#include <cstdint>  // for uint32_t, uint64_t

namespace QZSystem {

// 0 to 63; 0xFFFFFFFF for 0, which has no set bit.
constexpr uint32_t QZHighestBitIndex(uint64_t value) {
  return value == 0 ? 0xFFFFFFFFu : 63u - static_cast<uint32_t>(__builtin_clzll(value));
}

}  // namespace QZSystem

#endif
