// The MDL creator's hetero-atom routines. The nitrogen, oxygen, sulfur and phosphorus atoms: one
// table of counts per element, each count setting a run of slots for the thresholds 1, 2, ...; an
// element the structure lacks costs one atom scan. The hetero neighbourhoods: six counts of atoms
// near atoms other than carbon, each over its own thresholds.
#include <cstddef>   // for size_t
#include <cstdint>   // for uint32_t
#include <iterator>  // for std::size
#include <vector>    // for std::vector

#include "chem/search/screencreators/mdl/qzmdlscreenroutines.h"  // for QZMDLScreenSetHeteroAtomBits
#include "chem/search/screencreators/qzscreenfragmentcounters.h"  // for QZChem::QZScreenCountAtLeast
#include "chem/search/screencreators/qzscreenside.h"              // for QZChem::QZScreenSide
#include "chem/search/screencreators/qzscreenslots.h"  // for QZChem::QZScreenSetCountedSlots

namespace QZChem {

namespace {

enum class AtomCount {
  All,
  Aromatic,
  Aliphatic,
  Ring,
  MinHeavyValence,  // argument: the valence
  BondOrder,        // argument: the order of at least one bond
  Connections,      // argument: exactly this many
  HCount,           // argument: exactly this many hydrogens
  MinHCount,        // argument: at least this many hydrogens
  NearRing,         // argument: the radius within which some other atom is a ring atom
};

// Slot firstSlot + i - 1 is set when the count reaches i, for i = 1 to slots.
struct CountRow {
  AtomCount count;
  uint32_t argument;
  uint32_t firstSlot;
  uint32_t slots;
};

// The all count comes first in every table: it gates the rest.
struct ElementTable {
  uint32_t element;
  std::vector<CountRow> rows;
};

const ElementTable& NitrogenTable() {
  static const ElementTable table{7,
                                  {{AtomCount::All, 0, 245, 4},
                                   {AtomCount::Aromatic, 0, 249, 4},
                                   {AtomCount::Aliphatic, 0, 253, 3},
                                   {AtomCount::Ring, 0, 256, 4},
                                   {AtomCount::MinHeavyValence, 2, 260, 3},
                                   {AtomCount::MinHeavyValence, 3, 263, 3},
                                   {AtomCount::MinHeavyValence, 4, 266, 1},
                                   {AtomCount::BondOrder, 2, 267, 2},
                                   {AtomCount::BondOrder, 3, 269, 1},
                                   {AtomCount::Connections, 1, 270, 1},
                                   {AtomCount::Connections, 2, 271, 1},
                                   {AtomCount::Connections, 3, 272, 1},
                                   {AtomCount::Connections, 4, 273, 1},
                                   {AtomCount::HCount, 0, 274, 1},
                                   {AtomCount::HCount, 1, 275, 1},
                                   {AtomCount::HCount, 2, 276, 1},
                                   {AtomCount::MinHCount, 1, 277, 2},
                                   {AtomCount::MinHCount, 2, 279, 2},
                                   {AtomCount::NearRing, 1, 281, 2},
                                   {AtomCount::NearRing, 2, 283, 2},
                                   {AtomCount::NearRing, 3, 285, 2}}};
  return table;
}

const ElementTable& OxygenTable() {
  static const ElementTable table{8,
                                  {{AtomCount::All, 0, 287, 4},
                                   {AtomCount::Aromatic, 0, 291, 1},
                                   {AtomCount::Aliphatic, 0, 292, 2},
                                   {AtomCount::Ring, 0, 294, 2},
                                   {AtomCount::MinHeavyValence, 2, 296, 4},
                                   {AtomCount::MinHeavyValence, 3, 300, 2},
                                   {AtomCount::BondOrder, 2, 302, 3},
                                   {AtomCount::Connections, 1, 305, 1},
                                   {AtomCount::Connections, 2, 306, 1},
                                   {AtomCount::Connections, 3, 307, 1},
                                   {AtomCount::HCount, 0, 308, 1},
                                   {AtomCount::HCount, 1, 309, 1},
                                   {AtomCount::MinHCount, 1, 310, 2},
                                   {AtomCount::NearRing, 1, 312, 2}}};
  return table;
}

const ElementTable& SulfurTable() {
  static const ElementTable table{16,
                                  {{AtomCount::All, 0, 314, 3},
                                   {AtomCount::Aromatic, 0, 317, 1},
                                   {AtomCount::Aliphatic, 0, 318, 2},
                                   {AtomCount::MinHeavyValence, 2, 320, 2},
                                   {AtomCount::MinHeavyValence, 3, 322, 1},
                                   {AtomCount::MinHeavyValence, 4, 323, 1},
                                   {AtomCount::MinHeavyValence, 6, 324, 1},
                                   {AtomCount::BondOrder, 2, 325, 2},
                                   {AtomCount::Connections, 1, 327, 1},
                                   {AtomCount::Connections, 2, 328, 1},
                                   {AtomCount::Connections, 4, 329, 1},
                                   {AtomCount::HCount, 1, 330, 1},
                                   {AtomCount::NearRing, 1, 331, 1},
                                   {AtomCount::NearRing, 2, 332, 1},
                                   {AtomCount::NearRing, 3, 333, 1}}};
  return table;
}

const ElementTable& PhosphorusTable() {
  static const ElementTable table{15,
                                  {{AtomCount::All, 0, 334, 2},
                                   {AtomCount::Aromatic, 0, 336, 1},
                                   {AtomCount::Aliphatic, 0, 337, 1},
                                   {AtomCount::MinHeavyValence, 2, 338, 2},
                                   {AtomCount::MinHeavyValence, 3, 340, 2},
                                   {AtomCount::MinHeavyValence, 4, 342, 2},
                                   {AtomCount::Connections, 4, 344, 1}}};
  return table;
}

uint32_t Count(const QZScreenSide& side, uint32_t e, const CountRow& row) {
  switch (row.count) {
    case AtomCount::All: return side.Element(e);
    case AtomCount::Aromatic: return side.AromaticElement(e);
    case AtomCount::Aliphatic: return side.AliphaticElement(e);
    case AtomCount::Ring: return side.RingElement(e);
    case AtomCount::MinHeavyValence: return side.ElementMinHvyValence(e, row.argument);
    case AtomCount::BondOrder: return side.ElementBondOrder(e, row.argument, 1);
    case AtomCount::Connections: return side.ElementConnections(e, row.argument);
    case AtomCount::HCount: return side.ElementHCount(e, row.argument);
    case AtomCount::MinHCount: return side.ElementMinHCount(e, row.argument);
    case AtomCount::NearRing: return side.ElementNearRingAtoms(e, 1, row.argument);
  }
  return 0;
}

// Sets the slots of every row of the table whose count reaches their thresholds.
void SetElementBits(QZSubSearchScreen& screen, const QZScreenSide& side,
                    const QZScreenSlotBits& slotBits, const ElementTable& table) {
  const CountRow& all = table.rows.front();
  const uint32_t atoms = Count(side, table.element, all);
  if (atoms == 0) return;
  QZScreenSetCountedSlots(screen, slotBits, all.firstSlot, all.slots, atoms);
  for (auto row = table.rows.begin() + 1; row != table.rows.end(); ++row) {
    QZScreenSetCountedSlots(screen, slotBits, row->firstSlot, row->slots,
                            Count(side, table.element, *row));
  }
}

struct HeteroNeighbourCount {
  uint32_t k;       // at least k atoms other than carbon
  uint32_t radius;  // within this many bonds
  uint32_t firstSlot;
  uint32_t thresholds;
};

// The rows' radii run from 1 to Radii.
constexpr uint32_t Radii = 2;
constexpr HeteroNeighbourCount HeteroNeighbourCounts[] = {
    {2, 1, 345, 4}, {3, 1, 349, 4}, {4, 1, 353, 2}, {2, 2, 355, 4}, {3, 2, 359, 4}, {4, 2, 363, 4}};

constexpr bool RadiiCover(const HeteroNeighbourCount* rows, size_t count) {
  for (size_t row = 0; row < count; ++row) {
    if (rows[row].radius < 1 || rows[row].radius > Radii) return false;
  }
  return true;
}
static_assert(RadiiCover(HeteroNeighbourCounts, std::size(HeteroNeighbourCounts)),
              "every row's radius is one of those walked");

}  // namespace

void QZMDLScreenSetHeteroAtomBits(QZSubSearchScreen& screen, const QZScreenSide& side,
                                  const QZScreenSlotBits& slotBits) {
  for (const ElementTable* table :
       {&NitrogenTable(), &OxygenTable(), &SulfurTable(), &PhosphorusTable()}) {
    SetElementBits(screen, side, slotBits, *table);
  }
}

// Each radius is walked once for the three counts that share it.
void QZMDLScreenSetHeteroNeighbourBits(QZSubSearchScreen& screen, const QZScreenSide& side,
                                       const QZScreenSlotBits& slotBits) {
  std::vector<uint32_t> near[Radii];
  for (uint32_t radius = 1; radius <= Radii; ++radius) {
    near[radius - 1] = side.NonCarbonNearEachAtom(radius);
  }
  for (const HeteroNeighbourCount& count : HeteroNeighbourCounts) {
    QZScreenSetCountedSlots(screen, slotBits, count.firstSlot, count.thresholds,
                            QZScreenCountAtLeast(near[count.radius - 1], count.k));
  }
}

}  // namespace QZChem
