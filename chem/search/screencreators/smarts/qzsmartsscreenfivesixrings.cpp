// The SMARTS creator's five- and six-membered ring routines: the sequence the MDL creator runs
// too, over the SMARTS slot layouts, whose element sequences take any bond.
#include <cstdint>  // for uint32_t
#include <vector>   // for std::vector

#include "chem/search/screenbase/qzscreentype.h"              // for QZChem::QZScreenTypeId
#include "chem/search/screencreators/qzscreenringsizebits.h"  // for QZChem::QZScreenSetRingSizeBits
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

}  // namespace QZChem
