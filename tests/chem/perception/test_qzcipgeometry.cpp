// Internal coordinates from a point sequence: the first three points, the ring buffer from the
// fourth point on (checked against distances, angles and IUPAC-signed torsions computed here in
// double precision from the three points before each one), coincident points and the state that
// runs on across calls.
#include "chem/perception/qzcipgeometry.h"

#include <gtest/gtest.h>

#include <cmath>   // for std::abs, std::acos, std::atan2, std::cos, std::sin, std::sqrt
#include <cstddef>  // for size_t
#include <vector>  // for std::vector

namespace qzcipgeometry_test {

namespace {

constexpr double Pi = 3.141592653589793;
constexpr double Tolerance = 1e-5;

struct Vec {
  double x, y, z;
};
Vec Sub(const Vec& a, const Vec& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
double Dot(const Vec& a, const Vec& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec Cross(const Vec& a, const Vec& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Length(const Vec& a) { return std::sqrt(Dot(a, a)); }

double Angle(const Vec& p, const Vec& vertex, const Vec& q) {
  const Vec u = Sub(p, vertex);
  const Vec v = Sub(q, vertex);
  return std::acos(Dot(u, v) / (Length(u) * Length(v)));
}

// The atan2 form of the dihedral p0-p1-p2-p3, positive when p0 turns clockwise to eclipse p3
// looking along p1 to p2.
double Torsion(const Vec& p0, const Vec& p1, const Vec& p2, const Vec& p3) {
  const Vec b1 = Sub(p1, p0);
  const Vec b2 = Sub(p2, p1);
  const Vec b3 = Sub(p3, p2);
  const Vec n1 = Cross(b1, b2);
  const Vec n2 = Cross(b2, b3);
  return std::atan2(Length(b2) * Dot(b1, n2), Dot(n1, n2));
}

Vec Add(QZChem::QZCIPGeometry& geometry, const Vec& p) {
  float point[3] = {float(p.x), float(p.y), float(p.z)};
  geometry.AddPoint(point);
  return {point[0], point[1], point[2]};
}

TEST(CIPGeometryTest, UnitSteps) {
  const std::vector<Vec> points{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, 1}};
  const std::vector<Vec> expected{
      {0, 0, 0}, {1, 0, 0}, {1, Pi / 2, 0}, {1, Pi / 2, Torsion(points[3], points[2], points[1],
                                                                   points[0])}};
  ASSERT_NEAR(Pi / 2, std::abs(expected[3].z), Tolerance);
  QZChem::QZCIPGeometry geometry;
  for (size_t i = 0; i < points.size(); ++i) {
    SCOPED_TRACE(i);
    const Vec out = Add(geometry, points[i]);
    EXPECT_NEAR(expected[i].x, out.x, Tolerance);
    EXPECT_NEAR(expected[i].y, out.y, Tolerance);
    EXPECT_NEAR(expected[i].z, out.z, Tolerance);
  }
}

// A helix of ten points walks the three ring-buffer states more than twice: every point is
// measured against the three before it, whichever slots hold them.
TEST(CIPGeometryTest, RingBufferAgainstPreviousThreePoints) {
  std::vector<Vec> points;
  for (int i = 0; i < 10; ++i) {
    points.push_back({1.5 * std::cos(1.7 * i), 1.5 * std::sin(1.7 * i), 0.9 * i + 0.1 * i * i});
  }
  QZChem::QZCIPGeometry geometry;
  for (size_t i = 0; i < points.size(); ++i) {
    SCOPED_TRACE(i);
    const Vec out = Add(geometry, points[i]);
    const double distance = i >= 1 ? Length(Sub(points[i], points[i - 1])) : 0;
    const double angle = i >= 2 ? Angle(points[i], points[i - 1], points[i - 2]) : 0;
    const double torsion =
        i >= 3 ? Torsion(points[i], points[i - 1], points[i - 2], points[i - 3]) : 0;
    EXPECT_NEAR(distance, out.x, Tolerance);
    EXPECT_NEAR(angle, out.y, Tolerance);
    EXPECT_NEAR(torsion, out.z, Tolerance);
  }
}

// A point on top of the previous one has distance 0 and angle 0, and its torsion is 0 too.
TEST(CIPGeometryTest, CoincidentPoints) {
  QZChem::QZCIPGeometry geometry;
  Add(geometry, {0, 0, 0});
  Add(geometry, {1, 0, 0});
  Add(geometry, {1, 1, 0});
  const Vec out = Add(geometry, {1, 1, 0});
  EXPECT_EQ(0.0, out.x);
  EXPECT_EQ(0.0, out.y);
  EXPECT_EQ(0.0, out.z);
}

// The state runs on: the first point of a second molecule on the same object is measured against
// the last points of the first, while a fresh object starts again at (0, 0, 0).
TEST(CIPGeometryTest, StateIsNotReset) {
  QZChem::QZCIPGeometry used;
  Add(used, {0, 0, 0});
  Add(used, {1, 0, 0});
  const Vec continued = Add(used, {0, 0, 0});
  EXPECT_NEAR(1.0, continued.x, Tolerance);
  QZChem::QZCIPGeometry fresh;
  const Vec first = Add(fresh, {5, 5, 5});
  EXPECT_EQ(0.0, first.x);
  EXPECT_EQ(0.0, first.y);
  EXPECT_EQ(0.0, first.z);
}

}  // namespace

}  // namespace qzcipgeometry_test
