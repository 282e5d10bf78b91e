// The MDL creator's ring-size routines. Three, four and seven to nine atoms and the large rings
// share the routines of the SMARTS creator; five and six run the sequence the SMARTS creator runs
// too, over the MDL slot layouts and paths, with bond orders in some of the paths.
#include <cstddef>  // for size_t
#include <cstdint>  // for int32_t, uint32_t
#include <vector>   // for std::vector

#include "chem/search/screenbase/qzscreentype.h"                 // for QZChem::QZScreenTypeId
#include "chem/search/screencreators/mdl/qzmdlscreencreator.h"   // for QZChem::QZMDLSubSearchScreenCreator
#include "chem/search/screencreators/mdl/qzmdlscreenroutines.h"  // for QZMDLScreenSetFiveRingBits
#include "chem/search/screencreators/qzscreenlargerings.h"       // for QZChem::QZScreenSetLargeRingBits
#include "chem/search/screencreators/qzscreenmediumrings.h"      // for QZChem::QZScreenSetMediumRingBits
#include "chem/search/screencreators/qzscreenringsizebits.h"     // for QZChem::QZScreenSetRingSizeBits
#include "chem/search/screencreators/qzscreenside.h"             // for QZChem::QZScreenSide
#include "chem/search/screencreators/qzscreensmallrings.h"       // for QZChem::QZScreenSetSmallRingBits
#include "chem/search/screencreators/qzscreentablenames.h"  // for QZChem::QZScreenTableNames

namespace QZChem {

namespace {

using namespace QZScreenTableNames;

constexpr int Type = QZScreenTypeId::MDL;

// Slots 47 to 52 for three atoms, 53 to 58 for four, 125 to 135 for seven, eight and nine.
constexpr uint32_t ThreeRingSlot = 47;
constexpr uint32_t FourRingSlot = 53;
constexpr uint32_t MediumRingSlot = 125;
// Slots 136 to 140: the five ranges of ring sizes from 10 to 30.
constexpr uint32_t LargeRingSlot = 136;
constexpr uint32_t LargeRingRanges = 5;

QZScreenSmallRingBits SmallRingBits(const QZScreenSlotBits& slotBits, uint32_t first) {
  return {slotBits(first),     slotBits(first + 1), slotBits(first + 2),
          slotBits(first + 3), slotBits(first + 4), slotBits(first + 5)};
}

QZScreenRingPath Bonds(const std::vector<int>& elements, const std::vector<int>& orders) {
  QZScreenRingPath path;
  for (size_t i = 0; i < elements.size() && i < orders.size(); ++i) {
    path.insert(path.end(), {elements[i], orders[i]});
  }
  return path;
}

// No aromatic ring with exactly one nitrogen is counted among the six-membered rings.
constexpr uint32_t NoSlot = QZScreenRingSizeLayout::NoSlot;
constexpr QZScreenRingSizeLayout FiveRing{5, 59, 2, 61, 65, 66, 70, 1, 71, 72, 75, 78, 1, 79, 90};
constexpr QZScreenRingSizeLayout SixRing{6,      91,  3,   94,  98, 99,  103, 2,
                                         NoSlot, 105, 108, 111, 2,  113, 124};

const std::vector<QZScreenRingPath>& FiveRingPaths() {
  static const std::vector<QZScreenRingPath> paths = {
      Bonds({C, C, C, C, C}, {1, 1, 1, 1, 1}),  // C-C-C-C-C
      Bonds({N, C, C, C, C}, {1, 1, 1, 1, 1}),  // N-C-C-C-C
      Bonds({N, C, C, C, C}, {1, 2, 1, 2, 1}),  // N-C=C-C=C
      QZScreenAnyBondRingPath({C, C, C, C, C}), QZScreenAnyBondRingPath({N, C, C, C, C}),
      QZScreenAnyBondRingPath({N, N, C, C, C}), QZScreenAnyBondRingPath({N, C, N, C, C}),
      QZScreenAnyBondRingPath({O, C, C, C, C}), QZScreenAnyBondRingPath({O, C, O, C, C}),
      QZScreenAnyBondRingPath({S, C, C, C, C}), QZScreenAnyBondRingPath({S, C, N, C, C}),
  };
  return paths;
}

const std::vector<QZScreenRingPath>& SixRingPaths() {
  static const std::vector<QZScreenRingPath> paths = {
      Bonds({C, C, C, C, C, C}, {1, 1, 1, 1, 1, 1}),  // C-C-C-C-C-C
      Bonds({C, C, C, C, C, C}, {2, 1, 1, 1, 1, 1}),  // C=C-C-C-C-C
      Bonds({C, C, C, C, C, C}, {2, 1, 2, 1, 1, 1}),  // C=C-C=C-C-C
      Bonds({C, C, C, C, C, C}, {2, 1, 2, 1, 2, 1}),  // C=C-C=C-C=C
      Bonds({N, C, C, C, C, C}, {1, 1, 1, 1, 1, 1}),  // N-C-C-C-C-C
      QZScreenAnyBondRingPath({C, C, C, C, C, C}),   QZScreenAnyBondRingPath({N, C, C, C, C, C}),
      QZScreenAnyBondRingPath({N, N, C, C, C, C}),   QZScreenAnyBondRingPath({N, C, N, C, C, C}),
      QZScreenAnyBondRingPath({N, C, C, N, C, C}),   QZScreenAnyBondRingPath({O, C, C, C, C, C}),
  };
  return paths;
}

}  // namespace

void QZMDLScreenSetFiveRingBits(QZSubSearchScreen& screen, const QZScreenSide& side,
                                const QZScreenSlotBits& slotBits,
                                const QZScreenPatternList& common) {
  QZScreenSetRingSizeBits(screen, side, Type, slotBits, FiveRing, FiveRingPaths(), common);
}

void QZMDLScreenSetSixRingBits(QZSubSearchScreen& screen, const QZScreenSide& side,
                               const QZScreenSlotBits& slotBits,
                               const QZScreenPatternList& common) {
  QZScreenSetRingSizeBits(screen, side, Type, slotBits, SixRing, SixRingPaths(), common);
}

void QZMDLSubSearchScreenCreator::SetRingSizeBits(QZSubSearchScreen& screen,
                                                  const QZScreenSide& side) const {
  const QZScreenSlotBits slotBits = [this](uint32_t slot) { return SlotBit(slot); };
  QZScreenSetSmallRingBits(screen, side, 3, SmallRingBits(slotBits, ThreeRingSlot),
                           threeRingCommon_);
  QZScreenSetSmallRingBits(screen, side, 4, SmallRingBits(slotBits, FourRingSlot),
                           fourRingCommon_);
  QZMDLScreenSetFiveRingBits(screen, side, slotBits, fiveRingCommon_);
  QZMDLScreenSetSixRingBits(screen, side, slotBits, sixRingCommon_);
  QZScreenSetMediumRingBits(screen, side, Type,
                            SlotBits(MediumRingSlot, QZScreenMediumRingSlotCount));
  QZScreenSetLargeRingBits(screen, side.Graph(), SlotBits(LargeRingSlot, LargeRingRanges));
}

}  // namespace QZChem
