// The atom sites of a small-molecule CIF block that the read left out of the molecule (minor
// disorder, sites repeated under the lattice), kept on the molecule as generic data so that a
// write of the molecule gives the block's sites back.
#ifndef QZ_CHEM_FORMATS_CIF_QZSMALLCIFALTERNATESITES_H
#define QZ_CHEM_FORMATS_CIF_QZSMALLCIFALTERNATESITES_H

#include <vector>  // for std::vector

namespace QZChem {

class QZMolBase;
struct CifFileAtomSite;

// Replaces the sites kept on mol (none: removes them). A line feed in a label becomes a blank.
bool QZSetCifAlternateSites(QZMolBase& mol, const std::vector<CifFileAtomSite>& sites);
// The sites kept on mol, in the order they were set; none when mol holds none or a damaged set.
std::vector<CifFileAtomSite> QZGetCifAlternateSites(const QZMolBase& mol);

}  // namespace QZChem

#endif
