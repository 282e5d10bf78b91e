// The point angle, dihedral angle, axis rotation and point placements.
#include "chem/perception/qzgeometry.h"

#include <cmath>    // for std::acos, std::cos, std::sin, std::sqrt
#include <cstddef>  // for size_t

namespace QZChem {

namespace {

constexpr double Pi = 3.141592653589793;

struct Vec3 {
  double x, y, z;
};

template <class T>
Vec3 Difference(const T* to, const T* from) {
  return {double(to[0]) - double(from[0]), double(to[1]) - double(from[1]),
          double(to[2]) - double(from[2])};
}

double Dot(const Vec3& u, const Vec3& v) {
  return u.x * v.x + u.y * v.y + u.z * v.z;
}

Vec3 Cross(const Vec3& u, const Vec3& v) {
  return {u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
}

Vec3 operator+(const Vec3& u, const Vec3& v) {
  return {u.x + v.x, u.y + v.y, u.z + v.z};
}

Vec3 operator-(const Vec3& u, const Vec3& v) {
  return {u.x - v.x, u.y - v.y, u.z - v.z};
}

Vec3 operator*(double factor, const Vec3& v) {
  return {factor * v.x, factor * v.y, factor * v.z};
}

Vec3 Load(const double* p) {
  return {p[0], p[1], p[2]};
}

// A zero vector stays zero, which keeps the placements free of NaN on coinciding points.
Vec3 Unit(const Vec3& v) {
  const double length = std::sqrt(Dot(v, v));
  return length == 0.0 ? v : Vec3{v.x / length, v.y / length, v.z / length};
}

void StoreOffset(double* out, const double* centre, double length, const Vec3& direction) {
  out[0] = centre[0] + length * direction.x;
  out[1] = centre[1] + length * direction.y;
  out[2] = centre[2] + length * direction.z;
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
  const Vec3 u = Difference(a, vertex);
  const Vec3 v = Difference(b, vertex);
  return AngleFromCosine(Dot(u, v), std::sqrt(Dot(u, u)) * std::sqrt(Dot(v, v)));
}

double QZDihedralAngle(const double* p1, const double* p2, const double* p3, const double* p4) {
  const Vec3 b1 = Difference(p2, p1);
  const Vec3 b2 = Difference(p3, p2);
  const Vec3 b3 = Difference(p4, p3);
  const Vec3 n1 = Cross(b1, b2);
  const Vec3 n2 = Cross(b2, b3);
  const double angle = AngleFromCosine(Dot(n1, n2), std::sqrt(Dot(n1, n1) * Dot(n2, n2)));
  // Only the open range is signed, so eclipsed stays 0 and trans stays +pi.
  return angle > 0.0 && angle < Pi && Dot(b1, n2) < 0.0 ? -angle : angle;
}

bool QZAxisRotation(double* matrix, double* translation, const double* p, const double* q,
                    double angle) {
  Vec3 k = Difference(q, p);
  const double length2 = Dot(k, k);
  if (length2 == 0.0) {
    for (int i = 0; i < 9; ++i) matrix[i] = i % 4 == 0 ? 1.0 : 0.0;
    translation[0] = translation[1] = translation[2] = 0.0;
    return false;
  }
  const double length = std::sqrt(length2);
  k = {k.x / length, k.y / length, k.z / length};
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  const double g = 1.0 - c;
  const double rows[9] = {
      k.x * k.x * g + c,       k.x * k.y * g + k.z * s, k.x * k.z * g - k.y * s,
      k.x * k.y * g - k.z * s, k.y * k.y * g + c,       k.y * k.z * g + k.x * s,
      k.x * k.z * g + k.y * s, k.y * k.z * g - k.x * s, k.z * k.z * g + c};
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
  const Vec3 u = Unit(Load(ref) - Load(centre));
  // Built from the two larger components, so the perpendicular is never needlessly short.
  const Vec3 perpendicular = u.y * u.y + u.z * u.z >= u.z * u.z + u.x * u.x
                                 ? Vec3{0.0, u.z, -u.y}
                                 : Vec3{-u.z, 0.0, u.x};
  const Vec3 direction = std::cos(angle) * u + std::sin(angle) * Unit(perpendicular);
  StoreOffset(out, centre, length, Unit(direction));
}

void QZPlacePointAtAngleTowards(double* out, const double* centre, const double* nbr,
                                const double* refdir, double angle, double length) {
  const Vec3 w = Unit(Load(centre) - Load(nbr));
  const Vec3 ref = Load(refdir);
  const Vec3 r = Unit(ref - Dot(ref, w) * w);
  StoreOffset(out, centre, length, std::sin(angle) * r - std::cos(angle) * w);
}

void QZPlacePointOnBisector(double* out, const double* centre, const double* q1, const double* q2,
                            double length) {
  const Vec3 c = Load(centre);
  StoreOffset(out, centre, length, Unit(Unit(c - Load(q1)) + Unit(c - Load(q2))));
}

void QZPlacePointOnPlaneNormal(double* out, const double* centre, const double* q1,
                               const double* q2, const double* q3, double length) {
  const Vec3 p1 = Load(q1);
  Vec3 normal = Unit(Cross(Load(q2) - p1, Load(q3) - p1));
  if (Dot(normal, Load(centre) - p1) < 0.0) normal = -1.0 * normal;
  StoreOffset(out, centre, length, normal);
}

void QZPlaceTetrahedralPoint(double* out, const double* centre, const double* q1, const double* q2,
                             double length) {
  // sqrt(2/3) out of the plane of the two bonds and sqrt(1/3) back along their bisector: the
  // direction whose cosine with each bond is -1/3 when the two bonds make the tetrahedral angle.
  constexpr double OutOfPlane = 0.816496580927726;
  constexpr double AlongBisector = 0.5773502691896257;
  const Vec3 c = Load(centre);
  const Vec3 a = Unit(Load(q1) - c);
  const Vec3 b = Unit(Load(q2) - c);
  const Vec3 k = Unit(Cross(a, b));
  const Vec3 m = Unit(a + b);
  StoreOffset(out, centre, length, Unit(OutOfPlane * k - AlongBisector * m));
}

}  // namespace QZChem
