// The C-alpha test reads the atom-name code, which covers the older name spellings as well.
#include "chem/perception/qzbackbonepredicates.h"

#include "chem/perception/residue/qzresidue.h"        // for QZChem::QZAtomHasResidueData
#include "chem/perception/residue/qzresiduetables.h"  // for QZChem::QZGetAtomNameCode, QZAtomCode

namespace QZChem {

bool QZIsCAlpha::operator()(const QZAtomBase& atom) const {
  return atom.IsCarbon() && QZAtomHasResidueData(atom) && QZGetAtomNameCode(atom) == QZAtomCode::CA;
}

}  // namespace QZChem
