// The bit helpers with which feature routines, screen patterns and setters set screen bits: they
// grow a screen that is too short and never clear a bit.
#ifndef QZ_CHEM_SEARCH_SCREENBASE_QZSCREENBITS_H
#define QZ_CHEM_SEARCH_SCREENBASE_QZSCREENBITS_H

#include <cstdint>  // for int32_t, uint32_t
#include <map>      // for std::map
#include <vector>   // for std::vector

namespace QZChem {

class QZSubSearchScreen;

// The bit a feature name gets when its layout has no entry left for it; setting it does nothing,
// so a feature without a bit can never switch on another feature's bit.
inline constexpr int32_t QZScreenNoBit = -1;

// Count per distance (or any unsigned key), as the near-atom features collect them.
using QZScreenHistogram = std::map<uint32_t, uint32_t>;

// Sets the bit, growing the screen to bit + 1 bits when it is shorter; QZScreenNoBit (as unsigned)
// sets nothing.
void QZScreenSetBit(QZSubSearchScreen& screen, uint32_t bit);
// Every bit of the list, in list order.
void QZScreenSetBits(QZSubSearchScreen& screen, const std::vector<int32_t>& bits);
// The first n bits of the list (the whole list when n is above its length).
void QZScreenSetFirstBits(QZSubSearchScreen& screen, const std::vector<int32_t>& bits, uint32_t n);
void QZScreenSetBitIfAtLeast(QZSubSearchScreen& screen, uint32_t bit, uint32_t count,
                             uint32_t threshold);
void QZScreenSetBitIf(QZSubSearchScreen& screen, uint32_t bit, bool flag);
// Sets the bit when the values of the entries whose key is at least minimumKey add up to at least
// threshold (the sum saturates instead of wrapping round).
void QZScreenSetBitIfSumAtLeast(QZSubSearchScreen& screen, uint32_t bit,
                                const QZScreenHistogram& histogram, uint32_t minimumKey,
                                uint32_t threshold);

}  // namespace QZChem

#endif
