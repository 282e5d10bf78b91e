// Angles, dihedrals and rigid motions of double-precision points, shared by the perception code and
// the molecule model's torsion editing. Angles are in radians; a point is three values x, y, z.
#ifndef QZ_CHEM_PERCEPTION_QZGEOMETRY_H
#define QZ_CHEM_PERCEPTION_QZGEOMETRY_H

#include <cstdint>  // for uint32_t

namespace QZChem {

// The angle at vertex between the directions to a and to b, computed in double from float points;
// 0 when either edge has length 0, so that coinciding atoms never give NaN.
double QZVertexAngle(const float* a, const float* vertex, const float* b);

// The signed dihedral angle of p1-p2-p3-p4 in (-pi, pi]: positive when, looking along p2 to p3, p1
// turns clockwise to eclipse p4. Collinear points give 0; an exact trans arrangement gives +pi.
double QZDihedralAngle(const double* p1, const double* p2, const double* p3, const double* p4);

// The rotation by angle about the line through p and q, right-handed about the direction from q to
// p, as a 3x3 matrix (row by row) and a translation; a point x moves to matrix * x + translation,
// and p and q stay fixed. False, with the identity and a zero translation, when p and q coincide.
bool QZAxisRotation(double* matrix, double* translation, const double* p, const double* q,
                    double angle);

// Replaces each of count packed points (3 * count values) by matrix * point; no translation.
void QZRotatePoints(double* points, const double* matrix, uint32_t count);

// Adds translation to each of count packed points.
void QZTranslatePoints(double* points, const double* translation, uint32_t count);

}  // namespace QZChem

#endif
