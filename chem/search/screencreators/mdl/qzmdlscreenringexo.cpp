// The MDL creator's exocyclic routine. An exocyclic atom hangs on a ring atom that has two ring
// bonds besides the bond to it, so a ring atom next to a fusion atom counts as exocyclic to it too.
#include <cstddef>   // for size_t
#include <cstdint>   // for int32_t, uint32_t
#include <iterator>  // for std::size
#include <vector>    // for std::vector

#include "chem/model/qzatombase.h"                               // for QZChem::QZAtomBase
#include "chem/search/screencreators/mdl/qzmdlscreenroutines.h"  // for QZChem::QZMDLScreenSetRingExoBits
#include "chem/search/screencreators/qzscreenringcounters.h"     // for QZChem::QZScreenAtomOnRingAtomOrders
#include "chem/search/screencreators/qzscreenrings.h"            // for QZChem::QZScreenHasRingOfSize
#include "chem/search/screencreators/qzscreenside.h"             // for QZChem::QZScreenSide
#include "foundation/qzbitvector.h"                              // for QZSystem::QZBitVector
#include "foundation/qziterhandle.h"                             // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

constexpr uint32_t Single = 1;
constexpr uint32_t Double = 2;
constexpr uint32_t AnyRing = 0;

// The slots of one exocyclic element: the single-bond count on any ring with its thresholds, the
// double-bond count on any ring, then single and double on five- and on six-membered rings.
// Sulfur has the two any-ring counts only.
struct ExoElement {
  uint32_t element;
  uint32_t firstSlot;
  uint32_t singleThresholds;
  bool byRingSize;
};

constexpr ExoElement ExoElements[] = {
    {6, 205, 3, true}, {7, 213, 3, true}, {8, 221, 2, true}, {16, 228, 1, false}};

struct RingMask {
  uint32_t size;
  bool found;
  QZSystem::QZBitVector atoms;
};

// The molecule side answers every count of the routine from one walk over the molecule: each atom
// of an exocyclic element tells at once by which orders it hangs on which rings. The query side
// counts each (element, order, ring) over the query on its own.
class ExoCounts {
 public:
  ExoCounts(const QZScreenSide& side, const RingMask& five, const RingMask& six)
      : side_(side), query_(side.QueryOrNull() != nullptr), five_(&five) {
    if (query_) return;
    const QZMolBase& m = side.Graph();
    const std::vector<const QZSystem::QZBitVector*> masks = {&five.atoms, &six.atoms};
    for (QZSystem::QZIterHandle<QZAtomBase> atom(m.GetAtoms()); atom; ++atom) {
      for (size_t e = 0; e < std::size(ExoElements); ++e) {
        if (atom->GetAtomicNum() != ExoElements[e].element) continue;
        const uint32_t orders = QZScreenAtomOnRingAtomOrders(m, **atom, masks);
        for (uint32_t bit = 0; bit < KindBits; ++bit) counts_[e][bit] += (orders >> bit) & 1u;
      }
    }
  }
  uint32_t OnRing(uint32_t e, uint32_t o) const {
    return query_ ? side_.ElementOnRingOfSize(e, o, AnyRing) : Count(e, o, 0);
  }
  uint32_t OnMarked(uint32_t e, uint32_t o, const RingMask& ring) const {
    return query_ ? side_.ElementOnMarkedRingAtoms(e, o, ring.size, ring.atoms)
                  : Count(e, o, &ring == five_ ? 1 : 2);
  }

 private:
  // Orders 1 and 2 on any ring, then on the five- and on the six-membered ones.
  static constexpr uint32_t KindBits = 6;

  uint32_t Count(uint32_t e, uint32_t o, uint32_t ring) const {
    for (size_t i = 0; i < std::size(ExoElements); ++i) {
      if (ExoElements[i].element == e) return counts_[i][2 * ring + o - 1];
    }
    return 0;
  }

  const QZScreenSide& side_;
  bool query_;
  const RingMask* five_;
  uint32_t counts_[std::size(ExoElements)][KindBits] = {};
};

}  // namespace

void QZMDLScreenSetRingExoBits(QZSubSearchScreen& screen, const QZScreenSide& side,
                               const QZScreenSlotBits& slotBits) {
  RingMask five{5, false, {}};
  RingMask six{6, false, {}};
  five.found = QZScreenHasRingOfSize(side.Graph(), five.size, five.atoms);
  six.found = QZScreenHasRingOfSize(side.Graph(), six.size, six.atoms);
  const ExoCounts counts(side, five, six);
  for (const ExoElement& exo : ExoElements) {
    const uint32_t e = exo.element;
    uint32_t slot = exo.firstSlot;
    QZScreenSetCountedSlots(screen, slotBits, slot, exo.singleThresholds,
                            counts.OnRing(e, Single));
    slot += exo.singleThresholds;
    QZScreenSetCountedSlots(screen, slotBits, slot++, 1, counts.OnRing(e, Double));
    if (!exo.byRingSize) continue;
    for (const RingMask* ring : {&five, &six}) {
      for (uint32_t order : {Single, Double}) {
        if (ring->found) {
          QZScreenSetCountedSlots(screen, slotBits, slot, 1, counts.OnMarked(e, order, *ring));
        }
        ++slot;
      }
    }
  }
}

}  // namespace QZChem
