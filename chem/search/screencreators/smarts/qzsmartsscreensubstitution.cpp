// The SMARTS creator's ring-substitution routines: ortho, meta and para pairs on rings of five
// and six atoms. A bridged ring system skips the groups' remainder tests; the query side calls a
// query bridged only for a skeleton on atoms of certain element, since a cage of open atoms
// proves nothing about the molecules it matches.
#include <cstdint>  // for uint32_t
#include <vector>   // for std::vector

#include "chem/search/screencreators/qzscreenpatterngroupbits.h"  // for QZScreenSetSubstitutionBits
#include "chem/search/screencreators/qzscreenside.h"              // for QZChem::QZScreenSide
#include "chem/search/screencreators/smarts/qzsmartsscreencreator.h"

namespace QZChem {

namespace {

// Slots 133 to 142: each group's uncommon slot and its rare slot right after it, in group order.
constexpr uint32_t FirstSubstitutionSlot = 133;

}  // namespace

std::vector<QZScreenSubstitutionGroup> QZSMARTSSubSearchScreenCreator::SubstitutionGroups() const {
  return QZScreenSubstitutionGroupsInSlots(
      {{&fiveOrtho_, &fiveOrthoAtoms_},
       {&fiveMeta_, &fiveMetaAtoms_},
       {&sixOrtho_, &sixOrthoAtoms_},
       {&sixMeta_, &sixMetaAtoms_},
       {&sixPara_, &sixParaAtoms_}},
      [this](uint32_t slot) { return SlotBit(slot); }, FirstSubstitutionSlot);
}

void QZSMARTSSubSearchScreenCreator::SetSubstitutionPatternBits(QZSubSearchScreen& screen,
                                                                const QZScreenSide& side) const {
  QZScreenSetSubstitutionBits(screen, side, SubstitutionGroups(), side.HasBridgedRingSystem(),
                              side.SetsSkippedRemainders());
}

}  // namespace QZChem
