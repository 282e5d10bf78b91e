// Angles, dihedrals, rigid motions and point placements of three-dimensional points, shared by the
// perception code and the molecule model's torsion editing. Angles are in radians; a point is three
// values x, y, z; lengths are in the coordinates' unit.
#ifndef QZ_CHEM_MODEL_QZGEOMETRY_H
#define QZ_CHEM_MODEL_QZGEOMETRY_H

#include <cstdint>  // for uint32_t

namespace QZChem {

// The angle at vertex between the directions to a and to b, computed in double from float points;
// 0 when either edge has length 0, so that coinciding atoms never give NaN.
double QZPointAngle(const float* a, const float* vertex, const float* b);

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

// Constructions of a new point out at length from centre, for building hydrogen positions. Every
// direction is made unit first; a zero vector stays zero, so degenerate input places the point on
// centre or along the one direction that remains instead of producing NaN.

// Makes angle with the direction centre -> ref, turned towards a perpendicular of that direction
// picked from its two largest components.
void QZPlacePointAtAngle(double* out, const double* centre, const double* ref, double angle,
                         double length);

// Makes angle with the direction centre -> nbr, in the half-plane of that bond that the direction
// refdir (a vector, not a point) points into. A refdir along the bond leaves only the component on
// the bond axis.
void QZPlacePointAtAngleTowards(double* out, const double* centre, const double* nbr,
                                const double* refdir, double angle, double length);

// Away from q1 and q2 on the bisector of the directions from them, in their plane: the third
// position of a trigonal centre.
void QZPlacePointOnBisector(double* out, const double* centre, const double* q1, const double* q2,
                            double length);

// Along the normal of the plane q1, q2, q3, on the side where centre lies: the fourth position of a
// tetrahedral centre with three neighbours.
void QZPlacePointOnPlaneNormal(double* out, const double* centre, const double* q1,
                               const double* q2, const double* q3, double length);

// One of the two remaining tetrahedral positions of a centre with neighbours q1 and q2; exchanging
// q1 and q2 gives the other.
void QZPlaceTetrahedralPoint(double* out, const double* centre, const double* q1, const double* q2,
                             double length);

}  // namespace QZChem

#endif
