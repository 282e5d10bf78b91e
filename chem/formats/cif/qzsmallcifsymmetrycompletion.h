// Molecules that sit on a symmetry element of the crystal: the file lists only the part the
// element does not repeat (half a molecule on an inversion centre), and the symmetry operations
// give back the rest. Each connected fragment takes in the images under the operations (and
// lattice translations) that share a site with it or bond to it, until no image adds an atom;
// fragments that an image bonds together then grow again.
#ifndef QZ_CHEM_FORMATS_CIF_QZSMALLCIFSYMMETRYCOMPLETION_H
#define QZ_CHEM_FORMATS_CIF_QZSMALLCIFSYMMETRYCOMPLETION_H

#include <string>  // for std::string
#include <vector>  // for std::vector

#include "chem/formats/cif/qzsmallcifentry.h"  // for QZChem::QZCifCellMatrix

namespace QZChem {

class QZMolBase;

// Adds to mol the atoms (copies of the atoms they are images of, marked as symmetry images) and
// single bonds that complete its fragments. An image that would put an atom within 0.3 of another
// without being on its site (disorder about the element) is not taken. A fragment that grows
// beyond one copy per operation is a polymer or a network: it stays as read, with a warning, and
// so do all fragments, with a warning, when an operation does not parse.
void CompleteFragmentsBySymmetry(QZMolBase& mol, const std::vector<std::string>& operations,
                                 const QZCifCellMatrix& matrix);

}  // namespace QZChem

#endif
