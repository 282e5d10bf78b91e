// Reading of MDL V2000 connection tables: the fixed-column atom and bond lines, the atom-list
// lines and the property block up to "M  END".
#ifndef QZ_CHEM_FORMATS_MDL_QZMDLV2000_H
#define QZ_CHEM_FORMATS_MDL_QZMDLV2000_H

#include <cstdint>      // for uint8_t, uint32_t
#include <string>       // for std::string
#include <string_view>  // for std::string_view
#include <vector>       // for std::vector

#include "chem/formats/mdl/qzmdlcolumns.h"  // for QZChem::QZMDLLineBufferSize

namespace QZChem {

class QZBondBase;
class QZMolBase;
class qzmolistream;
struct QZMDLAtomRecord;

// Reads the table whose counts line is in line (the buffer is reused for the fixed-column lines
// after it) and finishes the molecule; false, with the table ended, on any fault of the table.
bool QZReadMDLV2000(qzmolistream& ims, char (&line)[QZMDLLineBufferSize], QZMolBase& mol,
                    uint32_t flavor);

// The property lines up to "M  END"; true there or at the end of input (with a warning), false
// with a warning for a V3000 line. An alias line without its text ends the block (true), with a
// warning. bonds are the table's bonds in file order, mask the reader's byte per bond index that
// asks for a double bond's configuration from the coordinates.
bool QZReadMDLV2000Properties(qzmolistream& ims, QZMolBase& mol, QZMDLAtomRecord* records,
                              uint32_t count, const std::vector<QZBondBase*>& bonds,
                              uint8_t* mask);

// The entries of "M  CHG", "M  ISO", "M  RAD" and "M  RGP" lines (the whole line).
void QZReadMDLChargeLine(const std::string& line, QZMDLAtomRecord* records, uint32_t count);
void QZReadMDLIsotopeLine(const std::string& line, QZMDLAtomRecord* records, uint32_t count);
void QZReadMDLRadicalLine(const std::string& line, QZMDLAtomRecord* records, uint32_t count);
void QZReadMDLRGroupLine(const std::string& line, QZMDLAtomRecord* records, uint32_t count);
// "M  ZBO" (bond number, order) entries: order 0 makes the bond zero-order, as for the dative bonds
// of a metal complex; other orders are left to the bond line.
void QZReadMDLZeroOrderLine(const std::string& line, const std::vector<QZBondBase*>& bonds,
                            uint8_t* mask);

// 'R' or 'r', then digits (or one digit and a blank) giving a number other than 0: "R1", "r12" and
// "R3 " are labels; "R#", "R", "R0", "Rb" and "R1a" are not.
bool QZParseRGroupLabel(std::string_view text, uint32_t& number);

}  // namespace QZChem

#endif
