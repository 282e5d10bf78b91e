// The MDL creator's ring routines over its slots. Ring sizes: the run the SMARTS creator shares,
// with bond orders in some of the paths round five and six atoms. Ring substitution: per ring size
// the systems are read once, and per distance the pairs are found once and counted first; the tests
// of what the pairs carry look at every pair and its neighbours, so they run only when there is a
// pair at all, while the ring nitrogen tests of six-ring systems run either way. Exocyclic atoms:
// an exocyclic atom hangs on a ring atom that has two ring bonds besides the bond to it, so a ring
// atom next to a fusion atom counts as exocyclic to it too.
#include <cstddef>   // for size_t
#include <cstdint>   // for int32_t, uint32_t
#include <iterator>  // for std::size
#include <utility>   // for std::pair
#include <vector>    // for std::vector

#include "chem/model/qzatombase.h"                              // for QZChem::QZAtomBase
#include "chem/model/qzmolbase.h"                               // for QZChem::QZMolBase
#include "chem/search/screenbase/qzscreentype.h"                // for QZChem::QZScreenTypeId
#include "chem/search/screencreators/mdl/qzmdlscreencreator.h"  // for QZChem::QZMDLSubSearchScreenCreator
#include "chem/search/screencreators/mdl/qzmdlscreenroutines.h"  // for QZChem::QZMDLScreenRingSizes
#include "chem/search/screencreators/qzscreenringcounters.h"  // for QZChem::QZScreenAtomOnRingAtomOrders
#include "chem/search/screencreators/qzscreenringpairs.h"   // for QZChem::QZScreenRingPositionPairs
#include "chem/search/screencreators/qzscreenrings.h"       // for QZChem::QZScreenHasRingOfSize
#include "chem/search/screencreators/qzscreenside.h"        // for QZChem::QZScreenSide
#include "chem/search/screencreators/qzscreentablenames.h"  // for QZChem::QZScreenTableNames
#include "foundation/qzbitvector.h"                         // for QZSystem::QZBitVector
#include "foundation/qziterhandle.h"                        // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

QZScreenRingPath Bonds(const std::vector<int>& elements, const std::vector<int>& orders) {
  QZScreenRingPath path;
  for (size_t i = 0; i < elements.size() && i < orders.size(); ++i) {
    path.insert(path.end(), {elements[i], orders[i]});
  }
  return path;
}

// The creator's own paths by bond orders, then those both creators run by any bonds.
std::vector<QZScreenRingPath> Then(std::vector<QZScreenRingPath> paths,
                                   const std::vector<QZScreenRingPath>& anyBond) {
  paths.insert(paths.end(), anyBond.begin(), anyBond.end());
  return paths;
}

}  // namespace

// Slots 47 to 140.
const QZScreenRingSizes& QZMDLScreenRingSizes() {
  using namespace QZScreenTableNames;
  static const QZScreenRingSizes sizes{
      QZScreenTypeId::MDL, 47,
      Then({Bonds({C, C, C, C, C}, {1, 1, 1, 1, 1}),   // C-C-C-C-C
            Bonds({N, C, C, C, C}, {1, 1, 1, 1, 1}),   // N-C-C-C-C
            Bonds({N, C, C, C, C}, {1, 2, 1, 2, 1})},  // N-C=C-C=C
           QZScreenAnyBondFiveRingPaths()),
      Then({Bonds({C, C, C, C, C, C}, {1, 1, 1, 1, 1, 1}),   // C-C-C-C-C-C
            Bonds({C, C, C, C, C, C}, {2, 1, 1, 1, 1, 1}),   // C=C-C-C-C-C
            Bonds({C, C, C, C, C, C}, {2, 1, 2, 1, 1, 1}),   // C=C-C=C-C-C
            Bonds({C, C, C, C, C, C}, {2, 1, 2, 1, 2, 1}),   // C=C-C=C-C=C
            Bonds({N, C, C, C, C, C}, {1, 1, 1, 1, 1, 1})},  // N-C-C-C-C-C
           QZScreenAnyBondSixRingPaths())};
  return sizes;
}

void QZMDLSubSearchScreenCreator::SetRingSizeBits(QZSubSearchScreen& screen,
                                                  const QZScreenSide& side) const {
  QZScreenSetRingSizesBits(screen, side, AllSlotBits(), QZMDLScreenRingSizes(),
                           {threeRingCommon_, fourRingCommon_, fiveRingCommon_, sixRingCommon_});
}

