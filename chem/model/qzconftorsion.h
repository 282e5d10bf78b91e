// Torsions read from and set in one conformer's own coordinates: the conformers' torsion
// operations and the conformer constructor that applies a list of torsions use them.
#ifndef QZ_CHEM_MODEL_QZCONFTORSION_H
#define QZ_CHEM_MODEL_QZCONFTORSION_H

namespace QZChem {

class QZAtomBase;
class QZConfBase;

// The signed torsion a-b-c-d in radians in the conformer's coordinates, measured in the precision
// of its array (float for float and half arrays, double for double and long double ones).
// QZNoTorsion (chem/model/qzgeometryhelpers.h) when an atom is null or not of the conformer's
// molecule.
double QZGetConfTorsion(const QZConfBase& conf, const QZAtomBase* a, const QZAtomBase* b,
                        const QZAtomBase* c, const QZAtomBase* d);

// Turns c and every atom reachable from c without passing b about the b-c axis so that the torsion
// a-b-c-d becomes angle; b and c keep their coordinates. False, with nothing written, when an atom
// is null or foreign, b and c are not bonded, the bond is in a ring (flagged, or closed by the
// moving side reaching back to b), b and c coincide, or the moving side holds a or misses d.
bool QZSetConfTorsion(QZConfBase& conf, const QZAtomBase* a, const QZAtomBase* b,
                      const QZAtomBase* c, const QZAtomBase* d, double angle);

}  // namespace QZChem

#endif
