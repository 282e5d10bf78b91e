// Protein constraints of a receptor.
#include "bio/qzreceptorconstraint.h"

#include "chem/model/qzatombase.h"      // for QZChem::QZAtomBase
#include "foundation/qzerrorhandler.h"  // for QZSystem::QZErrorHandler

namespace QZBio {

// The residue record is checked before either field is assigned, so name and residue always come
// from the same atom.
void QZReceptorProteinConstraint::SetAtom(const QZChem::QZAtomBase& atom) {
  if (!QZChem::QZAtomHasResidueData(atom)) {
    QZSystem::QZErrorHandler::Warning("Protein constraint atom must be a protein atom");
    return;
  }
  atomName_ = atom.GetName();
  residue_ = QZChem::QZGetAtomResidue(atom);
}

// A refused code keeps the earlier type.
bool QZReceptorProteinConstraint::SetType(uint32_t type) {
  if (type < 1 || type > 5) return false;
  type_ = type;
  return true;
}

// Type, enabled flag and constraint name are ignored, so constraints differing only in those count
// as the same.
bool QZSameConstraintAtom(const QZReceptorProteinConstraint& a,
                          const QZReceptorProteinConstraint& b) {
  return a.GetAtomName() == b.GetAtomName() &&
         QZChem::QZResiduesEqual(a.GetResidue(), b.GetResidue());
}

}  // namespace QZBio
