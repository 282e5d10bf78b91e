// The atoms that a PDB file's CONECT records must name so that the reader's distance bonds join
// no two atoms the molecule leaves unbonded: an ion beside a ligand, a salt pair drawn close,
// atoms read without bonds.
#ifndef QZ_CHEM_FORMATS_PDB_QZPDBKEPTAPART_H
#define QZ_CHEM_FORMATS_PDB_QZPDBKEPTAPART_H

#include <vector>  // for std::vector

namespace QZChem {

class QZMolBase;

// named (by atom index): the atoms the CONECT records name already, each named atom's bonds to
// other named atoms listed. Adds the atoms that must be named too: for each unbonded pair that
// the reader would join (all but the clashes between polymer residues it breaks again), its atom
// outside the polymer residues, whose bonds the reader then takes as listed, or else both of its
// polymer atoms, between which it then perceives none; and, for each atom outside the polymer
// residues named so, its neighbours, so that every bond of it is listed.
void QZNamePDBAtomsKeptApart(const QZMolBase& mol, std::vector<bool>& named);

}  // namespace QZChem

#endif
