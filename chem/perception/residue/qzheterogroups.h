// Residues for the atoms that chain tracing left over: common hetero groups by their heavy-atom
// skeleton, the generic "UNL" for other groups, ions and elements for single atoms, and waters.
#ifndef QZ_CHEM_PERCEPTION_RESIDUE_QZHETEROGROUPS_H
#define QZ_CHEM_PERCEPTION_RESIDUE_QZHETEROGROUPS_H

#include <cstdint>  // for uint32_t

namespace QZChem {

class QZAtomBase;
class QZMolBase;
struct QZResidueAtomWork;

// Fills the work records (indexed by atom index, covering the molecule) of every atom without a
// residue number; the residues made here are numbered from 1 and have no chain letter.
void QZPerceiveHeteroGroups(const QZMolBase& mol, QZResidueAtomWork* work);

// Copies the heavy-atom component of atom into scratch, depth first over the bonds: each copy has
// its original's element and its original's atom index as map index, every bond has order 1, and
// hydrogens stay behind. scratchAtoms (by atom index) receives the copy of each original and
// visitedBonds (by bond index) marks the bonds crossed; both cover atom's molecule and must be null
// and false over the component. Returns the number of atoms added besides the copy of atom.
uint32_t QZCopyFragment(const QZAtomBase& atom, QZMolBase& scratch, QZAtomBase** scratchAtoms,
                        bool* visitedBonds);

}  // namespace QZChem

#endif
