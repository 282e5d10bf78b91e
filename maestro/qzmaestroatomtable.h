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

// The fields of row `row` (below the table's rows) into atom, each from its column or else at its
// default; the atom's properties are left as they are.
void ReadMaestroAtomRow(const MaestroFieldColumns& fields, size_t row, MaestroAtom& atom);
// As ReadMaestroAtomRow for every field but the four texts (atom, residue and chain names and the
// insertion code), which are left as they are: a reader that takes those from their columns copies
// no text per atom.
void ReadMaestroAtomNumbers(const MaestroFieldColumns& fields, size_t row, MaestroAtom& atom);

// Whether the key is one of the atom columns that the reader keeps in MaestroAtom fields.
bool IsMappedMaestroAtomKey(const std::string& key);

}  // namespace QZMaestro

#endif
