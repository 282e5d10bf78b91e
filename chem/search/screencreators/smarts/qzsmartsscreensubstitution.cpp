// The SMARTS creator's ring-substitution routines: ortho, meta and para pairs on rings of five
// and six atoms. A bridged ring system skips the groups' remainder tests; the query side calls a
// query bridged only for a skeleton on atoms of certain element, since a cage of open atoms
// proves nothing about the molecules it matches.
#include <cstdint>  // for uint32_t
#include <vector>   // for std::vector

#include "chem/model/qzmolbase.h"                                 // for QZChem::QZMolBase
#include "chem/model/qzqmolbase.h"                                // for QZChem::QZQMolBase
#include "chem/search/screencreators/qzscreenpatterngroupbits.h"  // for QZScreenSetSubstitutionBits
#include "chem/search/screencreators/qzscreenrings.h"             // for QZScreenHasBridgedRingSystem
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

void QZSMARTSSubSearchScreenCreator::SetSubstitutionPatternMoleculeBits(
    QZSubSearchScreen& screen, const QZMolBase& molecule, bool setSkippedRemainders) const {
  QZScreenSetSubstitutionBits(screen, molecule, SubstitutionGroups(),
                              QZScreenHasBridgedRingSystem(molecule), setSkippedRemainders);
}

void QZSMARTSSubSearchScreenCreator::SetSubstitutionPatternQueryBits(
    QZSubSearchScreen& screen, const QZQMolBase& query, bool setSkippedRemainders) const {
  QZScreenSetQuerySubstitutionBits(screen, query, SubstitutionGroups(),
                                   QZScreenQueryHasBridgedRingSystem(query), setSkippedRemainders);
}

}  // namespace QZChem
