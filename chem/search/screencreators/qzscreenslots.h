// A creator's feature slots as its routines set them: a slot map (slot number to bit, the
// creator's slot table or a test's own) and the two ways a slot is set.
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENSLOTS_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENSLOTS_H

#include <cstdint>     // for int32_t, uint32_t
#include <functional>  // for std::function

namespace QZChem {

class QZSubSearchScreen;

// The bit of feature slot k.
using QZScreenSlotBits = std::function<int32_t(uint32_t)>;

// Slot first + t - 1 for every threshold t from 1 to thresholds that count reaches: the slots of a
// feature counted "(1X)", "(2X)" and so on.
void QZScreenSetCountedSlots(QZSubSearchScreen& screen, const QZScreenSlotBits& slotBits,
                             uint32_t first, uint32_t thresholds, uint32_t count);
void QZScreenSetSlotIf(QZSubSearchScreen& screen, const QZScreenSlotBits& slotBits, uint32_t slot,
                       bool flag);

}  // namespace QZChem

#endif
