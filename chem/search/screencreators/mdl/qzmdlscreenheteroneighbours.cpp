// The MDL creator's hetero-neighbourhood routine: six counts of atoms near atoms other than
// carbon, each over its own thresholds.
#include <cstdint>  // for uint32_t

#include "chem/model/qzqmolbase.h"                                // for QZChem::QZQMolBase
#include "chem/search/screencreators/mdl/qzmdlscreencreator.h"    // for QZChem::QZMDLSubSearchScreenCreator
#include "chem/search/screencreators/mdl/qzmdlscreenroutines.h"   // for QZChem::QZScreenSlotBits
#include "chem/search/screencreators/qzscreenfragmentcounters.h"  // for QZChem::QZScreenCountAtomsNearNonCarbon

namespace QZChem {

namespace {

struct HeteroNeighbourCount {
  uint32_t k;       // at least k atoms other than carbon
  uint32_t radius;  // within this many bonds
  uint32_t firstSlot;
  uint32_t thresholds;
};

constexpr HeteroNeighbourCount HeteroNeighbourCounts[] = {
    {2, 1, 345, 4}, {3, 1, 349, 4}, {4, 1, 353, 2},
    {2, 2, 355, 4}, {3, 2, 359, 4}, {4, 2, 363, 4}};

uint32_t NearNonCarbon(const QZMolBase& molecule, uint32_t k, uint32_t radius) {
  return QZScreenCountAtomsNearNonCarbon(molecule, k, radius);
}

uint32_t NearNonCarbon(const QZQMolBase& query, uint32_t k, uint32_t radius) {
  return QZScreenCountQueryAtomsNearNonCarbon(query, k, radius);
}

template <class Structure>
void SetHeteroNeighbourBits(QZSubSearchScreen& screen, const Structure& structure,
                            const QZScreenSlotBits& slotBits) {
  for (const HeteroNeighbourCount& count : HeteroNeighbourCounts) {
    QZScreenSetCountedSlots(screen, slotBits, count.firstSlot, count.thresholds,
                            NearNonCarbon(structure, count.k, count.radius));
  }
}

}  // namespace

void QZMDLScreenSetHeteroNeighbourMoleculeBits(QZSubSearchScreen& screen, const QZMolBase& molecule,
                                               const QZScreenSlotBits& slotBits) {
  SetHeteroNeighbourBits(screen, molecule, slotBits);
}

void QZMDLScreenSetHeteroNeighbourQueryBits(QZSubSearchScreen& screen, const QZQMolBase& query,
                                            const QZScreenSlotBits& slotBits) {
  SetHeteroNeighbourBits(screen, query, slotBits);
}

void QZMDLSubSearchScreenCreator::SetHeteroNeighbourMoleculeBits(QZSubSearchScreen& screen,
                                                                 const QZMolBase& molecule) const {
  QZMDLScreenSetHeteroNeighbourMoleculeBits(screen, molecule,
                                            [this](uint32_t slot) { return SlotBit(slot); });
}

void QZMDLSubSearchScreenCreator::SetHeteroNeighbourQueryBits(QZSubSearchScreen& screen,
                                                              const QZQMolBase& query) const {
  QZMDLScreenSetHeteroNeighbourQueryBits(screen, query,
                                         [this](uint32_t slot) { return SlotBit(slot); });
}

}  // namespace QZChem
