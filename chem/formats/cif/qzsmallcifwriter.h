// The small-molecule CIF writer: a molecule that carries crystal data (as the small-molecule CIF
// reader leaves it) as one data block of cell, space group, symmetry operations and atom sites in
// fractional coordinates.
#ifndef QZ_CHEM_FORMATS_CIF_QZSMALLCIFWRITER_H
#define QZ_CHEM_FORMATS_CIF_QZSMALLCIFWRITER_H

#include <cstdint>  // for uint32_t
#include <vector>   // for std::vector

namespace QZChem {

class QZCifFileEntry;
class QZMolBase;
class qzmolostream;
struct CifFileAtomSite;

// One site per atom that is no symmetry image, in atom order: its name as label, its element,
// fractional coordinates from its cartesian ones; false for an entry that is not valid or a cell
// without an inverse.
bool GetCifFileAtomSitesFromMol(const QZCifFileEntry& entry, const QZMolBase& mol,
                                std::vector<CifFileAtomSite>& sites);
// False, after "Unable to write %s to a %s", for a molecule without valid crystal data (nothing is
// written then) and when the output fails. The flavor word is not used.
bool QZWriteSmallMoleculeCIF(qzmolostream& oms, const QZMolBase& mol, uint32_t flavor);

}  // namespace QZChem

#endif
