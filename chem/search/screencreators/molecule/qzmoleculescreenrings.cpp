// The ring routines of the Molecule creator. Three to six atoms: five and six run their three
// groups (any ring, aromatic, saturated) and then their hetero and element counts; nothing of a
// size is looked at when the structure has no ring of that size. Large rings are any cycles of
// their size, so the outer cycle of fused rings counts (naphthalene has a ten-ring). A bridged ring
// system skips the substitution groups' remainder tests.
#include <cstdint>  // for uint32_t
#include <vector>   // for std::vector

#include "chem/search/screenbase/qzscreenbits.h"  // for QZChem::QZScreenSetBitIfAtLeast
#include "chem/search/screencreators/molecule/qzmoleculescreencreator.h"
#include "chem/search/screencreators/qzscreenpatterngroupbits.h"  // for QZChem::QZScreenSetPatternGroupBits
#include "chem/search/screencreators/qzscreenrings.h"  // for QZChem::QZScreenHasBridgedRingSystem
#include "chem/search/screencreators/qzscreenringsizebits.h"  // for QZChem::QZScreenSetRingHeteroBits
#include "chem/search/screencreators/qzscreenside.h"          // for QZChem::QZScreenSide

namespace QZChem {

namespace {

// The ring-size slots run from here: two each for rings of three and of four atoms (a ring of
// the size, then one that holds a heteroatom), then fourteen each for five and six atoms.
constexpr uint32_t FirstRingSizeSlot = 50;
constexpr uint32_t RingGroupSlots = 14;

// A size's fourteen slots from firstSlot: the uncommon slot of each group with its rare slot
// right after it (ring, aromatic, saturated), then the four hetero and the four element slots.
// The aliphatic list (six-rings with double bonds) runs whatever the aromatic and saturated
// groups found; null for a size without one.
void SetRingGroupBits(QZSubSearchScreen& screen, const QZScreenSide& side,
                      const QZScreenSlotBits& slotBits, uint32_t size, uint32_t firstSlot,
                      const QZScreenPatternGroup& ring, const QZScreenPatternGroup& aromatic,
                      const QZScreenPatternGroup& saturated, const QZScreenPatternList* aliphatic) {
  auto remainder = [&slotBits, firstSlot](uint32_t group) {
    const uint32_t slot = firstSlot + 2 * group;
    return QZScreenRemainderBits{slotBits(slot), slotBits(slot + 1)};
  };
  if (!QZScreenSetPatternGroupBits(screen, side, ring, remainder(0))) return;
  QZScreenSetPatternGroupBits(screen, side, aromatic, remainder(1));
  QZScreenSetPatternGroupBits(screen, side, saturated, remainder(2));
  if (aliphatic != nullptr) QZScreenRunPatterns(*aliphatic, screen, side.Graph());
  QZScreenSetRingHeteroBits(screen, side, size, slotBits, firstSlot + 6, firstSlot + 10);
}

// Slots 82, 83 and 84 count rings of 7, 8 and 9 atoms; the slots after them the ranges of sizes
// (smallest and largest, both included).
constexpr uint32_t FirstSingleSizeSlot = 82;
constexpr uint32_t FirstSingleSize = 7;
constexpr uint32_t LastSingleSize = 9;
constexpr uint32_t Ranges[][2] = {{10, 12}, {13, 15}, {16, 19}, {20, 30}};

// Slots 89 to 98: each group's uncommon slot and its rare slot right after it, in group order.
constexpr uint32_t FirstSubstitutionSlot = 89;

}  // namespace

void QZMoleculeSubSearchScreenCreator::SetRingSizeBits(QZSubSearchScreen& screen,
                                                       const QZScreenSide& side) const {
  for (const uint32_t size : {3u, 4u}) {
    const uint32_t slot = FirstRingSizeSlot + 2 * (size - 3);
    const uint32_t rings = side.Rings(size);
    if (rings == 0) continue;
    QZScreenSetBitIfAtLeast(screen, SlotBit(slot), rings, 1);
    QZScreenSetBitIfAtLeast(screen, SlotBit(slot + 1), side.RingsWithHetero(size, 1), 1);
  }
  const uint32_t five = FirstRingSizeSlot + 4;
  SetRingGroupBits(screen, side, AllSlotBits(), 5, five, fiveRing_, fiveAromaticRing_,
                   fiveSaturatedRing_, nullptr);
  SetRingGroupBits(screen, side, AllSlotBits(), 6, five + RingGroupSlots, sixRing_,
                   sixAromaticRing_, sixSaturatedRing_, &sixAliphaticRing_);
}

void QZMoleculeSubSearchScreenCreator::SetLargeRingBits(QZSubSearchScreen& screen,
                                                        const QZScreenSide& side) const {
  // A structure without ring atoms (a one-atom query of recursive rings too) sets none.
  if (QZScreenCountRingFlaggedAtoms(side.Graph()) == 0) return;
  for (uint32_t size = FirstSingleSize; size <= LastSingleSize; ++size) {
    QZScreenSetSlotIf(screen, AllSlotBits(), FirstSingleSizeSlot + size - FirstSingleSize,
                      side.Rings(size) != 0);
  }
  std::vector<QZScreenRingSizeRange> ranges;
  uint32_t slot = FirstSingleSizeSlot + LastSingleSize - FirstSingleSize + 1;
  for (const auto& [smallest, largest] : Ranges) {
    ranges.push_back({SlotBit(slot++), smallest, largest});
  }
  QZScreenSetRingSizeRangeBits(screen, side.Graph(), ranges);
}

// The skeleton test reads the structure's own graph: a bridged query only skips remainder tests,
// which never asks more of a molecule.
void QZMoleculeSubSearchScreenCreator::SetSubstitutionPatternBits(QZSubSearchScreen& screen,
                                                                  const QZScreenSide& side) const {
  const QZMoleculeScreenTableMembers& table = *this;
  QZScreenSetRingSubstitutionBits(screen, side, table, AllSlotBits(), FirstSubstitutionSlot,
                                  QZScreenHasBridgedRingSystem(side.Graph()));
}

}  // namespace QZChem
