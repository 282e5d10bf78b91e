// Implicit hydrogen counts made into hydrogen atoms, and positions for hydrogens of 3D molecules
// from bond lengths by element, angles by hybridization and an orientation taken from the
// neighbourhood.
#ifndef QZ_CHEM_PERCEPTION_QZEXPLICITHYDROGENS_H
#define QZ_CHEM_PERCEPTION_QZEXPLICITHYDROGENS_H

#include <cstdint>  // for uint32_t
#include <vector>   // for std::vector

#include "chem/model/qzgeometryhelpers.h"  // for QZChem::QZFloatPoint

namespace QZChem {

class QZAtomBase;
class QZMolBase;

// Makes the implicit hydrogens of every atom (of hetero atoms only, with polarOnly) explicit; when
// something changed, setCoordinates is set and the molecule is 3D, the result is QZPlaceHydrogens'.
// Otherwise true.
bool QZAddExplicitHydrogens(QZMolBase& mol, bool polarOnly, bool setCoordinates);

// The atom's implicit hydrogens as new atoms at its own position, bonded with order 1 (named from
// its residue when it has one). False, with a warning and nothing changed, for an atom that is not
// a live atom of mol; otherwise true.
bool QZMakeAtomHydrogensExplicit(QZMolBase& mol, QZAtomBase& atom);

// Gives positions to the hydrogens that still sit exactly at their parent's position; false when
// some centre could not be completed (its hydrogens stay where they are).
bool QZPlaceHydrogens(QZMolBase& mol);

// The positions, in the order they would be bonded, that QZAddExplicitHydrogens(mol, true, true)
// on a copy of centre's molecule would give the hydrogens it makes for centre (none for a carbon
// or a centre without implicit hydrogens), told from the centre's surroundings without making
// them. False, with out cleared, where the surroundings alone do not settle them: an O or S centre
// (which turns to the acceptors of the whole molecule), a neighbour at the centre's own position
// or a hydrogen neighbour bonded twice, no neighbour at all, and a lone neighbour that gains
// hydrogens itself, has a hydrogen not yet placed or is a cumulene carbon. Callers then make the
// hydrogens on a copy.
bool QZPlanPolarHydrogens(const QZAtomBase& centre, std::vector<QZFloatPoint>& out);

// The pieces each hydrogen position is built from. Positions are the atoms' single-precision
// coordinates in their own molecule; directions are vectors (three doubles), not points.

// X-H bond length in angstroms by the element of atom (and, for carbon, its hybridization code).
double QZHydrogenBondLength(const QZAtomBase& atom, uint32_t hybridization);
// The H-centre-nbr angle in radians: the tetrahedral or trigonal angle, narrowed for two-coordinate
// N, O, P and S (water 104.5 degrees, =N-H 112, =P-H 103, S 102).
double QZHydrogenBondAngle(const QZAtomBase& centre, const QZAtomBase& nbr, uint32_t hybridization);
// A ring nitrogen with two connections and no positive charge, or a chalcogen (O, S, Se, Te) that
// is terminal or an uncharged ring member: an atom a hydrogen may point at.
bool QZIsAcceptorLike(const QZAtomBase& atom);
// For the hydrogen of a hydroxyl or thiol centre bonded to nbr: the vector from the centre to the
// nearest of acceptors (QZPlaceHydrogens passes the terminal O and S atoms without hydrogens)
// within 3 angstroms, nbr and the centre excepted; the first of equally near ones. False, with out
// untouched, when there is none, the centre is not O or S, or nbr is a hydrogen.
bool QZNearestAcceptorDirection(double* out, const QZAtomBase& nbr, const QZAtomBase& centre,
                                const std::vector<const QZAtomBase*>& acceptors);
// The half-plane for the first hydrogen of a tetrahedral centre bonded to nbr: towards an
// acceptor-like neighbour of nbr, along the ring normal when both are carbon and nbr is aromatic,
// else anti to nbr's first (preferably heavy) other neighbour. False when nbr offers nothing.
bool QZSp3ReferenceDirection(double* out, const QZAtomBase& nbr, const QZAtomBase& centre);
// The same for a trigonal centre: across a cumulene nbr, the normal of the far end's plane; else
// towards nbr's first acceptor-like placed neighbour, or its last placed one.
bool QZSp2ReferenceDirection(double* out, const QZAtomBase& nbr, const QZAtomBase& centre);

}  // namespace QZChem

#endif
