// The query check, the query preparation and the feature bits of the type-3 screen. The
// constructor is generated (qzsmartsscreentable.cpp); the feature routines live in files of their
// own beside this one.
#include "chem/search/screencreators/smarts/qzsmartsscreencreator.h"

#include "chem/model/qzqmolbase.h"                            // for QZChem::QZQMolBase
#include "chem/model/qzringperception.h"                      // for QZChem::QZPerceiveRings
#include "chem/search/screencreators/qzscreenallowedkinds.h"  // for QZChem::QZSMARTSScreenAtomKinds
#include "chem/search/screencreators/qzscreenpattern.h"       // for QZChem::QZScreenRunPatterns
#include "chem/search/screencreators/qzscreenqueryprep.h"     // for QZChem::QZScreenSetFixedElementsAndOrders
#include "chem/search/screencreators/qzscreenside.h"          // for QZChem::QZScreenSide

namespace QZChem {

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

void QZSMARTSSubSearchScreenCreator::SetFeatureBits(QZSubSearchScreen& screen,
                                                    const QZScreenSide& side) const {
  SetCommonBits(screen, side);
  SetRingSizeBits(screen, side);
  SetSubstitutionPatternBits(screen, side);
  QZScreenRunPatterns(ringExo_, screen, side.Graph());
  for (const QZScreenSetterList* list : {&bondSetters_, &chargeSetters_,
                                         &carbonEnvironmentSetters_}) {
    side.RunSetters(*list, screen);
  }
  side.RunGatedSetters({{*nitrogenGateSetter_, nitrogenSetters_},
                        {*oxygenGateSetter_, oxygenSetters_},
                        {*sulfurGateSetter_, sulfurSetters_},
                        {*phosphorusGateSetter_, phosphorusSetters_},
                        {*halogenGateSetter_, halogenSetters_}},
                       screen);
  side.RunSetters(otherElementSetters_, screen);
  side.RunGatedSetters({{*nitrogenOxygenGateSetter_, nitrogenOxygenSetters_},
                        {*oxygenSulfurGateSetter_, oxygenSulfurSetters_},
                        {*nitrogenOxygenSulfurGateSetter_, nitrogenOxygenSulfurSetters_}},
                       screen);
  SetPathBits(screen, side);
  for (const QZScreenPatternList* list : {&nitrogenSulfurPatterns_, &oxygenSulfurPatterns_,
                                          &phosphorusOxygenPatterns_,
                                          &nitrogenOxygenSulfurPatterns_, &halidePatterns_}) {
    QZScreenRunPatterns(*list, screen, side.Graph());
  }
  SetBranchingBits(screen, side);
  QZScreenRunPatterns(butanePatterns_, screen, side.Graph());
}

}  // namespace QZChem
