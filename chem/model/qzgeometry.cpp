// The point angle, dihedral angle, axis rotation and point placements.
#include "chem/model/qzgeometry.h"

#include <cmath>    // for std::acos, std::cos, std::sin, std::sqrt
#include <cstddef>  // for size_t

#include "chem/model/qzvec3.h"  // for QZChem::QZVec3 and its arithmetic

namespace QZChem {

namespace {

constexpr double Pi = 3.141592653589793;

template <class T>
QZVec3 Difference(const T* to, const T* from) {
  return QZToVec3(to) - QZToVec3(from);
}

void StoreOffset(double* out, const double* centre, double length, const QZVec3& direction) {
  QZStoreVec3(out, QZToVec3(centre) + length * direction);
}

// The angle whose cosine is dot / lengths, with the clamping that keeps rounding from giving NaN
// at the ends of the range; 0 for a zero length product.
double AngleFromCosine(double dot, double lengths) {
  if (lengths == 0.0) return 0.0;
  const double cosine = dot / lengths;
  if (cosine >= 1.0) return 0.0;
  if (cosine <= -1.0) return Pi;
  return std::acos(cosine);
}

}  // namespace

double QZPointAngle(const float* a, const float* vertex, const float* b) {
  const QZVec3 u = Difference(a, vertex);
  const QZVec3 v = Difference(b, vertex);
  return AngleFromCosine(QZDot(u, v), std::sqrt(QZDot(u, u)) * std::sqrt(QZDot(v, v)));
}

double QZDihedralAngle(const double* p1, const double* p2, const double* p3, const double* p4) {
  const QZVec3 b1 = Difference(p2, p1);
  const QZVec3 b2 = Difference(p3, p2);
  const QZVec3 b3 = Difference(p4, p3);
  const QZVec3 n1 = QZCross(b1, b2);
  const QZVec3 n2 = QZCross(b2, b3);
  const double angle = AngleFromCosine(QZDot(n1, n2), std::sqrt(QZDot(n1, n1) * QZDot(n2, n2)));
  // Only the open range is signed, so eclipsed stays 0 and trans stays +pi.
  return angle > 0.0 && angle < Pi && QZDot(b1, n2) < 0.0 ? -angle : angle;
}

bool QZAxisRotation(double* matrix, double* translation, const double* p, const double* q,
                    double angle) {
  const QZVec3 axis = Difference(q, p);
  if (QZDot(axis, axis) == 0.0) {
    for (int i = 0; i < 9; ++i) matrix[i] = i % 4 == 0 ? 1.0 : 0.0;
    translation[0] = translation[1] = translation[2] = 0.0;
    return false;
  }
  const QZVec3 k = QZUnit(axis);
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  const double g = 1.0 - c;
  const double rows[9] = {
      k[0] * k[0] * g + c,       k[0] * k[1] * g + k[2] * s, k[0] * k[2] * g - k[1] * s,
      k[0] * k[1] * g - k[2] * s, k[1] * k[1] * g + c,       k[1] * k[2] * g + k[0] * s,
      k[0] * k[2] * g + k[1] * s, k[1] * k[2] * g - k[0] * s, k[2] * k[2] * g + c};
  for (int i = 0; i < 9; ++i) matrix[i] = rows[i];
  // t = p - R p keeps the axis point p (and with it the whole axis) in place.
  for (int row = 0; row < 3; ++row) {
    const double* r = matrix + 3 * row;
    translation[row] = p[row] - (r[0] * p[0] + r[1] * p[1] + r[2] * p[2]);
  }
  return true;
}

void QZRotatePoints(double* points, const double* matrix, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i) {
    double* point = points + 3 * static_cast<size_t>(i);
    const double x = point[0], y = point[1], z = point[2];
    for (int row = 0; row < 3; ++row) {
      const double* r = matrix + 3 * row;
      point[row] = r[0] * x + r[1] * y + r[2] * z;
    }
  }
}

void QZTranslatePoints(double* points, const double* translation, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i) {
    double* point = points + 3 * static_cast<size_t>(i);
    for (int axis = 0; axis < 3; ++axis) point[axis] += translation[axis];
  }
}

void QZPlacePointAtAngle(double* out, const double* centre, const double* ref, double angle,
                         double length) {
  const QZVec3 u = QZUnit(QZToVec3(ref) - QZToVec3(centre));
  // Built from the two larger components, so the perpendicular is never needlessly short.
  const QZVec3 perpendicular = u[1] * u[1] + u[2] * u[2] >= u[2] * u[2] + u[0] * u[0]
                                 ? QZVec3{{0.0, u[2], -u[1]}}
                                 : QZVec3{{-u[2], 0.0, u[0]}};
  const QZVec3 direction = std::cos(angle) * u + std::sin(angle) * QZUnit(perpendicular);
  StoreOffset(out, centre, length, QZUnit(direction));
}

void QZPlacePointAtAngleTowards(double* out, const double* centre, const double* nbr,
                                const double* refdir, double angle, double length) {
  const QZVec3 w = QZUnit(QZToVec3(centre) - QZToVec3(nbr));
  const QZVec3 ref = QZToVec3(refdir);
  const QZVec3 r = QZUnit(ref - QZDot(ref, w) * w);
  StoreOffset(out, centre, length, std::sin(angle) * r - std::cos(angle) * w);
}

void QZPlacePointOnBisector(double* out, const double* centre, const double* q1, const double* q2,
                            double length) {
  const QZVec3 c = QZToVec3(centre);
  StoreOffset(out, centre, length, QZUnit(QZUnit(c - QZToVec3(q1)) + QZUnit(c - QZToVec3(q2))));
}

void QZPlacePointOnPlaneNormal(double* out, const double* centre, const double* q1,
                               const double* q2, const double* q3, double length) {
  const QZVec3 p1 = QZToVec3(q1);
  QZVec3 normal = QZUnit(QZCross(QZToVec3(q2) - p1, QZToVec3(q3) - p1));
  if (QZDot(normal, QZToVec3(centre) - p1) < 0.0) normal = -1.0 * normal;
  StoreOffset(out, centre, length, normal);
}

void QZPlaceTetrahedralPoint(double* out, const double* centre, const double* q1, const double* q2,
                             double length) {
  // sqrt(2/3) out of the plane of the two bonds and sqrt(1/3) back along their bisector: the
  // direction whose cosine with each bond is -1/3 when the two bonds make the tetrahedral angle.
  constexpr double OutOfPlane = 0.816496580927726;
  constexpr double AlongBisector = 0.5773502691896257;
  const QZVec3 c = QZToVec3(centre);
  const QZVec3 a = QZUnit(QZToVec3(q1) - c);
  const QZVec3 b = QZUnit(QZToVec3(q2) - c);
  const QZVec3 k = QZUnit(QZCross(a, b));
  const QZVec3 m = QZUnit(a + b);
  StoreOffset(out, centre, length, QZUnit(OutOfPlane * k - AlongBisector * m));
}

}  // namespace QZChem
