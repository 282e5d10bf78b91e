#include "chem/search/screencreators/qzscreensmallrings.h"

#include <vector>  // for std::vector

#include "chem/model/qzqmolbase.h"                            // for QZChem::QZQMolBase
#include "chem/search/screenbase/qzscreenbits.h"              // for QZChem::QZScreenSetBitIfAtLeast
#include "chem/search/screencreators/qzscreenringcounters.h"  // for QZChem::QZScreenCountRings
#include "chem/search/screencreators/qzscreenringpathbits.h"  // for QZChem::QZScreenSetRingPathBits
#include "chem/search/screencreators/qzscreentablenames.h"   // for QZChem::QZScreenTableNames

namespace QZChem {

namespace {

using namespace QZScreenTableNames;

constexpr int AnyBond = 0;

// first, then carbons, all round the ring of the size by any bonds.
QZScreenRingPath ElementThenCarbons(int first, uint32_t size) {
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
  static const std::vector<QZScreenRingPath> none;
  return size == 3 ? three : size == 4 ? four : none;
}

struct SmallRingMoleculeSide {
  static uint32_t Rings(const QZMolBase& m, uint32_t n) { return QZScreenCountRings(m, n); }
  static uint32_t HeteroRings(const QZMolBase& m, uint32_t n) {
    return QZScreenCountRingsWithHetero(m, n, 1);
  }
  static void PathBits(QZSubSearchScreen& screen, const QZMolBase& m, uint32_t n,
                       const std::vector<int32_t>& bits, int32_t uncommon, uint32_t rings,
                       const QZScreenPatternList& common) {
    QZScreenSetRingPathBits(screen, m, n, Paths(n), bits, uncommon, rings, common);
  }
};

struct SmallRingQuerySide {
  static uint32_t Rings(const QZQMolBase& q, uint32_t n) { return QZScreenCountQueryRings(q, n); }
  static uint32_t HeteroRings(const QZQMolBase& q, uint32_t n) {
    return QZScreenCountQueryRingsWithHetero(q, n, 1);
  }
  static void PathBits(QZSubSearchScreen& screen, const QZQMolBase& q, uint32_t n,
                       const std::vector<int32_t>& bits, int32_t uncommon, uint32_t rings,
                       const QZScreenPatternList& common) {
    QZScreenSetQueryRingPathBits(screen, q, n, Paths(n), bits, uncommon, rings, common);
  }
};

template <class Side, class Structure>
void SetSmallRingBits(QZSubSearchScreen& screen, const Structure& structure, uint32_t size,
                      const QZScreenSmallRingBits& bits, const QZScreenPatternList& common) {
  const uint32_t rings = Side::Rings(structure, size);
  if (rings == 0) return;
  QZScreenSetBitIfAtLeast(screen, static_cast<uint32_t>(bits.ring), rings, 1);
  QZScreenSetBitIfAtLeast(screen, static_cast<uint32_t>(bits.heteroRing),
                          Side::HeteroRings(structure, size), 1);
  Side::PathBits(screen, structure, size, {bits.carbonPath, bits.oxygenPath, bits.nitrogenPath},
                 bits.uncommon, rings, common);
}

}  // namespace

void QZScreenSetSmallRingMoleculeBits(QZSubSearchScreen& screen, const QZMolBase& molecule,
                                      uint32_t size, const QZScreenSmallRingBits& bits,
                                      const QZScreenPatternList& common) {
  SetSmallRingBits<SmallRingMoleculeSide>(screen, molecule, size, bits, common);
}

void QZScreenSetSmallRingQueryBits(QZSubSearchScreen& screen, const QZQMolBase& query,
                                   uint32_t size, const QZScreenSmallRingBits& bits,
                                   const QZScreenPatternList& common) {
  SetSmallRingBits<SmallRingQuerySide>(screen, query, size, bits, common);
}

}  // namespace QZChem
