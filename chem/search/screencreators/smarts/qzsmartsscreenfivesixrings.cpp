// The SMARTS creator's five- and six-membered ring routines: the sequence the MDL creator runs
// too, over the SMARTS slot layouts, whose element sequences take any bond.
#include <cstdint>  // for uint32_t
#include <vector>   // for std::vector

#include "chem/model/qzqmolbase.h"                            // for QZChem::QZQMolBase
#include "chem/search/screenbase/qzscreentype.h"              // for QZChem::QZScreenTypeId
#include "chem/search/screencreators/qzscreenringsizebits.h"  // for QZScreenSetRingSizeMoleculeBits
#include "chem/search/screencreators/smarts/qzsmartsscreencreator.h"
#include "chem/search/screencreators/smarts/qzsmartsscreenroutines.h"

namespace QZChem {

namespace {

constexpr int C = 6;
constexpr int N = 7;
constexpr int O = 8;
constexpr int S = 16;
constexpr int Type = QZScreenTypeId::SMARTS;

// Fields in QZScreenRingSizeLayout's order. Among the six-membered rings no aromatic ring with
// exactly one nitrogen is counted.
constexpr uint32_t NoSlot = QZScreenRingSizeLayout::NoSlot;
constexpr QZScreenRingSizeLayout FiveRing{5, 59, 2, 61, 65, 66, 70, 1, 71, 72, 75, 78, 1, 79, 87};
constexpr QZScreenRingSizeLayout SixRing{6,      88,  3,   91,  95, 96,  100, 2,
                                         NoSlot, 102, 105, 108, 2,  110, 116};

// A ring of one sulfur and four carbons has a path of its own but no common composition (the
// common five-membered rings pair sulfur with oxygen or nitrogen), so it is also uncommon.
const std::vector<QZScreenRingPath>& FiveRingPaths() {
  static const std::vector<QZScreenRingPath> paths = {
      QZScreenAnyBondRingPath({C, C, C, C, C}), QZScreenAnyBondRingPath({N, C, C, C, C}),
      QZScreenAnyBondRingPath({N, N, C, C, C}), QZScreenAnyBondRingPath({N, C, N, C, C}),
      QZScreenAnyBondRingPath({O, C, C, C, C}), QZScreenAnyBondRingPath({O, C, O, C, C}),
      QZScreenAnyBondRingPath({S, C, C, C, C}), QZScreenAnyBondRingPath({S, C, N, C, C}),
  };
  return paths;
}

const std::vector<QZScreenRingPath>& SixRingPaths() {
  static const std::vector<QZScreenRingPath> paths = {
      QZScreenAnyBondRingPath({C, C, C, C, C, C}), QZScreenAnyBondRingPath({N, C, C, C, C, C}),
      QZScreenAnyBondRingPath({N, N, C, C, C, C}), QZScreenAnyBondRingPath({N, C, N, C, C, C}),
      QZScreenAnyBondRingPath({N, C, C, N, C, C}), QZScreenAnyBondRingPath({O, C, C, C, C, C}),
  };
  return paths;
}

}  // namespace

void QZSMARTSScreenSetFiveRingMoleculeBits(QZSubSearchScreen& screen, const QZMolBase& molecule,
                                           const QZScreenSlotBits& slotBits,
                                           const QZScreenPatternList& common) {
  QZScreenSetRingSizeMoleculeBits(screen, molecule, Type, slotBits, FiveRing, FiveRingPaths(),
                                  common);
}

void QZSMARTSScreenSetFiveRingQueryBits(QZSubSearchScreen& screen, const QZQMolBase& query,
                                        const QZScreenSlotBits& slotBits,
                                        const QZScreenPatternList& common) {
  QZScreenSetRingSizeQueryBits(screen, query, Type, slotBits, FiveRing, FiveRingPaths(), common);
}

void QZSMARTSScreenSetSixRingMoleculeBits(QZSubSearchScreen& screen, const QZMolBase& molecule,
                                          const QZScreenSlotBits& slotBits,
                                          const QZScreenPatternList& common) {
  QZScreenSetRingSizeMoleculeBits(screen, molecule, Type, slotBits, SixRing, SixRingPaths(),
                                  common);
}

void QZSMARTSScreenSetSixRingQueryBits(QZSubSearchScreen& screen, const QZQMolBase& query,
                                       const QZScreenSlotBits& slotBits,
                                       const QZScreenPatternList& common) {
  QZScreenSetRingSizeQueryBits(screen, query, Type, slotBits, SixRing, SixRingPaths(), common);
}

void QZSMARTSSubSearchScreenCreator::SetFiveRingMoleculeBits(QZSubSearchScreen& screen,
                                                             const QZMolBase& molecule) const {
  QZSMARTSScreenSetFiveRingMoleculeBits(
      screen, molecule, [this](uint32_t slot) { return SlotBit(slot); }, fiveRingCommon_);
}

void QZSMARTSSubSearchScreenCreator::SetFiveRingQueryBits(QZSubSearchScreen& screen,
                                                          const QZQMolBase& query) const {
  QZSMARTSScreenSetFiveRingQueryBits(
      screen, query, [this](uint32_t slot) { return SlotBit(slot); }, fiveRingCommon_);
}

void QZSMARTSSubSearchScreenCreator::SetSixRingMoleculeBits(QZSubSearchScreen& screen,
                                                            const QZMolBase& molecule) const {
  QZSMARTSScreenSetSixRingMoleculeBits(
      screen, molecule, [this](uint32_t slot) { return SlotBit(slot); }, sixRingCommon_);
}

void QZSMARTSSubSearchScreenCreator::SetSixRingQueryBits(QZSubSearchScreen& screen,
                                                         const QZQMolBase& query) const {
  QZSMARTSScreenSetSixRingQueryBits(
      screen, query, [this](uint32_t slot) { return SlotBit(slot); }, sixRingCommon_);
}

}  // namespace QZChem
