// Checks shared by the atom and bond table readers on the columns maeparser hands out.
#ifndef QZ_MAESTRO_QZMAESTROTABLECOLUMNS_H
#define QZ_MAESTRO_QZMAESTROTABLECOLUMNS_H

#include <cstddef>  // for size_t
#include <string>   // for std::string, std::to_string

#include <maeparser/MaeBlock.hpp>  // for schrodinger::mae::IndexedProperty

#include "maestro/qzmaestroerrors.h"  // for MaestroParseError

namespace QZMaestro {

// Rows are indexed up to the table's row count, and maeparser checks neither the index nor that
// every column has that many values, so a column that disagrees is refused before it is read.
template <typename T>
void CheckMaestroColumnRows(const schrodinger::mae::IndexedProperty<T>& column, size_t rows,
                            const std::string& key, const char* table_name) {
  if (column.size() != rows) {
    throw MaestroParseError("Column '" + key + "' of " + table_name + " has " +
                            std::to_string(column.size()) + " values for " + std::to_string(rows) +
                            " rows");
  }
}

}  // namespace QZMaestro

#endif
