// Setting the bits of a pattern group (qzscreenpatterngroup.h): the group step of the creators'
// ring routines, and the substitution routine that runs the ortho, meta and para groups with their
// atom lists. On the query side the remainder tests count only matches certain in every hit.
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENPATTERNGROUPBITS_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENPATTERNGROUPBITS_H

#include <cstdint>  // for int32_t, uint32_t
#include <utility>  // for std::pair
#include <vector>   // for std::vector

#include "chem/search/screencreators/qzscreenpatterngroup.h"  // for QZChem::QZScreenPatternGroup
#include "chem/search/screencreators/qzscreenslots.h"         // for QZChem::QZScreenSlotBits

namespace QZChem {

class QZScreenSide;
class QZSubSearchScreen;

// The two bits of a group's remainder test: some instance is of no common kind (uncommon), or of
// no listed kind at all (rare).
struct QZScreenRemainderBits {
  int32_t uncommon;
  int32_t rare;
};

// The generic pattern's bits; when it matched, the common list's bits and then the remainder
// test. Returns whether the generic pattern matched.
bool QZScreenSetPatternGroupBits(QZSubSearchScreen& screen, const QZScreenSide& side,
                                 const QZScreenPatternGroup& group, QZScreenRemainderBits bits);

// A substitution group and the list of ring patterns run after it, whether it matched or not.
struct QZScreenSubstitutionGroup {
  const QZScreenPatternGroup* group;  // not owned, never null
  const QZScreenPatternList* atoms;   // not owned, never null
  QZScreenRemainderBits bits;
};

// The groups in the order given, each with its atom list; their uncommon and rare bits are those of
// two consecutive slots each, from firstSlot on.
std::vector<QZScreenSubstitutionGroup> QZScreenSubstitutionGroupsInSlots(
    const std::vector<std::pair<const QZScreenPatternGroup*, const QZScreenPatternList*>>& order,
    const QZScreenSlotBits& slotBits, uint32_t firstSlot);

// The groups in list order. A bridged structure skips every remainder test, whose counts a cage
// confuses; with setSkippedRemainders its uncommon and rare bits are set instead, all of them
// first, group by group.
void QZScreenSetSubstitutionBits(QZSubSearchScreen& screen, const QZScreenSide& side,
                                 const std::vector<QZScreenSubstitutionGroup>& groups,
                                 bool bridged, bool setSkippedRemainders);

}  // namespace QZChem

#endif
