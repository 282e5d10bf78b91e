// The Molecule creator's branching remainder routines: the shared families of qzscreenbranching
// over this creator's lists and its feature slots 132 to 135, 138 and 139. Each routine owns its
// generic pattern, built on its first call.
#include <cstdint>  // for uint32_t

#include "chem/search/screencreators/molecule/qzmoleculescreencreator.h"
#include "chem/search/screencreators/qzscreenbranching.h"  // for QZChem::QZScreenSetBranchingMoleculeBits

namespace QZChem {

namespace {

// Hands three branching families, tertiary, quaternary and propane, to shared routines that work
// on a screen, each family with two remainder bits, one uncommon and one rare. Each family has a
// molecule routine and a query routine, which differ in the graph type they take and the shared
// function they call. Both pass the same generic SMARTS, member lists and slots, so a change to
// one must be made in the other, or query screens and molecule screens stop being comparable. The
// routines keep no state of their own beyond their generic pattern; the lists are members that
// they only read.
constexpr uint32_t TertiaryUncommonSlot = 132;
constexpr uint32_t TertiaryRareSlot = 133;
constexpr uint32_t QuaternaryUncommonSlot = 134;
constexpr uint32_t QuaternaryRareSlot = 135;
// The numbering jumps from 135 to 138 because slots 136 and 137 are the remainder slots of bonded
// atom pairs, which SetBondedPairBits uses.
constexpr uint32_t PropaneUncommonSlot = 138;
constexpr uint32_t PropaneRareSlot = 139;

}  // namespace

void QZMoleculeSubSearchScreenCreator::SetTertiaryPatternMoleculeBits(
    QZSubSearchScreen& screen, const QZMolBase& molecule, bool setSkippedRemainders) const {
  // Being a function-local static, the pattern is initialised once even when several threads make
  // the first call together, and later calls reuse it.
  static const QZScreenPattern generic(QZScreenTertiaryGenericSmarts);
  // The braced values are matched by position: generic pattern, full list, common list, uncommon
  // list, then the uncommon bit before the rare one. SlotBit turns a table slot such as 132 into
  // the bit to use, so the slot number itself must not be passed.
  QZScreenSetBranchingMoleculeBits(screen, molecule,
                                   {generic, tertiaryPatterns_, tertiaryCommon_, tertiaryUncommon_,
                                    SlotBit(TertiaryUncommonSlot), SlotBit(TertiaryRareSlot)},
                                   setSkippedRemainders);
}

void QZMoleculeSubSearchScreenCreator::SetTertiaryPatternQueryBits(
    QZSubSearchScreen& screen, const QZQMolBase& query, bool setSkippedRemainders) const {
  static const QZScreenPattern generic(QZScreenTertiaryGenericSmarts);
  QZScreenSetBranchingQueryBits(screen, query,
                                {generic, tertiaryPatterns_, tertiaryCommon_, tertiaryUncommon_,
                                 SlotBit(TertiaryUncommonSlot), SlotBit(TertiaryRareSlot)},
                                setSkippedRemainders);
}

void QZMoleculeSubSearchScreenCreator::SetQuaternaryPatternMoleculeBits(
    QZSubSearchScreen& screen, const QZMolBase& molecule, bool setSkippedRemainders) const {
  static const QZScreenPattern generic(QZScreenQuaternaryGenericSmarts);
  QZScreenSetBranchingMoleculeBits(
      screen, molecule,
      {generic, quaternaryPatterns_, quaternaryCommon_, quaternaryUncommon_,
       SlotBit(QuaternaryUncommonSlot), SlotBit(QuaternaryRareSlot)},
      setSkippedRemainders);
}

void QZMoleculeSubSearchScreenCreator::SetQuaternaryPatternQueryBits(
    QZSubSearchScreen& screen, const QZQMolBase& query, bool setSkippedRemainders) const {
  static const QZScreenPattern generic(QZScreenQuaternaryGenericSmarts);
  QZScreenSetBranchingQueryBits(
      screen, query,
      {generic, quaternaryPatterns_, quaternaryCommon_, quaternaryUncommon_,
       SlotBit(QuaternaryUncommonSlot), SlotBit(QuaternaryRareSlot)},
      setSkippedRemainders);
}

void QZMoleculeSubSearchScreenCreator::SetPropanePatternMoleculeBits(
    QZSubSearchScreen& screen, const QZMolBase& molecule, bool setSkippedRemainders) const {
  static const QZScreenPattern generic(QZScreenPropaneGenericSmarts);
  // Unlike the other two families, propane passes propanePatterns_ twice, as the full list and
  // again where they pass a separate common list.
  QZScreenSetBranchingMoleculeBits(screen, molecule,
                                   {generic, propanePatterns_, propanePatterns_, propaneUncommon_,
                                    SlotBit(PropaneUncommonSlot), SlotBit(PropaneRareSlot)},
                                   setSkippedRemainders);
}

void QZMoleculeSubSearchScreenCreator::SetPropanePatternQueryBits(QZSubSearchScreen& screen,
                                                                  const QZQMolBase& query,
                                                                  bool setSkippedRemainders) const {
  static const QZScreenPattern generic(QZScreenPropaneGenericSmarts);
  // The repeated propanePatterns_ has to match the molecule routine, since both sides must split
  // common from uncommon patterns in the same way.
  QZScreenSetBranchingQueryBits(screen, query,
                                {generic, propanePatterns_, propanePatterns_, propaneUncommon_,
                                 SlotBit(PropaneUncommonSlot), SlotBit(PropaneRareSlot)},
                                setSkippedRemainders);
}

}  // namespace QZChem
