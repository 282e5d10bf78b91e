// Reading the fixed-size numbers of binary grid files: single words and arrays whose length the
// file claims, with optional byte reversal.
#ifndef QZ_GRID_QZGRIDWORDS_H
#define QZ_GRID_QZGRIDWORDS_H

#include <algorithm>  // for std::min
#include <cstdint>    // for uint64_t
#include <vector>     // for std::vector

#include "foundation/qzstream.h"   // for QZPlatform::qzistream
#include "grid/qzgridbyteorder.h"  // for QZSystem::QZSwapByteOrder

namespace QZSystem {

// One number of sizeof(T) bytes; false when the input ends first.
template <class T>
bool QZReadGridWord(QZPlatform::qzistream& stream, T& value, bool swap) {
  if (stream.Read(&value, sizeof(T)) != sizeof(T)) return false;
  if (swap) QZSwapByteOrder(&value, 1, sizeof(T));
  return true;
}

// values becomes count numbers of sizeof(T) bytes; false when the input ends first. The array grows
// block by block as the bytes arrive, so a count that a hostile file claims costs memory only for
// the bytes it really holds.
template <class T>
bool QZReadGridArray(QZPlatform::qzistream& stream, uint64_t count, bool swap,
                     std::vector<T>& values) {
  constexpr uint64_t kBlock = 65536;
  values.clear();
  for (uint64_t remaining = count; remaining > 0;) {
    const uint64_t block = std::min(kBlock, remaining);
    const size_t start = values.size();
    values.resize(start + block);
    if (stream.Read(values.data() + start, block * sizeof(T)) != block * sizeof(T)) return false;
    if (swap) QZSwapByteOrder(values.data() + start, block, sizeof(T));
    remaining -= block;
  }
  return true;
}

// Whether the input has no byte left.
inline bool QZGridInputExhausted(QZPlatform::qzistream& stream) {
  return !stream.Refill();
}

}  // namespace QZSystem

#endif
