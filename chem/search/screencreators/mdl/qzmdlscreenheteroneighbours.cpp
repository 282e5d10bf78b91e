// The MDL creator's hetero-neighbourhood routine: six counts of atoms near atoms other than
// carbon, each over its own thresholds.
#include <cstddef>   // for size_t
#include <cstdint>   // for uint32_t
#include <iterator>  // for std::size
#include <vector>    // for std::vector

#include "chem/model/qzqmolbase.h"                                // for QZChem::QZQMolBase
#include "chem/search/screencreators/mdl/qzmdlscreencreator.h"    // for QZChem::QZMDLSubSearchScreenCreator
#include "chem/search/screencreators/mdl/qzmdlscreenroutines.h"   // for QZChem::QZScreenSlotBits
#include "chem/search/screencreators/qzscreenfragmentcounters.h"  // for QZChem::QZScreenNonCarbonNearEachAtom

namespace QZChem {

namespace {

struct HeteroNeighbourCount {
  uint32_t k;       // at least k atoms other than carbon
  uint32_t radius;  // within this many bonds
  uint32_t firstSlot;
  uint32_t thresholds;
};

// The rows' radii run from 1 to Radii.
constexpr uint32_t Radii = 2;
constexpr HeteroNeighbourCount HeteroNeighbourCounts[] = {
    {2, 1, 345, 4}, {3, 1, 349, 4}, {4, 1, 353, 2},
    {2, 2, 355, 4}, {3, 2, 359, 4}, {4, 2, 363, 4}};

constexpr bool RadiiCover(const HeteroNeighbourCount* rows, size_t count) {
  for (size_t row = 0; row < count; ++row) {
    if (rows[row].radius < 1 || rows[row].radius > Radii) return false;
  }
  return true;
}
static_assert(RadiiCover(HeteroNeighbourCounts, std::size(HeteroNeighbourCounts)),
              "every row's radius is one of those walked");

std::vector<uint32_t> NearNonCarbon(const QZMolBase& molecule, uint32_t radius) {
  return QZScreenNonCarbonNearEachAtom(molecule, radius);
}

std::vector<uint32_t> NearNonCarbon(const QZQMolBase& query, uint32_t radius) {
  return QZScreenQueryNonCarbonNearEachAtom(query, radius);
}

// Each radius is walked once for the three counts that share it.
template <class Structure>
void SetHeteroNeighbourBits(QZSubSearchScreen& screen, const Structure& structure,
                            const QZScreenSlotBits& slotBits) {
  std::vector<uint32_t> near[Radii];
  for (uint32_t radius = 1; radius <= Radii; ++radius) {
    near[radius - 1] = NearNonCarbon(structure, radius);
  }
  for (const HeteroNeighbourCount& count : HeteroNeighbourCounts) {
    QZScreenSetCountedSlots(screen, slotBits, count.firstSlot, count.thresholds,
                            QZScreenCountAtLeast(near[count.radius - 1], count.k));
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
