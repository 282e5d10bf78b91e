// The atom columns that map to MaestroAtom fields, and the text properties of all other columns.
#include "maestro/qzmaestroatomtable.h"

#include <algorithm>      // for std::sort
#include <cstddef>        // for size_t
#include <string>         // for std::string
#include <type_traits>    // for std::is_same_v
#include <unordered_map>  // for std::unordered_map
#include <unordered_set>  // for std::unordered_set
#include <vector>         // for std::vector

#include "maestro/qzmaestrotablecolumns.h"  // for CheckMaestroColumnRows

namespace QZMaestro {

namespace {

using schrodinger::mae::IndexedBlock;
using schrodinger::mae::IndexedProperty;

// Keys are strings made once: maeparser's column maps are searched by std::string, and most keys
// are too long for a string's own storage, so a literal would cost an allocation per lookup.
template <typename T>
struct FieldColumnKey {
  std::string key;
  MaestroFieldColumns::Column<T> MaestroFieldColumns::*field;
};

const FieldColumnKey<int> kIntColumns[] = {
    {"i_m_atomic_number", &MaestroFieldColumns::atomic_number},
    {"i_m_formal_charge", &MaestroFieldColumns::formal_charge},
    {"i_m_residue_number", &MaestroFieldColumns::residue_number},
    {"i_m_secondary_structure", &MaestroFieldColumns::secondary_structure},
    {"i_psp_ligand_atom", &MaestroFieldColumns::ligand_atom},
    {"i_m_isotope", &MaestroFieldColumns::isotope},
    // Our own column: other programs write every hydrogen as an atom.
    {"i_qz_implicit_hydrogens", &MaestroFieldColumns::implicit_hydrogens},
};

const FieldColumnKey<double> kRealColumns[] = {
    {"r_m_x_coord", &MaestroFieldColumns::x},
    {"r_m_y_coord", &MaestroFieldColumns::y},
    {"r_m_z_coord", &MaestroFieldColumns::z},
    {"r_m_pdb_tfactor", &MaestroFieldColumns::bfactor},
    {"r_m_pdb_occupancy", &MaestroFieldColumns::occupancy},
    {"r_m_partial_charge", &MaestroFieldColumns::partial_charge},
};

const FieldColumnKey<std::string> kStringColumns[] = {
    {"s_m_pdb_atom_name", &MaestroFieldColumns::atom_name},
    {"s_m_pdb_residue_name", &MaestroFieldColumns::residue_name},
    {"s_m_chain_name", &MaestroFieldColumns::chain},
    {"s_m_pdb_insertion_code", &MaestroFieldColumns::insert_code},
};

// A column that fills a field in place of the field's own column when that column is absent.
// Standard files, and our writer, keep the partial charge under "r_m_charge1", so charges survive
// a round trip; most real files name the insertion code "s_m_insertion_code".
const FieldColumnKey<double> kChargeStandIn = {"r_m_charge1", &MaestroFieldColumns::partial_charge};
const FieldColumnKey<std::string> kInsertCodeStandIn = {"s_m_insertion_code",
                                                        &MaestroFieldColumns::insert_code};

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

template <typename T>
using FieldOfKey = std::unordered_map<std::string, MaestroFieldColumns::Column<T> MaestroFieldColumns::*>;

template <typename T, size_t N>
FieldOfKey<T> FieldsOf(const FieldColumnKey<T> (&keys)[N]) {
  FieldOfKey<T> fields;
  for (const auto& column : keys) fields.emplace(column.key, column.field);
  return fields;
}

// The field that a column of kind T fills by its own key; null for none.
template <typename T>
MaestroFieldColumns::Column<T> MaestroFieldColumns::*FieldOf(const std::string& key);
template <>
MaestroFieldColumns::Column<int> MaestroFieldColumns::*FieldOf(const std::string& key) {
  static const FieldOfKey<int> fields = FieldsOf(kIntColumns);
  const auto found = fields.find(key);
  return found == fields.end() ? nullptr : found->second;
}
template <>
MaestroFieldColumns::Column<double> MaestroFieldColumns::*FieldOf(const std::string& key) {
  static const FieldOfKey<double> fields = FieldsOf(kRealColumns);
  const auto found = fields.find(key);
  return found == fields.end() ? nullptr : found->second;
}
template <>
MaestroFieldColumns::Column<std::string> MaestroFieldColumns::*FieldOf(const std::string& key) {
  static const FieldOfKey<std::string> fields = FieldsOf(kStringColumns);
  const auto found = fields.find(key);
  return found == fields.end() ? nullptr : found->second;
}

// Booleans fill no field.
template <typename T>
void SortColumnsOfKind(const IndexedBlock& table, size_t rows, MaestroFieldColumns& fields,
                       std::vector<MaestroAtomColumn>& unmapped) {
  for (const auto& [key, values] : table.getProperties<T>()) {
    CheckMaestroColumnRows(*values, rows, key, "m_atom");
    if constexpr (!std::is_same_v<T, schrodinger::mae::BoolProperty>) {
      if (const auto field = FieldOf<T>(key)) {
        fields.*field = values.get();
        continue;
      }
    }
    MaestroAtomColumn column;
    column.key = &key;
    ColumnValues<T>(column) = values.get();
    unmapped.push_back(column);
  }
}

// The stand-in's column fills the field when the field has no column of its own, and is then no
// property of the atoms as well.
template <typename T>
void UseStandIn(const FieldColumnKey<T>& stand_in, MaestroFieldColumns& fields,
                std::vector<MaestroAtomColumn>& unmapped) {
  if (fields.*stand_in.field) return;
  for (auto column = unmapped.begin(); column != unmapped.end(); ++column) {
    if (ColumnValues<T>(*column) && *column->key == stand_in.key) {
      fields.*stand_in.field = ColumnValues<T>(*column);
      unmapped.erase(column);
      return;
    }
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

template <typename T>
T ValueOr(MaestroFieldColumns::Column<T> column, size_t row, T fallback) {
  return column && column->isDefined(row) ? column->data()[row] : fallback;
}

// The text keeps its storage for the next row.
void AssignOrClear(MaestroFieldColumns::Column<std::string> column, size_t row, std::string& text) {
  if (column && column->isDefined(row)) {
    text = column->data()[row];
  } else {
    text.clear();
  }
}

}  // namespace

bool IsMappedMaestroAtomKey(const std::string& key) { return MappedAtomKeys().count(key) != 0; }

void FindMaestroAtomColumns(const IndexedBlock& table, MaestroAtomColumns& columns) {
  columns.columns.clear();
  columns.fields = MaestroFieldColumns();
  const size_t rows = table.size();
  std::vector<MaestroAtomColumn>& unmapped = columns.columns;
  SortColumnsOfKind<int>(table, rows, columns.fields, unmapped);
  SortColumnsOfKind<double>(table, rows, columns.fields, unmapped);
  SortColumnsOfKind<std::string>(table, rows, columns.fields, unmapped);
  SortColumnsOfKind<schrodinger::mae::BoolProperty>(table, rows, columns.fields, unmapped);
  UseStandIn(kChargeStandIn, columns.fields, unmapped);
  UseStandIn(kInsertCodeStandIn, columns.fields, unmapped);
  std::sort(unmapped.begin(), unmapped.end(),
            [](const MaestroAtomColumn& a, const MaestroAtomColumn& b) { return *a.key < *b.key; });
  columns.rows = rows;
}

namespace {

// The defaults of the fields without a column; a column of none reads them in every row.
const MaestroAtom kDefaultAtom;
const int kNotLigand = 0;

template <typename T>
bool HasGaps(MaestroFieldColumns::Column<T> column) {
  return column && column->hasUndefinedValues();
}

}  // namespace

template <typename T>
MaestroAtomNumberReader::Values<T> MaestroAtomNumberReader::ValuesOf(
    MaestroFieldColumns::Column<T> column, const T& fallback) {
  if (!column || column->data().empty()) return {&fallback, 0};
  return {column->data().data(), 1};
}

MaestroAtomNumberReader::MaestroAtomNumberReader(const MaestroFieldColumns& fields)
    : fields_(fields),
      gaps_(HasGaps(fields.atomic_number) || HasGaps(fields.formal_charge) ||
            HasGaps(fields.residue_number) || HasGaps(fields.secondary_structure) ||
            HasGaps(fields.ligand_atom) || HasGaps(fields.isotope) ||
            HasGaps(fields.implicit_hydrogens) || HasGaps(fields.x) || HasGaps(fields.y) ||
            HasGaps(fields.z) || HasGaps(fields.bfactor) || HasGaps(fields.occupancy) ||
            HasGaps(fields.partial_charge)),
      atomic_number_(ValuesOf(fields.atomic_number, kDefaultAtom.atomic_number)),
      formal_charge_(ValuesOf(fields.formal_charge, kDefaultAtom.formal_charge)),
      residue_number_(ValuesOf(fields.residue_number, kDefaultAtom.residue_number)),
      secondary_structure_(ValuesOf(fields.secondary_structure, kDefaultAtom.secondary_structure)),
      ligand_atom_(ValuesOf(fields.ligand_atom, kNotLigand)),
      isotope_(ValuesOf(fields.isotope, kDefaultAtom.isotope)),
      implicit_hydrogens_(ValuesOf(fields.implicit_hydrogens, kDefaultAtom.implicit_hydrogens)),
      x_(ValuesOf(fields.x, kDefaultAtom.x)),
      y_(ValuesOf(fields.y, kDefaultAtom.y)),
      z_(ValuesOf(fields.z, kDefaultAtom.z)),
      bfactor_(ValuesOf(fields.bfactor, kDefaultAtom.bfactor)),
      occupancy_(ValuesOf(fields.occupancy, kDefaultAtom.occupancy)),
      partial_charge_(ValuesOf(fields.partial_charge, kDefaultAtom.partial_charge)) {}

void MaestroAtomNumberReader::ReadWithGaps(size_t row, MaestroAtom& atom) const {
  const MaestroFieldColumns& fields = fields_;
  atom.atomic_number = ValueOr(fields.atomic_number, row, kDefaultAtom.atomic_number);
  atom.x = ValueOr(fields.x, row, kDefaultAtom.x);
  atom.y = ValueOr(fields.y, row, kDefaultAtom.y);
  atom.z = ValueOr(fields.z, row, kDefaultAtom.z);
  atom.formal_charge = ValueOr(fields.formal_charge, row, kDefaultAtom.formal_charge);
  atom.residue_number = ValueOr(fields.residue_number, row, kDefaultAtom.residue_number);
  atom.bfactor = ValueOr(fields.bfactor, row, kDefaultAtom.bfactor);
  atom.occupancy = ValueOr(fields.occupancy, row, kDefaultAtom.occupancy);
  atom.secondary_structure =
      ValueOr(fields.secondary_structure, row, kDefaultAtom.secondary_structure);
  atom.is_ligand_atom = ValueOr(fields.ligand_atom, row, 0) == 1;
  atom.isotope = ValueOr(fields.isotope, row, kDefaultAtom.isotope);
  atom.partial_charge = ValueOr(fields.partial_charge, row, kDefaultAtom.partial_charge);
  atom.implicit_hydrogens =
      ValueOr(fields.implicit_hydrogens, row, kDefaultAtom.implicit_hydrogens);
  atom.has_atomic_number = fields.atomic_number && fields.atomic_number->isDefined(row);
  // The column states the entry's charges, "<>" rows included.
  atom.has_formal_charge = fields.formal_charge != nullptr;
}

void ReadMaestroAtomTable(const IndexedBlock& table, std::vector<MaestroAtom>& atoms) {
  MaestroAtomColumns columns;
  FindMaestroAtomColumns(table, columns);
  const MaestroFieldColumns& fields = columns.fields;
  const MaestroAtomNumberReader numbers(fields);
  atoms.resize(columns.rows);
  for (size_t i = 0; i < atoms.size(); ++i) {
    MaestroAtom& atom = atoms[i];
    numbers.Read(i, atom);
    AssignOrClear(fields.atom_name, i, atom.atom_name);
    AssignOrClear(fields.residue_name, i, atom.residue_name);
    AssignOrClear(fields.chain, i, atom.chain_id);
    AssignOrClear(fields.insert_code, i, atom.insert_code);
    FillProperties(columns.columns, i, atom.properties);
  }
}

}  // namespace QZMaestro
