// The sides differ in the remainder test alone; the patterns' own bit setters already tell a
// query from a molecule. On the molecule side the patterns that are bare element
// graphs are first answered by walks (qzscreenshapeanswers.h); a query has no memo for them.
#include "chem/search/screencreators/qzscreenpatterngroupbits.h"

#include <cstdint>  // for uint32_t

#include "chem/search/screenbase/qzscreenbits.h"             // for QZChem::QZScreenSetBit
#include "chem/search/screencreators/qzscreenshapeanswers.h"  // for QZChem::QZScreenAnswerShapes
#include "chem/search/screencreators/qzscreenremainder.h"    // for QZChem::QZScreenRemainderTest
#include "chem/search/screencreators/qzscreenside.h"         // for QZChem::QZScreenSide

namespace QZChem {

namespace {

// The group's patterns that its bit setting below may run; all of them are counted.
void AnswerGroup(const QZMolBase& molecule, const QZScreenPatternGroup& group,
                 bool skipRemainder) {
  if (!group.generic) return;
  QZScreenAnswerShape(molecule, *group.generic, QZScreenShapeNeed::Count);
  QZScreenAnswerShapes(molecule, group.common, QZScreenShapeNeed::Count);
  if (!skipRemainder) QZScreenAnswerShapes(molecule, group.uncommon, QZScreenShapeNeed::Count);
}

bool SetPatternGroupBits(QZSubSearchScreen& screen, const QZScreenSide& side,
                         const QZScreenPatternGroup& group, QZScreenRemainderBits bits,
                         bool skipRemainder) {
  const QZMolBase& structure = side.Graph();
  AnswerGroup(structure, group, skipRemainder);
  // A group that was never filled has nothing to match.
  if (!group.generic || !group.generic->SetBits(screen, structure)) return false;
  QZScreenRunPatterns(group.common, screen, structure);
  if (skipRemainder) return true;
  QZScreenRemainderTest(screen, side, *group.generic, static_cast<uint32_t>(bits.uncommon),
                        group.common, static_cast<uint32_t>(bits.rare), group.uncommon);
  return true;
}

}  // namespace

bool QZScreenSetPatternGroupBits(QZSubSearchScreen& screen, const QZScreenSide& side,
                                 const QZScreenPatternGroup& group, QZScreenRemainderBits bits) {
  return SetPatternGroupBits(screen, side, group, bits, false);
}

void QZScreenSetSubstitutionBits(QZSubSearchScreen& screen, const QZScreenSide& side,
                                 const std::vector<QZScreenSubstitutionGroup>& groups,
                                 bool bridged, bool setSkippedRemainders) {
  if (bridged && setSkippedRemainders) {
    for (const QZScreenSubstitutionGroup& entry : groups) {
      QZScreenSetBit(screen, static_cast<uint32_t>(entry.bits.uncommon));
      QZScreenSetBit(screen, static_cast<uint32_t>(entry.bits.rare));
    }
  }
  for (const QZScreenSubstitutionGroup& entry : groups) {
    SetPatternGroupBits(screen, side, *entry.group, entry.bits, bridged);
    QZScreenAnswerShapes(side.Graph(), *entry.atoms, QZScreenShapeNeed::Match);
    QZScreenRunPatterns(*entry.atoms, screen, side.Graph());
  }
}

}  // namespace QZChem
