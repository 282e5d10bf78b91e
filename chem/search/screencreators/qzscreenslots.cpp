/*
 * Maps feature slots to screen bits through the caller's slot map and sets them from a count or a
 * flag.
 */
#include "chem/search/screencreators/qzscreenslots.h"

#include "chem/search/screenbase/qzscreenbits.h"  // for QZChem::QZScreenSetBitIfAtLeast

namespace QZChem {

void QZScreenSetCountedSlots(QZSubSearchScreen& screen, const QZScreenSlotBits& slotBits,
                             uint32_t first, uint32_t thresholds, uint32_t count) {
  // With first 10, thresholds 3 and count 2, slots 10 and 11 are set but 12 is not.
  for (uint32_t t = 1; t <= thresholds; ++t) {
    QZScreenSetBitIfAtLeast(screen, static_cast<uint32_t>(slotBits(first + t - 1)), count, t);
  }
}

void QZScreenSetSlotIf(QZSubSearchScreen& screen, const QZScreenSlotBits& slotBits, uint32_t slot,
                       bool flag) {
  QZScreenSetBitIf(screen, static_cast<uint32_t>(slotBits(slot)), flag);
}

}  // namespace QZChem
