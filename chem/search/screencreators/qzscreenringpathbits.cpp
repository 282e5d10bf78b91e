// The path tests look only at atoms on rings of the size, so a path cannot close round a larger
// ring through a fused neighbour.
#include "chem/search/screencreators/qzscreenringpathbits.h"

#include <cstddef>  // for size_t

#include "chem/search/screenbase/qzscreenbits.h"           // for QZChem::QZScreenSetBitIf
#include "chem/search/screencreators/qzscreenremainder.h"  // for QZChem::QZScreenTotalRemainderTest
#include "chem/search/screencreators/qzscreenrings.h"      // for QZChem::QZScreenHasRingOfSize
#include "chem/search/screencreators/qzscreenside.h"       // for QZChem::QZScreenSide
#include "foundation/qzbitvector.h"                        // for QZSystem::QZBitVector

namespace QZChem {

namespace {

// The path tests take the mask as 32-bit words, atom index i at bit i % 32 of word i / 32.
std::vector<uint32_t> MaskWords(const QZSystem::QZBitVector& mask) {
  std::vector<uint32_t> words(static_cast<size_t>((mask.GetSize() + 31) / 32), 0);
  for (uint32_t i = mask.FirstBit(); i != QZSystem::QZBitVector::NoBit; i = mask.NextBit(i)) {
    words[i / 32] |= uint32_t{1} << (i % 32);
  }
  return words;
}

}  // namespace

void QZScreenSetRingPathBits(QZSubSearchScreen& screen, const QZScreenSide& side, uint32_t size,
                             const std::vector<QZScreenRingPath>& paths,
                             const std::vector<int32_t>& pathBits, int32_t uncommonBit,
                             uint32_t rings, const QZScreenPatternList& common) {
  QZSystem::QZBitVector ringAtoms;
  if (!QZScreenHasRingOfSize(side.Graph(), size, ringAtoms)) return;
  const std::vector<uint32_t> mask = MaskWords(ringAtoms);
  for (size_t k = 0; k < paths.size() && k < pathBits.size(); ++k) {
    QZScreenSetBitIf(screen, static_cast<uint32_t>(pathBits[k]),
                     side.HasRingElementPath(paths[k], mask));
  }
  QZScreenTotalRemainderTest(screen, side, static_cast<uint32_t>(uncommonBit), rings, common);
}

}  // namespace QZChem
