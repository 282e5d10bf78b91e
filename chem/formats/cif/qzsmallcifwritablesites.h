// Whether the atom sites of a molecule, as the small-molecule CIF writer prints them, read back as
// the same atoms: the reader takes two sites closer than a collision under the lattice periodicity
// as one site, or refuses the block.
#ifndef QZ_CHEM_FORMATS_CIF_QZSMALLCIFWRITABLESITES_H
#define QZ_CHEM_FORMATS_CIF_QZSMALLCIFWRITABLESITES_H

#include <string>  // for std::string
#include <vector>  // for std::vector

#include "chem/formats/cif/qzsmallcifentry.h"  // for QZChem::QZCifCellMatrix
#include "chem/formats/cif/qzsmallcifsites.h"  // for QZChem::CifFileAtomSite

namespace QZChem {

// exact are the sites of the atoms, printed those same sites as the text gives them back. Two
// printed sites may meet only as periodic images (one element, apart by a lattice translation
// without the rounding, not at one place), which the reader rebuilds; atoms at one place (a
// molecule without coordinates) or whose coordinates lie too far from the cell for six digits
// do not. False with the reason naming the atoms (from 1), or the reader's hydrogen rule (whose
// warning names the site).
bool QZCifSitesReadBack(const std::vector<CifFileAtomSite>& exact,
                        const std::vector<CifFileAtomSite>& printed, const QZCifCellMatrix& matrix,
                        std::string& reason);

}  // namespace QZChem

#endif
