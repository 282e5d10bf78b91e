#include "chem/formats/cif/qzmmcifresidueatoms.h"

#include "chem/model/qzatombase.h"    // for QZChem::QZAtomBase
#include "chem/model/qzmolbase.h"     // for QZChem::QZMolBase
#include "foundation/qziterhandle.h"  // for QZSystem::QZIterHandle

namespace QZChem {

QZAtomsByResidue QZCollectAtomsByResidue(const QZMolBase& mol) {
  QZAtomsByResidue residues;
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (!QZAtomHasResidueData(**atom)) continue;
    residues[QZGetAtomResidue(**atom)].push_back(*atom);
  }
  return residues;
}

}  // namespace QZChem
