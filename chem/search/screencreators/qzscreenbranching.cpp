// The three-membered-ring count comes after the first list on purpose: the environment bits of the
// first list hold whatever the rings are.
#include "chem/search/screencreators/qzscreenbranching.h"

#include <cstdint>  // for uint32_t

#include "chem/search/screenbase/qzscreenbits.h"              // for QZChem::QZScreenSetBitIf
#include "chem/search/screencreators/qzscreenpattern.h"       // for QZChem::QZScreenRunPatterns
#include "chem/search/screencreators/qzscreenremainder.h"     // for QZChem::QZScreenRemainderTest
#include "chem/search/screencreators/qzscreenside.h"          // for QZChem::QZScreenSide

namespace QZChem {

namespace {

// True when the three-membered rings settled the bits, so that no remainder test is due.
bool SettledByThreeRings(QZSubSearchScreen& screen, uint32_t threeRings,
                         const QZScreenBranchingGroup& group, bool threeRingSetsBoth) {
  if (threeRings == 0) return false;
  if (threeRingSetsBoth) {
    QZScreenSetBitIf(screen, static_cast<uint32_t>(group.uncommonBit), true);
    QZScreenSetBitIf(screen, static_cast<uint32_t>(group.rareBit), true);
  }
  return true;
}

}  // namespace

void QZScreenSetBranchingBits(QZSubSearchScreen& screen, const QZScreenSide& side,
                              const QZScreenBranchingGroup& group, bool threeRingSetsBoth) {
  QZScreenRunPatterns(group.first, screen, side.Graph());
  if (SettledByThreeRings(screen, side.Rings(3), group, threeRingSetsBoth)) return;
  QZScreenRemainderTest(screen, side, group.generic, static_cast<uint32_t>(group.uncommonBit),
                        group.common, static_cast<uint32_t>(group.rareBit), group.uncommon);
}

}  // namespace QZChem
