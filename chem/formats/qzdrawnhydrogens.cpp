#include "chem/formats/qzdrawnhydrogens.h"

#include <vector>  // for std::vector

#include "chem/model/qzatombase.h"                // for QZChem::QZAtomBase
#include "chem/model/qzmolbase.h"                 // for QZChem::QZMolBase
#include "chem/perception/qzexplicithydrogens.h"  // for QZChem::QZMakeAtomHydrogensExplicit, QZPlaceHydrogens
#include "chem/perception/qzstatedcharges.h"    // for QZChem::QZGetChargedStateImplicitHCount
#include "chem/perception/residue/qzresidue.h"  // for QZChem::QZHasResidues
#include "foundation/qziterhandle.h"            // for QZSystem::QZIterHandle

namespace QZChem {

bool QZMakeDrawnMoleculeHydrogensExplicit(QZMolBase& mol) {
  if (QZHasResidues(mol)) return false;
  // Collected first: making hydrogens explicit adds atoms to the list being walked.
  std::vector<QZAtomBase*> atoms;
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    const unsigned implicit = atom->GetImplicitHCount();
    if (implicit != 0 && QZGetChargedStateImplicitHCount(**atom) != implicit)
      atoms.push_back(*atom);
  }
  for (QZAtomBase* atom : atoms) QZMakeAtomHydrogensExplicit(mol, *atom);
  if (!atoms.empty() && mol.GetDimension() == 3) QZPlaceHydrogens(mol);
  return !atoms.empty();
}

}  // namespace QZChem
