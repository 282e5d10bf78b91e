// One "f_m_ct" block that maeparser has parsed as a MaestroMol record: the title rule, the entry
// properties as text and the atom and bond tables.
#ifndef QZ_MAESTRO_QZMAESTROENTRYBLOCK_H
#define QZ_MAESTRO_QZMAESTROENTRYBLOCK_H

#include <maeparser/MaeBlock.hpp>  // for schrodinger::mae::Block

#include "maestro/qzmaestroatomcolumns.h"  // for QZMaestro::MaestroAtomColumns
#include "maestro/qzmaestrorecords.h"      // for QZMaestro::MaestroMol

namespace QZMaestro {

// Replaces the content of mol by the block's. A table that maeparser cannot convert raises
// MaestroParseError "Error reading CT block: <table>: <cause>"; mol then holds part of the entry.
void ReadMaestroEntryBlock(schrodinger::mae::Block& block, MaestroMol& mol);
// As above for the molecule reader: the atoms' properties stay empty and the columns that give
// them go to atom_columns, for MolConverter::ConvertToQZ.
void ReadMaestroEntryBlock(schrodinger::mae::Block& block, MaestroMol& mol,
                           MaestroAtomColumns& atom_columns);

}  // namespace QZMaestro

#endif
