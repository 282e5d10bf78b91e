// A size's features come in a fixed order whose counts wait on the rings found before them.
#include "chem/search/screencreators/qzscreenringsizebits.h"

#include "chem/search/screencreators/qzscreenlargerings.h"      // for QZChem::QZScreenSetLargeRingBits
#include "chem/search/screencreators/qzscreenmediumrings.h"     // for QZChem::QZScreenSetMediumRingBits
#include "chem/search/screencreators/qzscreenringheterobits.h"  // for QZChem::QZScreenSetRingHeteroBits
#include "chem/search/screencreators/qzscreenside.h"            // for QZChem::QZScreenSide
#include "chem/search/screencreators/qzscreensmallrings.h"      // for QZChem::QZScreenSetSmallRingBits
#include "chem/search/screencreators/qzscreentablenames.h"      // for QZChem::QZScreenTableNames

namespace QZChem {

namespace {

// The five ranges of ring sizes from 10 to 30.
constexpr uint32_t LargeRingRanges = 5;

void SetSlotIfAny(QZSubSearchScreen& screen, const QZScreenSlotBits& slotBits, uint32_t slot,
                  uint32_t count) {
  QZScreenSetSlotIf(screen, slotBits, slot, count != 0);
}

std::vector<int32_t> Bits(const QZScreenSlotBits& slotBits, uint32_t first, uint32_t count) {
  std::vector<int32_t> bits;
  for (uint32_t k = 0; k < count; ++k) bits.push_back(slotBits(first + k));
  return bits;
}

QZScreenSmallRingBits SmallRingBits(const QZScreenSlotBits& slotBits, uint32_t first) {
  return {slotBits(first),     slotBits(first + 1), slotBits(first + 2),
          slotBits(first + 3), slotBits(first + 4), slotBits(first + 5)};
}

}  // namespace

void QZScreenSetRingSizeBits(QZSubSearchScreen& screen, const QZScreenSide& side, int32_t type,
                             const QZScreenSlotBits& slotBits, const QZScreenRingSizeLayout& layout,
                             const std::vector<QZScreenRingPath>& paths,
                             const QZScreenPatternList& common) {
  using namespace QZScreenTableNames;
  const uint32_t n = layout.size;
  const uint32_t rings = side.Rings(n);
  if (rings == 0) return;
  QZScreenSetCountedSlots(screen, slotBits, layout.ringSlot, layout.ringThresholds, rings);

  const uint32_t h = layout.heteroSlot;
  const uint32_t e = layout.elementSlot;
  QZScreenSetRingHeteroBits(screen, side, n,
                            {slotBits(h), slotBits(h + 1), slotBits(h + 2), slotBits(h + 3),
                             slotBits(e), slotBits(e + 1), slotBits(e + 2), slotBits(e + 3)});
  SetSlotIfAny(screen, slotBits, layout.carbonsSlot, side.RingsWithCarbon(n, 4));

  const uint32_t aromatic = side.AromaticRings(n, type);
  QZScreenSetCountedSlots(screen, slotBits, layout.aromaticSlot, layout.aromaticThresholds,
                          aromatic);
  if (aromatic != 0) {
    if (layout.oneNitrogenSlot != QZScreenRingSizeLayout::NoSlot) {
      SetSlotIfAny(screen, slotBits, layout.oneNitrogenSlot,
                   side.AromaticRingsWithElementExactly(n, N, 1, type));
    }
    const uint32_t a = layout.aromaticElementSlot;
    SetSlotIfAny(screen, slotBits, a, side.AromaticRingsWithElement(n, N, 1, type));
    SetSlotIfAny(screen, slotBits, a + 1, side.AromaticRingsWithElement(n, O, 1, type));
    SetSlotIfAny(screen, slotBits, a + 2, side.AromaticRingsWithElement(n, S, 1, type));
  }

  const uint32_t saturated = side.SaturatedRings(n);
  SetSlotIfAny(screen, slotBits, layout.saturatedSlot, saturated);
  if (saturated != 0) {
    SetSlotIfAny(screen, slotBits, layout.saturatedSlot + 1,
                 side.SaturatedRingsWithElement(n, N, 1));
    SetSlotIfAny(screen, slotBits, layout.saturatedSlot + 2,
                 side.SaturatedRingsWithElement(n, O, 1));
  }
  QZScreenSetCountedSlots(screen, slotBits, layout.carbocycleSlot, layout.carbocycleThresholds,
                          side.Carbocycles(n));

  std::vector<int32_t> pathBits;
  for (uint32_t k = 0; k < paths.size(); ++k) pathBits.push_back(slotBits(layout.pathSlot + k));
  QZScreenSetRingPathBits(screen, side, n, paths, pathBits, slotBits(layout.uncommonSlot), rings,
                          common);
}

namespace {

// The paths of the element sequences, each in ring order with every bond any bond.
std::vector<QZScreenRingPath> AnyBondRingPaths(const std::vector<std::vector<int>>& sequences) {
  std::vector<QZScreenRingPath> paths;
  for (const std::vector<int>& elements : sequences) {
    QZScreenRingPath& path = paths.emplace_back();
    for (const int element : elements) path.insert(path.end(), {element, 0});
  }
  return paths;
}

}  // namespace

std::vector<QZScreenRingPath> QZScreenAnyBondFiveRingPaths() {
  using namespace QZScreenTableNames;
  return AnyBondRingPaths({{C, C, C, C, C}, {N, C, C, C, C}, {N, N, C, C, C}, {N, C, N, C, C},
                           {O, C, C, C, C}, {O, C, O, C, C}, {S, C, C, C, C}, {S, C, N, C, C}});
}

std::vector<QZScreenRingPath> QZScreenAnyBondSixRingPaths() {
  using namespace QZScreenTableNames;
  return AnyBondRingPaths({{C, C, C, C, C, C}, {N, C, C, C, C, C}, {N, N, C, C, C, C},
                           {N, C, N, C, C, C}, {N, C, C, N, C, C}, {O, C, C, C, C, C}});
}

void QZScreenSetRingSizesBits(QZSubSearchScreen& screen, const QZScreenSide& side,
                              const QZScreenSlotBits& slotBits, const QZScreenRingSizes& sizes,
                              const QZScreenCommonRings& common) {
  QZScreenSetSmallRingBits(screen, side, 3, SmallRingBits(slotBits, sizes.threeRingSlot),
                           common.three);
  QZScreenSetSmallRingBits(screen, side, 4, SmallRingBits(slotBits, sizes.fourRingSlot),
                           common.four);
  QZScreenSetRingSizeBits(screen, side, sizes.typeId, slotBits, sizes.five, sizes.fivePaths,
                          common.five);
  QZScreenSetRingSizeBits(screen, side, sizes.typeId, slotBits, sizes.six, sizes.sixPaths,
                          common.six);
  QZScreenSetMediumRingBits(screen, side, sizes.typeId,
                            Bits(slotBits, sizes.mediumRingSlot, QZScreenMediumRingSlotCount));
  QZScreenSetLargeRingBits(screen, side.Graph(),
                           Bits(slotBits, sizes.largeRingSlot, LargeRingRanges));
}

}  // namespace QZChem
