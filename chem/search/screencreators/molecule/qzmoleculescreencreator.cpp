// The query check, the query preparation and the two bit-setting operations of the type-1 screen.
// The constructor is generated (qzmoleculescreentable.cpp); the feature routines live in files of
// their own beside this one. Both sides run the same steps in the same order, so a query bit can
// only be set where every molecule the query matches sets it too.
#include "chem/search/screencreators/molecule/qzmoleculescreencreator.h"

#include "chem/match/qzmatchscope.h"                          // for QZChem::QZMatchTargetShare
#include "chem/model/qzqmolbase.h"                            // for QZChem::QZQMolBase
#include "chem/model/qzringperception.h"                      // for QZChem::QZPerceiveRings
#include "chem/search/screenbase/qzscreenbits.h"              // for QZChem::QZScreenSetBitIfAtLeast
#include "chem/search/screenbase/qzscreenoptimize.h"          // for QZChem::QZOptimizeQueryForScreen
#include "chem/search/screenbase/qzsubsearchscreen.h"         // for QZChem::QZSubSearchScreen
#include "chem/search/screencreators/qzscreenallowedkinds.h"  // for QZChem::QZMoleculeScreenAtomKinds
#include "chem/search/screencreators/qzscreenmoleculememo.h"   // for QZChem::QZScreenMoleculeMemo
#include "chem/search/screencreators/qzscreenpattern.h"       // for QZChem::QZScreenRunPatterns
#include "chem/search/screencreators/qzscreenqueryprep.h"     // for QZChem::QZScreenSetFixedElementsAndOrders
#include "chem/search/screencreators/qzscreenremainder.h"     // for QZChem::QZScreenRemainderTest
#include "chem/search/screencreators/qzscreenringcounters.h"  // for QZChem::QZScreenCountRings
#include "chem/search/screencreators/qzscreenstarcounts.h"    // for QZChem::QZScreenStarCounts

