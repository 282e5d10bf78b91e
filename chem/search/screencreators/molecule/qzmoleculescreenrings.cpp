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

// The three- and four-membered rings: a ring of the size sets the bit of the slot, a ring of the
// size that holds a heteroatom that of the slot after it.
struct SmallRing {
  uint32_t size;
  uint32_t slot;
};
constexpr SmallRing SmallRings[] = {{3, 50}, {4, 52}};

// Feature slots of one ring size: the uncommon slot of each group with its rare slot right after
// it (ring, aromatic, saturated), and the first of the four hetero and four element slots.
struct RingSizeSlots {
  uint32_t size;
  uint32_t firstRemainder;
  uint32_t firstHetero;
};

constexpr RingSizeSlots FiveRingSlots{5, 54, 60};
constexpr RingSizeSlots SixRingSlots{6, 68, 74};

// The aliphatic list (six-rings with double bonds) runs whatever the aromatic and saturated
// groups found; null for a size without one.
void SetRingGroupBits(QZSubSearchScreen& screen, const QZScreenSide& side,
                      const QZScreenSlotBits& slotBits, const RingSizeSlots& slots,
                      const QZScreenPatternGroup& ring, const QZScreenPatternGroup& aromatic,
                      const QZScreenPatternGroup& saturated, const QZScreenPatternList* aliphatic) {
  auto remainder = [&slotBits, &slots](uint32_t group) {
    const uint32_t slot = slots.firstRemainder + 2 * group;
    return QZScreenRemainderBits{slotBits(slot), slotBits(slot + 1)};
  };
  if (!QZScreenSetPatternGroupBits(screen, side, ring, remainder(0))) return;
  QZScreenSetPatternGroupBits(screen, side, aromatic, remainder(1));
  QZScreenSetPatternGroupBits(screen, side, saturated, remainder(2));
  if (aliphatic != nullptr) QZScreenRunPatterns(*aliphatic, screen, side.Graph());
  QZScreenSetRingHeteroBits(screen, side, slots.size, slotBits, slots.firstHetero,
                            slots.firstHetero + 4);
}

// Slots 82, 83 and 84 count rings of 7, 8 and 9 atoms; slots 85 to 88 the ranges.
constexpr uint32_t FirstSingleSizeSlot = 82;
constexpr uint32_t FirstSingleSize = 7;
constexpr uint32_t LastSingleSize = 9;

struct RangeSlot {
  uint32_t slot;
  uint32_t smallest;
  uint32_t largest;
};

constexpr RangeSlot RangeSlots[] = {{85, 10, 12}, {86, 13, 15}, {87, 16, 19}, {88, 20, 30}};

// Slots 89 to 98: each group's uncommon slot and its rare slot right after it, in group order.
constexpr uint32_t FirstSubstitutionSlot = 89;

}  // namespace

void QZMoleculeSubSearchScreenCreator::SetRingSizeBits(QZSubSearchScreen& screen,
                                                       const QZScreenSide& side) const {
  for (const SmallRing& ring : SmallRings) {
    const uint32_t rings = side.Rings(ring.size);
    if (rings == 0) continue;
    QZScreenSetBitIfAtLeast(screen, SlotBit(ring.slot), rings, 1);
    QZScreenSetBitIfAtLeast(screen, SlotBit(ring.slot + 1), side.RingsWithHetero(ring.size, 1), 1);
  }
  SetRingGroupBits(screen, side, AllSlotBits(), FiveRingSlots, fiveRing_, fiveAromaticRing_,
                   fiveSaturatedRing_, nullptr);
  SetRingGroupBits(screen, side, AllSlotBits(), SixRingSlots, sixRing_, sixAromaticRing_,
                   sixSaturatedRing_, &sixAliphaticRing_);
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
  for (const RangeSlot& range : RangeSlots) {
    ranges.push_back({SlotBit(range.slot), range.smallest, range.largest});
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
