// The SMARTS creator's three- and four-membered and large ring routines: the routines it shares
// with the MDL creator over its own slots and common-ring lists. Five and six atoms have routines
// of their own.
#include <cstdint>  // for uint32_t

#include "chem/search/screencreators/qzscreenlargerings.h"  // for QZChem::QZScreenSetLargeRingBits
#include "chem/search/screencreators/qzscreensmallrings.h"  // for QZChem::QZScreenSetSmallRingMoleculeBits
#include "chem/search/screencreators/smarts/qzsmartsscreencreator.h"

namespace QZChem {

namespace {

// Slots 47 to 52 for three atoms, 53 to 58 for four.
constexpr uint32_t ThreeRingSlot = 47;
constexpr uint32_t FourRingSlot = 53;
// Slots 128 to 132: the five ranges of ring sizes from 10 to 30.
constexpr uint32_t LargeRingSlot = 128;
constexpr uint32_t LargeRingRanges = 5;

QZScreenSmallRingBits SmallRingBits(const std::vector<int32_t>& bits) {
  return {bits[0], bits[1], bits[2], bits[3], bits[4], bits[5]};
}

}  // namespace

void QZSMARTSSubSearchScreenCreator::SetThreeRingMoleculeBits(QZSubSearchScreen& screen,
                                                              const QZMolBase& molecule) const {
  QZScreenSetSmallRingMoleculeBits(screen, molecule, 3, SmallRingBits(SlotBits(ThreeRingSlot, 6)),
                                   threeRingCommon_);
}

void QZSMARTSSubSearchScreenCreator::SetThreeRingQueryBits(QZSubSearchScreen& screen,
                                                           const QZQMolBase& query) const {
  QZScreenSetSmallRingQueryBits(screen, query, 3, SmallRingBits(SlotBits(ThreeRingSlot, 6)),
                                threeRingCommon_);
}

void QZSMARTSSubSearchScreenCreator::SetFourRingMoleculeBits(QZSubSearchScreen& screen,
                                                             const QZMolBase& molecule) const {
  QZScreenSetSmallRingMoleculeBits(screen, molecule, 4, SmallRingBits(SlotBits(FourRingSlot, 6)),
                                   fourRingCommon_);
}

void QZSMARTSSubSearchScreenCreator::SetFourRingQueryBits(QZSubSearchScreen& screen,
                                                          const QZQMolBase& query) const {
  QZScreenSetSmallRingQueryBits(screen, query, 4, SmallRingBits(SlotBits(FourRingSlot, 6)),
                                fourRingCommon_);
}

void QZSMARTSSubSearchScreenCreator::SetLargeRingBits(QZSubSearchScreen& screen,
                                                      const QZMolBase& structure) const {
  QZScreenSetLargeRingBits(screen, structure, SlotBits(LargeRingSlot, LargeRingRanges));
}

}  // namespace QZChem
