// The stereo predicates ask the atom or bond itself, which knows its default stereo kind.
#include "chem/smiles/qzstereopredicates.h"

#include "chem/model/qzatombase.h"  // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"  // for QZChem::QZBondBase

namespace QZChem {

bool QZHasAtomStereoSpecified::operator()(const QZAtomBase& atom) const {
  return atom.HasStereoSpecified(kind_);
}

bool QZHasBondStereoSpecified::operator()(const QZBondBase& bond) const {
  return bond.HasStereoSpecified(kind_);
}

}  // namespace QZChem
