#include "chem/formats/mdl/qzmdlmarkstereo.h"

#include <vector>  // for std::vector

#include "chem/formats/mdl/qzmdlparity.h"  // for QZChem::QZGetAtomMDLParity, QZMDLParityNeighbours
#include "chem/model/qzatombase.h"         // for QZChem::QZAtomBase
#include "chem/model/qzmolbase.h"          // for QZChem::QZMolBase
#include "chem/model/qzmoltags.h"          // for QZChem::QZStereo, QZPerceived
#include "foundation/qziterhandle.h"       // for QZSystem::QZIterHandle

namespace QZChem {

bool QZMDLStereoFromParity(QZMolBase& mol) {
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    const uint32_t parity = QZGetAtomMDLParity(**atom);
    if (parity != QZMDLAtomParity::Odd && parity != QZMDLAtomParity::Even) continue;
    const std::vector<QZAtomBase*> neighbours = QZMDLParityNeighbours(**atom, nullptr);
    if (neighbours.size() != 3 && neighbours.size() != 4) continue;
    atom->SetStereo(neighbours, QZStereo::Tetrahedral,
                    parity == QZMDLAtomParity::Odd ? QZStereo::Right : QZStereo::Left);
  }
  return mol.SetPerceived(QZPerceived::AtomStereo, true);
}

}  // namespace QZChem
