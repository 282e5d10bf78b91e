// Reading a Maestro bond table ("m_bond"): its three required integer columns, as MaestroBond
// records or as the columns themselves.
#ifndef QZ_MAESTRO_QZMAESTROBONDTABLE_H
#define QZ_MAESTRO_QZMAESTROBONDTABLE_H

#include <climits>  // for INT_MIN
#include <cstddef>  // for size_t
#include <cstdint>  // for int32_t
#include <memory>   // for std::shared_ptr
#include <vector>   // for std::vector

#include <maeparser/MaeBlock.hpp>  // for schrodinger::mae::IndexedBlock, IndexedIntProperty

#include "maestro/qzmaestrorecords.h"  // for MaestroBond

namespace QZMaestro {

// A bond table's columns, with the table that holds them; no rows when the entry has no bond table.
struct MaestroBondColumns {
  std::shared_ptr<const schrodinger::mae::IndexedBlock> table;
  size_t rows = 0;
  const schrodinger::mae::IndexedIntProperty* from = nullptr;
  const schrodinger::mae::IndexedIntProperty* to = nullptr;
  const schrodinger::mae::IndexedIntProperty* order = nullptr;

  // Row `row` (below rows) with 0-based atom indices that are not range-checked here. The file
  // counts atoms from 1; the lowest int has no predecessor and stays as it is, which is out of
  // range all the same when the record is converted.
  MaestroBond Row(size_t row) const {
    return MaestroBond{AtomIndex(from->data()[row]), AtomIndex(to->data()[row]), order->data()[row]};
  }
  void Clear() { *this = MaestroBondColumns(); }

 private:
  static int32_t AtomIndex(int number) { return number == INT_MIN ? number : number - 1; }
};

// The table's columns into columns, all but columns.table, which is left to the caller: the table
// must outlive what was found. MaestroParseError "Bond block missing required property column(s):
// ..." when "i_m_from", "i_m_to" or "i_m_order" is absent, and "Indexed property value
// undefined." for a row without one of them.
void FindMaestroBondColumns(const schrodinger::mae::IndexedBlock& table,
                            MaestroBondColumns& columns);

// bonds becomes one record per row; errors as FindMaestroBondColumns's.
void ReadMaestroBondTable(const schrodinger::mae::IndexedBlock& table,
                          std::vector<MaestroBond>& bonds);

}  // namespace QZMaestro

#endif
