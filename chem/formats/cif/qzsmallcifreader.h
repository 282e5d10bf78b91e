// The small-molecule CIF reader: one data block of a crystallographic CIF into one molecule made
// whole across the cell faces, carrying the cell, space group and symmetry-operation texts as
// generic data (QZCifFileEntry).
#ifndef QZ_CHEM_FORMATS_CIF_QZSMALLCIFREADER_H
#define QZ_CHEM_FORMATS_CIF_QZSMALLCIFREADER_H

#include <cstdint>  // for uint32_t
#include <string>   // for std::string

namespace QZChem {

class QZMolBase;
class qzmolistream;

// False, with a warning naming the cause, for a block that cannot be parsed or whose symmetry,
// cell or sites are refused. A block without a unit cell (a publication block) is skipped: true
// with mol untouched, after a warning naming it. A block named "CSD_CIF_X" gives the title X;
// one named "I" or "global" the stream's file name up to its first ".".
bool QZReadSmallMoleculeCIF(qzmolistream& ims, QZMolBase& mol, const std::string& blockName,
                            const std::string& blockText, uint32_t flavor);

}  // namespace QZChem

#endif
