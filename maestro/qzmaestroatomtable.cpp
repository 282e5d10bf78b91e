// The atom columns that map to MaestroAtom fields, and the text properties of all other columns.
#include "maestro/qzmaestroatomtable.h"

#include <algorithm>      // for std::sort
#include <cstddef>        // for size_t
#include <functional>     // for std::function
#include <string>         // for std::string
#include <unordered_set>  // for std::unordered_set
#include <utility>        // for std::move
#include <vector>         // for std::vector

#include "maestro/qzmaestrotablecolumns.h"  // for CheckMaestroColumnRows
#include "maestro/qzmaestrovaluetext.h"     // for MaestroIntText, MaestroRealText, MaestroBoolText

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

// A column that fills a field in place of the field's own column when that column is absent.
template <typename T>
struct StandInAtomColumn {
  const char* replaced_key;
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

const std::string& ValueText(const std::string& value) { return value; }
std::string ValueText(int value) { return MaestroIntText(value); }
std::string ValueText(double value) { return MaestroRealText(value); }
std::string ValueText(schrodinger::mae::BoolProperty value) { return MaestroBoolText(value); }

// A column that is not mapped to a field: each row with a value gets it as text under the key.
struct TextColumn {
  const std::string* key;
  std::function<bool(size_t row)> defined;
  std::function<void(size_t row, std::string& text)> write;
};

template <typename T, typename IsMapped>
void AddTextColumns(const IndexedBlock& table, const IsMapped& is_mapped, size_t rows,
                    std::vector<TextColumn>& columns) {
  for (const auto& [key, column] : table.getProperties<T>()) {
    if (is_mapped(key)) continue;
    CheckMaestroColumnRows(*column, rows, key, "m_atom");
    const schrodinger::mae::IndexedProperty<T>* values = column.get();
    columns.push_back({&key, [values](size_t row) { return values->isDefined(row); },
                       [values](size_t row, std::string& text) {
                         text = ValueText(values->data()[row]);
                       }});
  }
}

void RebuildProperties(const std::vector<TextColumn>& columns, size_t row,
                       MaestroPropertyMap& properties) {
  properties.clear();
  for (const TextColumn& column : columns) {
    if (!column.defined(row)) continue;
    std::string& text = properties.emplace_hint(properties.end(), *column.key, "")->second;
    column.write(row, text);
  }
}

// Entries of one file mostly have the same columns: the atom's properties from the entry before
// are then filled again in place, which saves a map node and a text per value and entry. columns
// are in key order, the map's own.
void FillProperties(const std::vector<TextColumn>& columns, size_t row,
                    MaestroPropertyMap& properties) {
  auto slot = properties.begin();
  for (const TextColumn& column : columns) {
    if (!column.defined(row)) continue;
    if (slot == properties.end() || slot->first != *column.key) {
      RebuildProperties(columns, row, properties);
      return;
    }
    column.write(row, slot->second);
    ++slot;
  }
  if (slot != properties.end()) RebuildProperties(columns, row, properties);
}

// Every field back to its default; the properties stay for FillProperties to reuse.
void ResetFields(MaestroAtom& atom) {
  MaestroPropertyMap properties = std::move(atom.properties);
  atom = MaestroAtom();
  atom.properties = std::move(properties);
}

}  // namespace

bool IsMappedMaestroAtomKey(const std::string& key) { return MappedAtomKeys().count(key) != 0; }

void ReadMaestroAtomTable(const IndexedBlock& table, std::vector<MaestroAtom>& atoms) {
  atoms.resize(table.size());
  for (MaestroAtom& atom : atoms) ResetFields(atom);
  for (const auto& column : kIntColumns) ReadMappedColumn(table, column, atoms);
  // After the row counts of the columns were checked.
  MarkAtomicNumbersGiven(table, atoms);
  for (const auto& column : kRealColumns) ReadMappedColumn(table, column, atoms);
  for (const auto& column : kStringColumns) ReadMappedColumn(table, column, atoms);
  const bool charge_read = ReadStandInColumn(table, kChargeColumn, atoms);
  const bool insert_code_read = ReadStandInColumn(table, kInsertCodeColumn, atoms);

  // A stand-in column that filled its field is not kept as a property as well.
  const auto is_mapped = [charge_read, insert_code_read](const std::string& key) {
    return IsMappedMaestroAtomKey(key) || (charge_read && key == kChargeColumn.column.key) ||
           (insert_code_read && key == kInsertCodeColumn.column.key);
  };
  std::vector<TextColumn> columns;
  AddTextColumns<int>(table, is_mapped, atoms.size(), columns);
  AddTextColumns<double>(table, is_mapped, atoms.size(), columns);
  AddTextColumns<std::string>(table, is_mapped, atoms.size(), columns);
  AddTextColumns<schrodinger::mae::BoolProperty>(table, is_mapped, atoms.size(), columns);
  std::sort(columns.begin(), columns.end(),
            [](const TextColumn& a, const TextColumn& b) { return *a.key < *b.key; });
  for (size_t i = 0; i < atoms.size(); ++i) FillProperties(columns, i, atoms[i].properties);
}

}  // namespace QZMaestro
