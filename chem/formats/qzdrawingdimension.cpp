/*
 * Derives a molecule's dimension from its coordinates and, when that gives 2, the bond stereo too,
 * saving and restoring the atoms' integer types around that step.
 */
#include "chem/formats/qzdrawingdimension.h"

#include <vector>  // for std::vector

#include "chem/model/qzatombase.h"           // for QZChem::QZAtomBase
#include "chem/model/qzdimension.h"          // for QZChem::QZSetDimensionFromCoords
#include "chem/model/qzmolbase.h"            // for QZChem::QZMolBase
#include "chem/stereo/qzstereoperception.h"  // for QZChem::QZ3DToBondStereo
#include "foundation/qziterhandle.h"         // for QZSystem::QZIterHandle

namespace QZChem {

void QZSetDimensionOfReadCoordinates(QZMolBase& mol) {
  using QZSystem::QZIterHandle;
  QZSetDimensionFromCoords(mol);
  if (mol.GetDimension() != 2) return;
  // Filled before QZ3DToBondStereo runs, since the types are overwritten there; both vectors grow
  // together, so types[i] belongs to atoms[i].
  std::vector<QZAtomBase*> atoms;
  std::vector<int> types;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    atoms.push_back(*atom);
    types.push_back(atom->GetIntType());
  }
  QZ3DToBondStereo(mol);
  for (size_t i = 0; i < atoms.size(); ++i) atoms[i]->SetIntType(types[i]);
}

}  // namespace QZChem
