// The passes that follow the distance bonds of connectivity perception: degree caps per element
// that break bonds between residues, the hydrogen and halogen prunes, and the iron-sulphur prunes.
// They act on every bond of the molecule, old or new.
#ifndef QZ_CHEM_PERCEPTION_QZBONDPRUNING_H
#define QZ_CHEM_PERCEPTION_QZBONDPRUNING_H

#include <cstdint>  // for uint32_t
#include <vector>   // for std::vector

namespace QZChem {

class QZAtomBase;
class QZMolBase;
struct QZResidue;

// 1 for H, F and Br; 2 for O; 3 for B and I; 4 for every other element.
uint32_t QZGetMaxExplicitDegree(uint32_t atomicNumber);

// For each atom over its maximum: breaks its bonds to residues that are not adjacent in sequence,
// then, while its distinct neighbour names are still too many, its own bond to an adjacent residue
// that is longest for the radii of its ends (a hydrogen's contact with the next residue's oxygen),
// one at a time: the other bonds between two adjacent residues, the peptide bond among them, stay.
// Bonds inside one residue, LINK bonds and bonds both of whose atoms are marked in spared (by atom
// index; beyond its end, none is) stay. Every break is reported at the debug level.
void QZEnforceMaxExplicitDegree(QZMolBase& mol, const std::vector<bool>& spared = {});
// Deletes every bond between an atom of residue x and one of residue y, except LINK bonds.
void QZBreakResidueBonds(QZMolBase& mol, const QZResidue& x, const QZResidue& y);
// Distinct atom names among the atom's neighbours (alternate copies of one atom count once).
uint32_t QZCountDistinctNbrNames(const QZAtomBase& atom);

// A hydrogen or fluorine keeps one bond: to its nearest non-hydrogen neighbour, else its nearest
// hydrogen. A chlorine, bromine or iodine loses the bonds more than 1.4 times as long, squared,
// as its shortest. Atoms marked in spared (by atom index; beyond its end, none is) keep theirs.
void QZPruneHydrogenHalogenBonds(QZMolBase& mol, const std::vector<bool>& spared = {});
// Removes S-S and Fe-Fe bonds across an Fe-S bridge, and long S-Fe bonds of over-bonded sulphurs.
void QZPruneIronSulfurBonds(QZMolBase& mol);
// Some neighbour of a with atomic number z is bonded to b.
bool QZHasNbrOfElementBondedTo(const QZAtomBase& a, const QZAtomBase& b, uint32_t z);

}  // namespace QZChem

#endif
