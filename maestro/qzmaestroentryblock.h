// One "f_m_ct" block that maeparser has parsed as a MaestroMol record: the title rule, the entry
// properties as text and the atom and bond tables.
#ifndef QZ_MAESTRO_QZMAESTROENTRYBLOCK_H
#define QZ_MAESTRO_QZMAESTROENTRYBLOCK_H

#include <cstddef>  // for size_t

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

// Lets the tables go when it goes, unless they are small enough to keep until the next entry's
// are made. maeparser builds them anew for every entry, so what a reader can reuse is the memory
// they took: freed before the next entry, it lies at the top of the heap, which the allocator
// hands back to the system, and the next entry's tables fault it in again, page by page. Kept
// until then, it is reused. So a reader holds, beyond the entry in hand, at most one entry's
// tables of at most kMaxKeptTableCells values per converting thread until it goes: 8 MiB of
// numbers, 32 MiB of strings (and the text of those too long to sit in their string). Larger
// tables (hundreds of megabytes for the largest entries) go at once, whether the conversion
// succeeds or fails, since the faults cost little beside their parse.
class MaestroEntryTablesRelease {
 public:
  static constexpr size_t kMaxKeptTableCells = size_t{1} << 20;

  explicit MaestroEntryTablesRelease(MaestroEntryTables& tables) : tables_(tables) {}
  MaestroEntryTablesRelease(const MaestroEntryTablesRelease&) = delete;
  MaestroEntryTablesRelease& operator=(const MaestroEntryTablesRelease&) = delete;
  ~MaestroEntryTablesRelease();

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