namespace {

using namespace QZScreenTableNames;

using ElementPair = std::pair<uint32_t, uint32_t>;

// One block of slots per ring size and distance k: the pair counts, then, when the block tests
// carriers, the hetero pair, the element pairs and the ring nitrogen's substituents.
struct PairBlock {
  uint32_t k;
  uint32_t firstSlot;
  uint32_t countThresholds;
  bool carriers;
  std::vector<ElementPair> elementPairs;
  std::vector<uint32_t> nitrogenSubstituents;  // elements of the ring nitrogen test
};

struct RingBlocks {
  uint32_t size;
  std::vector<PairBlock> blocks;
};

// The six-ring ortho block tests the ring nitrogen against a carbon substituent only; its slots for
// a nitrogen and an oxygen substituent are never set, so stored screens keep them clear. The
// seven-ring blocks ("7-membered orto", "meta" and "para") only count.
const std::vector<RingBlocks>& BlocksBySize() {
  static const std::vector<ElementPair> five = {{C, C}, {C, N}, {C, O}, {C, S}};
  static const std::vector<ElementPair> six = {{C, C}, {C, N}, {C, O}, {C, S},
                                               {N, N}, {O, O}, {N, O}};
  static const std::vector<RingBlocks> sizes = {
      {5, {{1, 141, 3, true, five, {}}, {2, 149, 3, true, five, {}}}},
      {6,
       {{1, 157, 4, true, six, {C}},
        {2, 172, 4, true, six, {C, N, O}},
        {3, 187, 4, true, six, {C, N, O}}}},
      {7, {{1, 202, 1, false, {}, {}}, {2, 203, 1, false, {}, {}}, {3, 204, 1, false, {}, {}}}}};
  return sizes;
}

void SetBlockBits(QZSubSearchScreen& screen, const QZScreenSide& side,
                  const QZScreenSlotBits& slotBits, QZScreenRingSystems& systems,
                  const PairBlock& block) {
  const QZScreenRingPositionPairs pairs(systems, block.k);
  QZScreenSetCountedSlots(screen, slotBits, block.firstSlot, block.countThresholds, pairs.Count());
  if (!block.carriers) return;
  const uint32_t heteroSlot = block.firstSlot + block.countThresholds;
  const uint32_t firstPairSlot = heteroSlot + 1;
  if (pairs.Count() != 0) {
    QZScreenSetSlotIf(screen, slotBits, heteroSlot, pairs.AnyHeteroPair(side));
    for (size_t i = 0; i < block.elementPairs.size(); ++i) {
      QZScreenSetSlotIf(
          screen, slotBits, firstPairSlot + static_cast<uint32_t>(i),
          pairs.AnyElementPair(side, block.elementPairs[i].first, block.elementPairs[i].second));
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
  for (const RingBlocks& ring : BlocksBySize()) {
    std::vector<uint32_t> atomLabels;
    std::vector<uint32_t> bondLabels;
    const uint32_t count = QZScreenLabelRingSystems(structure, ring.size, atomLabels, bondLabels);
    if (count == 0) continue;
    QZScreenRingSystems systems(structure, ring.size, count, atomLabels, bondLabels);
    for (const PairBlock& block : ring.blocks) SetBlockBits(screen, side, slotBits, systems, block);
  }
  QZScreenRunPatterns(substituents, screen, structure);
}

namespace {

constexpr uint32_t Single = 1;
constexpr uint32_t Double = 2;

// The slots of one exocyclic element: the single-bond count on any ring with its thresholds, the
// double-bond count on any ring, then single and double on five- and on six-membered rings.
// Sulfur has the two any-ring counts only. The elements' slots follow one another from the first.
struct ExoElement {
  uint32_t element;
  uint32_t singleThresholds;
  bool byRingSize;
};

constexpr uint32_t FirstExoSlot = 205;
constexpr ExoElement ExoElements[] = {{6, 3, true}, {7, 3, true}, {8, 2, true}, {16, 1, false}};

// Orders 1 and 2 on any ring, then on the five- and on the six-membered ones: the bits of
// QZScreenAtomOnRingAtomOrders over the masks of those rings.
constexpr uint32_t KindBits = 6;

}  // namespace

// One walk over the structure: each atom of an exocyclic element tells at once by which orders it
// hangs on which rings.
void QZMDLScreenSetRingExoBits(QZSubSearchScreen& screen, const QZScreenSide& side,
                               const QZScreenSlotBits& slotBits) {
  QZSystem::QZBitVector five;
  QZSystem::QZBitVector six;
  const bool found[] = {QZScreenHasRingOfSize(side.Graph(), 5, five),
                        QZScreenHasRingOfSize(side.Graph(), 6, six)};
  const std::vector<const QZSystem::QZBitVector*> masks = {&five, &six};
  uint32_t counts[std::size(ExoElements)][KindBits] = {};
  for (QZSystem::QZIterHandle<QZAtomBase> atom(side.Graph().GetAtoms()); atom; ++atom) {
    for (size_t e = 0; e < std::size(ExoElements); ++e) {
      if (!QZScreenAtomHasElement(side, **atom, ExoElements[e].element)) continue;
      const uint32_t orders = QZScreenAtomOnRingAtomOrders(side, **atom, masks);
      for (uint32_t bit = 0; bit < KindBits; ++bit) counts[e][bit] += (orders >> bit) & 1u;
    }
  }
  uint32_t slot = FirstExoSlot;
  for (size_t e = 0; e < std::size(ExoElements); ++e) {
    const ExoElement& exo = ExoElements[e];
    QZScreenSetCountedSlots(screen, slotBits, slot, exo.singleThresholds, counts[e][Single - 1]);
    slot += exo.singleThresholds;
    QZScreenSetCountedSlots(screen, slotBits, slot++, 1, counts[e][Double - 1]);
    if (!exo.byRingSize) continue;
    for (uint32_t ring = 1; ring <= 2; ++ring) {
      for (uint32_t order : {Single, Double}) {
        if (found[ring - 1]) {
          QZScreenSetCountedSlots(screen, slotBits, slot, 1, counts[e][2 * ring + order - 1]);
        }
        ++slot;
      }
    }
  }
}

}  // namespace QZChem