namespace QZChem {

namespace {

// The three- and four-membered rings: a ring of the size sets the bit of the slot, a ring of the
// size that holds a heteroatom that of the slot after it.
struct SmallRing {
  uint32_t size;
  uint32_t slot;
};
constexpr SmallRing SmallRings[] = {{3, 50}, {4, 52}};
// The remainder slots of bonded atom pairs, which no feature routine owns.
constexpr uint32_t EthaneUncommonSlot = 136;
constexpr uint32_t EthaneRareSlot = 137;
constexpr const char* AnyBond = "*~*";

}  // namespace

QZMoleculeSubSearchScreenCreator::~QZMoleculeSubSearchScreenCreator() = default;

bool QZMoleculeSubSearchScreenCreator::IsValidQuery(const QZQMolBase& query,
                                                    const char* caller) const {
  const QZScreenQueryRules rules{&QZMoleculeScreenAtomKinds(), &QZMoleculeScreenBondKinds(), true,
                                 true};
  return CheckQuery(query, caller, rules);
}

// The graph gets the elements and orders its expressions fix before the rewrite fuses the
// expressions: the counters and the certain pattern matches read the graph as fixed where an
// expression fixes a value and neutral elsewhere, whatever the parser or a store left in it.
bool QZMoleculeSubSearchScreenCreator::PrepareQuery(QZQMolBase& query) const {
  QZScreenSetFixedElementsAndOrders(query);
  QZOptimizeQueryForScreen(query);
  QZPerceiveRings(query);
  return true;
}

bool QZMoleculeSubSearchScreenCreator::SetMoleculeBits(QZSubSearchScreen& screen,
                                                       const QZMolBase& molecule) const {
  // Every pattern search below runs on this one molecule.
  const QZMatchTargetShare share(molecule);
  const QZScreenMoleculeMemo memo(molecule);
  screen.SetType(&GetScreenType());
  SetCommonMoleculeBits(screen, molecule);
  for (const SmallRing& ring : SmallRings) {
    const uint32_t rings = QZScreenCountRings(molecule, ring.size);
    if (rings == 0) continue;
    QZScreenSetBitIfAtLeast(screen, SlotBit(ring.slot), rings, 1);
    QZScreenSetBitIfAtLeast(screen, SlotBit(ring.slot + 1),
                            QZScreenCountRingsWithHetero(molecule, ring.size, 1), 1);
  }
  SetFiveRingMoleculeBits(screen, molecule);
  SetSixRingMoleculeBits(screen, molecule);
  SetLargeRingMoleculeBits(screen, molecule);
  SetSubstitutionPatternMoleculeBits(screen, molecule, true);
  QZScreenRunPatterns(ringExo_, screen, molecule);
  QZScreenRunMoleculeSetters(bondSetters_, screen, molecule);
  QZScreenRunMoleculeSetters(chargeSetters_, screen, molecule);
  if (halideSetter_->SetMoleculeBits(screen, molecule) != 0) {
    QZScreenRunMoleculeSetters(halogenSetters_, screen, molecule);
  }
  QZScreenRunMoleculeSetters(elementSetters_, screen, molecule);
  SetPathMoleculeBits(screen, molecule);
  for (const QZScreenPatternList* list : {&nitrogenSulfurPatterns_, &oxygenSulfurPatterns_,
                                          &phosphorusOxygenPatterns_,
                                          &nitrogenOxygenSulfurPatterns_, &halidePatterns_}) {
    QZScreenRunPatterns(*list, screen, molecule);
  }
  SetBranchingMoleculeBits(screen, molecule);
  static const QZScreenPattern anyBond(AnyBond);
  // The stars keep the lists' texts alone, which every creator of this type shares.
  static const QZScreenStarCounts ethaneStars(
      QZScreenRemainderPatterns(anyBond, ethaneCommon_, ethaneUncommon_));
  QZScreenRemainderTest(screen, molecule, anyBond, SlotBit(EthaneUncommonSlot), ethaneCommon_,
                        SlotBit(EthaneRareSlot), ethaneUncommon_, &ethaneStars);
  QZScreenRunPatterns(butanePatterns_, screen, molecule);
  return screen.HasType();
}

bool QZMoleculeSubSearchScreenCreator::SetQueryBits(QZSubSearchScreen& screen,
                                                    const QZQMolBase& query) const {
  screen.SetType(&GetScreenType());
  SetCommonQueryBits(screen, query);
  for (const SmallRing& ring : SmallRings) {
    const uint32_t rings = QZScreenCountQueryRings(query, ring.size);
    if (rings == 0) continue;
    QZScreenSetBitIfAtLeast(screen, SlotBit(ring.slot), rings, 1);
    QZScreenSetBitIfAtLeast(screen, SlotBit(ring.slot + 1),
                            QZScreenCountQueryRingsWithHetero(query, ring.size, 1), 1);
  }
  SetFiveRingQueryBits(screen, query);
  SetSixRingQueryBits(screen, query);
  SetLargeRingQueryBits(screen, query);
  SetSubstitutionPatternQueryBits(screen, query, false);
  QZScreenRunPatterns(ringExo_, screen, query);
  QZScreenRunQuerySetters(bondSetters_, screen, query);
  QZScreenRunQuerySetters(chargeSetters_, screen, query);
  if (halideSetter_->SetQueryBits(screen, query) != 0) {
    QZScreenRunQuerySetters(halogenSetters_, screen, query);
  }
  QZScreenRunQuerySetters(elementSetters_, screen, query);
  SetPathQueryBits(screen, query);
  for (const QZScreenPatternList* list : {&nitrogenSulfurPatterns_, &oxygenSulfurPatterns_,
                                          &phosphorusOxygenPatterns_,
                                          &nitrogenOxygenSulfurPatterns_, &halidePatterns_}) {
    QZScreenRunPatterns(*list, screen, query);
  }
  SetBranchingQueryBits(screen, query);
  static const QZScreenPattern anyBond(AnyBond);
  QZScreenQueryRemainderTest(screen, query, anyBond, SlotBit(EthaneUncommonSlot), ethaneCommon_,
                             SlotBit(EthaneRareSlot), ethaneUncommon_);
  QZScreenRunPatterns(butanePatterns_, screen, query);
  return screen.HasType();
}

}  // namespace QZChem
