#include "chem/formats/mopac/qzinternalcoords.h"

#include <cmath>  // for std::acos, std::sqrt

namespace QZChem {

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Vector {
  double x, y, z;
};

Vector Difference(const float (&a)[3], const float (&b)[3]) {
  return {static_cast<double>(a[0]) - b[0], static_cast<double>(a[1]) - b[1],
          static_cast<double>(a[2]) - b[2]};
}

double Dot(const Vector& a, const Vector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double Length(const Vector& a) { return std::sqrt(Dot(a, a)); }
Vector Cross(const Vector& a, const Vector& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// The angle between two vectors: 0 for a vector of length 0.
double AngleBetween(const Vector& u, const Vector& v) {
  const double lengths = Length(u) * Length(v);
  if (lengths == 0.0) return 0.0;
  const double cosine = Dot(u, v) / lengths;
  if (cosine >= 1.0) return 0.0;
  if (cosine <= -1.0) return kPi;
  return std::acos(cosine);
}

// The angle at b between p and a.
double Angle(const float (&p)[3], const float (&b)[3], const float (&a)[3]) {
  return AngleBetween(Difference(a, b), Difference(p, b));
}

// The dihedral p-a-b-c, negative when p lies on the far side of the plane of a, b, c.
double Dihedral(const float (&p)[3], const float (&a)[3], const float (&b)[3], const float (&c)[3]) {
  const Vector ap = Difference(a, p);
  const Vector ba = Difference(b, a);
  const Vector n = Cross(ap, ba);
  const Vector m = Cross(ba, Difference(c, b));
  const double angle = AngleBetween(n, m);
  return Dot(m, ap) < 0.0 ? -angle : angle;
}

double Distance(const float (&a)[3], const float (&b)[3]) { return Length(Difference(a, b)); }

}  // namespace

void QZInternalCoordBuilder::AddPoint(float (&point)[3]) {
  const float(&previous)[3] = kept_[(count_ + 2) % 3];
  const float(&second)[3] = kept_[(count_ + 1) % 3];
  const float(&third)[3] = kept_[count_ % 3];
  double internal[3] = {0.0, 0.0, 0.0};
  if (count_ >= 1) internal[0] = Distance(point, previous);
  if (count_ >= 2) internal[1] = Angle(point, previous, second);
  if (count_ >= 3) internal[2] = Dihedral(point, previous, second, third);
  // The oldest slot takes the new point.
  float(&slot)[3] = kept_[count_ % 3];
  for (int i = 0; i < 3; ++i) slot[i] = point[i];
  ++count_;
  for (int i = 0; i < 3; ++i) point[i] = static_cast<float>(internal[i]);
}

}  // namespace QZChem
