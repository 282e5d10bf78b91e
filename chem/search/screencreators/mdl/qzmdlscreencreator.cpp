// The query check of the type-2 screen (its query preparation is the base's), and its feature
// routines of bonds, charges and hydrogens and of three-atom paths. The build writes the
// constructor from scripts/screen_tables/; the other feature routines live in files of their own
// beside this one.
#include "chem/search/screencreators/mdl/qzmdlscreencreator.h"

#include <cstdint>  // for uint32_t

#include "chem/match/qzmatchscope.h"                             // for QZChem::QZMatchTargetShare
#include "chem/search/screencreators/mdl/qzmdlscreenroutines.h"  // for QZMDLScreenSetBondChargeAndHydrogenBits
#include "chem/search/screencreators/qzscreenallowedkinds.h"     // for QZChem::QZMDLScreenAtomKinds
#include "chem/search/screencreators/qzscreenbranching.h"        // for QZChem::QZScreenSetBranchingBits
#include "chem/search/screencreators/qzscreenremainder.h"        // for QZScreenRemainderPatterns
#include "chem/search/screencreators/qzscreenside.h"             // for QZChem::QZScreenSide
#include "chem/search/screencreators/qzscreenslots.h"            // for QZChem::QZScreenSetCountedSlots
#include "chem/search/screencreators/qzscreenstarcounts.h"       // for QZChem::QZScreenStarCounts

namespace QZChem {

namespace {

constexpr uint32_t TripleBondSlot = 230;
constexpr uint32_t PositiveChargeSlot = 231;
constexpr uint32_t NegativeChargeSlot = 232;
// Runs of slots for the thresholds 1, 2, ... of carbon hydrogen counts.
constexpr uint32_t RingCHSlot = 233;  // ring carbons with a hydrogen, 4 slots
constexpr uint32_t CH2Slot = 237;     // carbons with two hydrogens or more, 3 slots
constexpr uint32_t CH3Slot = 240;     // carbons with three hydrogens, 3 slots
constexpr uint32_t DoubleCH2Slot = 243;
constexpr uint32_t TripleCHSlot = 244;
constexpr uint32_t PathUncommonSlot = 411;
constexpr uint32_t PathRareSlot = 412;

}  // namespace

QZMDLSubSearchScreenCreator::~QZMDLSubSearchScreenCreator() = default;

bool QZMDLSubSearchScreenCreator::IsValidQuery(const QZQMolBase& query, const char* caller) const {
  const QZScreenQueryRules rules{&QZMDLScreenAtomKinds(), &QZMDLScreenBondKinds(), false, false};
  return CheckQuery(query, caller, rules);
}

void QZMDLScreenSetBondChargeAndHydrogenBits(QZSubSearchScreen& screen, const QZScreenSide& side,
                                             const QZScreenSlotBits& slotBits) {
  QZScreenSetCountedSlots(screen, slotBits, TripleBondSlot, 1, side.TripleBonds());
  QZScreenSetCountedSlots(screen, slotBits, PositiveChargeSlot, 1, side.ChargedAtoms(1, 0));
  QZScreenSetCountedSlots(screen, slotBits, NegativeChargeSlot, 1, side.ChargedAtoms(-1, 0));
  QZScreenSetCountedSlots(screen, slotBits, RingCHSlot, 4, side.RingAtomsWithHydrogens(6, 1));
  QZScreenSetCountedSlots(screen, slotBits, CH2Slot, 3, side.ElementMinHCount(6, 2));
  QZScreenSetCountedSlots(screen, slotBits, CH3Slot, 3, side.ElementMinHCount(6, 3));
  QZScreenSetCountedSlots(screen, slotBits, DoubleCH2Slot, 1,
                          side.ElementWithHydrogensAndBondOrder(6, 2, 2));
  QZScreenSetCountedSlots(screen, slotBits, TripleCHSlot, 1,
                          side.ElementWithHydrogensAndBondOrder(6, 3, 1));
}

void QZMDLSubSearchScreenCreator::SetThreeAtomPathBits(QZSubSearchScreen& screen,
                                                       const QZScreenSide& side) const {
  // A molecule with a three-membered ring gets both bits, a query with one neither.
  static const QZScreenPattern path(QZScreenPropaneGenericSmarts);
  static const QZScreenPatternList noPatterns;
  // The stars keep the lists' texts alone, which every creator of this type shares.
  static const QZScreenStarCounts pathStars(
      QZScreenRemainderPatterns(path, pathCommon_, pathUncommon_));
  QZScreenSetBranchingBits(screen, side,
                           {path, noPatterns, pathCommon_, pathUncommon_,
                            SlotBit(PathUncommonSlot), SlotBit(PathRareSlot), &pathStars},
                           side.SetsSkippedRemainders());
}

}  // namespace QZChem
