// Implicit hydrogen counts made into hydrogen atoms, and positions for hydrogens of 3D molecules
// from bond lengths by element, angles by hybridization and an orientation taken from the
// neighbourhood.
#ifndef QZ_CHEM_PERCEPTION_QZEXPLICITHYDROGENS_H
#define QZ_CHEM_PERCEPTION_QZEXPLICITHYDROGENS_H

namespace QZChem {

class QZAtomBase;
class QZMolBase;

// Makes the implicit hydrogens of every atom (of hetero atoms only, with polarOnly) explicit; when
// something changed, setCoordinates is set and the molecule is 3D, the result is QZPlaceHydrogens'.
// Otherwise true.
bool QZAddExplicitHydrogens(QZMolBase& mol, bool polarOnly, bool setCoordinates);

// The atom's implicit hydrogens as new atoms at its own position, bonded with order 1 (named from
// its residue when it has one). Always true.
bool QZMakeAtomHydrogensExplicit(QZMolBase& mol, QZAtomBase& atom);

// Gives positions to the hydrogens that still sit exactly at their parent's position; false when
// some centre could not be completed (its hydrogens stay where they are).
bool QZPlaceHydrogens(QZMolBase& mol);

}  // namespace QZChem

#endif
