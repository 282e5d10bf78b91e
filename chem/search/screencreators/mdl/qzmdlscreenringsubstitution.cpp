// The MDL creator's ring-substitution routine. Per ring size the systems are read once, and per
// distance the pairs are found once and counted first; the tests of what the pairs carry look at
// every pair and its neighbours, so they run only when there is a pair at all. The ring nitrogen
// tests of six-ring systems run either way.
#include <cstddef>  // for size_t
#include <cstdint>  // for int32_t, uint32_t
#include <utility>  // for std::pair
#include <vector>   // for std::vector

#include "chem/search/screencreators/mdl/qzmdlscreenroutines.h"  // for QZMDLScreenSetRingSubstitutionBits
#include "chem/search/screencreators/qzscreenringpairs.h"        // for QZChem::QZScreenRingPositionPairs
#include "chem/search/screencreators/qzscreenrings.h"            // for QZChem::QZScreenLabelRingSystems
#include "chem/search/screencreators/qzscreenside.h"             // for QZChem::QZScreenSide
#include "chem/search/screencreators/qzscreentablenames.h"  // for QZChem::QZScreenTableNames

namespace QZChem {

namespace {

using namespace QZScreenTableNames;

using ElementPair = std::pair<uint32_t, uint32_t>;

// One block of slots per ring size and distance k: the pair counts, the hetero pair, the element
// pairs, then the ring nitrogen's substituents.
struct PairBlock {
  uint32_t k;
  uint32_t firstSlot;
  uint32_t countThresholds;
  std::vector<ElementPair> elementPairs;
  std::vector<uint32_t> nitrogenSubstituents;  // elements of the ring nitrogen test
};

struct RingSystemLabels {
  uint32_t count;  // systems found
  std::vector<uint32_t> atomLabels;
  std::vector<uint32_t> bondLabels;
};

RingSystemLabels Label(const QZMolBase& structure, uint32_t size) {
  RingSystemLabels labels{0, {}, {}};
  labels.count = QZScreenLabelRingSystems(structure, size, labels.atomLabels, labels.bondLabels);
  return labels;
}

const std::vector<PairBlock>& FiveRingBlocks() {
  static const std::vector<ElementPair> pairs = {{C, C}, {C, N}, {C, O}, {C, S}};
  static const std::vector<PairBlock> blocks = {{1, 141, 3, pairs, {}}, {2, 149, 3, pairs, {}}};
  return blocks;
}

// The ortho block tests the ring nitrogen against a carbon substituent only; its slots for a
// nitrogen and an oxygen substituent are never set, so stored screens keep them clear.
const std::vector<PairBlock>& SixRingBlocks() {
  static const std::vector<ElementPair> pairs = {{C, C}, {C, N}, {C, O}, {C, S},
                                                 {N, N}, {O, O}, {N, O}};
  static const std::vector<PairBlock> blocks = {{1, 157, 4, pairs, {C}},
                                                {2, 172, 4, pairs, {C, N, O}},
                                                {3, 187, 4, pairs, {C, N, O}}};
  return blocks;
}

// "7-membered orto", "meta" and "para": slots 202 to 204 for k = 1 to 3.
constexpr uint32_t SevenRingSlot = 202;

void SetBlockBits(QZSubSearchScreen& screen, const QZScreenSide& side,
                  const QZScreenSlotBits& slotBits, QZScreenRingSystems& systems,
                  const PairBlock& block) {
  const QZScreenRingPositionPairs pairs(systems, block.k);
  QZScreenSetCountedSlots(screen, slotBits, block.firstSlot, block.countThresholds,
                          pairs.Count());
  const uint32_t heteroSlot = block.firstSlot + block.countThresholds;
  const uint32_t firstPairSlot = heteroSlot + 1;
  if (pairs.Count() != 0) {
    QZScreenSetSlotIf(screen, slotBits, heteroSlot, pairs.AnyHeteroPair(side));
    for (size_t i = 0; i < block.elementPairs.size(); ++i) {
      QZScreenSetSlotIf(screen, slotBits, firstPairSlot + static_cast<uint32_t>(i),
                        pairs.AnyElementPair(side, block.elementPairs[i].first,
                                             block.elementPairs[i].second));
    }
  }
  const uint32_t nitrogenSlot = firstPairSlot + static_cast<uint32_t>(block.elementPairs.size());
  if (block.nitrogenSubstituents.empty()) return;
  const uint32_t carried =
      QZScreenRingSystemElementAtomCarriers(side, systems, block.k, N, block.nitrogenSubstituents);
  for (size_t i = 0; i < block.nitrogenSubstituents.size(); ++i) {
    QZScreenSetSlotIf(screen, slotBits, nitrogenSlot + static_cast<uint32_t>(i),
                      ((carried >> i) & 1u) != 0);
  }
}

}  // namespace

void QZMDLScreenSetRingSubstitutionBits(QZSubSearchScreen& screen, const QZScreenSide& side,
                                        const QZScreenSlotBits& slotBits,
                                        const QZScreenPatternList& substituents) {
  const QZMolBase& structure = side.Graph();
  for (const auto& [size, blocks] :
       {std::pair<uint32_t, const std::vector<PairBlock>*>{5, &FiveRingBlocks()},
        std::pair<uint32_t, const std::vector<PairBlock>*>{6, &SixRingBlocks()}}) {
    const RingSystemLabels labels = Label(structure, size);
    if (labels.count == 0) continue;
    QZScreenRingSystems systems(structure, size, labels.count, labels.atomLabels,
                                labels.bondLabels);
    for (const PairBlock& block : *blocks) SetBlockBits(screen, side, slotBits, systems, block);
  }
  const RingSystemLabels seven = Label(structure, 7);
  if (seven.count != 0) {
    QZScreenRingSystems systems(structure, 7, seven.count, seven.atomLabels, seven.bondLabels);
    for (uint32_t k = 1; k <= 3; ++k) {
      QZScreenSetSlotIf(screen, slotBits, SevenRingSlot + k - 1,
                        QZScreenRingPositionPairs(systems, k).Count() != 0);
    }
  }
  QZScreenRunPatterns(substituents, screen, structure);
}

}  // namespace QZChem
