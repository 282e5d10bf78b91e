// The type-1 screen's routine of bonded atom pairs. The build writes the constructor from
// scripts/screen_tables/; the other feature routines live in files of their own beside this one.
#include "chem/search/screencreators/molecule/qzmoleculescreencreator.h"

#include "chem/match/qzmatchscope.h"                          // for QZChem::QZMatchTargetShare
#include "chem/search/screencreators/qzscreenpattern.h"       // for QZChem::QZScreenPattern
#include "chem/search/screencreators/qzscreenremainder.h"     // for QZChem::QZScreenRemainderTest
#include "chem/search/screencreators/qzscreenside.h"          // for QZChem::QZScreenSide

namespace QZChem {

namespace {

// The remainder slots of bonded atom pairs.
constexpr uint32_t EthaneUncommonSlot = 136;
constexpr uint32_t EthaneRareSlot = 137;
constexpr const char* AnyBond = "*~*";

}  // namespace

void QZMoleculeSubSearchScreenCreator::SetBondedPairBits(QZSubSearchScreen& screen,
                                                         const QZScreenSide& side) const {
  static const QZScreenPattern anyBond(AnyBond);
  QZScreenRemainderTest(screen, side, anyBond, SlotBit(EthaneUncommonSlot), ethaneCommon_,
                        SlotBit(EthaneRareSlot), ethaneUncommon_);
}

}  // namespace QZChem
