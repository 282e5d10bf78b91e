#include "chem/formats/qzwriteresidues.h"

#include "chem/perception/residue/qzresidue.h"            // for QZChem::QZHasResidues
#include "chem/perception/residue/qzresidueatomorder.h"   // for QZChem::QZOrderAtomsByResidue
#include "chem/perception/residue/qzresidueperception.h"  // for QZChem::QZPerceiveResidues

namespace QZChem {

void QZPerceiveResiduesUnlessPresent(QZMolBase& mol, uint32_t keepFlags) {
  if (!QZHasResidues(mol)) QZPerceiveResidues(mol, keepFlags);
}

void QZOrderOrPerceiveResidues(QZMolBase& mol) {
  if (QZHasResidues(mol)) {
    QZOrderAtomsByResidue(mol);
  } else {
    QZPerceiveResidues(mol, QZAllResidueFields);
  }
}

uint32_t QZPrepareResiduesForWriter(qzmolostream&, QZMolBase& mol, uint32_t flavor) {
  QZPerceiveResiduesUnlessPresent(mol, 0);
  return flavor;
}

}  // namespace QZChem
