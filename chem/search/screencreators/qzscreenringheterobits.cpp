// A ring with two or three hetero atoms has one too, so the counts of one decide the rest.
#include "chem/search/screencreators/qzscreenringheterobits.h"

#include "chem/search/screenbase/qzscreenbits.h"      // for QZChem::QZScreenSetBitIfAtLeast
#include "chem/search/screencreators/qzscreenside.h"  // for QZChem::QZScreenSide

namespace QZChem {

namespace {

// Atomic numbers, compared with a molecule atom's own or with the element a query atom's
// expression fixes.
constexpr uint32_t Nitrogen = 7;
constexpr uint32_t Oxygen = 8;
constexpr uint32_t Sulfur = 16;

}  // namespace

void QZScreenSetRingHeteroBits(QZSubSearchScreen& screen, const QZScreenSide& side, uint32_t size,
                               const QZScreenRingHeteroBits& bits) {
  // Each count takes rings with at least that many hetero atoms, so a ring with three is in all of
  // them. For a query, only the count for one can also include an atom off its rings that fixes
  // this ring size.
  const uint32_t oneHetero = side.RingsWithHetero(size, 1);
  const uint32_t twoHetero = side.RingsWithHetero(size, 2);
  const uint32_t threeHetero = side.RingsWithHetero(size, 3);
  QZScreenSetBitIfAtLeast(screen, bits.heteroRing, oneHetero, 1);
  // Two rings with one hetero atom each give oneHetero 2 and twoHetero 0, so this bit is set and
  // the next is not.
  QZScreenSetBitIfAtLeast(screen, bits.twoHeteroRings, oneHetero, 2);
  QZScreenSetBitIfAtLeast(screen, bits.twoHeteroAtoms, twoHetero, 1);
  QZScreenSetBitIfAtLeast(screen, bits.threeHeteroAtoms, threeHetero, 1);
  // Nitrogen, oxygen and sulfur pass the hetero test on both sides, so their counts would be 0
  // here too.
  if (oneHetero == 0) return;
  const uint32_t nitrogen = side.RingsWithElement(size, Nitrogen, 1);
  const uint32_t twoNitrogens = nitrogen == 0 ? 0 : side.RingsWithElement(size, Nitrogen, 2);
  const uint32_t oxygen = side.RingsWithElement(size, Oxygen, 1);
  const uint32_t sulfur = side.RingsWithElement(size, Sulfur, 1);
  QZScreenSetBitIfAtLeast(screen, bits.nitrogen, nitrogen, 1);
  QZScreenSetBitIfAtLeast(screen, bits.twoNitrogens, twoNitrogens, 1);
  QZScreenSetBitIfAtLeast(screen, bits.oxygen, oxygen, 1);
  QZScreenSetBitIfAtLeast(screen, bits.sulfur, sulfur, 1);
}

}  // namespace QZChem
