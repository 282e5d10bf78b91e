// What a chemical component written for a residue name holds: the atoms and bonds of all the
// molecule's residues of that name, given to every residue of the name by atom names on reading.
#ifndef QZ_CHEM_FORMATS_CIF_QZCHEMCOMPCONTENTS_H
#define QZ_CHEM_FORMATS_CIF_QZCHEMCOMPCONTENTS_H

#include <vector>  // for std::vector

namespace QZChem {

class QZAtomBase;
class QZBondBase;

// The component's atoms and bonds, each taken from the first residue that has it; a bond's atoms
// in the order its row names them.
struct QZChemCompBondAtoms {
  const QZAtomBase* first;
  const QZAtomBase* second;
  const QZBondBase* bond;
};
struct QZChemCompContents {
  std::vector<const QZAtomBase*> atoms;
  std::vector<QZChemCompBondAtoms> bonds;
};

// From the residues of one name (each listing its atoms), the first one's atoms and bonds first:
// every atom name some residue has, and every bond between atoms of one residue that each residue
// having atoms of both names states alike (order and aromatic flag). A bond whose order or very
// presence differs between residues (resonance forms, unknown ligands of one name) is left out:
// the reader's perception decides it.
QZChemCompContents QZCollectChemCompContents(
    const std::vector<const std::vector<const QZAtomBase*>*>& residues);

}  // namespace QZChem

#endif
