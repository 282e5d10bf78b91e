// The query check, the query preparation and the two bit-setting operations of the type-3 screen.
// The constructor is generated (qzsmartsscreentable.cpp); the feature routines live in files of
// their own beside this one. Both sides run the same steps in the same order, so a query bit can
// only be set where every molecule the query matches sets it too.
#include "chem/search/screencreators/smarts/qzsmartsscreencreator.h"

#include <cstdint>           // for uint32_t

#include "chem/match/qzmatchscope.h"                          // for QZChem::QZMatchTargetShare
#include "chem/model/qzqmolbase.h"                            // for QZChem::QZQMolBase
#include "chem/model/qzringperception.h"                      // for QZChem::QZPerceiveRings
#include "chem/search/screenbase/qzscreentype.h"              // for QZChem::QZScreenType
#include "chem/search/screenbase/qzsubsearchscreen.h"         // for QZChem::QZSubSearchScreen
#include "chem/search/screencreators/qzscreenallowedkinds.h"  // for QZChem::QZSMARTSScreenAtomKinds
#include "chem/search/screencreators/qzscreenmediumrings.h"   // for QZChem::QZScreenSetMediumRingMoleculeBits
#include "chem/search/screencreators/qzscreenmoleculememo.h"   // for QZChem::QZScreenMoleculeMemo
#include "chem/search/screencreators/qzscreenpattern.h"       // for QZChem::QZScreenRunPatterns
#include "chem/search/screencreators/qzscreenqueryprep.h"     // for QZChem::QZScreenSetFixedElementsAndOrders

namespace QZChem {

namespace {

// Slots 117 to 127: rings of seven, eight and nine atoms.
constexpr uint32_t MediumRingSlot = 117;

}  // namespace

QZSMARTSSubSearchScreenCreator::~QZSMARTSSubSearchScreenCreator() = default;

bool QZSMARTSSubSearchScreenCreator::IsValidQuery(const QZQMolBase& query,
                                                  const char* caller) const {
  const QZScreenQueryRules rules{&QZSMARTSScreenAtomKinds(), &QZSMARTSScreenBondKinds(), false,
                                 false};
  return CheckQuery(query, caller, rules);
}

// The counters read elements, orders and ring flags off the query graph; after this an atom or
// bond carries an element or an order only where its expression fixes it.
bool QZSMARTSSubSearchScreenCreator::PrepareQuery(QZQMolBase& query) const {
  QZScreenSetFixedElementsAndOrders(query);
  QZPerceiveRings(query);
  return true;
}

bool QZSMARTSSubSearchScreenCreator::SetMoleculeBits(QZSubSearchScreen& screen,
                                                     const QZMolBase& molecule) const {
  // Every pattern search below runs on this one molecule.
  const QZMatchTargetShare share(molecule);
  const QZScreenMoleculeMemo memo(molecule);
  screen.SetType(&GetScreenType());
  SetCommonMoleculeBits(screen, molecule);
  SetThreeRingMoleculeBits(screen, molecule);
  SetFourRingMoleculeBits(screen, molecule);
  SetFiveRingMoleculeBits(screen, molecule);
  SetSixRingMoleculeBits(screen, molecule);
  QZScreenSetMediumRingMoleculeBits(screen, molecule, GetScreenType().GetType(),
                                    SlotBits(MediumRingSlot, QZScreenMediumRingSlotCount));
  SetLargeRingBits(screen, molecule);
  SetSubstitutionPatternMoleculeBits(screen, molecule, true);
  QZScreenRunPatterns(ringExo_, screen, molecule);
  for (const QZScreenSetterList* list : {&bondSetters_, &chargeSetters_,
                                         &carbonEnvironmentSetters_}) {
    QZScreenRunMoleculeSetters(*list, screen, molecule);
  }
  QZScreenRunGatedMoleculeSetters(
      {{*nitrogenGateSetter_, nitrogenSetters_},
       {*oxygenGateSetter_, oxygenSetters_},
       {*sulfurGateSetter_, sulfurSetters_},
       {*phosphorusGateSetter_, phosphorusSetters_},
       {*halogenGateSetter_, halogenSetters_}},
      screen, molecule);
  QZScreenRunMoleculeSetters(otherElementSetters_, screen, molecule);
  QZScreenRunGatedMoleculeSetters(
      {{*nitrogenOxygenGateSetter_, nitrogenOxygenSetters_},
       {*oxygenSulfurGateSetter_, oxygenSulfurSetters_},
       {*nitrogenOxygenSulfurGateSetter_, nitrogenOxygenSulfurSetters_}},
      screen, molecule);
  SetPathMoleculeBits(screen, molecule);
  for (const QZScreenPatternList* list : {&nitrogenSulfurPatterns_, &oxygenSulfurPatterns_,
                                          &phosphorusOxygenPatterns_,
                                          &nitrogenOxygenSulfurPatterns_, &halidePatterns_}) {
    QZScreenRunPatterns(*list, screen, molecule);
  }
  SetBranchingMoleculeBits(screen, molecule);
  QZScreenRunPatterns(butanePatterns_, screen, molecule);
  return screen.HasType();
}

bool QZSMARTSSubSearchScreenCreator::SetQueryBits(QZSubSearchScreen& screen,
                                                  const QZQMolBase& query) const {
  screen.SetType(&GetScreenType());
  SetCommonQueryBits(screen, query);
  SetThreeRingQueryBits(screen, query);
  SetFourRingQueryBits(screen, query);
  SetFiveRingQueryBits(screen, query);
  SetSixRingQueryBits(screen, query);
  QZScreenSetMediumRingQueryBits(screen, query, GetScreenType().GetType(),
                                 SlotBits(MediumRingSlot, QZScreenMediumRingSlotCount));
  SetLargeRingBits(screen, query);
  SetSubstitutionPatternQueryBits(screen, query, false);
  QZScreenRunPatterns(ringExo_, screen, query);
  for (const QZScreenSetterList* list : {&bondSetters_, &chargeSetters_,
                                         &carbonEnvironmentSetters_}) {
    QZScreenRunQuerySetters(*list, screen, query);
  }
  QZScreenRunGatedQuerySetters(
      {{*nitrogenGateSetter_, nitrogenSetters_},
       {*oxygenGateSetter_, oxygenSetters_},
       {*sulfurGateSetter_, sulfurSetters_},
       {*phosphorusGateSetter_, phosphorusSetters_},
       {*halogenGateSetter_, halogenSetters_}},
      screen, query);
  QZScreenRunQuerySetters(otherElementSetters_, screen, query);
  QZScreenRunGatedQuerySetters(
      {{*nitrogenOxygenGateSetter_, nitrogenOxygenSetters_},
       {*oxygenSulfurGateSetter_, oxygenSulfurSetters_},
       {*nitrogenOxygenSulfurGateSetter_, nitrogenOxygenSulfurSetters_}},
      screen, query);
  SetPathQueryBits(screen, query);
  for (const QZScreenPatternList* list : {&nitrogenSulfurPatterns_, &oxygenSulfurPatterns_,
                                          &phosphorusOxygenPatterns_,
                                          &nitrogenOxygenSulfurPatterns_, &halidePatterns_}) {
    QZScreenRunPatterns(*list, screen, query);
  }
  SetBranchingQueryBits(screen, query);
  QZScreenRunPatterns(butanePatterns_, screen, query);
  return screen.HasType();
}

}  // namespace QZChem
