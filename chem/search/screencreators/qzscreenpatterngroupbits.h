// Setting the bits of a pattern group (qzscreenpatterngroup.h): the group step of the creators'
// ring routines, and the substitution routine that runs the ortho, meta and para groups with their
// atom lists. On the query side the remainder tests count only matches certain in every hit.
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENPATTERNGROUPBITS_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENPATTERNGROUPBITS_H

#include <cstdint>  // for int32_t, uint32_t
#include <utility>  // for std::pair
#include <vector>   // for std::vector

#include "chem/search/screencreators/qzscreenpatterngroup.h"  // for QZChem::QZScreenPatternGroup
#include "chem/search/screencreators/qzscreenside.h"          // for QZChem::QZScreenSide
#include "chem/search/screencreators/qzscreenslots.h"         // for QZChem::QZScreenSlotBits

namespace QZChem {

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

// The groups in list order. A bridged structure skips every remainder test, whose counts a cage
// confuses; with setSkippedRemainders its uncommon and rare bits are set instead, all of them
// first, group by group.
void QZScreenSetSubstitutionBits(QZSubSearchScreen& screen, const QZScreenSide& side,
                                 const std::vector<QZScreenSubstitutionGroup>& groups,
                                 bool bridged, bool setSkippedRemainders);

// The substitution routine of a creator's table: its five-ring ortho and meta and its six-ring
// ortho, meta and para groups, each with its atom list, their uncommon and rare bits in two
// consecutive slots each from firstSlot on.
template <class Table>
void QZScreenSetRingSubstitutionBits(QZSubSearchScreen& screen, const QZScreenSide& side,
                                     const Table& table, const QZScreenSlotBits& slotBits,
                                     uint32_t firstSlot, bool bridged) {
  using GroupAndAtoms = std::pair<const QZScreenPatternGroup*, const QZScreenPatternList*>;
  std::vector<QZScreenSubstitutionGroup> groups;
  for (const GroupAndAtoms& listed : {GroupAndAtoms{&table.fiveOrtho_, &table.fiveOrthoAtoms_},
                                      GroupAndAtoms{&table.fiveMeta_, &table.fiveMetaAtoms_},
                                      GroupAndAtoms{&table.sixOrtho_, &table.sixOrthoAtoms_},
                                      GroupAndAtoms{&table.sixMeta_, &table.sixMetaAtoms_},
                                      GroupAndAtoms{&table.sixPara_, &table.sixParaAtoms_}}) {
    groups.push_back({listed.first, listed.second, {slotBits(firstSlot), slotBits(firstSlot + 1)}});
    firstSlot += 2;
  }
  QZScreenSetSubstitutionBits(screen, side, groups, bridged, side.SetsSkippedRemainders());
}

}  // namespace QZChem

#endif
