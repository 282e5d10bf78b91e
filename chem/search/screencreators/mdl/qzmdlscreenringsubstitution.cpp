// The MDL creator's ring-substitution routine. Per ring size the systems are read once, and per
// distance the pairs are found once and counted first; the tests of what the pairs carry look at
// every pair and its neighbours, so they run only when there is a pair at all. The ring nitrogen
// tests of six-ring systems run either way.
#include <cstddef>  // for size_t
#include <cstdint>  // for int32_t, uint32_t
#include <utility>  // for std::pair
#include <vector>   // for std::vector

#include "chem/model/qzqmolbase.h"                               // for QZChem::QZQMolBase
#include "chem/search/screencreators/mdl/qzmdlscreencreator.h"   // for QZChem::QZMDLSubSearchScreenCreator
#include "chem/search/screencreators/mdl/qzmdlscreenroutines.h"  // for QZChem::QZScreenSlotBits
#include "chem/search/screencreators/qzscreenringpairs.h"        // for QZChem::QZScreenRingPositionPairs
#include "chem/search/screencreators/qzscreenrings.h"            // for QZChem::QZScreenLabelRingSystems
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

struct SubstitutionMoleculeSide {
  using Structure = QZMolBase;
  static bool HeteroPairs(const QZScreenRingPositionPairs& pairs) { return pairs.AnyHeteroPair(); }
  static bool ElementPairs(const QZScreenRingPositionPairs& pairs, const ElementPair& e) {
    return pairs.AnyElementPair(e.first, e.second);
  }
  static uint32_t ElementAtomCarriers(QZScreenRingSystems& systems, uint32_t k,
                                      uint32_t ringElement,
                                      const std::vector<uint32_t>& substituents) {
    return QZScreenRingSystemElementAtomCarriers(systems, k, ringElement, substituents);
  }
};

struct SubstitutionQuerySide {
  using Structure = QZQMolBase;
  static bool HeteroPairs(const QZScreenRingPositionPairs& pairs) {
    return pairs.AnyQueryHeteroPair();
  }
  static bool ElementPairs(const QZScreenRingPositionPairs& pairs, const ElementPair& e) {
    return pairs.AnyQueryElementPair(e.first, e.second);
  }
  static uint32_t ElementAtomCarriers(QZScreenRingSystems& systems, uint32_t k,
                                      uint32_t ringElement,
                                      const std::vector<uint32_t>& substituents) {
    return QZScreenQueryRingSystemElementAtomCarriers(systems, k, ringElement, substituents);
  }
};

template <class Side>
void SetBlockBits(QZSubSearchScreen& screen, const QZScreenSlotBits& slotBits,
                  QZScreenRingSystems& systems, const PairBlock& block) {
  const QZScreenRingPositionPairs pairs(systems, block.k);
  QZScreenSetCountedSlots(screen, slotBits, block.firstSlot, block.countThresholds,
                          pairs.Count());
  const uint32_t heteroSlot = block.firstSlot + block.countThresholds;
  const uint32_t firstPairSlot = heteroSlot + 1;
  if (pairs.Count() != 0) {
    QZScreenSetSlotIf(screen, slotBits, heteroSlot, Side::HeteroPairs(pairs));
    for (size_t i = 0; i < block.elementPairs.size(); ++i) {
      QZScreenSetSlotIf(screen, slotBits, firstPairSlot + static_cast<uint32_t>(i),
                        Side::ElementPairs(pairs, block.elementPairs[i]));
    }
  }
  const uint32_t nitrogenSlot = firstPairSlot + static_cast<uint32_t>(block.elementPairs.size());
  if (block.nitrogenSubstituents.empty()) return;
  const uint32_t carried =
      Side::ElementAtomCarriers(systems, block.k, N, block.nitrogenSubstituents);
  for (size_t i = 0; i < block.nitrogenSubstituents.size(); ++i) {
    QZScreenSetSlotIf(screen, slotBits, nitrogenSlot + static_cast<uint32_t>(i),
                      ((carried >> i) & 1u) != 0);
  }
}

template <class Side>
void SetRingSubstitutionBits(QZSubSearchScreen& screen, const typename Side::Structure& structure,
                             const QZScreenSlotBits& slotBits,
                             const QZScreenPatternList& substituents) {
  for (const auto& [size, blocks] :
       {std::pair<uint32_t, const std::vector<PairBlock>*>{5, &FiveRingBlocks()},
        std::pair<uint32_t, const std::vector<PairBlock>*>{6, &SixRingBlocks()}}) {
    const RingSystemLabels labels = Label(structure, size);
    if (labels.count == 0) continue;
    QZScreenRingSystems systems(structure, size, labels.count, labels.atomLabels,
                                labels.bondLabels);
    for (const PairBlock& block : *blocks) SetBlockBits<Side>(screen, slotBits, systems, block);
  }
  const RingSystemLabels seven = Label(structure, 7);
  if (seven.count != 0) {
    QZScreenRingSystems systems(structure, 7, seven.count, seven.atomLabels, seven.bondLabels);
    for (uint32_t k = 1; k <= 3; ++k) {
      QZScreenSetSlotIf(screen, slotBits, SevenRingSlot + k - 1,
                        QZScreenHasRingPositionPair(systems, k));
    }
  }
  QZScreenRunPatterns(substituents, screen, structure);
}

}  // namespace

void QZMDLScreenSetRingSubstitutionMoleculeBits(QZSubSearchScreen& screen,
                                                const QZMolBase& molecule,
                                                const QZScreenSlotBits& slotBits,
                                                const QZScreenPatternList& substituents) {
  SetRingSubstitutionBits<SubstitutionMoleculeSide>(screen, molecule, slotBits, substituents);
}

void QZMDLScreenSetRingSubstitutionQueryBits(QZSubSearchScreen& screen, const QZQMolBase& query,
                                             const QZScreenSlotBits& slotBits,
                                             const QZScreenPatternList& substituents) {
  SetRingSubstitutionBits<SubstitutionQuerySide>(screen, query, slotBits, substituents);
}

void QZMDLSubSearchScreenCreator::SetRingSubstitutionMoleculeBits(
    QZSubSearchScreen& screen, const QZMolBase& molecule) const {
  QZMDLScreenSetRingSubstitutionMoleculeBits(
      screen, molecule, [this](uint32_t slot) { return SlotBit(slot); }, ringSubstituentPatterns_);
}

void QZMDLSubSearchScreenCreator::SetRingSubstitutionQueryBits(QZSubSearchScreen& screen,
                                                               const QZQMolBase& query) const {
  QZMDLScreenSetRingSubstitutionQueryBits(
      screen, query, [this](uint32_t slot) { return SlotBit(slot); }, ringSubstituentPatterns_);
}

}  // namespace QZChem
