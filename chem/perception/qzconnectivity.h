// Connectivity perception: single bonds from 3D distances and covalent radii, kept apart by the
// residue records, then trimmed by per-element degree caps and prunes; and the clean-up of the
// mmCIF special-bond flags.
#ifndef QZ_CHEM_PERCEPTION_QZCONNECTIVITY_H
#define QZ_CHEM_PERCEPTION_QZCONNECTIVITY_H

namespace QZChem {

class QZMolBase;

// Adds bonds of order 1 between atoms close enough for their radii, then applies the degree caps,
// the hydrogen and halogen prunes and the iron-sulphur prunes to all bonds, old ones included.
// altLocAware keeps two different given alternate locations of one residue apart. Nothing for a
// molecule without atoms; a warning and no change when it is not 3D or has an atom with a
// non-finite coordinate.
void QZDetermineConnectivity(QZMolBase& mol, bool altLocAware);

// Removes the mmCIF special-bond flag from every bond.
void QZClearMMCIFSpecialBondFlags(QZMolBase& mol);

}  // namespace QZChem

#endif
