// The CIF write entry of formats 24 and 26: molecules with residues, and every molecule of a
// format-26 stream, are written as mmCIF.
#ifndef QZ_CHEM_FORMATS_CIF_QZCIFWRITE_H
#define QZ_CHEM_FORMATS_CIF_QZCIFWRITE_H

#include <cstdint>  // for uint32_t

namespace QZChem {

class QZMolBase;
class qzmolostream;

// False, with a warning, when the molecule cannot be written; a molecule without residues on a
// format-24 stream is written as a small-molecule crystal structure.
bool QZWriteCIF(qzmolostream& oms, QZMolBase& mol, uint32_t flavor);

}  // namespace QZChem

#endif
