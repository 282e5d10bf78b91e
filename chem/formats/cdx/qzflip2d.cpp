#include "chem/formats/cdx/qzflip2d.h"

#include <cstdint>  // for uint32_t

#include "chem/model/qzatombase.h"    // for QZChem::QZAtomBase
#include "chem/model/qzmolbase.h"     // for QZChem::QZMolBase
#include "foundation/qziterhandle.h"  // for QZSystem::QZIterHandle
#include "foundation/qzscratch.h"     // for QZSystem::QZScratchArray

namespace QZChem {

bool QZGetFlipped2DYCoords(const QZMolBase& mol, float* coords) {
  if (mol.NumAtoms() == 0 || !mol.GetCoords(coords)) return false;
  float sum = 0.0f;
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    sum += coords[3 * static_cast<size_t>(atom->GetIdx()) + 1];
  }
  const float twiceMean = (sum + sum) / static_cast<float>(mol.NumAtoms());
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    float& y = coords[3 * static_cast<size_t>(atom->GetIdx()) + 1];
    y = twiceMean - y;
  }
  return true;
}

void QZFlip2DYCoords(QZMolBase& mol) {
  if (mol.GetDimension() != 2 || mol.NumAtoms() == 0) return;
  // Three floats for every atom index up to one past the highest: indices need not be dense.
  QZSystem::QZScratchArray<float> coords(3 * static_cast<size_t>(mol.GetMaxAtomIdx()));
  if (QZGetFlipped2DYCoords(mol, coords.Data())) mol.SetCoords(coords.Data());
}

}  // namespace QZChem
