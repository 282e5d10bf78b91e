#include "chem/search/screencreators/qzscreenmediumrings.h"

#include <cstddef>  // for size_t
#include <cstdint>  // for uint32_t

#include "chem/model/qzqmolbase.h"                            // for QZChem::QZQMolBase
#include "chem/search/screenbase/qzscreenbits.h"              // for QZChem::QZScreenSetBitIfAtLeast
#include "chem/search/screencreators/qzscreenringcounters.h"  // for QZChem::QZScreenCountRings

namespace QZChem {

namespace {

// Each size's features start at entry first of the bit list.
struct MediumRing {
  uint32_t size;
  uint32_t first;
  bool aromaticAndSaturated;
};
constexpr MediumRing MediumRings[] = {{7, 0, true}, {8, 5, false}, {9, 8, false}};

struct MoleculeCounters {
  static uint32_t Rings(const QZMolBase& m, uint32_t n) { return QZScreenCountRings(m, n); }
  static uint32_t RingsWithHetero(const QZMolBase& m, uint32_t n, uint32_t k) {
    return QZScreenCountRingsWithHetero(m, n, k);
  }
  static uint32_t AromaticRings(const QZMolBase& m, uint32_t n, int type) {
    return QZScreenCountAromaticRings(m, n, type);
  }
  static uint32_t SaturatedRings(const QZMolBase& m, uint32_t n) {
    return QZScreenCountSaturatedRings(m, n);
  }
};

struct QueryCounters {
  static uint32_t Rings(const QZQMolBase& q, uint32_t n) { return QZScreenCountQueryRings(q, n); }
  static uint32_t RingsWithHetero(const QZQMolBase& q, uint32_t n, uint32_t k) {
    return QZScreenCountQueryRingsWithHetero(q, n, k);
  }
  static uint32_t AromaticRings(const QZQMolBase& q, uint32_t n, int type) {
    return QZScreenCountQueryAromaticRings(q, n, type);
  }
  static uint32_t SaturatedRings(const QZQMolBase& q, uint32_t n) {
    return QZScreenCountQuerySaturatedRings(q, n);
  }
};

template <typename Counters, typename Structure>
void SetMediumRingBits(QZSubSearchScreen& screen, const Structure& structure, int type,
                       const std::vector<int32_t>& bits) {
  for (const MediumRing& ring : MediumRings) {
    const uint32_t rings = Counters::Rings(structure, ring.size);
    if (rings == 0) continue;
    // Entries past a short list set nothing.
    const auto setIfAny = [&](uint32_t feature, uint32_t count) {
      const size_t entry = ring.first + feature;
      if (entry < bits.size()) {
        QZScreenSetBitIfAtLeast(screen, static_cast<uint32_t>(bits[entry]), count, 1);
      }
    };
    setIfAny(0, rings);
    setIfAny(1, Counters::RingsWithHetero(structure, ring.size, 1));
    setIfAny(2, Counters::RingsWithHetero(structure, ring.size, 2));
    if (!ring.aromaticAndSaturated) continue;
    setIfAny(3, Counters::AromaticRings(structure, ring.size, type));
    setIfAny(4, Counters::SaturatedRings(structure, ring.size));
  }
}

}  // namespace

void QZScreenSetMediumRingMoleculeBits(QZSubSearchScreen& screen, const QZMolBase& molecule,
                                       int screenType, const std::vector<int32_t>& bits) {
  SetMediumRingBits<MoleculeCounters>(screen, molecule, screenType, bits);
}

void QZScreenSetMediumRingQueryBits(QZSubSearchScreen& screen, const QZQMolBase& query,
                                    int screenType, const std::vector<int32_t>& bits) {
  SetMediumRingBits<QueryCounters>(screen, query, screenType, bits);
}

}  // namespace QZChem
