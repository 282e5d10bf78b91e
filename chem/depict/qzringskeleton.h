// The steps that reduce a ring system to the generic skeleton whose SMILES is a ring-template key:
// bonds made single, atoms reduced to carbon, nitrogen, oxygen or a placeholder element, and the
// further reductions of the later probes (nitrogen to carbon, every hetero atom to carbon, stereo
// double bonds saturated).
#ifndef QZ_CHEM_DEPICT_QZRINGSKELETON_H
#define QZ_CHEM_DEPICT_QZRINGSKELETON_H

#include <cstdint>  // for uint32_t

namespace QZChem {

class QZAtomBase;
class QZMolBase;

// The placeholder element of the skeleton for atoms outside the carbon, nitrogen and oxygen
// groups; it takes no hydrogens.
constexpr uint32_t QZSkeletonOtherElement = 26;

// The number of the atom's bonds of order 2.
uint32_t QZAtomDoubleBondCount(const QZAtomBase& atom);
// Every double bond becomes single; each of its ends gains one implicit hydrogen.
void QZSaturateDoubleBonds(QZMolBase& mol);
// Every atom that is not carbon becomes carbon with 4 minus its degree implicit hydrogens.
void QZHeteroAtomsToCarbon(QZMolBase& mol);
// Every nitrogen becomes carbon (hydrogens as above, less one per double bond); true when an atom
// other than carbon and nitrogen was met.
bool QZNitrogensToCarbon(QZMolBase& mol);
// Aromatic flags, charges and isotopes cleared; by element group (7, 15, 33 to nitrogen; 8, 16,
// 34, 52 to oxygen; other non-carbon to the placeholder) or, without byElementGroup, everything to
// carbon; implicit hydrogens fill the valence. True when, by group, a non-carbon atom was met.
bool QZGeneralizeRingAtoms(QZMolBase& mol, bool byElementGroup);
// Aromatic flags cleared and every bond made single, except, with keepStereo, cis/trans bonds
// whose smallest ring has more than 7 atoms; true when such a bond was kept.
bool QZGeneralizeRingBonds(QZMolBase& mol, bool keepStereo);

}  // namespace QZChem

#endif
