// The twins share one body and differ in the remainder test alone; the patterns' own bit setters
// already tell a query from a molecule. On the molecule side the patterns that are bare element
// graphs are first answered by walks (qzscreenshapeanswers.h); a query has no memo for them.
#include "chem/search/screencreators/qzscreenpatterngroupbits.h"

#include <cstdint>  // for uint32_t

#include "chem/model/qzqmolbase.h"                           // for QZChem::QZQMolBase
#include "chem/search/screenbase/qzscreenbits.h"             // for QZChem::QZScreenSetBit
#include "chem/search/screencreators/qzscreenshapeanswers.h"  // for QZChem::QZScreenAnswerShapes
#include "chem/search/screencreators/qzscreenremainder.h"    // for QZChem::QZScreenRemainderTest

namespace QZChem {

namespace {

void RemainderTest(QZSubSearchScreen& screen, const QZMolBase& molecule,
                   const QZScreenPatternGroup& group, QZScreenRemainderBits bits) {
  QZScreenRemainderTest(screen, molecule, *group.generic, static_cast<uint32_t>(bits.uncommon),
                        group.common, static_cast<uint32_t>(bits.rare), group.uncommon);
}

void RemainderTest(QZSubSearchScreen& screen, const QZQMolBase& query,
                   const QZScreenPatternGroup& group, QZScreenRemainderBits bits) {
  QZScreenQueryRemainderTest(screen, query, *group.generic, static_cast<uint32_t>(bits.uncommon),
                             group.common, static_cast<uint32_t>(bits.rare), group.uncommon);
}

// The group's patterns that its bit setting below may run; all of them are counted.
void AnswerGroup(const QZMolBase& molecule, const QZScreenPatternGroup& group,
                 bool skipRemainder) {
  if (!group.generic) return;
  QZScreenAnswerShape(molecule, *group.generic, QZScreenShapeNeed::Count);
  QZScreenAnswerShapes(molecule, group.common, QZScreenShapeNeed::Count);
  if (!skipRemainder) QZScreenAnswerShapes(molecule, group.uncommon, QZScreenShapeNeed::Count);
}

template <class Structure>
bool SetPatternGroupBits(QZSubSearchScreen& screen, const Structure& structure,
                         const QZScreenPatternGroup& group, QZScreenRemainderBits bits,
                         bool skipRemainder) {
  AnswerGroup(structure, group, skipRemainder);
  // A group that was never filled has nothing to match.
  if (!group.generic || !group.generic->SetBits(screen, structure)) return false;
  QZScreenRunPatterns(group.common, screen, structure);
  if (!skipRemainder) RemainderTest(screen, structure, group, bits);
  return true;
}

template <class Structure>
void SetSubstitutionBits(QZSubSearchScreen& screen, const Structure& structure,
                         const std::vector<QZScreenSubstitutionGroup>& groups, bool bridged,
                         bool setSkippedRemainders) {
  if (bridged && setSkippedRemainders) {
    for (const QZScreenSubstitutionGroup& entry : groups) {
      QZScreenSetBit(screen, static_cast<uint32_t>(entry.bits.uncommon));
      QZScreenSetBit(screen, static_cast<uint32_t>(entry.bits.rare));
    }
  }
  for (const QZScreenSubstitutionGroup& entry : groups) {
    SetPatternGroupBits(screen, structure, *entry.group, entry.bits, bridged);
    QZScreenAnswerShapes(structure, *entry.atoms, QZScreenShapeNeed::Match);
    QZScreenRunPatterns(*entry.atoms, screen, structure);
  }
}

}  // namespace

bool QZScreenSetPatternGroupBits(QZSubSearchScreen& screen, const QZMolBase& molecule,
                                 const QZScreenPatternGroup& group, QZScreenRemainderBits bits) {
  return SetPatternGroupBits(screen, molecule, group, bits, false);
}

bool QZScreenSetQueryPatternGroupBits(QZSubSearchScreen& screen, const QZQMolBase& query,
                                      const QZScreenPatternGroup& group,
                                      QZScreenRemainderBits bits) {
  return SetPatternGroupBits(screen, query, group, bits, false);
}

std::vector<QZScreenSubstitutionGroup> QZScreenSubstitutionGroupsInSlots(
    const std::vector<std::pair<const QZScreenPatternGroup*, const QZScreenPatternList*>>& order,
    const QZScreenSlotBits& slotBits, uint32_t firstSlot) {
  std::vector<QZScreenSubstitutionGroup> groups;
  uint32_t slot = firstSlot;
  for (const auto& [group, atoms] : order) {
    groups.push_back({group, atoms, {slotBits(slot), slotBits(slot + 1)}});
    slot += 2;
  }
  return groups;
}

void QZScreenSetSubstitutionBits(QZSubSearchScreen& screen, const QZMolBase& molecule,
                                 const std::vector<QZScreenSubstitutionGroup>& groups,
                                 bool bridged, bool setSkippedRemainders) {
  SetSubstitutionBits(screen, molecule, groups, bridged, setSkippedRemainders);
}

void QZScreenSetQuerySubstitutionBits(QZSubSearchScreen& screen, const QZQMolBase& query,
                                      const std::vector<QZScreenSubstitutionGroup>& groups,
                                      bool bridged, bool setSkippedRemainders) {
  SetSubstitutionBits(screen, query, groups, bridged, setSkippedRemainders);
}

}  // namespace QZChem
