// Test helpers for bit vectors: building one from a size and a list of set bits, and listing the
// set bits of one bit by bit.
#ifndef QZ_TESTS_FOUNDATION_QZBITVECTORTESTING_H
#define QZ_TESTS_FOUNDATION_QZBITVECTORTESTING_H

#include <cstdint>           // for uint32_t, uint64_t
#include <initializer_list>  // for std::initializer_list
#include <vector>            // for std::vector

#include "foundation/qzbitvector.h"  // for QZSystem::QZBitVector

namespace QZBitVectorTesting {

inline QZSystem::QZBitVector WithBits(uint64_t size, std::initializer_list<uint32_t> setBits) {
  QZSystem::QZBitVector vector;
  vector.Resize(size);
  for (uint32_t bit : setBits) vector.SetBit(bit);
  return vector;
}

// Asks every index below the size, so it does not depend on the set-bit search.
inline std::vector<uint32_t> SetBitsOf(const QZSystem::QZBitVector& vector) {
  std::vector<uint32_t> bits;
  for (uint32_t i = 0; i < vector.GetSize(); ++i) {
    if (vector.IsBitSet(i)) bits.push_back(i);
  }
  return bits;
}

}  // namespace QZBitVectorTesting

#endif
