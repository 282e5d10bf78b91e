#include "chem/formats/pdb/qzpdbhydrogens.h"

#include "chem/model/qzatombase.h"    // for QZChem::QZAtomBase
#include "chem/model/qzmolbase.h"     // for QZChem::QZMolBase
#include "foundation/qziterhandle.h"  // for QZSystem::QZIterHandle

namespace QZChem {

bool QZPDBLosesImplicitHydrogens(const QZMolBase& mol) {
  bool hydrogenAtom = false;
  bool implicit = false;
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (atom->IsHydrogen()) hydrogenAtom = true;
    if (atom->GetImplicitHCount() == 0) continue;
    // The reader counts the hydrogens of every atom again.
    if (atom->IsCarbon()) return false;
    implicit = true;
  }
  return hydrogenAtom && implicit;
}

}  // namespace QZChem
