// Both sides run one sequence of counts; only the counters differ, so that a query bit can never
// come from a step the molecule side leaves out.
#include "chem/search/screencreators/qzscreenringheterobits.h"

#include "chem/model/qzqmolbase.h"                            // for QZChem::QZQMolBase
#include "chem/search/screenbase/qzscreenbits.h"              // for QZChem::QZScreenSetBitIfAtLeast
#include "chem/search/screencreators/qzscreenringcounters.h"  // for QZChem::QZScreenCountRingsWithHetero

namespace QZChem {

namespace {

constexpr uint32_t Nitrogen = 7;
constexpr uint32_t Oxygen = 8;
constexpr uint32_t Sulfur = 16;

template <class Structure, class HeteroCounter, class ElementCounter>
void SetRingHeteroBits(QZSubSearchScreen& screen, const Structure& structure, uint32_t size,
                       const QZScreenRingHeteroBits& bits, HeteroCounter heteroRings,
                       ElementCounter elementRings) {
  const uint32_t oneHetero = heteroRings(structure, size, 1);
  const uint32_t twoHetero = heteroRings(structure, size, 2);
  const uint32_t threeHetero = heteroRings(structure, size, 3);
  QZScreenSetBitIfAtLeast(screen, bits.heteroRing, oneHetero, 1);
  QZScreenSetBitIfAtLeast(screen, bits.twoHeteroRings, oneHetero, 2);
  QZScreenSetBitIfAtLeast(screen, bits.twoHeteroAtoms, twoHetero, 1);
  QZScreenSetBitIfAtLeast(screen, bits.threeHeteroAtoms, threeHetero, 1);
  if (oneHetero == 0) return;
  const uint32_t nitrogen = elementRings(structure, size, Nitrogen, 1);
  const uint32_t twoNitrogens = nitrogen == 0 ? 0 : elementRings(structure, size, Nitrogen, 2);
  const uint32_t oxygen = elementRings(structure, size, Oxygen, 1);
  const uint32_t sulfur = elementRings(structure, size, Sulfur, 1);
  QZScreenSetBitIfAtLeast(screen, bits.nitrogen, nitrogen, 1);
  QZScreenSetBitIfAtLeast(screen, bits.twoNitrogens, twoNitrogens, 1);
  QZScreenSetBitIfAtLeast(screen, bits.oxygen, oxygen, 1);
  QZScreenSetBitIfAtLeast(screen, bits.sulfur, sulfur, 1);
}

}  // namespace

void QZScreenSetRingHeteroBits(QZSubSearchScreen& screen, const QZMolBase& molecule,
                               uint32_t size, const QZScreenRingHeteroBits& bits) {
  SetRingHeteroBits(screen, molecule, size, bits, QZScreenCountRingsWithHetero,
                    QZScreenCountRingsWithElement);
}

void QZScreenSetQueryRingHeteroBits(QZSubSearchScreen& screen, const QZQMolBase& query,
                                    uint32_t size, const QZScreenRingHeteroBits& bits) {
  SetRingHeteroBits(screen, query, size, bits, QZScreenCountQueryRingsWithHetero,
                    QZScreenCountQueryRingsWithElement);
}

}  // namespace QZChem
