// Reading a Maestro bond table ("m_bond") into MaestroBond records.
#ifndef QZ_MAESTRO_QZMAESTROBONDTABLE_H
#define QZ_MAESTRO_QZMAESTROBONDTABLE_H

#include <vector>  // for std::vector

#include <maeparser/MaeBlock.hpp>  // for schrodinger::mae::IndexedBlock

#include "maestro/qzmaestrorecords.h"  // for MaestroBond

namespace QZMaestro {

// bonds becomes one record per row, with 0-based atom indices that are not range-checked here.
// MaestroParseError "Bond block missing required property column(s): ..." when "i_m_from", "i_m_to"
// or "i_m_order" is absent, and "Indexed property value undefined." for a row without one of them.
void ReadMaestroBondTable(const schrodinger::mae::IndexedBlock& table,
                          std::vector<MaestroBond>& bonds);

}  // namespace QZMaestro

#endif
