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

// A count of an element's atoms that sets slots slots, one for each of the thresholds 1, 2, ...
struct CountRow {
  AtomCount count;
  uint32_t argument;
  uint32_t slots;
};

// The all count comes first in every table: it gates the rest.
struct ElementTable {
  uint32_t element;
  std::vector<CountRow> rows;
};

// The tables' slots follow one another from this one on, in row order.
constexpr uint32_t FirstElementSlot = 245;

const std::vector<ElementTable>& ElementTables() {
  using C = AtomCount;
  static const std::vector<ElementTable> tables{
      {7,
       {{C::All, 0, 4}, {C::Aromatic, 0, 4}, {C::Aliphatic, 0, 3}, {C::Ring, 0, 4},
        {C::MinHeavyValence, 2, 3}, {C::MinHeavyValence, 3, 3}, {C::MinHeavyValence, 4, 1},
        {C::BondOrder, 2, 2}, {C::BondOrder, 3, 1}, {C::Connections, 1, 1},
        {C::Connections, 2, 1}, {C::Connections, 3, 1}, {C::Connections, 4, 1},
        {C::HCount, 0, 1}, {C::HCount, 1, 1}, {C::HCount, 2, 1}, {C::MinHCount, 1, 2},
        {C::MinHCount, 2, 2}, {C::NearRing, 1, 2}, {C::NearRing, 2, 2}, {C::NearRing, 3, 2}}},
      {8,
       {{C::All, 0, 4}, {C::Aromatic, 0, 1}, {C::Aliphatic, 0, 2}, {C::Ring, 0, 2},
        {C::MinHeavyValence, 2, 4}, {C::MinHeavyValence, 3, 2}, {C::BondOrder, 2, 3},
        {C::Connections, 1, 1}, {C::Connections, 2, 1}, {C::Connections, 3, 1},
        {C::HCount, 0, 1}, {C::HCount, 1, 1}, {C::MinHCount, 1, 2}, {C::NearRing, 1, 2}}},
      {16,
       {{C::All, 0, 3}, {C::Aromatic, 0, 1}, {C::Aliphatic, 0, 2}, {C::MinHeavyValence, 2, 2},
        {C::MinHeavyValence, 3, 1}, {C::MinHeavyValence, 4, 1}, {C::MinHeavyValence, 6, 1},
        {C::BondOrder, 2, 2}, {C::Connections, 1, 1}, {C::Connections, 2, 1},
        {C::Connections, 4, 1}, {C::HCount, 1, 1}, {C::NearRing, 1, 1}, {C::NearRing, 2, 1},
        {C::NearRing, 3, 1}}},
      {15,
       {{C::All, 0, 2}, {C::Aromatic, 0, 1}, {C::Aliphatic, 0, 1}, {C::MinHeavyValence, 2, 2},
        {C::MinHeavyValence, 3, 2}, {C::MinHeavyValence, 4, 2}, {C::Connections, 4, 1}}}};
  return tables;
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

struct HeteroNeighbourCount {
  uint32_t k;       // at least k atoms other than carbon
  uint32_t radius;  // within this many bonds
  uint32_t thresholds;
};

// The rows' radii run from 1 to Radii; their slots follow one another from the first on.
constexpr uint32_t Radii = 2;
constexpr uint32_t FirstNeighbourSlot = 345;
constexpr HeteroNeighbourCount HeteroNeighbourCounts[] = {{2, 1, 4}, {3, 1, 4}, {4, 1, 2},
                                                          {2, 2, 4}, {3, 2, 4}, {4, 2, 4}};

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
  uint32_t slot = FirstElementSlot;
  for (const ElementTable& table : ElementTables()) {
    const uint32_t atoms = Count(side, table.element, table.rows.front());
    for (const CountRow& row : table.rows) {
      if (atoms != 0) {
        const bool all = row.count == AtomCount::All;
        QZScreenSetCountedSlots(screen, slotBits, slot, row.slots,
                                all ? atoms : Count(side, table.element, row));
      }
      slot += row.slots;
    }
  }
}

// Each radius is walked once for the three counts that share it.
void QZMDLScreenSetHeteroNeighbourBits(QZSubSearchScreen& screen, const QZScreenSide& side,
                                       const QZScreenSlotBits& slotBits) {
  std::vector<uint32_t> near[Radii];
  for (uint32_t radius = 1; radius <= Radii; ++radius) {
    near[radius - 1] = side.NonCarbonNearEachAtom(radius);
  }
  uint32_t slot = FirstNeighbourSlot;
  for (const HeteroNeighbourCount& count : HeteroNeighbourCounts) {
    QZScreenSetCountedSlots(screen, slotBits, slot, count.thresholds,
                            QZScreenCountAtLeast(near[count.radius - 1], count.k));
    slot += count.thresholds;
  }
}

}  // namespace QZChem
