// The MDL creator's branching remainder routines: the shared families of qzscreenbranching over
// this creator's lists and its feature slots 407 to 410. Each routine owns its generic pattern,
// built on its first call.
#include <cstdint>  // for uint32_t

#include "chem/search/screencreators/mdl/qzmdlscreencreator.h"
#include "chem/search/screencreators/qzscreenbranching.h"  // for QZChem::QZScreenSetBranchingMoleculeBits

namespace QZChem {

namespace {

// Sets the remainder bits for tertiary and quaternary branching, with one routine for molecules
// and one for queries in each family. A routine bundles its generic pattern, three of the
// creator's lists and two bits, and hands them to the shared function for its side. Both sides of
// a family must name the same lists and slots, because a query's bit only has meaning against the
// same bit of a molecule.
constexpr uint32_t TertiaryUncommonSlot = 407;
constexpr uint32_t TertiaryRareSlot = 408;
// These are feature slots, which SlotBit turns into bits of the screen. The path remainders start
// at slot 411, so this run has no room to grow.
constexpr uint32_t QuaternaryUncommonSlot = 409;
constexpr uint32_t QuaternaryRareSlot = 410;

}  // namespace

void QZMDLSubSearchScreenCreator::SetTertiaryPatternMoleculeBits(
    QZSubSearchScreen& screen, const QZMolBase& molecule, bool setSkippedRemainders) const {
  // Being static, the pattern is built once for all creators, and C++ makes that first
  // construction thread-safe.
  static const QZScreenPattern generic(QZScreenTertiaryGenericSmarts);
  // The braces fill the bundle by position: the common list must stay before the uncommon one, and
  // the uncommon bit before the rare one.
  QZScreenSetBranchingMoleculeBits(screen, molecule,
                                   {generic, tertiaryPatterns_, tertiaryCommon_, tertiaryUncommon_,
                                    SlotBit(TertiaryUncommonSlot), SlotBit(TertiaryRareSlot)},
                                   setSkippedRemainders);
}

void QZMDLSubSearchScreenCreator::SetTertiaryPatternQueryBits(
    QZSubSearchScreen& screen, const QZQMolBase& query, bool setSkippedRemainders) const {
  // A separate object from the molecule routine's, so the first query builds a pattern even after
  // molecules have been screened.
  static const QZScreenPattern generic(QZScreenTertiaryGenericSmarts);
  QZScreenSetBranchingQueryBits(screen, query,
                                {generic, tertiaryPatterns_, tertiaryCommon_, tertiaryUncommon_,
                                 SlotBit(TertiaryUncommonSlot), SlotBit(TertiaryRareSlot)},
                                setSkippedRemainders);
}

void QZMDLSubSearchScreenCreator::SetQuaternaryPatternMoleculeBits(
    QZSubSearchScreen& screen, const QZMolBase& molecule, bool setSkippedRemainders) const {
  static const QZScreenPattern generic(QZScreenQuaternaryGenericSmarts);
  QZScreenSetBranchingMoleculeBits(
      screen, molecule,
      {generic, quaternaryPatterns_, quaternaryCommon_, quaternaryUncommon_,
       SlotBit(QuaternaryUncommonSlot), SlotBit(QuaternaryRareSlot)},
      setSkippedRemainders);
}

void QZMDLSubSearchScreenCreator::SetQuaternaryPatternQueryBits(
    QZSubSearchScreen& screen, const QZQMolBase& query, bool setSkippedRemainders) const {
  static const QZScreenPattern generic(QZScreenQuaternaryGenericSmarts);
  QZScreenSetBranchingQueryBits(
      screen, query,
      {generic, quaternaryPatterns_, quaternaryCommon_, quaternaryUncommon_,
       SlotBit(QuaternaryUncommonSlot), SlotBit(QuaternaryRareSlot)},
      setSkippedRemainders);
}

}  // namespace QZChem
