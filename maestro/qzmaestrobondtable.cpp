// The three required integer columns of a bond table; other bond columns are not read.
#include "maestro/qzmaestrobondtable.h"

#include <cstddef>  // for size_t
#include <string>   // for std::string

#include "maestro/qzmaestroerrors.h"        // for MaestroParseError
#include "maestro/qzmaestrotablecolumns.h"  // for CheckMaestroColumnRows

namespace QZMaestro {

namespace {

// maeparser looks columns up by std::string: keys made once, not for every table.
const std::string kFromKey = "i_m_from";
const std::string kToKey = "i_m_to";
const std::string kOrderKey = "i_m_order";

// The integer column of key, null when the table has none; the table holds it. Found in the
// table's map, without the share of it that maeparser's getter hands out.
const schrodinger::mae::IndexedIntProperty* IntColumn(const schrodinger::mae::IndexedBlock& table,
                                                      const std::string& key) {
  const auto& ints = table.getProperties<int>();
  const auto found = ints.find(key);
  return found == ints.end() ? nullptr : found->second.get();
}

}  // namespace

void FindMaestroBondColumns(const schrodinger::mae::IndexedBlock& table,
                            MaestroBondColumns& columns) {
  const size_t rows = table.size();
  const schrodinger::mae::IndexedIntProperty* from = IntColumn(table, kFromKey);
  const schrodinger::mae::IndexedIntProperty* to = IntColumn(table, kToKey);
  const schrodinger::mae::IndexedIntProperty* order = IntColumn(table, kOrderKey);
  if (!from || !to || !order) {
    std::string missing;
    if (!from) missing += "bond_atom_1 ";
    if (!to) missing += "bond_atom_2 ";
    if (!order) missing += "bond_order";
    throw MaestroParseError("Bond block missing required property column(s): " + missing);
  }
  CheckMaestroColumnRows(*from, rows, kFromKey, "m_bond");
  CheckMaestroColumnRows(*to, rows, kToKey, "m_bond");
  CheckMaestroColumnRows(*order, rows, kOrderKey, "m_bond");
  if (from->hasUndefinedValues() || to->hasUndefinedValues() || order->hasUndefinedValues()) {
    // A bond without its atoms or order is unreadable input, not a misuse of the library.
    throw MaestroParseError("Indexed property value undefined.");
  }
  // The table holds the columns.
  columns.rows = rows;
  columns.from = from;
  columns.to = to;
  columns.order = order;
}

void ReadMaestroBondTable(const schrodinger::mae::IndexedBlock& table,
                          std::vector<MaestroBond>& bonds) {
  MaestroBondColumns columns;
  FindMaestroBondColumns(table, columns);
  bonds.resize(columns.rows);
  for (size_t i = 0; i < columns.rows; ++i) bonds[i] = columns.Row(i);
}

}  // namespace QZMaestro
