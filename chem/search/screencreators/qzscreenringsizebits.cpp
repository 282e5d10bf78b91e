// Both sides run one sequence of counts; only the counters differ, so that a query bit can never
// come from a step the molecule side leaves out.
#include "chem/search/screencreators/qzscreenringsizebits.h"

#include "chem/model/qzqmolbase.h"                              // for QZChem::QZQMolBase
#include "chem/search/screencreators/qzscreenringcounters.h"    // for QZChem::QZScreenCountRings
#include "chem/search/screencreators/qzscreenringheterobits.h"  // for QZChem::QZScreenSetRingHeteroBits

namespace QZChem {

namespace {

constexpr uint32_t N = 7;
constexpr uint32_t O = 8;
constexpr uint32_t S = 16;

struct MoleculeSide {
  using Structure = QZMolBase;
  static uint32_t Rings(const QZMolBase& m, uint32_t n) { return QZScreenCountRings(m, n); }
  static uint32_t RingsWithCarbon(const QZMolBase& m, uint32_t n, uint32_t k) {
    return QZScreenCountRingsWithCarbon(m, n, k);
  }
  static void HeteroBits(QZSubSearchScreen& s, const QZMolBase& m, uint32_t n,
                         const QZScreenRingHeteroBits& bits) {
    QZScreenSetRingHeteroBits(s, m, n, bits);
  }
  static uint32_t Aromatic(const QZMolBase& m, uint32_t n, int32_t type) {
    return QZScreenCountAromaticRings(m, n, type);
  }
  static uint32_t AromaticExactly(const QZMolBase& m, uint32_t n, uint32_t e, uint32_t k,
                                  int32_t type) {
    return QZScreenCountAromaticRingsWithElementExactly(m, n, e, k, type);
  }
  static uint32_t AromaticWith(const QZMolBase& m, uint32_t n, uint32_t e, int32_t type) {
    return QZScreenCountAromaticRingsWithElement(m, n, e, 1, type);
  }
  static uint32_t Saturated(const QZMolBase& m, uint32_t n) {
    return QZScreenCountSaturatedRings(m, n);
  }
  static uint32_t SaturatedWith(const QZMolBase& m, uint32_t n, uint32_t e) {
    return QZScreenCountSaturatedRingsWithElement(m, n, e, 1);
  }
  static uint32_t Carbocycles(const QZMolBase& m, uint32_t n) {
    return QZScreenCountCarbocycles(m, n);
  }
  static void PathBits(QZSubSearchScreen& s, const QZMolBase& m, uint32_t n,
                       const std::vector<QZScreenRingPath>& paths, const std::vector<int32_t>& bits,
                       int32_t uncommon, uint32_t rings, const QZScreenPatternList& common) {
    QZScreenSetRingPathBits(s, m, n, paths, bits, uncommon, rings, common);
  }
};

struct QuerySide {
  using Structure = QZQMolBase;
  static uint32_t Rings(const QZQMolBase& q, uint32_t n) { return QZScreenCountQueryRings(q, n); }
  static uint32_t RingsWithCarbon(const QZQMolBase& q, uint32_t n, uint32_t k) {
    return QZScreenCountQueryRingsWithCarbon(q, n, k);
  }
  static void HeteroBits(QZSubSearchScreen& s, const QZQMolBase& q, uint32_t n,
                         const QZScreenRingHeteroBits& bits) {
    QZScreenSetQueryRingHeteroBits(s, q, n, bits);
  }
  static uint32_t Aromatic(const QZQMolBase& q, uint32_t n, int32_t type) {
    return QZScreenCountQueryAromaticRings(q, n, type);
  }
  static uint32_t AromaticExactly(const QZQMolBase& q, uint32_t n, uint32_t e, uint32_t k,
                                  int32_t type) {
    return QZScreenCountQueryAromaticRingsWithElementExactly(q, n, e, k, type);
  }
  static uint32_t AromaticWith(const QZQMolBase& q, uint32_t n, uint32_t e, int32_t type) {
    return QZScreenCountQueryAromaticRingsWithElement(q, n, e, 1, type);
  }
  static uint32_t Saturated(const QZQMolBase& q, uint32_t n) {
    return QZScreenCountQuerySaturatedRings(q, n);
  }
  static uint32_t SaturatedWith(const QZQMolBase& q, uint32_t n, uint32_t e) {
    return QZScreenCountQuerySaturatedRingsWithElement(q, n, e, 1);
  }
  static uint32_t Carbocycles(const QZQMolBase& q, uint32_t n) {
    return QZScreenCountQueryCarbocycles(q, n);
  }
  static void PathBits(QZSubSearchScreen& s, const QZQMolBase& q, uint32_t n,
                       const std::vector<QZScreenRingPath>& paths, const std::vector<int32_t>& bits,
                       int32_t uncommon, uint32_t rings, const QZScreenPatternList& common) {
    QZScreenSetQueryRingPathBits(s, q, n, paths, bits, uncommon, rings, common);
  }
};

void SetSlotIfAny(QZSubSearchScreen& screen, const QZScreenSlotBits& slotBits, uint32_t slot,
                  uint32_t count) {
  QZScreenSetSlotIf(screen, slotBits, slot, count != 0);
}

template <class Side>
void SetRingSizeBits(QZSubSearchScreen& screen, const typename Side::Structure& structure,
                     int32_t type, const QZScreenSlotBits& slotBits,
                     const QZScreenRingSizeLayout& layout,
                     const std::vector<QZScreenRingPath>& paths,
                     const QZScreenPatternList& common) {
  const uint32_t n = layout.size;
  const uint32_t rings = Side::Rings(structure, n);
  if (rings == 0) return;
  QZScreenSetCountedSlots(screen, slotBits, layout.ringSlot, layout.ringThresholds, rings);

  const uint32_t h = layout.heteroSlot;
  const uint32_t e = layout.elementSlot;
  Side::HeteroBits(screen, structure, n,
                   {slotBits(h), slotBits(h + 1), slotBits(h + 2), slotBits(h + 3), slotBits(e),
                    slotBits(e + 1), slotBits(e + 2), slotBits(e + 3)});
  SetSlotIfAny(screen, slotBits, layout.carbonsSlot, Side::RingsWithCarbon(structure, n, 4));

  const uint32_t aromatic = Side::Aromatic(structure, n, type);
  QZScreenSetCountedSlots(screen, slotBits, layout.aromaticSlot, layout.aromaticThresholds,
                          aromatic);
  if (aromatic != 0) {
    if (layout.oneNitrogenSlot != QZScreenRingSizeLayout::NoSlot) {
      SetSlotIfAny(screen, slotBits, layout.oneNitrogenSlot,
                   Side::AromaticExactly(structure, n, N, 1, type));
    }
    const uint32_t a = layout.aromaticElementSlot;
    SetSlotIfAny(screen, slotBits, a, Side::AromaticWith(structure, n, N, type));
    SetSlotIfAny(screen, slotBits, a + 1, Side::AromaticWith(structure, n, O, type));
    SetSlotIfAny(screen, slotBits, a + 2, Side::AromaticWith(structure, n, S, type));
  }

  const uint32_t saturated = Side::Saturated(structure, n);
  SetSlotIfAny(screen, slotBits, layout.saturatedSlot, saturated);
  if (saturated != 0) {
    SetSlotIfAny(screen, slotBits, layout.saturatedSlot + 1, Side::SaturatedWith(structure, n, N));
    SetSlotIfAny(screen, slotBits, layout.saturatedSlot + 2, Side::SaturatedWith(structure, n, O));
  }
  QZScreenSetCountedSlots(screen, slotBits, layout.carbocycleSlot, layout.carbocycleThresholds,
                          Side::Carbocycles(structure, n));

  std::vector<int32_t> pathBits;
  for (uint32_t k = 0; k < paths.size(); ++k) pathBits.push_back(slotBits(layout.pathSlot + k));
  Side::PathBits(screen, structure, n, paths, pathBits, slotBits(layout.uncommonSlot), rings,
                 common);
}

}  // namespace

void QZScreenSetRingSizeMoleculeBits(QZSubSearchScreen& screen, const QZMolBase& molecule,
                                     int32_t typeId, const QZScreenSlotBits& slotBits,
                                     const QZScreenRingSizeLayout& layout,
                                     const std::vector<QZScreenRingPath>& paths,
                                     const QZScreenPatternList& common) {
  SetRingSizeBits<MoleculeSide>(screen, molecule, typeId, slotBits, layout, paths, common);
}

void QZScreenSetRingSizeQueryBits(QZSubSearchScreen& screen, const QZQMolBase& query,
                                  int32_t typeId, const QZScreenSlotBits& slotBits,
                                  const QZScreenRingSizeLayout& layout,
                                  const std::vector<QZScreenRingPath>& paths,
                                  const QZScreenPatternList& common) {
  SetRingSizeBits<QuerySide>(screen, query, typeId, slotBits, layout, paths, common);
}

QZScreenRingPath QZScreenAnyBondRingPath(const std::vector<int>& elements) {
  QZScreenRingPath path;
  for (int element : elements) path.insert(path.end(), {element, 0});
  return path;
}

}  // namespace QZChem
