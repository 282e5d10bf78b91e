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
  // Every residue has the bond of this one's order and aromatic flag; otherwise (resonance forms)
  // the row leaves the order unspecified, for the reader's perception.
  bool orderStated;
};
struct QZChemCompContents {
  std::vector<const QZAtomBase*> atoms;
  std::vector<QZChemCompBondAtoms> bonds;
  // The bonds between atoms of one residue whose names no bond of the component joins: the
  // residues disagree on them, so a reader learns them only from connection records.
  std::vector<const QZBondBase*> unstated;
};

// From the residues of one name (each listing its atoms), the first one's atoms and bonds first:
// every atom name some residue has, and every bond between atoms of one residue that each residue
// having atoms of both names has, its order stated when they all give it alike. A bond whose very
// presence differs between residues (unknown ligands of one name, sites that overlap) is left
// out of the component and listed as unstated.
QZChemCompContents QZCollectChemCompContents(
    const std::vector<const std::vector<const QZAtomBase*>*>& residues);

}  // namespace QZChem

#endif
