#include "chem/formats/qzwriteresidues.h"

#include "chem/perception/residue/qzresidue.h"            // for QZChem::QZHasResidues
#include "chem/perception/residue/qzresidueatomorder.h"   // for QZChem::QZOrderAtomsByResidue
#include "chem/perception/residue/qzresidueperception.h"  // for QZChem::QZPerceiveResidues

namespace QZChem {

// A molecule without residue records was drawn, not read from a structure: a part of it that
// only resembles residues is written as one ligand.
constexpr QZPartialResidues DrawnMolecule = QZPartialResidues::OneLigand;

void QZPerceiveResiduesUnlessPresent(QZMolBase& mol, uint32_t keepFlags) {
  if (!QZHasResidues(mol)) QZPerceiveResidues(mol, keepFlags, DrawnMolecule);
}

void QZOrderOrPerceiveResidues(QZMolBase& mol) {
  if (QZHasResidues(mol)) {
    QZOrderAtomsByResidue(mol);
  } else {
    QZPerceiveResidues(mol, QZAllResidueFields, DrawnMolecule);
  }
}

uint32_t QZPrepareResiduesForWriter(qzmolostream&, QZMolBase& mol, uint32_t flavor) {
  QZPerceiveResiduesUnlessPresent(mol, 0);
  return flavor;
}

}  // namespace QZChem
