// The MDL creator's hetero-neighbourhood routine: six counts of atoms near atoms other than
// carbon, each over its own thresholds.
#include <cstddef>   // for size_t
#include <cstdint>   // for uint32_t
#include <iterator>  // for std::size
#include <vector>    // for std::vector

#include "chem/search/screencreators/mdl/qzmdlscreenroutines.h"   // for QZMDLScreenSetHeteroNeighbourBits
#include "chem/search/screencreators/qzscreenfragmentcounters.h"  // for QZChem::QZScreenCountAtLeast
#include "chem/search/screencreators/qzscreenside.h"              // for QZChem::QZScreenSide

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

}  // namespace

// Each radius is walked once for the three counts that share it.
void QZMDLScreenSetHeteroNeighbourBits(QZSubSearchScreen& screen, const QZScreenSide& side,
                                       const QZScreenSlotBits& slotBits) {
  std::vector<uint32_t> near[Radii];
  for (uint32_t radius = 1; radius <= Radii; ++radius) {
    near[radius - 1] = side.NonCarbonNearEachAtom(radius);
  }
  for (const HeteroNeighbourCount& count : HeteroNeighbourCounts) {
    QZScreenSetCountedSlots(screen, slotBits, count.firstSlot, count.thresholds,
                            QZScreenCountAtLeast(near[count.radius - 1], count.k));
  }
}

}  // namespace QZChem
