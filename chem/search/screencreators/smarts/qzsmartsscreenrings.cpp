// The SMARTS creator's ring routines over its slots. Ring sizes: the run the MDL creator shares,
// whose element sequences round five and six atoms take any bond here. Ring substitution: ortho,
// meta and para pairs on rings of five and six atoms; a bridged ring system skips the groups'
// remainder tests, and the query side calls a query bridged only for a skeleton on atoms of
// certain element, since a cage of open atoms proves nothing about the molecules it matches.
#include <cstdint>  // for uint32_t
#include <vector>   // for std::vector

#include "chem/search/screenbase/qzscreentype.h"                  // for QZChem::QZScreenTypeId
#include "chem/search/screencreators/qzscreenpatterngroupbits.h"  // for QZScreenSetRingSubstitutionBits
#include "chem/search/screencreators/qzscreenside.h"              // for QZChem::QZScreenSide
#include "chem/search/screencreators/smarts/qzsmartsscreencreator.h"  // for QZChem::QZSMARTSSubSearchScreenCreator
#include "chem/search/screencreators/smarts/qzsmartsscreenroutines.h"  // for QZChem::QZSMARTSScreenRingSizes

namespace QZChem {

namespace {

// Slots 133 to 142: each group's uncommon slot and its rare slot right after it, in group order.
constexpr uint32_t FirstSubstitutionSlot = 133;

}  // namespace

// Slots 47 to 132. A ring of one sulfur and four carbons has a path of its own but no common
// composition (the common five-membered rings pair sulfur with oxygen or nitrogen), so it is also
// uncommon.
const QZScreenRingSizes& QZSMARTSScreenRingSizes() {
  static const QZScreenRingSizes sizes{QZScreenTypeId::SMARTS, 47, QZScreenAnyBondFiveRingPaths(),
                                       QZScreenAnyBondSixRingPaths()};
  return sizes;
}

void QZSMARTSSubSearchScreenCreator::SetRingSizeBits(QZSubSearchScreen& screen,
                                                     const QZScreenSide& side) const {
  QZScreenSetRingSizesBits(screen, side, AllSlotBits(), QZSMARTSScreenRingSizes(),
                           {threeRingCommon_, fourRingCommon_, fiveRingCommon_, sixRingCommon_});
}

void QZSMARTSSubSearchScreenCreator::SetSubstitutionPatternBits(QZSubSearchScreen& screen,
                                                                const QZScreenSide& side) const {
  const QZSMARTSScreenTableMembers& table = *this;
  QZScreenSetRingSubstitutionBits(screen, side, table, AllSlotBits(), FirstSubstitutionSlot,
                                  side.HasBridgedRingSystem());
}

}  // namespace QZChem
