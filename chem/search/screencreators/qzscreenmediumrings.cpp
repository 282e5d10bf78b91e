#include "chem/search/screencreators/qzscreenmediumrings.h"

#include <cstddef>  // for size_t
#include <cstdint>  // for uint32_t

#include "chem/search/screenbase/qzscreenbits.h"      // for QZChem::QZScreenSetBitIfAtLeast
#include "chem/search/screencreators/qzscreenside.h"  // for QZChem::QZScreenSide

namespace QZChem {

namespace {

// Each size's features start at entry first of the bit list.
struct MediumRing {
  uint32_t size;
  uint32_t first;
  bool aromaticAndSaturated;
};
constexpr MediumRing MediumRings[] = {{7, 0, true}, {8, 5, false}, {9, 8, false}};

}  // namespace

void QZScreenSetMediumRingBits(QZSubSearchScreen& screen, const QZScreenSide& side, int screenType,
                               const std::vector<int32_t>& bits) {
  for (const MediumRing& ring : MediumRings) {
    const uint32_t rings = side.Rings(ring.size);
    if (rings == 0) continue;
    // Entries past a short list set nothing.
    const auto setIfAny = [&](uint32_t feature, uint32_t count) {
      const size_t entry = ring.first + feature;
      if (entry < bits.size()) {
        QZScreenSetBitIfAtLeast(screen, static_cast<uint32_t>(bits[entry]), count, 1);
      }
    };
    setIfAny(0, rings);
    setIfAny(1, side.RingsWithHetero(ring.size, 1));
    setIfAny(2, side.RingsWithHetero(ring.size, 2));
    if (!ring.aromaticAndSaturated) continue;
    setIfAny(3, side.AromaticRings(ring.size, screenType));
    setIfAny(4, side.SaturatedRings(ring.size));
  }
}

}  // namespace QZChem
