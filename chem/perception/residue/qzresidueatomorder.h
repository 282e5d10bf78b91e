// The conventional atom order of PDB-like output: atoms grouped residue by residue and, inside a
// residue, in the canonical order of its atom names.
#ifndef QZ_CHEM_PERCEPTION_RESIDUE_QZRESIDUEATOMORDER_H
#define QZ_CHEM_PERCEPTION_RESIDUE_QZRESIDUEATOMORDER_H

#include <string>  // for std::string

namespace QZChem {

class QZAtomBase;
class QZMolBase;

// Sorts the atoms stably by QZAtomResidueOrderLess and applies the order; true. A molecule whose
// atoms are in that order already is left untouched.
bool QZOrderAtomsByResidue(QZMolBase& mol);
// True when a belongs before b.
bool QZAtomResidueOrderLess(const QZAtomBase& a, const QZAtomBase& b);
// Negative when name a belongs before name b in a residue of that name, positive after, 0 when the
// order is not decided. Null names count as four blanks; longer names are cut to four characters.
int QZCompareAtomNamesInResidue(const std::string& residueName, const char* a, const char* b);

}  // namespace QZChem

#endif
