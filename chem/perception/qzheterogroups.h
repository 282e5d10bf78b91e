// Residues for the atoms that chain tracing left over: common hetero groups by their heavy-atom
// skeleton, the generic "UNL" for other groups, ions and elements for single atoms, and waters.
#ifndef QZ_CHEM_PERCEPTION_QZHETEROGROUPS_H
#define QZ_CHEM_PERCEPTION_QZHETEROGROUPS_H

namespace QZChem {

class QZMolBase;
struct QZResidueAtomWork;

// Fills the work records (indexed by atom index, covering the molecule) of every atom without a
// residue number; the residues made here are numbered from 1 and have no chain letter.
void QZPerceiveHeteroGroups(const QZMolBase& mol, QZResidueAtomWork* work);

}  // namespace QZChem

#endif
