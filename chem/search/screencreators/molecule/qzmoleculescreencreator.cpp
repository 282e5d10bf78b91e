// The query check and the query preparation of the type-1 screen, and its routine of bonded atom
// pairs. The build writes the constructor from scripts/screen_tables/; the other feature routines
// live in files of their own beside this one.
#include "chem/search/screencreators/molecule/qzmoleculescreencreator.h"

#include "chem/match/qzmatchscope.h"                          // for QZChem::QZMatchTargetShare
#include "chem/model/qzqmolbase.h"                            // for QZChem::QZQMolBase
#include "chem/model/qzringperception.h"                      // for QZChem::QZPerceiveRings
#include "chem/search/screenbase/qzscreenoptimize.h"          // for QZChem::QZOptimizeQueryForScreen
#include "chem/search/screencreators/qzscreenallowedkinds.h"  // for QZChem::QZMoleculeScreenAtomKinds
#include "chem/search/screencreators/qzscreenpattern.h"       // for QZChem::QZScreenPattern
#include "chem/search/screencreators/qzscreenqueryfixes.h"  // for QZChem::QZScreenSetFixedElementsAndOrders
#include "chem/search/screencreators/qzscreenremainder.h"     // for QZChem::QZScreenRemainderTest
#include "chem/search/screencreators/qzscreenside.h"          // for QZChem::QZScreenSide
#include "chem/search/screencreators/qzscreenstarcounts.h"    // for QZChem::QZScreenStarCounts

namespace QZChem {

namespace {

// The remainder slots of bonded atom pairs.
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

void QZMoleculeSubSearchScreenCreator::SetBondedPairBits(QZSubSearchScreen& screen,
                                                         const QZScreenSide& side) const {
  static const QZScreenPattern anyBond(AnyBond);
  // The stars keep the lists' texts alone, which every creator of this type shares.
  static const QZScreenStarCounts ethaneStars(
      QZScreenRemainderPatterns(anyBond, ethaneCommon_, ethaneUncommon_));
  QZScreenRemainderTest(screen, side, anyBond, SlotBit(EthaneUncommonSlot), ethaneCommon_,
                        SlotBit(EthaneRareSlot), ethaneUncommon_, &ethaneStars);
}

}  // namespace QZChem
