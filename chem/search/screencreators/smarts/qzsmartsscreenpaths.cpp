// The SMARTS creator's element path and branch routines: the nitrogen and nitrogen-oxygen tests
// and the oxygen and sulfur families it shares with the other creators, over its feature slots
// 143 to 180, each followed by the pattern list of its element theme.
#include <cstdint>  // for uint32_t
#include <vector>   // for std::vector

#include "chem/search/screencreators/qzscreennitrogenpaths.h"  // for QZChem::QZScreenNitrogenPathTests
#include "chem/search/screencreators/qzscreenpathfamilies.h"   // for QZChem::QZScreenSetPathFamilyMoleculeBits
#include "chem/search/screencreators/smarts/qzsmartsscreencreator.h"

namespace QZChem {

namespace {

// The first feature slot of each theme; its tests take the slots from there on.
constexpr uint32_t NitrogenSlot = 143;
// Nitrogen tests start at 143, so they have room for 13 slots, 143 to 155; a fourteenth test would
// take slot 156, the first of the oxygen family.
constexpr uint32_t OxygenSlot = 156;
// The oxygen family has the 13 slots 156 to 168 before this one. Moving a start slot changes which
// feature its bits stand for, so screens already stored would be misread.
constexpr uint32_t SulfurSlot = 169;
// Sulfur has room for two tests, slots 169 and 170. This theme has ten, 171 to 180, since the
// propane remainder family begins at 181.
constexpr uint32_t NitrogenOxygenSlot = 171;

// Narrows the size to the 32-bit type in which slots are numbered. Taking the count from the table
// itself keeps the number of slot bits equal to the number of tests.
uint32_t TestCount(const std::vector<QZScreenPathTest>& tests) {
  return static_cast<uint32_t>(tests.size());
}

// For the themes whose shared routine is given a family instead of a test list: the count is read
// from that family's own table.
uint32_t TestCount(QZScreenPathFamily family) {
  return TestCount(QZScreenPathFamilyTests(family));
}

}  // namespace

// One table supplies both the tests and the slot count, and its order matters: inserting a test in
// the middle would shift the slots of those after it.
void QZSMARTSSubSearchScreenCreator::SetNitrogenPatternMoleculeBits(
    QZSubSearchScreen& screen, const QZMolBase& molecule) const {
  const std::vector<QZScreenPathTest>& tests = QZScreenNitrogenPathTests();
  QZScreenSetPathTestMoleculeBits(screen, molecule, tests,
                                  SlotBits(NitrogenSlot, TestCount(tests)), nitrogenPatterns_);
}

// Must use the same tests, first slot and pattern list as the molecule side, because a query's
// bits are compared with a molecule's by position.
void QZSMARTSSubSearchScreenCreator::SetNitrogenPatternQueryBits(QZSubSearchScreen& screen,
                                                                 const QZQMolBase& query) const {
  const std::vector<QZScreenPathTest>& tests = QZScreenNitrogenPathTests();
  QZScreenSetPathTestQueryBits(screen, query, tests, SlotBits(NitrogenSlot, TestCount(tests)),
                               nitrogenPatterns_);
}

void QZSMARTSSubSearchScreenCreator::SetOxygenPatternMoleculeBits(QZSubSearchScreen& screen,
                                                                  const QZMolBase& molecule) const {
  const QZScreenPathFamily family = QZScreenPathFamily::Oxygen;
  QZScreenSetPathFamilyMoleculeBits(screen, molecule, family,
                                    SlotBits(OxygenSlot, TestCount(family)), oxygenPatterns_);
}

void QZSMARTSSubSearchScreenCreator::SetOxygenPatternQueryBits(QZSubSearchScreen& screen,
                                                               const QZQMolBase& query) const {
  const QZScreenPathFamily family = QZScreenPathFamily::Oxygen;
  QZScreenSetPathFamilyQueryBits(screen, query, family, SlotBits(OxygenSlot, TestCount(family)),
                                 oxygenPatterns_);
}

// With two tests in the family, SlotBits(169, 2) covers slots 169 and 170.
void QZSMARTSSubSearchScreenCreator::SetSulfurPatternMoleculeBits(QZSubSearchScreen& screen,
                                                                  const QZMolBase& molecule) const {
  const QZScreenPathFamily family = QZScreenPathFamily::Sulfur;
  QZScreenSetPathFamilyMoleculeBits(screen, molecule, family,
                                    SlotBits(SulfurSlot, TestCount(family)), sulfurPatterns_);
}

void QZSMARTSSubSearchScreenCreator::SetSulfurPatternQueryBits(QZSubSearchScreen& screen,
                                                               const QZQMolBase& query) const {
  const QZScreenPathFamily family = QZScreenPathFamily::Sulfur;
  QZScreenSetPathFamilyQueryBits(screen, query, family, SlotBits(SulfurSlot, TestCount(family)),
                                 sulfurPatterns_);
}

// Nitrogen-oxygen tests come as a list of their own, not as a path family, so this goes through
// the same shared routine as the nitrogen theme.
void QZSMARTSSubSearchScreenCreator::SetNitrogenOxygenPatternMoleculeBits(
    QZSubSearchScreen& screen, const QZMolBase& molecule) const {
  const std::vector<QZScreenPathTest>& tests = QZScreenNitrogenOxygenPathTests();
  QZScreenSetPathTestMoleculeBits(screen, molecule, tests,
                                  SlotBits(NitrogenOxygenSlot, TestCount(tests)),
                                  nitrogenOxygenPatterns_);
}

void QZSMARTSSubSearchScreenCreator::SetNitrogenOxygenPatternQueryBits(
    QZSubSearchScreen& screen, const QZQMolBase& query) const {
  const std::vector<QZScreenPathTest>& tests = QZScreenNitrogenOxygenPathTests();
  QZScreenSetPathTestQueryBits(screen, query, tests,
                               SlotBits(NitrogenOxygenSlot, TestCount(tests)),
                               nitrogenOxygenPatterns_);
}

}  // namespace QZChem
