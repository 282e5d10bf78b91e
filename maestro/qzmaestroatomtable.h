// Reading a Maestro atom table ("m_atom"): the well-known columns are MaestroAtom fields, the other
// integer, real, string and boolean columns text properties of the record, or columns handed on.
#ifndef QZ_MAESTRO_QZMAESTROATOMTABLE_H
#define QZ_MAESTRO_QZMAESTROATOMTABLE_H

#include <cstddef>  // for size_t
#include <string>   // for std::string
#include <vector>   // for std::vector

#include <maeparser/MaeBlock.hpp>  // for schrodinger::mae::IndexedBlock

#include "maestro/qzmaestroatomcolumns.h"  // for MaestroAtomColumns, MaestroFieldColumns
#include "maestro/qzmaestrorecords.h"      // for MaestroAtom

namespace QZMaestro {

// atoms becomes one record per row. MaestroParseError for a column whose length disagrees with the
// row count; maeparser's own exceptions (a value it cannot convert) pass through.
void ReadMaestroAtomTable(const schrodinger::mae::IndexedBlock& table,
                          std::vector<MaestroAtom>& atoms);

// The table's columns into columns, all but columns.table, which is left to the caller: the
// table must outlive what was found. Errors as ReadMaestroAtomTable's.
void FindMaestroAtomColumns(const schrodinger::mae::IndexedBlock& table,
                            MaestroAtomColumns& columns);

// The fields of an atom table's rows but the four texts (atom, residue and chain names and the
// insertion code) and the properties, each from its column or else at its default: a reader that
// takes the texts from their columns copies no text per atom. Made once per table, for the columns
// found in it (which must outlive it): when every column has a value in every row, as in nearly
// every file, a row is read as plain array loads, with no test per column.
class MaestroAtomNumberReader {
 public:
  explicit MaestroAtomNumberReader(const MaestroFieldColumns& fields);
  // Row `row` (below the table's rows) into atom; its texts and properties are left as they are.
  void Read(size_t row, MaestroAtom& atom) const;

 private:
  // A column's values read at row * stride; stride 0 reads one value, the default, for every row.
  template <typename T>
  struct Values {
    const T* first;
    size_t stride;
    T At(size_t row) const { return first[row * stride]; }
  };
  template <typename T>
  static Values<T> ValuesOf(MaestroFieldColumns::Column<T> column, const T& fallback);
  // Read for a table where some row of some column has no value ("<>").
  void ReadWithGaps(size_t row, MaestroAtom& atom) const;

  const MaestroFieldColumns& fields_;
  bool gaps_ = false;
  Values<int> atomic_number_, formal_charge_, residue_number_, secondary_structure_, ligand_atom_,
      isotope_, implicit_hydrogens_;
  Values<double> x_, y_, z_, bfactor_, occupancy_, partial_charge_;
};

// In line: the converter reads every atom row here.
inline void MaestroAtomNumberReader::Read(size_t row, MaestroAtom& atom) const {
  if (gaps_) {
    ReadWithGaps(row, atom);
    return;
  }
  atom.atomic_number = atomic_number_.At(row);
  atom.x = x_.At(row);
  atom.y = y_.At(row);
  atom.z = z_.At(row);
  atom.formal_charge = formal_charge_.At(row);
  atom.residue_number = residue_number_.At(row);
  atom.bfactor = bfactor_.At(row);
  atom.occupancy = occupancy_.At(row);
  atom.secondary_structure = secondary_structure_.At(row);
  atom.is_ligand_atom = ligand_atom_.At(row) == 1;
  atom.isotope = isotope_.At(row);
  atom.partial_charge = partial_charge_.At(row);
  atom.implicit_hydrogens = implicit_hydrogens_.At(row);
  atom.has_atomic_number = fields_.atomic_number != nullptr;
  // The column states the entry's charges, "<>" rows included.
  atom.has_formal_charge = fields_.formal_charge != nullptr;
}

// Whether the key is one of the atom columns that the reader keeps in MaestroAtom fields.
bool IsMappedMaestroAtomKey(const std::string& key);

}  // namespace QZMaestro

#endif
