// The atom columns that map to MaestroAtom fields, and the text properties of all other columns.
#include "maestro/qzmaestroatomtable.h"

#include <algorithm>      // for std::sort
#include <cstddef>        // for size_t
#include <memory>         // for std::shared_ptr
#include <string>         // for std::string
#include <unordered_set>  // for std::unordered_set
#include <utility>        // for std::move
#include <vector>         // for std::vector

#include "maestro/qzmaestrotablecolumns.h"  // for CheckMaestroColumnRows

namespace QZMaestro {

namespace {

using schrodinger::mae::IndexedBlock;

// Keys are strings made once: maeparser's column maps are searched by std::string, and most keys
// are too long for a string's own storage, so a literal would cost an allocation per lookup.
template <typename T>
struct MappedAtomColumn {
  std::string key;
  void (*store)(MaestroAtom& atom, const T& value);
};

// The atomic number comes first and the formal charge second: MarkAtomicNumbersGiven and
// MarkFormalChargesStated look them up there.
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
    // Our own column: other programs write every hydrogen as an atom.
    {"i_qz_implicit_hydrogens",
     [](MaestroAtom& atom, const int& value) { atom.implicit_hydrogens = value; }},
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

// A column that fills a field in place of the field's own column when that column is absent.
template <typename T>
struct StandInAtomColumn {
  std::string replaced_key;
  MappedAtomColumn<T> column;
};

// Standard files, and our writer, keep the partial charge under this key, so charges survive a
// round trip.
const StandInAtomColumn<double> kChargeColumn = {"r_m_partial_charge",
                                                 {"r_m_charge1", StorePartialCharge}};

void StoreInsertCode(MaestroAtom& atom, const std::string& value) { atom.insert_code = value; }

const MappedAtomColumn<std::string> kStringColumns[] = {
    {"s_m_pdb_atom_name",
     [](MaestroAtom& atom, const std::string& value) { atom.atom_name = value; }},
    {"s_m_pdb_residue_name",
     [](MaestroAtom& atom, const std::string& value) { atom.residue_name = value; }},
    {"s_m_chain_name", [](MaestroAtom& atom, const std::string& value) { atom.chain_id = value; }},
    {"s_m_pdb_insertion_code", StoreInsertCode},
};

// Most real files name the insertion code so.
const StandInAtomColumn<std::string> kInsertCodeColumn = {"s_m_pdb_insertion_code",
                                                          {"s_m_insertion_code", StoreInsertCode}};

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

// Reads the stand-in column when the table lacks the replaced one; true when it was read.
template <typename T>
bool ReadStandInColumn(const IndexedBlock& table, const StandInAtomColumn<T>& stand_in,
                       std::vector<MaestroAtom>& atoms) {
  const auto& columns = table.getProperties<T>();
  if (columns.count(stand_in.replaced_key) != 0 || columns.count(stand_in.column.key) == 0)
    return false;
  ReadMappedColumn(table, stand_in.column, atoms);
  return true;
}

void MarkAtomicNumbersGiven(const IndexedBlock& table, std::vector<MaestroAtom>& atoms) {
  const auto& columns = table.getProperties<int>();
  const auto found = columns.find(kIntColumns[0].key);
  for (size_t i = 0; i < atoms.size(); ++i) {
    atoms[i].has_atomic_number = found != columns.end() && found->second->isDefined(i);
  }
}

void MarkFormalChargesStated(const IndexedBlock& table, std::vector<MaestroAtom>& atoms) {
  const bool stated = table.getProperties<int>().count(kIntColumns[1].key) != 0;
  for (MaestroAtom& atom : atoms) atom.has_formal_charge = stated;
}

template <typename T>
const schrodinger::mae::IndexedProperty<T>*& ColumnValues(MaestroAtomColumn& column);
template <>
const schrodinger::mae::IndexedProperty<int>*& ColumnValues(MaestroAtomColumn& column) {
  return column.ints;
}
template <>
const schrodinger::mae::IndexedProperty<double>*& ColumnValues(MaestroAtomColumn& column) {
  return column.reals;
}
template <>
const schrodinger::mae::IndexedProperty<std::string>*& ColumnValues(MaestroAtomColumn& column) {
  return column.strings;
}
template <>
const schrodinger::mae::IndexedProperty<schrodinger::mae::BoolProperty>*& ColumnValues(
    MaestroAtomColumn& column) {
  return column.bools;
}

template <typename T, typename IsMapped>
void AddUnmappedColumns(const IndexedBlock& table, const IsMapped& is_mapped, size_t rows,
                        std::vector<MaestroAtomColumn>& columns) {
  for (const auto& [key, values] : table.getProperties<T>()) {
    if (is_mapped(key)) continue;
    CheckMaestroColumnRows(*values, rows, key, "m_atom");
    MaestroAtomColumn column;
    column.key = &key;
    ColumnValues<T>(column) = values.get();
    columns.push_back(column);
  }
}

void RebuildProperties(const std::vector<MaestroAtomColumn>& columns, size_t row,
                       MaestroPropertyMap& properties) {
  properties.clear();
  for (const MaestroAtomColumn& column : columns) {
    if (!column.Defined(row)) continue;
    std::string& text = properties.emplace_hint(properties.end(), *column.key, "")->second;
    column.WriteText(row, text);
  }
}

// Entries of one file mostly have the same columns: the atom's properties from the entry before
// are then filled again in place, which saves a map node and a text per value and entry. columns
// are in key order, the map's own.
void FillProperties(const std::vector<MaestroAtomColumn>& columns, size_t row,
                    MaestroPropertyMap& properties) {
  auto slot = properties.begin();
  for (const MaestroAtomColumn& column : columns) {
    if (!column.Defined(row)) continue;
    if (slot == properties.end() || slot->first != *column.key) {
      RebuildProperties(columns, row, properties);
      return;
    }
    column.WriteText(row, slot->second);
    ++slot;
  }
  if (slot != properties.end()) RebuildProperties(columns, row, properties);
}

// Every field back to its default, the texts keeping their storage; the properties stay for
// FillProperties to reuse.
void ResetFields(MaestroAtom& atom) {
  static const MaestroAtom kDefault;
  atom.atomic_number = kDefault.atomic_number;
  atom.x = kDefault.x;
  atom.y = kDefault.y;
  atom.z = kDefault.z;
  atom.formal_charge = kDefault.formal_charge;
  atom.atom_name.clear();
  atom.residue_name.clear();
  atom.residue_number = kDefault.residue_number;
  atom.chain_id.clear();
  atom.insert_code.clear();
  atom.bfactor = kDefault.bfactor;
  atom.occupancy = kDefault.occupancy;
  atom.secondary_structure = kDefault.secondary_structure;
  atom.is_ligand_atom = kDefault.is_ligand_atom;
  atom.isotope = kDefault.isotope;
  atom.partial_charge = kDefault.partial_charge;
  atom.implicit_hydrogens = kDefault.implicit_hydrogens;
  atom.has_atomic_number = kDefault.has_atomic_number;
  atom.has_formal_charge = kDefault.has_formal_charge;
}

// The fields of every row, and the columns that no field takes in key order.
void ReadFields(const IndexedBlock& table, std::vector<MaestroAtom>& atoms,
                std::vector<MaestroAtomColumn>& unmapped) {
  atoms.resize(table.size());
  for (MaestroAtom& atom : atoms) ResetFields(atom);
  for (const auto& column : kIntColumns) ReadMappedColumn(table, column, atoms);
  // After the row counts of the columns were checked.
  MarkAtomicNumbersGiven(table, atoms);
  MarkFormalChargesStated(table, atoms);
  for (const auto& column : kRealColumns) ReadMappedColumn(table, column, atoms);
  for (const auto& column : kStringColumns) ReadMappedColumn(table, column, atoms);
  const bool charge_read = ReadStandInColumn(table, kChargeColumn, atoms);
  const bool insert_code_read = ReadStandInColumn(table, kInsertCodeColumn, atoms);

  // A stand-in column that filled its field is not kept as a property as well.
  const auto is_mapped = [charge_read, insert_code_read](const std::string& key) {
    return IsMappedMaestroAtomKey(key) || (charge_read && key == kChargeColumn.column.key) ||
           (insert_code_read && key == kInsertCodeColumn.column.key);
  };
  unmapped.clear();
  AddUnmappedColumns<int>(table, is_mapped, atoms.size(), unmapped);
  AddUnmappedColumns<double>(table, is_mapped, atoms.size(), unmapped);
  AddUnmappedColumns<std::string>(table, is_mapped, atoms.size(), unmapped);
  AddUnmappedColumns<schrodinger::mae::BoolProperty>(table, is_mapped, atoms.size(), unmapped);
  std::sort(unmapped.begin(), unmapped.end(),
            [](const MaestroAtomColumn& a, const MaestroAtomColumn& b) { return *a.key < *b.key; });
}

}  // namespace

bool IsMappedMaestroAtomKey(const std::string& key) { return MappedAtomKeys().count(key) != 0; }

void ReadMaestroAtomTable(const IndexedBlock& table, std::vector<MaestroAtom>& atoms) {
  std::vector<MaestroAtomColumn> columns;
  ReadFields(table, atoms, columns);
  for (size_t i = 0; i < atoms.size(); ++i) FillProperties(columns, i, atoms[i].properties);
}

void ReadMaestroAtomFields(std::shared_ptr<const IndexedBlock> table,
                           std::vector<MaestroAtom>& atoms, MaestroAtomColumns& unmapped) {
  unmapped.table = std::move(table);
  ReadFields(*unmapped.table, atoms, unmapped.columns);
  for (MaestroAtom& atom : atoms) atom.properties.clear();
}

}  // namespace QZMaestro
