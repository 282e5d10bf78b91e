// Geometry measured on and applied to molecule coordinates in single precision: distances, angles,
// torsions and the bounding box of a molecule, and the dihedral angle, axis rotation and rigid
// motion of float (and half-float) points. Arithmetic is in double on the float values; angles are
// in radians; the double-precision point forms live in chem/model/qzgeometry.h.
#ifndef QZ_CHEM_MODEL_QZGEOMETRYHELPERS_H
#define QZ_CHEM_MODEL_QZGEOMETRYHELPERS_H

#include <cstdint>  // for uint32_t

namespace QZPlatform {
struct QZHalfFloat;
}

namespace QZChem {

class QZAtomBase;
class QZMolBase;

// The answer of a torsion request with a missing atom: the largest finite float.
constexpr double QZNoTorsion = 3.4028234663852886e38;

// An atom's coordinates in float, the precision every molecule class gives through GetCoords.
struct QZFloatPoint {
  float xyz[3] = {0.0f, 0.0f, 0.0f};
};

// The atom's coordinates as mol holds them; zero when mol gives none for the atom.
QZFloatPoint QZGetFloatPoint(const QZMolBase& mol, const QZAtomBase* atom);

// The molecule-level helpers read each atom through GetCoords with float coordinates, so they work
// on every molecule class. Their atoms belong to mol and must not be null (the torsions excepted).
double QZGetDistance2(const QZMolBase& mol, const QZAtomBase* a, const QZAtomBase* b);
double QZGetDistance(const QZMolBase& mol, const QZAtomBase* a, const QZAtomBase* b);
// The angle at b between a and c; 0 when a or c coincides with b.
double QZGetAngle(const QZMolBase& mol, const QZAtomBase* a, const QZAtomBase* b,
                  const QZAtomBase* c);
// The signed (absolute) dihedral angle a-b-c-d; QZNoTorsion when any atom is null.
double QZGetTorsion(const QZMolBase& mol, const QZAtomBase* a, const QZAtomBase* b,
                    const QZAtomBase* c, const QZAtomBase* d);
double QZGetAbsTorsion(const QZMolBase& mol, const QZAtomBase* a, const QZAtomBase* b,
                       const QZAtomBase* c, const QZAtomBase* d);
double QZGetAbsTorsion(const float* p1, const float* p2, const float* p3, const float* p4);

// The signed dihedral angle of p1-p2-p3-p4 in (-pi, pi], as the double form: 0 for collinear
// points, +pi (never -pi) for an exact trans arrangement.
double QZDihedralAngle(const float* p1, const float* p2, const float* p3, const float* p4);
double QZDihedralAngle(const QZPlatform::QZHalfFloat* p1, const QZPlatform::QZHalfFloat* p2,
                       const QZPlatform::QZHalfFloat* p3, const QZPlatform::QZHalfFloat* p4);

// The centre and extent (three floats each) of the box around the live atoms; both are left
// untouched for a molecule without atoms.
void QZMolBoundingBox(const QZMolBase& mol, float* centre, float* extent);

// The rotation by angle about the line through p and q (right-handed about the direction from q to
// p) as a row-major 3x3 matrix and a translation, so that x maps to matrix * x + translation and p
// and q stay fixed. False, with the identity and a zero translation, when p and q coincide.
bool QZAxisRotation(double* matrix, double* translation, const float* p, const float* q,
                    double angle);
bool QZAxisRotation(double* matrix, double* translation, const QZPlatform::QZHalfFloat* p,
                    const QZPlatform::QZHalfFloat* q, double angle);

// Replaces each of count packed points (3 * count floats) by matrix * point, computed in double.
void QZRotatePoints(float* points, const double* matrix, uint32_t count);
// Adds translation, converted to float, to each of count packed points.
void QZTranslatePoints(float* points, const double* translation, uint32_t count);

}  // namespace QZChem

#endif
