// The SMARTS creator's ring sizes: the routines it shares with the MDL creator over its own slots
// and common-ring lists, and its own for five and six atoms.
#include <cstdint>  // for uint32_t

#include "chem/search/screenbase/qzscreentype.h"             // for QZChem::QZScreenTypeId
#include "chem/search/screencreators/qzscreenlargerings.h"   // for QZChem::QZScreenSetLargeRingBits
#include "chem/search/screencreators/qzscreenmediumrings.h"  // for QZChem::QZScreenSetMediumRingBits
#include "chem/search/screencreators/qzscreenside.h"         // for QZChem::QZScreenSide
#include "chem/search/screencreators/qzscreensmallrings.h"   // for QZChem::QZScreenSetSmallRingBits
#include "chem/search/screencreators/smarts/qzsmartsscreencreator.h"
#include "chem/search/screencreators/smarts/qzsmartsscreenroutines.h"  // for QZSMARTSScreenSetFiveRingBits

namespace QZChem {

namespace {

// Slots 47 to 52 for three atoms, 53 to 58 for four, 117 to 127 for seven, eight and nine.
constexpr uint32_t ThreeRingSlot = 47;
constexpr uint32_t FourRingSlot = 53;
constexpr uint32_t MediumRingSlot = 117;
// Slots 128 to 132: the five ranges of ring sizes from 10 to 30.
constexpr uint32_t LargeRingSlot = 128;
constexpr uint32_t LargeRingRanges = 5;

QZScreenSmallRingBits SmallRingBits(const std::vector<int32_t>& bits) {
  return {bits[0], bits[1], bits[2], bits[3], bits[4], bits[5]};
}

}  // namespace

void QZSMARTSSubSearchScreenCreator::SetRingSizeBits(QZSubSearchScreen& screen,
                                                     const QZScreenSide& side) const {
  const QZScreenSlotBits slotBits = [this](uint32_t slot) { return SlotBit(slot); };
  QZScreenSetSmallRingBits(screen, side, 3, SmallRingBits(SlotBits(ThreeRingSlot, 6)),
                           threeRingCommon_);
  QZScreenSetSmallRingBits(screen, side, 4, SmallRingBits(SlotBits(FourRingSlot, 6)),
                           fourRingCommon_);
  QZSMARTSScreenSetFiveRingBits(screen, side, slotBits, fiveRingCommon_);
  QZSMARTSScreenSetSixRingBits(screen, side, slotBits, sixRingCommon_);
  QZScreenSetMediumRingBits(screen, side, QZScreenTypeId::SMARTS,
                            SlotBits(MediumRingSlot, QZScreenMediumRingSlotCount));
  QZScreenSetLargeRingBits(screen, side.Graph(), SlotBits(LargeRingSlot, LargeRingRanges));
}

}  // namespace QZChem
