// The Molecule creator's element path and branch routines: the shared families of
// qzscreenpathfamilies over this creator's feature slots 99 to 131 and its element theme lists.
#include <cstdint>  // for uint32_t

#include "chem/search/screencreators/molecule/qzmoleculescreencreator.h"
#include "chem/search/screencreators/qzscreenpathfamilies.h"  // for QZChem::QZScreenSetPathFamilyMoleculeBits

namespace QZChem {

namespace {

// The first feature slot of each family; the family's tests take the slots from there on.
constexpr uint32_t CarbonSlot = 99;
// Carbon's tests have slots 99 and 100, so this run starts right behind them and has eleven slots,
// 101 to 111. A twelfth nitrogen test would take slot 112, which is the first one of oxygen.
constexpr uint32_t NitrogenSlot = 101;
// Thirteen slots, 112 to 124, lie between this start and sulfur's. Moving a start shifts the slot,
// and with it the bit, of every test in that family.
constexpr uint32_t OxygenSlot = 112;
// Leaves two slots, 125 and 126, before the combined family.
constexpr uint32_t SulfurSlot = 125;
// The last run has five slots, 127 to 131, which end this creator's path slots.
constexpr uint32_t NitrogenOxygenSlot = 127;

// Takes the run length from the family's shared test list instead of a constant here, so the
// molecule and query routines of a family ask for equally long runs. The slot starts above are
// fixed and do not move when a list grows.
uint32_t TestCount(QZScreenPathFamily family) {
  return static_cast<uint32_t>(QZScreenPathFamilyTests(family).size());
}

}  // namespace

void QZMoleculeSubSearchScreenCreator::SetCarbonPatternMoleculeBits(
    QZSubSearchScreen& screen, const QZMolBase& molecule) const {
  // One local feeds both the slot count and the shared routine, so the run of bits cannot be sized
  // for one family and used for another.
  const QZScreenPathFamily family = QZScreenPathFamily::Carbon;
  QZScreenSetPathFamilyMoleculeBits(screen, molecule, family,
                                    SlotBits(CarbonSlot, TestCount(family)), carbonPatterns_);
}

// Has to use the same family, first slot and pattern list as the molecule routine. If they
// differed, a query could ask for a bit that matching molecules set under another slot, and the
// screen would drop true hits.
void QZMoleculeSubSearchScreenCreator::SetCarbonPatternQueryBits(QZSubSearchScreen& screen,
                                                                 const QZQMolBase& query) const {
  const QZScreenPathFamily family = QZScreenPathFamily::Carbon;
  QZScreenSetPathFamilyQueryBits(screen, query, family, SlotBits(CarbonSlot, TestCount(family)),
                                 carbonPatterns_);
}

void QZMoleculeSubSearchScreenCreator::SetNitrogenPatternMoleculeBits(
    QZSubSearchScreen& screen, const QZMolBase& molecule) const {
  const QZScreenPathFamily family = QZScreenPathFamily::Nitrogen;
  QZScreenSetPathFamilyMoleculeBits(screen, molecule, family,
                                    SlotBits(NitrogenSlot, TestCount(family)), nitrogenPatterns_);
}

// Reads the same run from slot 101 as the nitrogen molecule routine, so a change to either one
// belongs in both.
void QZMoleculeSubSearchScreenCreator::SetNitrogenPatternQueryBits(QZSubSearchScreen& screen,
                                                                   const QZQMolBase& query) const {
  const QZScreenPathFamily family = QZScreenPathFamily::Nitrogen;
  QZScreenSetPathFamilyQueryBits(screen, query, family, SlotBits(NitrogenSlot, TestCount(family)),
                                 nitrogenPatterns_);
}

void QZMoleculeSubSearchScreenCreator::SetOxygenPatternMoleculeBits(
    QZSubSearchScreen& screen, const QZMolBase& molecule) const {
  const QZScreenPathFamily family = QZScreenPathFamily::Oxygen;
  QZScreenSetPathFamilyMoleculeBits(screen, molecule, family,
                                    SlotBits(OxygenSlot, TestCount(family)), oxygenPatterns_);
}

// Shares slot 112 and the oxygen theme list with the molecule side; only the shared routine called
// differs.
void QZMoleculeSubSearchScreenCreator::SetOxygenPatternQueryBits(QZSubSearchScreen& screen,
                                                                 const QZQMolBase& query) const {
  const QZScreenPathFamily family = QZScreenPathFamily::Oxygen;
  QZScreenSetPathFamilyQueryBits(screen, query, family, SlotBits(OxygenSlot, TestCount(family)),
                                 oxygenPatterns_);
}

void QZMoleculeSubSearchScreenCreator::SetSulfurPatternMoleculeBits(
    QZSubSearchScreen& screen, const QZMolBase& molecule) const {
  const QZScreenPathFamily family = QZScreenPathFamily::Sulfur;
  QZScreenSetPathFamilyMoleculeBits(screen, molecule, family,
                                    SlotBits(SulfurSlot, TestCount(family)), sulfurPatterns_);
}

// Pairs with the sulfur molecule routine over the run that starts at slot 125.
void QZMoleculeSubSearchScreenCreator::SetSulfurPatternQueryBits(QZSubSearchScreen& screen,
                                                                 const QZQMolBase& query) const {
  const QZScreenPathFamily family = QZScreenPathFamily::Sulfur;
  QZScreenSetPathFamilyQueryBits(screen, query, family, SlotBits(SulfurSlot, TestCount(family)),
                                 sulfurPatterns_);
}

// This family has its own slots and theme list, so its bits are set apart from those of the
// separate nitrogen and oxygen routines.
void QZMoleculeSubSearchScreenCreator::SetNitrogenOxygenPatternMoleculeBits(
    QZSubSearchScreen& screen, const QZMolBase& molecule) const {
  const QZScreenPathFamily family = QZScreenPathFamily::NitrogenOxygen;
  QZScreenSetPathFamilyMoleculeBits(screen, molecule, family,
                                    SlotBits(NitrogenOxygenSlot, TestCount(family)),
                                    nitrogenOxygenPatterns_);
}

void QZMoleculeSubSearchScreenCreator::SetNitrogenOxygenPatternQueryBits(
    QZSubSearchScreen& screen, const QZQMolBase& query) const {
  const QZScreenPathFamily family = QZScreenPathFamily::NitrogenOxygen;
  QZScreenSetPathFamilyQueryBits(screen, query, family,
                                 SlotBits(NitrogenOxygenSlot, TestCount(family)),
                                 nitrogenOxygenPatterns_);
}

}  // namespace QZChem
