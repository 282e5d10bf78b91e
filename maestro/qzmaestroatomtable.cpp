// The atom columns that map to MaestroAtom fields, and the text properties of all other columns.
#include "maestro/qzmaestroatomtable.h"

#include <cstddef>        // for size_t
#include <string>         // for std::string
#include <unordered_set>  // for std::unordered_set

#include "maestro/qzmaestrotablecolumns.h"  // for CheckMaestroColumnRows
#include "maestro/qzmaestrovaluetext.h"     // for MaestroIntText, MaestroRealText

namespace QZMaestro {

namespace {

using schrodinger::mae::IndexedBlock;

template <typename T>
struct MappedAtomColumn {
  const char* key;
  void (*store)(MaestroAtom& atom, const T& value);
};

// The atomic number comes first: MarkAtomicNumbersGiven looks it up there.
const MappedAtomColumn<int> kIntColumns[] = {
    {"i_m_atomic_number", [](MaestroAtom& atom, const int& value) { atom.atomic_number = value; }},
    {"i_m_formal_charge", [](MaestroAtom& atom, const int& value) { atom.formal_charge = value; }},
    {"i_m_residue_number",
     [](MaestroAtom& atom, const int& value) { atom.residue_number = value; }},
    {"i_m_secondary_structure",
     [](MaestroAtom& atom, const int& value) { atom.secondary_structure = value; }},
    {"i_psp_ligand_atom",
     [](MaestroAtom& atom, const int& value) { atom.is_ligand_atom = value == 1; }},
    {"i_m_isotope", [](MaestroAtom& atom, const int& value) { atom.isotope = value; }},
};

void StorePartialCharge(MaestroAtom& atom, const double& value) { atom.partial_charge = value; }

const MappedAtomColumn<double> kRealColumns[] = {
    {"r_m_x_coord", [](MaestroAtom& atom, const double& value) { atom.x = value; }},
    {"r_m_y_coord", [](MaestroAtom& atom, const double& value) { atom.y = value; }},
    {"r_m_z_coord", [](MaestroAtom& atom, const double& value) { atom.z = value; }},
    {"r_m_pdb_tfactor", [](MaestroAtom& atom, const double& value) { atom.bfactor = value; }},
    {"r_m_pdb_occupancy", [](MaestroAtom& atom, const double& value) { atom.occupancy = value; }},
    {"r_m_partial_charge", StorePartialCharge},
};

// Standard files, and our writer, keep the partial charge under this key; it stands in for
// "r_m_partial_charge" when that column is absent, so charges survive a round trip.
const MappedAtomColumn<double> kChargeColumn = {"r_m_charge1", StorePartialCharge};

const MappedAtomColumn<std::string> kStringColumns[] = {
    {"s_m_pdb_atom_name",
     [](MaestroAtom& atom, const std::string& value) { atom.atom_name = value; }},
    {"s_m_pdb_residue_name",
     [](MaestroAtom& atom, const std::string& value) { atom.residue_name = value; }},
    {"s_m_chain_name", [](MaestroAtom& atom, const std::string& value) { atom.chain_id = value; }},
    {"s_m_pdb_insertion_code",
     [](MaestroAtom& atom, const std::string& value) { atom.insert_code = value; }},
};

const std::unordered_set<std::string>& MappedAtomKeys() {
  static const std::unordered_set<std::string> keys = [] {
    std::unordered_set<std::string> all;
    for (const auto& column : kIntColumns) all.insert(column.key);
    for (const auto& column : kRealColumns) all.insert(column.key);
    for (const auto& column : kStringColumns) all.insert(column.key);
    return all;
  }();
  return keys;
}

// Each key is looked up among the columns of its own kind only; a missing column, or a row
// without a value ("<>"), leaves the field at its default.
template <typename T>
void ReadMappedColumn(const IndexedBlock& table, const MappedAtomColumn<T>& mapped,
                      std::vector<MaestroAtom>& atoms) {
  const auto& columns = table.getProperties<T>();
  const auto found = columns.find(mapped.key);
  if (found == columns.end()) return;
  const schrodinger::mae::IndexedProperty<T>& column = *found->second;
  CheckMaestroColumnRows(column, atoms.size(), found->first, "m_atom");
  const std::vector<T>& values = column.data();
  for (size_t i = 0; i < atoms.size(); ++i) {
    if (column.isDefined(i)) mapped.store(atoms[i], values[i]);
  }
}

void MarkAtomicNumbersGiven(const IndexedBlock& table, std::vector<MaestroAtom>& atoms) {
  const auto& columns = table.getProperties<int>();
  const auto found = columns.find(kIntColumns[0].key);
  for (size_t i = 0; i < atoms.size(); ++i) {
    atoms[i].has_atomic_number = found != columns.end() && found->second->isDefined(i);
  }
}

const std::string& ValueText(const std::string& value) { return value; }
std::string ValueText(int value) { return MaestroIntText(value); }
std::string ValueText(double value) { return MaestroRealText(value); }

// Rows without a value get no entry.
template <typename T, typename IsMapped>
void ReadOtherColumns(const IndexedBlock& table, const IsMapped& is_mapped,
                      std::vector<MaestroAtom>& atoms) {
  for (const auto& [key, column] : table.getProperties<T>()) {
    if (is_mapped(key)) continue;
    CheckMaestroColumnRows(*column, atoms.size(), key, "m_atom");
    const std::vector<T>& values = column->data();
    for (size_t i = 0; i < atoms.size(); ++i) {
      if (column->isDefined(i)) atoms[i].properties[key] = ValueText(values[i]);
    }
  }
}

}  // namespace

void ReadMaestroAtomTable(const IndexedBlock& table, std::vector<MaestroAtom>& atoms) {
  atoms.assign(table.size(), MaestroAtom());
  for (const auto& column : kIntColumns) ReadMappedColumn(table, column, atoms);
  // After the row counts of the columns were checked.
  MarkAtomicNumbersGiven(table, atoms);
  for (const auto& column : kRealColumns) ReadMappedColumn(table, column, atoms);
  for (const auto& column : kStringColumns) ReadMappedColumn(table, column, atoms);
  const bool charge_column_mapped =
      !table.hasRealProperty("r_m_partial_charge") && table.hasRealProperty(kChargeColumn.key);
  if (charge_column_mapped) ReadMappedColumn(table, kChargeColumn, atoms);

  const auto is_mapped = [charge_column_mapped](const std::string& key) {
    return MappedAtomKeys().count(key) != 0 || (charge_column_mapped && key == kChargeColumn.key);
  };
  // Boolean columns are not kept.
  ReadOtherColumns<int>(table, is_mapped, atoms);
  ReadOtherColumns<double>(table, is_mapped, atoms);
  ReadOtherColumns<std::string>(table, is_mapped, atoms);
}

}  // namespace QZMaestro
