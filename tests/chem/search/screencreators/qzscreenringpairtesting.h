// Helpers of the ring-pair tests: the pair count and each carrier test of one ring size and
// distance alone, each over ring systems read for it only, where the screen routines read the
// systems once for many distances and tests.
#ifndef QZ_TESTS_CHEM_SEARCH_SCREENCREATORS_QZSCREENRINGPAIRTESTING_H
#define QZ_TESTS_CHEM_SEARCH_SCREENCREATORS_QZSCREENRINGPAIRTESTING_H

#include <cstdint>  // for uint32_t
#include <vector>   // for std::vector

#include "chem/model/qzmolbase.h"                          // for QZChem::QZMolBase
#include "chem/search/screencreators/qzscreenringpairs.h"  // for QZChem::QZScreenRingPositionPairs
#include "chem/search/screencreators/qzscreenside.h"       // for QZChem::QZScreenSide

namespace QZScreenRingPairTesting {

using Labels = std::vector<uint32_t>;

// systems is the count QZScreenLabelRingSystems returned with the labels.
inline uint32_t CountPairs(const QZChem::QZMolBase& mol, uint32_t k, uint32_t size,
                           uint32_t systems, const Labels& atomLabels, const Labels& bondLabels) {
  QZChem::QZScreenRingSystems read(mol, size, systems, atomLabels, bondLabels);
  return QZChem::QZScreenRingPositionPairs(read, k).Count();
}

inline bool HasPair(const QZChem::QZMolBase& mol, uint32_t k, uint32_t size, uint32_t systems,
                    const Labels& atomLabels, const Labels& bondLabels) {
  return CountPairs(mol, k, size, systems, atomLabels, bondLabels) != 0;
}

inline bool HeteroPairs(const QZChem::QZScreenSide& side, uint32_t k, uint32_t size,
                        uint32_t systems, const Labels& atomLabels, const Labels& bondLabels) {
  QZChem::QZScreenRingSystems read(side.Graph(), size, systems, atomLabels, bondLabels);
  return QZChem::QZScreenRingPositionPairs(read, k).AnyHeteroPair(side);
}

inline bool ElementPairs(const QZChem::QZScreenSide& side, uint32_t k, uint32_t size,
                         uint32_t first, uint32_t second, uint32_t systems,
                         const Labels& atomLabels, const Labels& bondLabels) {
  QZChem::QZScreenRingSystems read(side.Graph(), size, systems, atomLabels, bondLabels);
  return QZChem::QZScreenRingPositionPairs(read, k).AnyElementPair(side, first, second);
}

inline uint32_t ElementAtomCarriers(const QZChem::QZScreenSide& side, uint32_t k, uint32_t size,
                                    uint32_t ringElement, const Labels& neighbourElements,
                                    uint32_t systems, const Labels& atomLabels,
                                    const Labels& bondLabels) {
  QZChem::QZScreenRingSystems read(side.Graph(), size, systems, atomLabels, bondLabels);
  return QZChem::QZScreenRingSystemElementAtomCarriers(side, read, k, ringElement,
                                                       neighbourElements);
}

inline bool ElementAtomPairs(const QZChem::QZScreenSide& side, uint32_t k, uint32_t size,
                             uint32_t ringElement, uint32_t neighbourElement, uint32_t systems,
                             const Labels& atomLabels, const Labels& bondLabels) {
  return ElementAtomCarriers(side, k, size, ringElement, {neighbourElement}, systems, atomLabels,
                             bondLabels) != 0;
}

}  // namespace QZScreenRingPairTesting

#endif
