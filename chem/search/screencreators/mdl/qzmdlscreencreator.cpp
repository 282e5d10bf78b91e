// The query check, the query preparation and the two bit-setting operations of the type-2 screen.
// The constructor is generated (qzmdlscreentable.cpp); the feature routines live in files of their
// own beside this one. Both sides run the same steps in the same order, so a query bit can only be
// set where every molecule the query matches sets it too.
#include "chem/search/screencreators/mdl/qzmdlscreencreator.h"

#include <cstdint>  // for uint32_t

#include "chem/match/qzmatchscope.h"                             // for QZChem::QZMatchTargetShare
#include "chem/model/qzqmolbase.h"                               // for QZChem::QZQMolBase
#include "chem/model/qzringperception.h"                         // for QZChem::QZPerceiveRings
#include "chem/search/screenbase/qzscreentype.h"                 // for QZChem::QZScreenType
#include "chem/search/screenbase/qzsubsearchscreen.h"            // for QZChem::QZSubSearchScreen
#include "chem/search/screencreators/qzscreenallowedkinds.h"     // for QZChem::QZMDLScreenAtomKinds
#include "chem/search/screencreators/qzscreenbranching.h"  // for QZScreenSetBranchingQueryBits
#include "chem/search/screencreators/qzscreenelementcounters.h"  // for QZChem::QZScreenCountTripleBonds
#include "chem/search/screencreators/qzscreenmediumrings.h"      // for QZChem::QZScreenSetMediumRingMoleculeBits
#include "chem/search/screencreators/qzscreenmoleculememo.h"     // for QZChem::QZScreenMoleculeMemo
#include "chem/search/screencreators/qzscreenqueryprep.h"        // for QZChem::QZScreenSetFixedElementsAndOrders
#include "chem/search/screencreators/qzscreenremainder.h"        // for QZScreenRemainderPatterns
#include "chem/search/screencreators/qzscreenslots.h"            // for QZChem::QZScreenSetCountedSlots
#include "chem/search/screencreators/qzscreenstarcounts.h"       // for QZChem::QZScreenStarCounts

