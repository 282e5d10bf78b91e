// The MDL creator's carbon, oxygen and sulfur path and branch routines: the shared families of
// qzscreenpathfamilies over this creator's feature slots and its element theme lists. Its nitrogen
// and nitrogen-oxygen themes have tests of their own.
#include <cstdint>  // for uint32_t

#include "chem/search/screencreators/mdl/qzmdlscreencreator.h"
#include "chem/search/screencreators/qzscreenpathfamilies.h"  // for QZChem::QZScreenSetPathFamilyMoleculeBits

namespace QZChem {

namespace {

// The first feature slot of each family; the family's tests take the slots from there on.
constexpr uint32_t CarbonSlot = 367;
constexpr uint32_t OxygenSlot = 382;
constexpr uint32_t SulfurSlot = 395;

uint32_t TestCount(QZScreenPathFamily family) {
  return static_cast<uint32_t>(QZScreenPathFamilyTests(family).size());
}

}  // namespace

void QZMDLSubSearchScreenCreator::SetCarbonPatternMoleculeBits(QZSubSearchScreen& screen,
                                                               const QZMolBase& molecule) const {
  const QZScreenPathFamily family = QZScreenPathFamily::Carbon;
  QZScreenSetPathFamilyMoleculeBits(screen, molecule, family,
                                    SlotBits(CarbonSlot, TestCount(family)), carbonPatterns_);
}

void QZMDLSubSearchScreenCreator::SetCarbonPatternQueryBits(QZSubSearchScreen& screen,
                                                            const QZQMolBase& query) const {
  const QZScreenPathFamily family = QZScreenPathFamily::Carbon;
  QZScreenSetPathFamilyQueryBits(screen, query, family, SlotBits(CarbonSlot, TestCount(family)),
                                 carbonPatterns_);
}

void QZMDLSubSearchScreenCreator::SetOxygenPatternMoleculeBits(QZSubSearchScreen& screen,
                                                               const QZMolBase& molecule) const {
  const QZScreenPathFamily family = QZScreenPathFamily::Oxygen;
  QZScreenSetPathFamilyMoleculeBits(screen, molecule, family,
                                    SlotBits(OxygenSlot, TestCount(family)), oxygenPatterns_);
}

void QZMDLSubSearchScreenCreator::SetOxygenPatternQueryBits(QZSubSearchScreen& screen,
                                                            const QZQMolBase& query) const {
  const QZScreenPathFamily family = QZScreenPathFamily::Oxygen;
  QZScreenSetPathFamilyQueryBits(screen, query, family, SlotBits(OxygenSlot, TestCount(family)),
                                 oxygenPatterns_);
}

void QZMDLSubSearchScreenCreator::SetSulfurPatternMoleculeBits(QZSubSearchScreen& screen,
                                                               const QZMolBase& molecule) const {
  const QZScreenPathFamily family = QZScreenPathFamily::Sulfur;
  QZScreenSetPathFamilyMoleculeBits(screen, molecule, family,
                                    SlotBits(SulfurSlot, TestCount(family)), sulfurPatterns_);
}

void QZMDLSubSearchScreenCreator::SetSulfurPatternQueryBits(QZSubSearchScreen& screen,
                                                            const QZQMolBase& query) const {
  const QZScreenPathFamily family = QZScreenPathFamily::Sulfur;
  QZScreenSetPathFamilyQueryBits(screen, query, family, SlotBits(SulfurSlot, TestCount(family)),
                                 sulfurPatterns_);
}

}  // namespace QZChem
