// Reading a Maestro atom table ("m_atom") into MaestroAtom records: the well-known columns become
// fields, the other integer, real, string and boolean columns text properties.
#ifndef QZ_MAESTRO_QZMAESTROATOMTABLE_H
#define QZ_MAESTRO_QZMAESTROATOMTABLE_H

#include <memory>  // for std::shared_ptr
#include <string>  // for std::string
#include <vector>  // for std::vector

#include <maeparser/MaeBlock.hpp>  // for schrodinger::mae::IndexedBlock

#include "maestro/qzmaestroatomcolumns.h"  // for MaestroAtomColumns
#include "maestro/qzmaestrorecords.h"      // for MaestroAtom

namespace QZMaestro {

// atoms becomes one record per row. MaestroParseError for a column whose length disagrees with the
// row count; maeparser's own exceptions (a value it cannot convert) pass through.
void ReadMaestroAtomTable(const schrodinger::mae::IndexedBlock& table,
                          std::vector<MaestroAtom>& atoms);

// As ReadMaestroAtomTable, with the atoms' properties left empty: the columns that no field takes
// go to unmapped, which keeps the table.
void ReadMaestroAtomFields(std::shared_ptr<const schrodinger::mae::IndexedBlock> table,
                           std::vector<MaestroAtom>& atoms, MaestroAtomColumns& unmapped);

// Whether the key is one of the atom columns that the reader keeps in MaestroAtom fields.
bool IsMappedMaestroAtomKey(const std::string& key);

}  // namespace QZMaestro

#endif
