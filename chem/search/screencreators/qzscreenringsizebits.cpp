// A size's features come in a fixed order whose counts wait on the rings found before them; a
// ring with two or three hetero atoms has one too, so the counts of one decide the rest.
#include "chem/search/screencreators/qzscreenringsizebits.h"

#include <algorithm>  // for std::min
#include <cstddef>    // for size_t
#include <cstdint>    // for UINT32_MAX
#include <iterator>   // for std::size

#include "chem/model/qzcomponents.h"                       // for QZChem::QZDetermineRingSystems
#include "chem/model/qzmolbase.h"                          // for QZChem::QZMolBase
#include "chem/search/screenbase/qzscreenbits.h"           // for QZChem::QZScreenSetBitIfAtLeast
#include "chem/search/screencreators/qzscreenremainder.h"  // for QZChem::QZScreenTotalRemainderTest
#include "chem/search/screencreators/qzscreenrings.h"      // for QZChem::QZScreenHasRingOfSize
#include "chem/search/screencreators/qzscreenside.h"       // for QZChem::QZScreenSide
#include "chem/search/screencreators/qzscreentablenames.h"      // for QZChem::QZScreenTableNames
#include "foundation/qzbitvector.h"                             // for QZSystem::QZBitVector

namespace QZChem {

namespace {

using namespace QZScreenTableNames;

// The path tests take the mask as 32-bit words, atom index i at bit i % 32 of word i / 32.
std::vector<uint32_t> MaskWords(const QZSystem::QZBitVector& mask) {
  std::vector<uint32_t> words(static_cast<size_t>((mask.GetSize() + 31) / 32), 0);
  for (uint32_t i = mask.FirstBit(); i != QZSystem::QZBitVector::NoBit; i = mask.NextBit(i)) {
    words[i / 32] |= uint32_t{1} << (i % 32);
  }
  return words;
}

// The paths of the element sequences, each in ring order with every bond any bond.
std::vector<QZScreenRingPath> AnyBondRingPaths(const std::vector<std::vector<int>>& sequences) {
  std::vector<QZScreenRingPath> paths;
  for (const std::vector<int>& elements : sequences) {
    QZScreenRingPath& path = paths.emplace_back();
    for (const int element : elements) path.insert(path.end(), {element, 0});
  }
  return paths;
}

// C~C~C, O~C~C and N~C~C round three atoms (C~C~C~C and so on round four), in slot order.
const std::vector<QZScreenRingPath>& SmallRingPaths(uint32_t size) {
  static const std::vector<QZScreenRingPath> three =
      AnyBondRingPaths({{C, C, C}, {O, C, C}, {N, C, C}});
  static const std::vector<QZScreenRingPath> four =
      AnyBondRingPaths({{C, C, C, C}, {O, C, C, C}, {N, C, C, C}});
  static const std::vector<QZScreenRingPath> none;
  return size == 3 ? three : size == 4 ? four : none;
}

// Each medium size's features start at slot first of the eleven.
constexpr uint32_t MediumRingSlots = 11;
struct MediumRing {
  uint32_t size;
  uint32_t first;
  bool aromaticAndSaturated;
};
constexpr MediumRing MediumRings[] = {{7, 0, true}, {8, 5, false}, {9, 8, false}};

// A size the structure has no ring of sets none of its bits.
void SetMediumRingBits(QZSubSearchScreen& screen, const QZScreenSide& side, int screenType,
                       const QZScreenSlotBits& slotBits, uint32_t firstSlot) {
  for (const MediumRing& ring : MediumRings) {
    const uint32_t rings = side.Rings(ring.size);
    if (rings == 0) continue;
    const auto setIfAny = [&](uint32_t feature, uint32_t count) {
      QZScreenSetSlotIf(screen, slotBits, firstSlot + ring.first + feature, count != 0);
    };
    setIfAny(0, rings);
    setIfAny(1, side.RingsWithHetero(ring.size, 1));
    setIfAny(2, side.RingsWithHetero(ring.size, 2));
    if (!ring.aromaticAndSaturated) continue;
    setIfAny(3, side.AromaticRings(ring.size, screenType));
    setIfAny(4, side.SaturatedRings(ring.size));
  }
}

struct SizeRange {
  uint32_t smallest;
  uint32_t largest;
};
constexpr SizeRange LargeRingRanges[] = {{10, 12}, {13, 15}, {16, 19}, {20, 24}, {25, 30}};

void SetSlotIfAny(QZSubSearchScreen& screen, const QZScreenSlotBits& slotBits, uint32_t slot,
                  uint32_t count) {
  QZScreenSetSlotIf(screen, slotBits, slot, count != 0);
}

// The closing step of a size's routine: nothing when the structure has no ring of the size.
// Otherwise the slot from pathSlot on of each path that runs round a ring of the size (passing only
// atoms on rings of the size, so that a path cannot close round a larger ring through a fused
// neighbour), then uncommonSlot when the common list's unique matches add up to fewer than rings
// (the number of rings of the size the caller counted); on the query side no uncommon bit for a
// query with an atom of open element.
void SetRingPathBits(QZSubSearchScreen& screen, const QZScreenSide& side, uint32_t size,
                     const std::vector<QZScreenRingPath>& paths, const QZScreenSlotBits& slotBits,
                     uint32_t pathSlot, uint32_t uncommonSlot, uint32_t rings,
                     const QZScreenPatternList& common) {
  QZSystem::QZBitVector ringAtoms;
  if (!QZScreenHasRingOfSize(side.Graph(), size, ringAtoms)) return;
  const std::vector<uint32_t> mask = MaskWords(ringAtoms);
  for (size_t k = 0; k < paths.size(); ++k) {
    QZScreenSetSlotIf(screen, slotBits, pathSlot + static_cast<uint32_t>(k),
                      side.HasRingElementPath(paths[k], mask));
  }
  QZScreenTotalRemainderTest(screen, side, static_cast<uint32_t>(slotBits(uncommonSlot)), rings,
                             common);
}

}  // namespace

void QZScreenSetRingHeteroBits(QZSubSearchScreen& screen, const QZScreenSide& side, uint32_t size,
                               const QZScreenSlotBits& slotBits, uint32_t heteroSlot,
                               uint32_t elementSlot) {
  const uint32_t oneHetero = side.RingsWithHetero(size, 1);
  QZScreenSetCountedSlots(screen, slotBits, heteroSlot, 2, oneHetero);
  SetSlotIfAny(screen, slotBits, heteroSlot + 2, side.RingsWithHetero(size, 2));
  SetSlotIfAny(screen, slotBits, heteroSlot + 3, side.RingsWithHetero(size, 3));
  if (oneHetero == 0) return;
  const uint32_t nitrogen = side.RingsWithElement(size, N, 1);
  SetSlotIfAny(screen, slotBits, elementSlot, nitrogen);
  SetSlotIfAny(screen, slotBits, elementSlot + 1,
               nitrogen == 0 ? 0 : side.RingsWithElement(size, N, 2));
  SetSlotIfAny(screen, slotBits, elementSlot + 2, side.RingsWithElement(size, O, 1));
  SetSlotIfAny(screen, slotBits, elementSlot + 3, side.RingsWithElement(size, S, 1));
}

void QZScreenSetRingSizeRangeBits(QZSubSearchScreen& screen, const QZMolBase& structure,
                                  const std::vector<QZScreenRingSizeRange>& ranges) {
  // Too few ring atoms for the smallest range spare the ring systems.
  uint32_t smallest = UINT32_MAX;
  for (const QZScreenRingSizeRange& range : ranges) smallest = std::min(smallest, range.smallest);
  if (QZScreenCountRingFlaggedAtoms(structure) < smallest) return;
  std::vector<uint32_t> labels(structure.GetMaxAtomIdx(), 0);
  const uint32_t systems = QZDetermineRingSystems(structure, labels.data());
  std::vector<uint32_t> sizes;
  for (const QZScreenRingSizeRange& range : ranges) {
    sizes.clear();
    // No size past the largest ring pattern has a pattern to match; stopping there also keeps the
    // loop finite for a range that ends at UINT32_MAX.
    const uint32_t largest = std::min(range.largest, QZScreenMaxRingSize);
    for (uint32_t size = range.smallest; size <= largest; ++size) sizes.push_back(size);
    QZScreenSetBitIf(screen, static_cast<uint32_t>(range.bit),
                     QZScreenHasRingOfSizes(structure, systems, labels, sizes));
  }
}

void QZScreenSetSmallRingBits(QZSubSearchScreen& screen, const QZScreenSide& side, uint32_t size,
                              const QZScreenSlotBits& slotBits, uint32_t firstSlot,
                              const QZScreenPatternList& common) {
  const uint32_t rings = side.Rings(size);
  if (rings == 0) return;
  SetSlotIfAny(screen, slotBits, firstSlot, rings);
  SetSlotIfAny(screen, slotBits, firstSlot + 1, side.RingsWithHetero(size, 1));
  SetRingPathBits(screen, side, size, SmallRingPaths(size), slotBits, firstSlot + 2, firstSlot + 5,
                  rings, common);
}

void QZScreenSetLargeRingBits(QZSubSearchScreen& screen, const QZMolBase& structure,
                              const std::vector<int32_t>& bits) {
  std::vector<QZScreenRingSizeRange> ranges;
  for (size_t i = 0; i < bits.size() && i < std::size(LargeRingRanges); ++i) {
    ranges.push_back({bits[i], LargeRingRanges[i].smallest, LargeRingRanges[i].largest});
  }
  QZScreenSetRingSizeRangeBits(screen, structure, ranges);
}

uint32_t QZScreenSetRingSizeBits(QZSubSearchScreen& screen, const QZScreenSide& side,
                                 int32_t type, const QZScreenSlotBits& slotBits,
                                 const QZScreenRingSizeLayout& layout, uint32_t firstSlot,
                                 const std::vector<QZScreenRingPath>& paths,
                                 const QZScreenPatternList& common) {
  uint32_t next = firstSlot;
  const auto take = [&next](uint32_t slots) { return (next += slots) - slots; };
  const uint32_t ringSlot = take(layout.ringThresholds);
  const uint32_t heteroSlot = take(4);
  const uint32_t carbonsSlot = take(1);
  const uint32_t elementSlot = take(4);
  const uint32_t aromaticSlot = take(layout.aromaticThresholds);
  const uint32_t oneNitrogenSlot = take(layout.oneNitrogen ? 1 : 0);
  const uint32_t aromaticElementSlot = take(3);
  const uint32_t saturatedSlot = take(3);
  const uint32_t carbocycleSlot = take(layout.carbocycleThresholds);
  const uint32_t pathSlot = take(static_cast<uint32_t>(paths.size()));
  const uint32_t uncommonSlot = take(1);
  const uint32_t n = layout.size;
  const uint32_t rings = side.Rings(n);
  if (rings == 0) return next;
  QZScreenSetCountedSlots(screen, slotBits, ringSlot, layout.ringThresholds, rings);

  QZScreenSetRingHeteroBits(screen, side, n, slotBits, heteroSlot, elementSlot);
  SetSlotIfAny(screen, slotBits, carbonsSlot, side.RingsWithCarbon(n, 4));

  const uint32_t aromatic = side.AromaticRings(n, type);
  QZScreenSetCountedSlots(screen, slotBits, aromaticSlot, layout.aromaticThresholds, aromatic);
  if (aromatic != 0) {
    if (layout.oneNitrogen) {
      SetSlotIfAny(screen, slotBits, oneNitrogenSlot,
                   side.AromaticRingsWithElementExactly(n, N, 1, type));
    }
    const uint32_t a = aromaticElementSlot;
    SetSlotIfAny(screen, slotBits, a, side.AromaticRingsWithElement(n, N, 1, type));
    SetSlotIfAny(screen, slotBits, a + 1, side.AromaticRingsWithElement(n, O, 1, type));
    SetSlotIfAny(screen, slotBits, a + 2, side.AromaticRingsWithElement(n, S, 1, type));
  }

  const uint32_t saturated = side.SaturatedRings(n);
  SetSlotIfAny(screen, slotBits, saturatedSlot, saturated);
  if (saturated != 0) {
    SetSlotIfAny(screen, slotBits, saturatedSlot + 1, side.SaturatedRingsWithElement(n, N, 1));
    SetSlotIfAny(screen, slotBits, saturatedSlot + 2, side.SaturatedRingsWithElement(n, O, 1));
  }
  QZScreenSetCountedSlots(screen, slotBits, carbocycleSlot, layout.carbocycleThresholds,
                          side.Carbocycles(n));

  SetRingPathBits(screen, side, n, paths, slotBits, pathSlot, uncommonSlot, rings, common);
  return next;
}

std::vector<QZScreenRingPath> QZScreenAnyBondFiveRingPaths() {
  return AnyBondRingPaths({{C, C, C, C, C}, {N, C, C, C, C}, {N, N, C, C, C}, {N, C, N, C, C},
                           {O, C, C, C, C}, {O, C, O, C, C}, {S, C, C, C, C}, {S, C, N, C, C}});
}

std::vector<QZScreenRingPath> QZScreenAnyBondSixRingPaths() {
  return AnyBondRingPaths({{C, C, C, C, C, C}, {N, C, C, C, C, C}, {N, N, C, C, C, C},
                           {N, C, N, C, C, C}, {N, C, C, N, C, C}, {O, C, C, C, C, C}});
}

void QZScreenSetRingSizesBits(QZSubSearchScreen& screen, const QZScreenSide& side,
                              const QZScreenSlotBits& slotBits, const QZScreenRingSizes& sizes,
                              const QZScreenCommonRings& common) {
  const uint32_t first = sizes.firstSlot;
  QZScreenSetSmallRingBits(screen, side, 3, slotBits, first, common.three);
  QZScreenSetSmallRingBits(screen, side, 4, slotBits, first + 6, common.four);
  const uint32_t six = QZScreenSetRingSizeBits(screen, side, sizes.typeId, slotBits,
                                               QZScreenFiveRingLayout, first + 12,
                                               sizes.fivePaths, common.five);
  const uint32_t medium = QZScreenSetRingSizeBits(screen, side, sizes.typeId, slotBits,
                                                  QZScreenSixRingLayout, six, sizes.sixPaths,
                                                  common.six);
  SetMediumRingBits(screen, side, sizes.typeId, slotBits, medium);
  std::vector<int32_t> largeBits;
  for (uint32_t k = 0; k < std::size(LargeRingRanges); ++k) {
    largeBits.push_back(slotBits(medium + MediumRingSlots + k));
  }
  QZScreenSetLargeRingBits(screen, side.Graph(), largeBits);
}

}  // namespace QZChem
