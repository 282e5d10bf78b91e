#include "chem/formats/fasta/qzfastaresidueatoms.h"

#include "chem/model/qzatombase.h"              // for QZChem::QZAtomBase
#include "chem/model/qzmolbase.h"               // for QZChem::QZMolBase
#include "chem/perception/residue/qzresidue.h"  // for QZChem::QZResidue, QZSetAtomResidue
#include "chem/styles/qzmolmerge.h"             // for QZChem::QZMergeMolInto
#include "foundation/qziterhandle.h"            // for QZSystem::QZIterHandle

namespace QZChem {

void QZAddResidueAtoms(QZMolBase& mol, const QZMolBase& residueMol,
                       std::vector<QZAtomBase*>& atomMap, QZResidue& residue, int& serial) {
  atomMap.assign(residueMol.GetMaxAtomIdx(), nullptr);
  QZMergeMolInto(mol, residueMol, nullptr, atomMap.data(), nullptr);
  // In residueMol's atom order, which the copies keep in mol.
  for (QZSystem::QZIterHandle<QZAtomBase> atom(residueMol.GetAtoms()); atom; ++atom) {
    residue.SerialNumber = serial++;
    QZSetAtomResidue(*atomMap[atom->GetIdx()], residue);
  }
}

}  // namespace QZChem
