/*
 * Sets the bits of one small ring size on either side. The side's ring count comes first: zero
 * ends the routine, otherwise it feeds the ring bit and is handed on to the composition step. That
 * step also takes the ring paths of the size, built on first use and shared by later calls.
 */
#include "chem/search/screencreators/qzscreensmallrings.h"

#include <vector>  // for std::vector

#include "chem/search/screenbase/qzscreenbits.h"              // for QZChem::QZScreenSetBitIfAtLeast
#include "chem/search/screencreators/qzscreenringpathbits.h"  // for QZChem::QZScreenSetRingPathBits
#include "chem/search/screencreators/qzscreenside.h"          // for QZChem::QZScreenSide
#include "chem/search/screencreators/qzscreentablenames.h"   // for QZChem::QZScreenTableNames

namespace QZChem {

namespace {

using namespace QZScreenTableNames;

constexpr int AnyBond = 0;

// first, then carbons, all round the ring of the size by any bonds.
QZScreenRingPath ElementThenCarbons(int first, uint32_t size) {
  // Atoms and bonds alternate, and the last bond leads back to the first atom: O with size 3 gives
  // O, 0, C, 0, C, 0.
  QZScreenRingPath path = {first, AnyBond};
  for (uint32_t i = 1; i < size; ++i) path.insert(path.end(), {C, AnyBond});
  return path;
}

// In the order of the bits' fields: carbon, oxygen, nitrogen.
std::vector<QZScreenRingPath> PathsOfSize(uint32_t size) {
  return {ElementThenCarbons(C, size), ElementThenCarbons(O, size),
          ElementThenCarbons(N, size)};
}

const std::vector<QZScreenRingPath>& Paths(uint32_t size) {
  static const std::vector<QZScreenRingPath> three = PathsOfSize(3);
  static const std::vector<QZScreenRingPath> four = PathsOfSize(4);
  // Static because the function returns a reference, which must stay valid after the call.
  static const std::vector<QZScreenRingPath> none;
  return size == 3 ? three : size == 4 ? four : none;
}

}  // namespace

void QZScreenSetSmallRingBits(QZSubSearchScreen& screen, const QZScreenSide& side, uint32_t size,
                              const QZScreenSmallRingBits& bits,
                              const QZScreenPatternList& common) {
  const uint32_t rings = side.Rings(size);
  if (rings == 0) return;
  QZScreenSetBitIfAtLeast(screen, static_cast<uint32_t>(bits.ring), rings, 1);
  QZScreenSetBitIfAtLeast(screen, static_cast<uint32_t>(bits.heteroRing),
                          side.RingsWithHetero(size, 1), 1);
  // The three bits pair by position with the paths, so their order must stay that of PathsOfSize.
  QZScreenSetRingPathBits(screen, side, size, Paths(size),
                          {bits.carbonPath, bits.oxygenPath, bits.nitrogenPath}, bits.uncommon,
                          rings, common);
}

}  // namespace QZChem