namespace QZChem {

namespace {

// Slots 125 to 135: rings of seven, eight and nine atoms.
constexpr uint32_t MediumRingSlot = 125;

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

// The counters of each side, for the steps the two sides share apart from them.
struct MoleculeCounters {
  static uint32_t TripleBonds(const QZMolBase& m) { return QZScreenCountTripleBonds(m); }
  static uint32_t ChargedAtoms(const QZMolBase& m, int q) {
    return QZScreenCountChargedAtoms(m, q, 0);
  }
  static uint32_t RingAtomsWithHydrogens(const QZMolBase& m, uint32_t e, uint32_t h) {
    return QZScreenCountRingAtomsWithHydrogens(m, e, h);
  }
  static uint32_t MinHCount(const QZMolBase& m, uint32_t e, uint32_t h) {
    return QZScreenCountElementMinHCount(m, e, h);
  }
  static uint32_t WithHydrogensAndBondOrder(const QZMolBase& m, uint32_t e, uint32_t o,
                                            uint32_t h) {
    return QZScreenCountElementWithHydrogensAndBondOrder(m, e, o, h);
  }
};

struct QueryCounters {
  static uint32_t TripleBonds(const QZQMolBase& q) { return QZScreenCountQueryTripleBonds(q); }
  static uint32_t ChargedAtoms(const QZQMolBase& q, int charge) {
    return QZScreenCountQueryChargedAtoms(q, charge, 0);
  }
  static uint32_t RingAtomsWithHydrogens(const QZQMolBase& q, uint32_t e, uint32_t h) {
    return QZScreenCountQueryRingAtomsWithHydrogens(q, e, h);
  }
  static uint32_t MinHCount(const QZQMolBase& q, uint32_t e, uint32_t h) {
    return QZScreenCountQueryElementMinHCount(q, e, h);
  }
  static uint32_t WithHydrogensAndBondOrder(const QZQMolBase& q, uint32_t e, uint32_t o,
                                            uint32_t h) {
    return QZScreenCountQueryElementWithHydrogensAndBondOrder(q, e, o, h);
  }
};

// Triple bonds, charges and the hydrogens of carbon atoms.
template <typename Counters, typename Structure>
void SetBondChargeAndHydrogenBits(QZSubSearchScreen& screen, const Structure& structure,
                                  const QZScreenSlotBits& slotBits) {
  QZScreenSetCountedSlots(screen, slotBits, TripleBondSlot, 1, Counters::TripleBonds(structure));
  QZScreenSetCountedSlots(screen, slotBits, PositiveChargeSlot, 1,
                          Counters::ChargedAtoms(structure, 1));
  QZScreenSetCountedSlots(screen, slotBits, NegativeChargeSlot, 1,
                          Counters::ChargedAtoms(structure, -1));
  QZScreenSetCountedSlots(screen, slotBits, RingCHSlot, 4,
                          Counters::RingAtomsWithHydrogens(structure, 6, 1));
  QZScreenSetCountedSlots(screen, slotBits, CH2Slot, 3, Counters::MinHCount(structure, 6, 2));
  QZScreenSetCountedSlots(screen, slotBits, CH3Slot, 3, Counters::MinHCount(structure, 6, 3));
  QZScreenSetCountedSlots(screen, slotBits, DoubleCH2Slot, 1,
                          Counters::WithHydrogensAndBondOrder(structure, 6, 2, 2));
  QZScreenSetCountedSlots(screen, slotBits, TripleCHSlot, 1,
                          Counters::WithHydrogensAndBondOrder(structure, 6, 3, 1));
}

}  // namespace

QZMDLSubSearchScreenCreator::~QZMDLSubSearchScreenCreator() = default;

bool QZMDLSubSearchScreenCreator::IsValidQuery(const QZQMolBase& query, const char* caller) const {
  const QZScreenQueryRules rules{&QZMDLScreenAtomKinds(), &QZMDLScreenBondKinds(), false, false};
  return CheckQuery(query, caller, rules);
}

// A query read from a query molfile holds the elements and orders of its file in the graph, one
// parsed from SMARTS holds none, a stored one whatever it was given; the counters and the certain
// pattern matches read the graph as fixed where an expression fixes a value and neutral elsewhere.
bool QZMDLSubSearchScreenCreator::PrepareQuery(QZQMolBase& query) const {
  QZScreenSetFixedElementsAndOrders(query);
  QZPerceiveRings(query);
  return true;
}

bool QZMDLSubSearchScreenCreator::SetMoleculeBits(QZSubSearchScreen& screen,
                                                  const QZMolBase& molecule) const {
  // Every pattern search below runs on this one molecule.
  const QZMatchTargetShare share(molecule);
  const QZScreenMoleculeMemo memo(molecule);
  const QZScreenSlotBits slotBits = [this](uint32_t slot) { return SlotBit(slot); };
  screen.SetType(&GetScreenType());
  SetCommonMoleculeBits(screen, molecule);
  SetThreeRingMoleculeBits(screen, molecule);
  SetFourRingMoleculeBits(screen, molecule);
  SetFiveRingMoleculeBits(screen, molecule);
  SetSixRingMoleculeBits(screen, molecule);
  QZScreenSetMediumRingMoleculeBits(screen, molecule, GetScreenType().GetType(),
                                    SlotBits(MediumRingSlot, QZScreenMediumRingSlotCount));
  SetLargeRingBits(screen, molecule);
  SetRingSubstitutionMoleculeBits(screen, molecule);
  SetRingExoMoleculeBits(screen, molecule);
  SetBondChargeAndHydrogenBits<MoleculeCounters>(screen, molecule, slotBits);
  SetNitrogenAtomMoleculeBits(screen, molecule);
  SetOxygenAtomMoleculeBits(screen, molecule);
  SetSulfurAtomMoleculeBits(screen, molecule);
  SetPhosphorusAtomMoleculeBits(screen, molecule);
  if (halideSetter_->SetMoleculeBits(screen, molecule) != 0) {
    QZScreenRunMoleculeSetters(halogenSetters_, screen, molecule);
  }
  QZScreenRunMoleculeSetters(elementSetters_, screen, molecule);
  QZScreenRunGatedMoleculeSetters(
      {{*nitrogenOxygenCountSetter_, nitrogenOxygenSetters_},
       {*oxygenSulfurCountSetter_, oxygenSulfurSetters_},
       {*nitrogenOxygenSulfurCountSetter_, nitrogenOxygenSulfurSetters_}},
      screen, molecule);
  SetHeteroNeighbourMoleculeBits(screen, molecule);
  SetPathMoleculeBits(screen, molecule);
  for (const QZScreenPatternList* list : {&nitrogenSulfurPatterns_, &oxygenSulfurPatterns_,
                                          &phosphorusOxygenPatterns_,
                                          &nitrogenOxygenSulfurPatterns_, &halidePatterns_}) {
    QZScreenRunPatterns(*list, screen, molecule);
  }
  SetBranchingMoleculeBits(screen, molecule);
  // Three-atom paths are the propane family without patterns of their own: a molecule with a
  // three-membered ring gets both bits.
  static const QZScreenPattern path(QZScreenPropaneGenericSmarts);
  static const QZScreenPatternList noPatterns;
  // The stars keep the lists' texts alone, which every creator of this type shares.
  static const QZScreenStarCounts pathStars(
      QZScreenRemainderPatterns(path, pathCommon_, pathUncommon_));
  QZScreenSetBranchingMoleculeBits(screen, molecule,
                                   {path, noPatterns, pathCommon_, pathUncommon_,
                                    SlotBit(PathUncommonSlot), SlotBit(PathRareSlot), &pathStars},
                                   true);
  return screen.HasType();
}

bool QZMDLSubSearchScreenCreator::SetQueryBits(QZSubSearchScreen& screen,
                                               const QZQMolBase& query) const {
  const QZScreenSlotBits slotBits = [this](uint32_t slot) { return SlotBit(slot); };
  screen.SetType(&GetScreenType());
  SetCommonQueryBits(screen, query);
  SetThreeRingQueryBits(screen, query);
  SetFourRingQueryBits(screen, query);
  SetFiveRingQueryBits(screen, query);
  SetSixRingQueryBits(screen, query);
  QZScreenSetMediumRingQueryBits(screen, query, GetScreenType().GetType(),
                                 SlotBits(MediumRingSlot, QZScreenMediumRingSlotCount));
  SetLargeRingBits(screen, query);
  SetRingSubstitutionQueryBits(screen, query);
  SetRingExoQueryBits(screen, query);
  SetBondChargeAndHydrogenBits<QueryCounters>(screen, query, slotBits);
  SetNitrogenAtomQueryBits(screen, query);
  SetOxygenAtomQueryBits(screen, query);
  SetSulfurAtomQueryBits(screen, query);
  SetPhosphorusAtomQueryBits(screen, query);
  if (halideSetter_->SetQueryBits(screen, query) != 0) {
    QZScreenRunQuerySetters(halogenSetters_, screen, query);
  }
  QZScreenRunQuerySetters(elementSetters_, screen, query);
  QZScreenRunGatedQuerySetters(
      {{*nitrogenOxygenCountSetter_, nitrogenOxygenSetters_},
       {*oxygenSulfurCountSetter_, oxygenSulfurSetters_},
       {*nitrogenOxygenSulfurCountSetter_, nitrogenOxygenSulfurSetters_}},
      screen, query);
  SetHeteroNeighbourQueryBits(screen, query);
  SetPathQueryBits(screen, query);
  for (const QZScreenPatternList* list : {&nitrogenSulfurPatterns_, &oxygenSulfurPatterns_,
                                          &phosphorusOxygenPatterns_,
                                          &nitrogenOxygenSulfurPatterns_, &halidePatterns_}) {
    QZScreenRunPatterns(*list, screen, query);
  }
  SetBranchingQueryBits(screen, query);
  // A query with a three-membered ring demands neither path bit.
  static const QZScreenPattern path(QZScreenPropaneGenericSmarts);
  static const QZScreenPatternList noPatterns;
  QZScreenSetBranchingQueryBits(screen, query,
                                {path, noPatterns, pathCommon_, pathUncommon_,
                                 SlotBit(PathUncommonSlot), SlotBit(PathRareSlot)},
                                false);
  return screen.HasType();
}

}  // namespace QZChem
