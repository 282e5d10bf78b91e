// The title rule, the entry properties as text and the two tables of one parsed entry block.
#include "maestro/qzmaestroentryblock.h"

#include <cstddef>    // for size_t
#include <exception>  // for std::exception
#include <memory>     // for std::shared_ptr
#include <string>     // for std::string
#include <utility>    // for std::move

#include "maestro/qzmaestroatomtable.h"  // for ReadMaestroAtomTable, FindMaestroAtomColumns
#include "maestro/qzmaestrobondtable.h"  // for ReadMaestroBondTable, FindMaestroBondColumns
#include "maestro/qzmaestroerrors.h"     // for MaestroParseError
#include "maestro/qzmaestrovaluetext.h"  // for MaestroIntText, MaestroRealText, MaestroBoolText

namespace QZMaestro {

namespace {

using schrodinger::mae::Block;
using schrodinger::mae::IndexedBlock;

bool IsReservedEntryKey(const std::string& key) {
  return key == "s_m_title" || key == "s_m_entry_name" || key == "s_m_entry_id";
}

// "s_m_title" wins even when empty; else "s_m_entry_name"; else no title.
void ReadTitle(const Block& block, MaestroMol& mol) {
  if (block.hasStringProperty("s_m_title")) {
    mol.title = block.getStringProperty("s_m_title");
  } else if (block.hasStringProperty("s_m_entry_name")) {
    mol.title = block.getStringProperty("s_m_entry_name");
  }
}

template <typename T, typename ToText>
void ReadEntryPropertiesOfKind(const Block& block, const ToText& to_text, MaestroMol& mol) {
  for (const auto& [key, value] : block.getProperties<T>()) {
    if (!IsReservedEntryKey(key)) mol.ct_properties[key] = to_text(value);
  }
}

void ReadEntryProperties(const Block& block, MaestroMol& mol) {
  ReadEntryPropertiesOfKind<std::string>(
      block, [](const std::string& value) { return value; }, mol);
  ReadEntryPropertiesOfKind<int>(block, MaestroIntText, mol);
  ReadEntryPropertiesOfKind<double>(block, MaestroRealText, mol);
  ReadEntryPropertiesOfKind<schrodinger::mae::BoolProperty>(block, MaestroBoolText, mol);
}

// maeparser converts a table's values only when the table is asked for (its messages then carry no
// line), and builds it anew on every request: each table is fetched once, inside this guard, and a
// failure names the table. read takes the table.
template <typename Read>
void ReadTable(Block& block, const char* name, const Read& read) {
  if (!block.hasIndexedBlock(name)) return;
  try {
    read(std::shared_ptr<const IndexedBlock>(block.getIndexedBlock(name)));
  } catch (const MaestroParseError&) {
    throw;
  } catch (const std::exception& cause) {
    throw MaestroParseError(std::string("Error reading CT block: ") + name + ": " + cause.what());
  }
}

// The title and the entry properties; the record's tables are the caller's to fill.
void ReadEntryWithoutTables(const Block& block, MaestroMol& mol) {
  mol.title.clear();
  mol.ct_properties.clear();
  ReadTitle(block, mol);
  ReadEntryProperties(block, mol);
}

// Rows times columns, of every kind. The rows are those the columns were found for: maeparser
// counts a table's rows anew on every call.
size_t CellCount(const std::shared_ptr<const IndexedBlock>& table, size_t rows) {
  if (!table) return 0;
  const size_t columns = table->getProperties<int>().size() +
                         table->getProperties<double>().size() +
                         table->getProperties<std::string>().size() +
                         table->getProperties<schrodinger::mae::BoolProperty>().size();
  return rows * columns;
}

}  // namespace

MaestroEntryTablesRelease::~MaestroEntryTablesRelease() {
  if (CellCount(tables_.atoms.table, tables_.atoms.rows) +
          CellCount(tables_.bonds.table, tables_.bonds.rows) >
      kMaxKeptTableCells) {
    tables_.Clear();
  }
}

void ReadMaestroEntryBlock(Block& block, MaestroMol& mol) {
  ReadEntryWithoutTables(block, mol);
  mol.bonds.clear();
  // The atom records are left for the atom table to fill again, with their properties' storage.
  if (!block.hasIndexedBlock("m_atom")) mol.atoms.clear();
  ReadTable(block, "m_atom", [&mol](std::shared_ptr<const IndexedBlock> table) {
    ReadMaestroAtomTable(*table, mol.atoms);
  });
  ReadTable(block, "m_bond", [&mol](std::shared_ptr<const IndexedBlock> table) {
    ReadMaestroBondTable(*table, mol.bonds);
  });
}

void ReadMaestroEntryBlock(Block& block, MaestroMol& mol, MaestroEntryTables& tables) {
  ReadEntryWithoutTables(block, mol);
  mol.atoms.clear();
  mol.bonds.clear();
  // The previous entry's tables, if kept, go only once these are made, so that the memory they
  // free is below these, for the next entry to take.
  MaestroEntryTables fresh;
  // The list of the previous entry's columns, which nothing reads any more, lends its storage.
  fresh.atoms.columns.swap(tables.atoms.columns);
  fresh.atoms.columns.clear();
  ReadTable(block, "m_atom", [&fresh](std::shared_ptr<const IndexedBlock> table) {
    FindMaestroAtomColumns(*table, fresh.atoms);
    fresh.atoms.table = std::move(table);
  });
  ReadTable(block, "m_bond", [&fresh](std::shared_ptr<const IndexedBlock> table) {
    FindMaestroBondColumns(*table, fresh.bonds);
    fresh.bonds.table = std::move(table);
  });
  tables = std::move(fresh);
}

}  // namespace QZMaestro
