// The MDL creator's nitrogen and nitrogen-oxygen path routines: the tests it shares with the SMARTS
// creator over its slots 369 to 381 and 397 to 406, each followed by its pattern list.
#include <cstdint>  // for uint32_t

#include "chem/search/screencreators/mdl/qzmdlscreencreator.h"  // for QZChem::QZMDLSubSearchScreenCreator
#include "chem/search/screencreators/qzscreennitrogenpaths.h"   // for QZChem::QZScreenNitrogenPathTests

namespace QZChem {

namespace {

// Sets the bits of two path themes, nitrogen alone and nitrogen with oxygen, for molecules and for
// queries. Each routine fetches its theme's shared test list, asks SlotBits for as many slots as
// the list has tests, and passes both on with the creator's own pattern list. The molecule and
// query routines of a theme must use the same tests and first slot, or their bits would no longer
// correspond.
constexpr uint32_t NitrogenSlot = 369;
constexpr uint32_t NitrogenOxygenSlot = 397;

// The slot count follows the list's length, so an added test claims one more slot without any edit
// here. The nitrogen run ends at 381, and a further test would reach 382, where the oxygen family
// starts.
uint32_t TestCount(const std::vector<QZScreenPathTest>& tests) {
  return static_cast<uint32_t>(tests.size());
}

}  // namespace

void QZMDLSubSearchScreenCreator::SetNitrogenPatternMoleculeBits(
    QZSubSearchScreen& screen, const QZMolBase& molecule) const {
  const std::vector<QZScreenPathTest>& tests = QZScreenNitrogenPathTests();
  QZScreenSetPathTestMoleculeBits(screen, molecule, tests,
                                  SlotBits(NitrogenSlot, TestCount(tests)), nitrogenPatterns_);
}

void QZMDLSubSearchScreenCreator::SetNitrogenPatternQueryBits(QZSubSearchScreen& screen,
                                                              const QZQMolBase& query) const {
  const std::vector<QZScreenPathTest>& tests = QZScreenNitrogenPathTests();
  QZScreenSetPathTestQueryBits(screen, query, tests, SlotBits(NitrogenSlot, TestCount(tests)),
                               nitrogenPatterns_);
}

void QZMDLSubSearchScreenCreator::SetNitrogenOxygenPatternMoleculeBits(
    QZSubSearchScreen& screen, const QZMolBase& molecule) const {
  // Ten slots from 397 end at 406, just before the tertiary remainder slot 407.
  const std::vector<QZScreenPathTest>& tests = QZScreenNitrogenOxygenPathTests();
  QZScreenSetPathTestMoleculeBits(screen, molecule, tests,
                                  SlotBits(NitrogenOxygenSlot, TestCount(tests)),
                                  nitrogenOxygenPatterns_);
}

void QZMDLSubSearchScreenCreator::SetNitrogenOxygenPatternQueryBits(
    QZSubSearchScreen& screen, const QZQMolBase& query) const {
  const std::vector<QZScreenPathTest>& tests = QZScreenNitrogenOxygenPathTests();
  QZScreenSetPathTestQueryBits(screen, query, tests,
                               SlotBits(NitrogenOxygenSlot, TestCount(tests)),
                               nitrogenOxygenPatterns_);
}

}  // namespace QZChem
