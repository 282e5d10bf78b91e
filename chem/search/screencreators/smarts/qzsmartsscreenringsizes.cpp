// The SMARTS creator's ring sizes: the routines it shares with the MDL creator over its own slots
// and common-ring lists, and the sequence of five and six atoms the MDL creator runs too, over the
// SMARTS slot layouts, whose element sequences take any bond.
#include <cstdint>  // for int32_t, uint32_t
#include <vector>   // for std::vector

#include "chem/search/screenbase/qzscreentype.h"              // for QZChem::QZScreenTypeId
#include "chem/search/screencreators/qzscreenlargerings.h"    // for QZChem::QZScreenSetLargeRingBits
#include "chem/search/screencreators/qzscreenmediumrings.h"   // for QZChem::QZScreenSetMediumRingBits
#include "chem/search/screencreators/qzscreenringsizebits.h"  // for QZChem::QZScreenSetRingSizeBits
#include "chem/search/screencreators/qzscreenside.h"          // for QZChem::QZScreenSide
#include "chem/search/screencreators/qzscreensmallrings.h"    // for QZChem::QZScreenSetSmallRingBits
#include "chem/search/screencreators/smarts/qzsmartsscreencreator.h"
#include "chem/search/screencreators/smarts/qzsmartsscreenroutines.h"  // for QZSMARTSScreenSetFiveRingBits

namespace QZChem {

namespace {

constexpr int C = 6;
constexpr int N = 7;
constexpr int O = 8;
constexpr int S = 16;
constexpr int Type = QZScreenTypeId::SMARTS;

// Fields in QZScreenRingSizeLayout's order. Among the six-membered rings no aromatic ring with
// exactly one nitrogen is counted.
constexpr uint32_t NoSlot = QZScreenRingSizeLayout::NoSlot;
constexpr QZScreenRingSizeLayout FiveRing{5, 59, 2, 61, 65, 66, 70, 1, 71, 72, 75, 78, 1, 79, 87};
constexpr QZScreenRingSizeLayout SixRing{6,      88,  3,   91,  95, 96,  100, 2,
                                         NoSlot, 102, 105, 108, 2,  110, 116};

// A ring of one sulfur and four carbons has a path of its own but no common composition (the
// common five-membered rings pair sulfur with oxygen or nitrogen), so it is also uncommon.
const std::vector<QZScreenRingPath>& FiveRingPaths() {
  static const std::vector<QZScreenRingPath> paths = {
      QZScreenAnyBondRingPath({C, C, C, C, C}), QZScreenAnyBondRingPath({N, C, C, C, C}),
      QZScreenAnyBondRingPath({N, N, C, C, C}), QZScreenAnyBondRingPath({N, C, N, C, C}),
      QZScreenAnyBondRingPath({O, C, C, C, C}), QZScreenAnyBondRingPath({O, C, O, C, C}),
      QZScreenAnyBondRingPath({S, C, C, C, C}), QZScreenAnyBondRingPath({S, C, N, C, C}),
  };
  return paths;
}

const std::vector<QZScreenRingPath>& SixRingPaths() {
  static const std::vector<QZScreenRingPath> paths = {
      QZScreenAnyBondRingPath({C, C, C, C, C, C}), QZScreenAnyBondRingPath({N, C, C, C, C, C}),
      QZScreenAnyBondRingPath({N, N, C, C, C, C}), QZScreenAnyBondRingPath({N, C, N, C, C, C}),
      QZScreenAnyBondRingPath({N, C, C, N, C, C}), QZScreenAnyBondRingPath({O, C, C, C, C, C}),
  };
  return paths;
}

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

void QZSMARTSScreenSetFiveRingBits(QZSubSearchScreen& screen, const QZScreenSide& side,
                                   const QZScreenSlotBits& slotBits,
                                   const QZScreenPatternList& common) {
  QZScreenSetRingSizeBits(screen, side, Type, slotBits, FiveRing, FiveRingPaths(), common);
}

void QZSMARTSScreenSetSixRingBits(QZSubSearchScreen& screen, const QZScreenSide& side,
                                  const QZScreenSlotBits& slotBits,
                                  const QZScreenPatternList& common) {
  QZScreenSetRingSizeBits(screen, side, Type, slotBits, SixRing, SixRingPaths(), common);
}

void QZSMARTSSubSearchScreenCreator::SetRingSizeBits(QZSubSearchScreen& screen,
                                                     const QZScreenSide& side) const {
  const QZScreenSlotBits slotBits = [this](uint32_t slot) { return SlotBit(slot); };
  QZScreenSetSmallRingBits(screen, side, 3, SmallRingBits(SlotBits(ThreeRingSlot, 6)),
                           threeRingCommon_);
  QZScreenSetSmallRingBits(screen, side, 4, SmallRingBits(SlotBits(FourRingSlot, 6)),
                           fourRingCommon_);
  QZSMARTSScreenSetFiveRingBits(screen, side, slotBits, fiveRingCommon_);
  QZSMARTSScreenSetSixRingBits(screen, side, slotBits, sixRingCommon_);
  QZScreenSetMediumRingBits(screen, side, Type,
                            SlotBits(MediumRingSlot, QZScreenMediumRingSlotCount));
  QZScreenSetLargeRingBits(screen, side.Graph(), SlotBits(LargeRingSlot, LargeRingRanges));
}

}  // namespace QZChem
