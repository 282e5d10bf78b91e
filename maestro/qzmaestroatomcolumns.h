// The columns of a Maestro atom table as maeparser holds them: those that MaestroAtom fields take,
// found once per table, and the others in key order. The record reader writes each row into a
// MaestroAtom with its properties as text; the molecule reader hands the columns to the converter
// as they are, which makes no record per atom and no text per value.
#ifndef QZ_MAESTRO_QZMAESTROATOMCOLUMNS_H
#define QZ_MAESTRO_QZMAESTROATOMCOLUMNS_H

#include <cstddef>  // for size_t
#include <memory>   // for std::shared_ptr
#include <string>   // for std::string
#include <vector>   // for std::vector

#include <maeparser/MaeBlock.hpp>  // for schrodinger::mae::IndexedBlock, IndexedProperty

namespace QZMaestro {

// One column of one of maeparser's four kinds; exactly one pointer is set. The key and the values
// belong to the table.
struct MaestroAtomColumn {
  const std::string* key = nullptr;
  const schrodinger::mae::IndexedProperty<int>* ints = nullptr;
  const schrodinger::mae::IndexedProperty<double>* reals = nullptr;
  const schrodinger::mae::IndexedProperty<std::string>* strings = nullptr;
  const schrodinger::mae::IndexedProperty<schrodinger::mae::BoolProperty>* bools = nullptr;

  size_t Size() const;
  // Whether the row has a value ("<>" gives none).
  bool Defined(size_t row) const;
  // The row's value as the record keeps it (MaestroIntText, MaestroRealText, MaestroBoolText, or
  // the string itself).
  void WriteText(size_t row, std::string& text) const;
};

// The column of each MaestroAtom field, null where the table has none; each has the table's rows.
struct MaestroFieldColumns {
  template <typename T>
  using Column = const schrodinger::mae::IndexedProperty<T>*;
  Column<int> atomic_number = nullptr;
  Column<int> formal_charge = nullptr;
  Column<int> residue_number = nullptr;
  Column<int> secondary_structure = nullptr;
  Column<int> ligand_atom = nullptr;
  Column<int> isotope = nullptr;
  Column<int> implicit_hydrogens = nullptr;
  Column<double> x = nullptr;
  Column<double> y = nullptr;
  Column<double> z = nullptr;
  Column<double> bfactor = nullptr;
  Column<double> occupancy = nullptr;
  Column<double> partial_charge = nullptr;
  Column<std::string> atom_name = nullptr;
  Column<std::string> residue_name = nullptr;
  Column<std::string> chain = nullptr;
  Column<std::string> insert_code = nullptr;
};

// An atom table's columns, with the table that holds them; empty when the entry has no atom table.
struct MaestroAtomColumns {
  std::shared_ptr<const schrodinger::mae::IndexedBlock> table;
  size_t rows = 0;
  MaestroFieldColumns fields;
  std::vector<MaestroAtomColumn> columns;  // those that no field takes, in key order

  void Clear() {
    columns.clear();
    fields = MaestroFieldColumns();
    rows = 0;
    table.reset();
  }
};

}  // namespace QZMaestro

#endif
