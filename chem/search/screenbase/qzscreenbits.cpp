// Bit numbers arrive as the layout's signed ints; a negative one is the "no bit" mark of a feature
// that got no place in the layout and is skipped rather than wrapped to a huge index.
#include "chem/search/screenbase/qzscreenbits.h"

#include <algorithm>  // for std::min
#include <cstddef>    // for size_t

#include "chem/search/screenbase/qzsubsearchscreen.h"  // for QZChem::QZSubSearchScreen

namespace QZChem {

void QZScreenSetBit(QZSubSearchScreen& screen, uint32_t bit) {
  if (bit == static_cast<uint32_t>(QZScreenNoBit)) return;
  screen.SetBit(bit);  // grows the vector first when the bit lies past its end
}

namespace {

void SetListedBit(QZSubSearchScreen& screen, int32_t bit) {
  if (bit >= 0) QZScreenSetBit(screen, static_cast<uint32_t>(bit));
}

}  // namespace

void QZScreenSetBits(QZSubSearchScreen& screen, const std::vector<int32_t>& bits) {
  for (const int32_t bit : bits) SetListedBit(screen, bit);
}

void QZScreenSetFirstBits(QZSubSearchScreen& screen, const std::vector<int32_t>& bits, uint32_t n) {
  const size_t end = std::min<size_t>(n, bits.size());
  for (size_t i = 0; i < end; ++i) SetListedBit(screen, bits[i]);
}

void QZScreenSetBitIfAtLeast(QZSubSearchScreen& screen, uint32_t bit, uint32_t count,
                             uint32_t threshold) {
  if (count >= threshold) QZScreenSetBit(screen, bit);
}

void QZScreenSetBitIf(QZSubSearchScreen& screen, uint32_t bit, bool flag) {
  if (flag) QZScreenSetBit(screen, bit);
}

void QZScreenSetBitIfSumAtLeast(QZSubSearchScreen& screen, uint32_t bit,
                                const QZScreenHistogram& histogram, uint32_t minimumKey,
                                uint32_t threshold) {
  uint32_t sum = 0;
  for (auto entry = histogram.lower_bound(minimumKey); entry != histogram.end(); ++entry) {
    sum = entry->second > UINT32_MAX - sum ? UINT32_MAX : sum + entry->second;
  }
  QZScreenSetBitIfAtLeast(screen, bit, sum, threshold);
}

}  // namespace QZChem
