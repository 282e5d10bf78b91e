// The twins share one body and differ in the remainder test alone; the patterns' own bit setters
// already tell a query from a molecule. On the molecule side the ring patterns with pendant atoms
// are first answered from the memo's cycles (qzscreencycleshapes.h); a query has no memo.
#include "chem/search/screencreators/qzscreenpatterngroupbits.h"

#include <cstdint>   // for uint32_t
#include <optional>  // for std::optional

#include "chem/model/qzqmolbase.h"                           // for QZChem::QZQMolBase
#include "chem/search/screenbase/qzscreenbits.h"             // for QZChem::QZScreenSetBit
#include "chem/search/screencreators/qzscreencycleshapes.h"  // for QZScreenCycleShapeAnswers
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

using ShapeAnswers = std::optional<QZScreenCycleShapeAnswers>;

ShapeAnswers ShapeAnswersFor(const QZMolBase& molecule) { return ShapeAnswers(molecule); }
ShapeAnswers ShapeAnswersFor(const QZQMolBase&) { return std::nullopt; }

// The group's patterns that its bit setting below may run.
void AnswerGroup(const ShapeAnswers& shapes, const QZScreenPatternGroup& group,
                 bool skipRemainder) {
  if (!shapes || !group.generic) return;
  shapes->Answer(*group.generic);
  shapes->Answer(group.common);
  if (!skipRemainder) shapes->Answer(group.uncommon);
}

template <class Structure>
bool SetPatternGroupBits(QZSubSearchScreen& screen, const Structure& structure,
                         const QZScreenPatternGroup& group, QZScreenRemainderBits bits,
                         bool skipRemainder, const ShapeAnswers& shapes) {
  AnswerGroup(shapes, group, skipRemainder);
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
  const ShapeAnswers shapes = ShapeAnswersFor(structure);
  for (const QZScreenSubstitutionGroup& entry : groups) {
    SetPatternGroupBits(screen, structure, *entry.group, entry.bits, bridged, shapes);
    if (shapes) shapes->Answer(*entry.atoms);
    QZScreenRunPatterns(*entry.atoms, screen, structure);
  }
}

}  // namespace

bool QZScreenSetPatternGroupBits(QZSubSearchScreen& screen, const QZMolBase& molecule,
                                 const QZScreenPatternGroup& group, QZScreenRemainderBits bits) {
  return SetPatternGroupBits(screen, molecule, group, bits, false, ShapeAnswersFor(molecule));
}

bool QZScreenSetQueryPatternGroupBits(QZSubSearchScreen& screen, const QZQMolBase& query,
                                      const QZScreenPatternGroup& group,
                                      QZScreenRemainderBits bits) {
  return SetPatternGroupBits(screen, query, group, bits, false, std::nullopt);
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
