// One "f_m_ct" block that maeparser has parsed as a MaestroMol record: the title rule, the entry
// properties as text and the atom and bond tables.
#ifndef QZ_MAESTRO_QZMAESTROENTRYBLOCK_H
#define QZ_MAESTRO_QZMAESTROENTRYBLOCK_H

#include <maeparser/MaeBlock.hpp>  // for schrodinger::mae::Block

#include "maestro/qzmaestroatomcolumns.h"  // for QZMaestro::MaestroAtomColumns
#include "maestro/qzmaestrobondtable.h"    // for QZMaestro::MaestroBondColumns
#include "maestro/qzmaestrorecords.h"      // for QZMaestro::MaestroMol

namespace QZMaestro {

// The atom and bond tables of one entry as maeparser holds them, for MolConverter::ConvertToQZ.
struct MaestroEntryTables {
  MaestroAtomColumns atoms;
  MaestroBondColumns bonds;

  void Clear() {
    atoms.Clear();
    bonds.Clear();
  }
};

// Clears the tables when it goes: maeparser builds them anew for every entry, so they are kept
// only until their values are stored, whether the conversion succeeds or fails (for a large entry
// they are hundreds of megabytes).
class MaestroEntryTablesRelease {
 public:
  explicit MaestroEntryTablesRelease(MaestroEntryTables& tables) : tables_(tables) {}
  MaestroEntryTablesRelease(const MaestroEntryTablesRelease&) = delete;
  MaestroEntryTablesRelease& operator=(const MaestroEntryTablesRelease&) = delete;
  ~MaestroEntryTablesRelease() { tables_.Clear(); }

 private:
  MaestroEntryTables& tables_;
};

// Replaces the content of mol by the block's. A table that maeparser cannot convert raises
// MaestroParseError "Error reading CT block: <table>: <cause>"; mol then holds part of the entry.
void ReadMaestroEntryBlock(schrodinger::mae::Block& block, MaestroMol& mol);
// As above for the molecule reader: mol gets the title and the entry properties, with no atoms or
// bonds, and the tables go to tables as they are.
void ReadMaestroEntryBlock(schrodinger::mae::Block& block, MaestroMol& mol,
                           MaestroEntryTables& tables);

}  // namespace QZMaestro

#endif
