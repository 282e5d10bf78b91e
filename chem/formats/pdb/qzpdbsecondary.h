// The helix and strand ranges of PDB HELIX and SHEET records, stored as secondary-structure codes
// in the residue records of the atoms they cover.
#ifndef QZ_CHEM_FORMATS_PDB_QZPDBSECONDARY_H
#define QZ_CHEM_FORMATS_PDB_QZPDBSECONDARY_H

#include <string>  // for std::string
#include <vector>  // for std::vector

namespace QZChem {

class QZAtomBase;
class QZMolBase;

// Applies the records in file order (a later range overwrites an earlier one) to atoms, the
// molecule's atoms in molecule order. The range residues carry no model number: a range covers
// its residues in every model. Sets the molecule's secondary-structure perceived bit when any
// atom changed.
void QZReadPDBSecondaryStructure(QZMolBase& mol, const std::vector<QZAtomBase*>& atoms,
                                 const std::vector<std::string>& records);

}  // namespace QZChem

#endif
