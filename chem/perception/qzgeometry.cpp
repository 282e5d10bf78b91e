// The vertex angle, dihedral angle and axis rotation of double-precision points.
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

double QZVertexAngle(const float* a, const float* vertex, const float* b) {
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

}  // namespace QZChem
