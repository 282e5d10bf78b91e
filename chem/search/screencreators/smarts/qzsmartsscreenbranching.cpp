// The SMARTS creator's three-atom chain remainder routine: the shared propane family of
// qzscreenbranching over this creator's 'propane' lists and its feature slots 181 and 182. The
// 'propane' list sets its own bits and is also the common list of the remainder test. Each routine
// owns its generic pattern, built on its first call.
#include <cstdint>  // for uint32_t

#include "chem/search/screencreators/qzscreenbranching.h"  // for QZChem::QZScreenSetBranchingMoleculeBits
#include "chem/search/screencreators/smarts/qzsmartsscreencreator.h"

namespace QZChem {

namespace {

constexpr uint32_t PropaneUncommonSlot = 181;
constexpr uint32_t PropaneRareSlot = 182;

}  // namespace

void QZSMARTSSubSearchScreenCreator::SetPropanePatternMoleculeBits(
    QZSubSearchScreen& screen, const QZMolBase& molecule, bool setSkippedRemainders) const {
  static const QZScreenPattern generic(QZScreenPropaneGenericSmarts);
  QZScreenSetBranchingMoleculeBits(screen, molecule,
                                   {generic, propanePatterns_, propanePatterns_, propaneUncommon_,
                                    SlotBit(PropaneUncommonSlot), SlotBit(PropaneRareSlot)},
                                   setSkippedRemainders);
}

void QZSMARTSSubSearchScreenCreator::SetPropanePatternQueryBits(
    QZSubSearchScreen& screen, const QZQMolBase& query, bool setSkippedRemainders) const {
  static const QZScreenPattern generic(QZScreenPropaneGenericSmarts);
  QZScreenSetBranchingQueryBits(screen, query,
                                {generic, propanePatterns_, propanePatterns_, propaneUncommon_,
                                 SlotBit(PropaneUncommonSlot), SlotBit(PropaneRareSlot)},
                                setSkippedRemainders);
}

}  // namespace QZChem
