// The type-2 screen's feature routine of bonds, charges and hydrogens. The build writes the
// constructor from scripts/screen_tables/; the other feature routines live in files of their own
// beside this one.
#include <cstdint>  // for uint32_t

#include "chem/search/screencreators/mdl/qzmdlscreenroutines.h"  // for QZMDLScreenSetBondChargeAndHydrogenBits
#include "chem/search/screencreators/qzscreenside.h"             // for QZChem::QZScreenSide
#include "chem/search/screencreators/qzscreenslots.h"            // for QZChem::QZScreenSetCountedSlots

namespace QZChem {

namespace {

constexpr uint32_t TripleBondSlot = 230;
constexpr uint32_t PositiveChargeSlot = 231;
constexpr uint32_t NegativeChargeSlot = 232;
// Runs of slots for the thresholds 1, 2, ... of carbon hydrogen counts.
constexpr uint32_t RingCHSlot = 233;  // ring carbons with a hydrogen, 4 slots
constexpr uint32_t CH2Slot = 237;     // carbons with two hydrogens or more, 3 slots
constexpr uint32_t CH3Slot = 240;     // carbons with three hydrogens, 3 slots
constexpr uint32_t DoubleCH2Slot = 243;
constexpr uint32_t TripleCHSlot = 244;

}  // namespace

void QZMDLScreenSetBondChargeAndHydrogenBits(QZSubSearchScreen& screen, const QZScreenSide& side,
                                             const QZScreenSlotBits& slotBits) {
  QZScreenSetCountedSlots(screen, slotBits, TripleBondSlot, 1, side.TripleBonds());
  QZScreenSetCountedSlots(screen, slotBits, PositiveChargeSlot, 1, side.ChargedAtoms(1, 0));
  QZScreenSetCountedSlots(screen, slotBits, NegativeChargeSlot, 1, side.ChargedAtoms(-1, 0));
  QZScreenSetCountedSlots(screen, slotBits, RingCHSlot, 4, side.RingAtomsWithHydrogens(6, 1));
  QZScreenSetCountedSlots(screen, slotBits, CH2Slot, 3, side.ElementMinHCount(6, 2));
  QZScreenSetCountedSlots(screen, slotBits, CH3Slot, 3, side.ElementMinHCount(6, 3));
  QZScreenSetCountedSlots(screen, slotBits, DoubleCH2Slot, 1,
                          side.ElementWithHydrogensAndBondOrder(6, 2, 2));
  QZScreenSetCountedSlots(screen, slotBits, TripleCHSlot, 1,
                          side.ElementWithHydrogensAndBondOrder(6, 3, 1));
}

}  // namespace QZChem
