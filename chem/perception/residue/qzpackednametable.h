// Constant lookup tables keyed by short fixed-width names (three-character residue names,
// four-character atom names): each name packed into one integer, the entries sorted at compile time
// and searched by bisection.
#ifndef QZ_CHEM_PERCEPTION_RESIDUE_QZPACKEDNAMETABLE_H
#define QZ_CHEM_PERCEPTION_RESIDUE_QZPACKEDNAMETABLE_H

#include <algorithm>  // for std::lower_bound
#include <array>      // for std::array
#include <cstddef>    // for size_t
#include <cstdint>    // for uint8_t, uint32_t

namespace QZChem {

struct QZPackedName {
  uint32_t key;
  uint32_t value;
};

// The first width characters of name (at most four), first character in the highest byte.
constexpr uint32_t QZPackName(const char* name, size_t width) {
  uint32_t key = 0;
  for (size_t i = 0; i < width; ++i) key = key << 8 | uint8_t(name[i]);
  return key;
}

template <size_t N>
constexpr std::array<QZPackedName, N> QZSortPackedNames(std::array<QZPackedName, N> entries) {
  for (size_t i = 1; i < N; ++i)
    for (size_t j = i; j > 0 && entries[j].key < entries[j - 1].key; --j) {
      const QZPackedName moved = entries[j];
      entries[j] = entries[j - 1];
      entries[j - 1] = moved;
    }
  return entries;
}

template <size_t N>
constexpr bool QZPackedNamesAreUnique(const std::array<QZPackedName, N>& sorted) {
  for (size_t i = 1; i < N; ++i)
    if (sorted[i].key == sorted[i - 1].key) return false;
  return true;
}

// The value of key in a table sorted by QZSortPackedNames, or 0 when it is absent.
template <size_t N>
uint32_t QZFindPackedName(const std::array<QZPackedName, N>& sorted, uint32_t key) {
  const auto found = std::lower_bound(
      sorted.begin(), sorted.end(), key,
      [](const QZPackedName& entry, uint32_t wanted) { return entry.key < wanted; });
  return found != sorted.end() && found->key == key ? found->value : 0;
}

}  // namespace QZChem

#endif
