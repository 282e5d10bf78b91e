// The large-ring and ring-substitution routines of the Molecule creator. Large rings are any
// cycles of their size, so the outer cycle of fused rings counts (naphthalene has a ten-ring). A
// bridged ring system skips the substitution groups' remainder tests.
#include <cstdint>  // for uint32_t
#include <vector>   // for std::vector

#include "chem/model/qzcomponents.h"                            // for QZChem::QZDetermineRingSystems
#include "chem/model/qzmolbase.h"                               // for QZChem::QZMolBase
#include "chem/search/screenbase/qzscreenbits.h"                // for QZChem::QZScreenSetBitIfAtLeast
#include "chem/search/screencreators/molecule/qzmoleculescreencreator.h"
#include "chem/search/screencreators/qzscreenrings.h"           // for QZChem::QZScreenHasBridgedRingSystem
#include "chem/search/screencreators/qzscreenringsizebits.h"    // for QZChem::QZScreenSetRingSizeRangeBits
#include "chem/search/screencreators/qzscreenside.h"            // for QZChem::QZScreenSide

namespace QZChem {

namespace {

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

void QZMoleculeSubSearchScreenCreator::SetLargeRingBits(QZSubSearchScreen& screen,
                                                        const QZScreenSide& side) const {
  const QZMolBase& structure = side.Graph();
  std::vector<uint32_t> labels(structure.GetMaxAtomIdx(), 0);
  const uint32_t systems = labels.empty() ? 0 : QZDetermineRingSystems(structure, labels.data());
  if (systems == 0) return;
  for (uint32_t size = FirstSingleSize; size <= LastSingleSize; ++size) {
    const int32_t bit = SlotBit(FirstSingleSizeSlot + size - FirstSingleSize);
    QZScreenSetBitIfAtLeast(screen, static_cast<uint32_t>(bit), side.Rings(size), 1);
  }
  std::vector<QZScreenRingSizeRange> ranges;
  for (const RangeSlot& range : RangeSlots) {
    ranges.push_back({SlotBit(range.slot), range.smallest, range.largest});
  }
  QZScreenSetRingSizeRangeBits(screen, structure, systems, labels, ranges);
}

std::vector<QZScreenSubstitutionGroup> QZMoleculeSubSearchScreenCreator::SubstitutionGroups()
    const {
  return QZScreenSubstitutionGroupsInSlots({{&fiveOrtho_, &fiveOrthoAtoms_},
                                            {&fiveMeta_, &fiveMetaAtoms_},
                                            {&sixOrtho_, &sixOrthoAtoms_},
                                            {&sixMeta_, &sixMetaAtoms_},
                                            {&sixPara_, &sixParaAtoms_}},
                                           [this](uint32_t slot) { return SlotBit(slot); },
                                           FirstSubstitutionSlot);
}

// The skeleton test reads the structure's own graph: a bridged query only skips remainder tests,
// which never asks more of a molecule.
void QZMoleculeSubSearchScreenCreator::SetSubstitutionPatternBits(QZSubSearchScreen& screen,
                                                                  const QZScreenSide& side) const {
  QZScreenSetSubstitutionBits(screen, side, SubstitutionGroups(),
                              QZScreenHasBridgedRingSystem(side.Graph()),
                              side.SetsSkippedRemainders());
}

}  // namespace QZChem
