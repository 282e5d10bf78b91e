// The MDL creator's exocyclic routine. An exocyclic atom hangs on a ring atom that has two ring
// bonds besides the bond to it, so a ring atom next to a fusion atom counts as exocyclic to it too.
#include <cstdint>  // for int32_t, uint32_t

#include "chem/model/qzqmolbase.h"                               // for QZChem::QZQMolBase
#include "chem/search/screencreators/mdl/qzmdlscreencreator.h"   // for QZChem::QZMDLSubSearchScreenCreator
#include "chem/search/screencreators/mdl/qzmdlscreenroutines.h"  // for QZChem::QZScreenSlotBits
#include "chem/search/screencreators/qzscreenringcounters.h"     // for QZChem::QZScreenCountElementOnRingOfSize
#include "chem/search/screencreators/qzscreenrings.h"            // for QZChem::QZScreenHasRingOfSize
#include "foundation/qzbitvector.h"                              // for QZSystem::QZBitVector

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

struct MoleculeSide {
  using Structure = QZMolBase;
  static uint32_t OnRing(const QZMolBase& m, uint32_t e, uint32_t o) {
    return QZScreenCountElementOnRingOfSize(m, e, o, AnyRing);
  }
  static uint32_t OnMarked(const QZMolBase& m, uint32_t e, uint32_t o, uint32_t n,
                           const QZSystem::QZBitVector& mask) {
    return QZScreenCountElementOnMarkedRingAtoms(m, e, o, n, mask);
  }
};

struct QuerySide {
  using Structure = QZQMolBase;
  static uint32_t OnRing(const QZQMolBase& q, uint32_t e, uint32_t o) {
    return QZScreenCountQueryElementOnRingOfSize(q, e, o, AnyRing);
  }
  static uint32_t OnMarked(const QZQMolBase& q, uint32_t e, uint32_t o, uint32_t n,
                           const QZSystem::QZBitVector& mask) {
    return QZScreenCountQueryElementOnMarkedRingAtoms(q, e, o, n, mask);
  }
};

struct RingMask {
  uint32_t size;
  bool found;
  QZSystem::QZBitVector atoms;
};

template <class Side>
void SetRingExoBits(QZSubSearchScreen& screen, const typename Side::Structure& structure,
                    const QZScreenSlotBits& slotBits) {
  RingMask five{5, false, {}};
  RingMask six{6, false, {}};
  five.found = QZScreenHasRingOfSize(structure, five.size, five.atoms);
  six.found = QZScreenHasRingOfSize(structure, six.size, six.atoms);
  for (const ExoElement& exo : ExoElements) {
    const uint32_t e = exo.element;
    uint32_t slot = exo.firstSlot;
    QZScreenSetCountedSlots(screen, slotBits, slot, exo.singleThresholds,
                            Side::OnRing(structure, e, Single));
    slot += exo.singleThresholds;
    QZScreenSetCountedSlots(screen, slotBits, slot++, 1, Side::OnRing(structure, e, Double));
    if (!exo.byRingSize) continue;
    for (const RingMask* ring : {&five, &six}) {
      for (uint32_t order : {Single, Double}) {
        if (ring->found) {
          QZScreenSetCountedSlots(screen, slotBits, slot, 1,
                                  Side::OnMarked(structure, e, order, ring->size, ring->atoms));
        }
        ++slot;
      }
    }
  }
}

}  // namespace

void QZMDLScreenSetRingExoMoleculeBits(QZSubSearchScreen& screen, const QZMolBase& molecule,
                                       const QZScreenSlotBits& slotBits) {
  SetRingExoBits<MoleculeSide>(screen, molecule, slotBits);
}

void QZMDLScreenSetRingExoQueryBits(QZSubSearchScreen& screen, const QZQMolBase& query,
                                    const QZScreenSlotBits& slotBits) {
  SetRingExoBits<QuerySide>(screen, query, slotBits);
}

void QZMDLSubSearchScreenCreator::SetRingExoMoleculeBits(QZSubSearchScreen& screen,
                                                         const QZMolBase& molecule) const {
  QZMDLScreenSetRingExoMoleculeBits(screen, molecule,
                                    [this](uint32_t slot) { return SlotBit(slot); });
}

void QZMDLSubSearchScreenCreator::SetRingExoQueryBits(QZSubSearchScreen& screen,
                                                      const QZQMolBase& query) const {
  QZMDLScreenSetRingExoQueryBits(screen, query, [this](uint32_t slot) { return SlotBit(slot); });
}

}  // namespace QZChem
