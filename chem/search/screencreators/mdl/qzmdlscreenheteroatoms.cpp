// The MDL creator's nitrogen, oxygen, sulfur and phosphorus atom routines: one table of counts per
// element, each count setting a run of slots for the thresholds 1, 2, ... Both sides read the same
// tables; only the counters differ. An element the structure lacks costs one atom scan.
#include <cstdint>  // for uint32_t
#include <vector>   // for std::vector

#include "chem/model/qzqmolbase.h"                                // for QZChem::QZQMolBase
#include "chem/search/screencreators/mdl/qzmdlscreencreator.h"
#include "chem/search/screencreators/qzscreenelementcounters.h"   // for QZChem::QZScreenCountElement
#include "chem/search/screencreators/qzscreenfragmentcounters.h"  // for QZScreenCountElementNearRingAtoms
#include "chem/search/screencreators/qzscreenslots.h"             // for QZChem::QZScreenSetCountedSlots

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

uint32_t MoleculeCount(const QZMolBase& molecule, uint32_t e, const CountRow& row) {
  switch (row.count) {
    case AtomCount::All: return QZScreenCountElement(molecule, e);
    case AtomCount::Aromatic: return QZScreenCountAromaticElement(molecule, e);
    case AtomCount::Aliphatic: return QZScreenCountAliphaticElement(molecule, e);
    case AtomCount::Ring: return QZScreenCountRingElement(molecule, e);
    case AtomCount::MinHeavyValence:
      return QZScreenCountElementMinHvyValence(molecule, e, row.argument);
    case AtomCount::BondOrder: return QZScreenCountElementBondOrder(molecule, e, row.argument, 1);
    case AtomCount::Connections:
      return QZScreenCountElementConnections(molecule, e, row.argument);
    case AtomCount::HCount: return QZScreenCountElementHCount(molecule, e, row.argument);
    case AtomCount::MinHCount: return QZScreenCountElementMinHCount(molecule, e, row.argument);
    case AtomCount::NearRing:
      return QZScreenCountElementNearRingAtoms(molecule, e, 1, row.argument);
  }
  return 0;
}

uint32_t QueryCount(const QZQMolBase& query, uint32_t e, const CountRow& row) {
  switch (row.count) {
    case AtomCount::All: return QZScreenCountQueryElement(query, e);
    case AtomCount::Aromatic: return QZScreenCountQueryAromaticElement(query, e);
    case AtomCount::Aliphatic: return QZScreenCountQueryAliphaticElement(query, e);
    case AtomCount::Ring: return QZScreenCountQueryRingElement(query, e);
    case AtomCount::MinHeavyValence:
      return QZScreenCountQueryElementMinHvyValence(query, e, row.argument);
    case AtomCount::BondOrder:
      return QZScreenCountQueryElementBondOrder(query, e, row.argument, 1);
    case AtomCount::Connections:
      return QZScreenCountQueryElementConnections(query, e, row.argument);
    case AtomCount::HCount: return QZScreenCountQueryElementHCount(query, e, row.argument);
    case AtomCount::MinHCount: return QZScreenCountQueryElementMinHCount(query, e, row.argument);
    case AtomCount::NearRing:
      return QZScreenCountQueryElementNearRingAtoms(query, e, 1, row.argument);
  }
  return 0;
}

// Sets the slots of every row of the table whose count reaches their thresholds; count(row) is
// the side's counter for the table's element.
template <typename Count>
void SetElementBits(QZSubSearchScreen& screen, const QZScreenSlotBits& slotBits,
                    const ElementTable& table, Count count) {
  const CountRow& all = table.rows.front();
  const uint32_t atoms = count(all);
  if (atoms == 0) return;
  QZScreenSetCountedSlots(screen, slotBits, all.firstSlot, all.slots, atoms);
  for (auto row = table.rows.begin() + 1; row != table.rows.end(); ++row) {
    QZScreenSetCountedSlots(screen, slotBits, row->firstSlot, row->slots, count(*row));
  }
}

}  // namespace

void QZMDLSubSearchScreenCreator::SetNitrogenAtomMoleculeBits(QZSubSearchScreen& screen,
                                                              const QZMolBase& molecule) const {
  const ElementTable& table = NitrogenTable();
  SetElementBits(screen, [this](uint32_t slot) { return SlotBit(slot); }, table,
                 [&](const CountRow& row) { return MoleculeCount(molecule, table.element, row); });
}

void QZMDLSubSearchScreenCreator::SetNitrogenAtomQueryBits(QZSubSearchScreen& screen,
                                                           const QZQMolBase& query) const {
  const ElementTable& table = NitrogenTable();
  SetElementBits(screen, [this](uint32_t slot) { return SlotBit(slot); }, table,
                 [&](const CountRow& row) { return QueryCount(query, table.element, row); });
}

void QZMDLSubSearchScreenCreator::SetOxygenAtomMoleculeBits(QZSubSearchScreen& screen,
                                                            const QZMolBase& molecule) const {
  const ElementTable& table = OxygenTable();
  SetElementBits(screen, [this](uint32_t slot) { return SlotBit(slot); }, table,
                 [&](const CountRow& row) { return MoleculeCount(molecule, table.element, row); });
}

void QZMDLSubSearchScreenCreator::SetOxygenAtomQueryBits(QZSubSearchScreen& screen,
                                                         const QZQMolBase& query) const {
  const ElementTable& table = OxygenTable();
  SetElementBits(screen, [this](uint32_t slot) { return SlotBit(slot); }, table,
                 [&](const CountRow& row) { return QueryCount(query, table.element, row); });
}

void QZMDLSubSearchScreenCreator::SetSulfurAtomMoleculeBits(QZSubSearchScreen& screen,
                                                            const QZMolBase& molecule) const {
  const ElementTable& table = SulfurTable();
  SetElementBits(screen, [this](uint32_t slot) { return SlotBit(slot); }, table,
                 [&](const CountRow& row) { return MoleculeCount(molecule, table.element, row); });
}

void QZMDLSubSearchScreenCreator::SetSulfurAtomQueryBits(QZSubSearchScreen& screen,
                                                         const QZQMolBase& query) const {
  const ElementTable& table = SulfurTable();
  SetElementBits(screen, [this](uint32_t slot) { return SlotBit(slot); }, table,
                 [&](const CountRow& row) { return QueryCount(query, table.element, row); });
}

void QZMDLSubSearchScreenCreator::SetPhosphorusAtomMoleculeBits(QZSubSearchScreen& screen,
                                                                const QZMolBase& molecule) const {
  const ElementTable& table = PhosphorusTable();
  SetElementBits(screen, [this](uint32_t slot) { return SlotBit(slot); }, table,
                 [&](const CountRow& row) { return MoleculeCount(molecule, table.element, row); });
}

void QZMDLSubSearchScreenCreator::SetPhosphorusAtomQueryBits(QZSubSearchScreen& screen,
                                                             const QZQMolBase& query) const {
  const ElementTable& table = PhosphorusTable();
  SetElementBits(screen, [this](uint32_t slot) { return SlotBit(slot); }, table,
                 [&](const CountRow& row) { return QueryCount(query, table.element, row); });
}

}  // namespace QZChem
