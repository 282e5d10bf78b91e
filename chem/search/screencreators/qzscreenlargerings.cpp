/*
 * Rules out structures with too few ring atoms, labels the ring systems of the rest, and passes
 * those labels with the caller's bits, paired by position with the size ranges, to the shared
 * range search.
 */
#include "chem/search/screencreators/qzscreenlargerings.h"

#include <cstddef>  // for size_t
#include <cstdint>  // for uint32_t
#include <iterator>  // for std::size

#include "chem/model/qzcomponents.h"                            // for QZChem::QZDetermineRingSystems
#include "chem/model/qzmolbase.h"                               // for QZChem::QZMolBase
#include "chem/perception/qzatomfunctors.h"                     // for QZChem::QZAtomIsInRing
#include "chem/perception/qzcounters.h"                         // for QZChem::QZCountAtoms
#include "chem/search/screencreators/qzscreenringsizeranges.h"  // for QZChem::QZScreenSetRingSizeRangeBits

namespace QZChem {

namespace {

constexpr uint32_t SmallestLargeRing = 10;

struct SizeRange {
  uint32_t smallest;
  uint32_t largest;
};

// Both ends are inclusive, and the order is fixed by the callers' lists: bits[2] goes with 16 to
// 19.
constexpr SizeRange Ranges[] = {{10, 12}, {13, 15}, {16, 19}, {20, 24}, {25, 30}};

}  // namespace

void QZScreenSetLargeRingBits(QZSubSearchScreen& screen, const QZMolBase& structure,
                              const std::vector<int32_t>& bits) {
  // Necessary but not sufficient: naphthalene's ten ring atoms pass, though its rings have six.
  if (QZCountAtoms(structure, QZAtomIsInRing()) < SmallestLargeRing) return;
  std::vector<uint32_t> labels(structure.GetMaxAtomIdx(), 0);
  const uint32_t systems = QZDetermineRingSystems(structure, labels.data());
  if (systems == 0) return;
  std::vector<QZScreenRingSizeRange> ranges;
  // The shorter list decides: three bits give only the ranges up to 19.
  for (size_t i = 0; i < bits.size() && i < std::size(Ranges); ++i) {
    ranges.push_back({bits[i], Ranges[i].smallest, Ranges[i].largest});
  }
  QZScreenSetRingSizeRangeBits(screen, structure, systems, labels, ranges);
}

}  // namespace QZChem
