// Point and dihedral angles of known arrangements, the axis rotation's matrix and fixed points,
// rotation round trips that tie the rotation's sense to the dihedral's sign, and the point
// placements on known centres, with their degenerate inputs.
#include "chem/model/qzgeometry.h"

#include <gtest/gtest.h>

#include <cmath>  // for std::acos, std::cos, std::isfinite, std::sin, std::sqrt

namespace qzgeometry_test {

namespace {

using QZChem::QZAxisRotation;
using QZChem::QZDihedralAngle;
using QZChem::QZPlacePointAtAngle;
using QZChem::QZPlacePointAtAngleTowards;
using QZChem::QZPlacePointOnBisector;
using QZChem::QZPlacePointOnPlaneNormal;
using QZChem::QZPlaceTetrahedralPoint;
using QZChem::QZRotatePoints;
using QZChem::QZTranslatePoints;
using QZChem::QZPointAngle;

// This is the double nearest to pi. The exact comparisons with the results for opposite directions
// and for trans rely on every digit of it.
constexpr double Pi = 3.141592653589793;
constexpr double Tolerance = 1e-12;

// The coordinates are handed to the geometry functions as a packed array of three doubles, through
// data() for inputs and &point.x for outputs. The order and adjacency of x, y and z must stay as
// they are.
struct Point {
  double x, y, z;
  const double* data() const { return &x; }
};

// Moves one point by matrix * point + translation.
Point Moved(const double* matrix, const double* translation, Point point) {
  // The rotation has to come first. With the two calls swapped the translation would be turned as
  // well, giving matrix * (point + translation).
  QZRotatePoints(&point.x, matrix, 1);
  QZTranslatePoints(&point.x, translation, 1);
  return point;
}

Point Minus(const Point& a, const Point& b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}

double Length(const Point& v) {
  return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// The angle at vertex, straight from the cosine, as an oracle independent of the clamped forms.
double AngleAt(const Point& vertex, const Point& a, const Point& b) {
  const Point u = Minus(a, vertex), v = Minus(b, vertex);
  // Neither edge may have length zero, since the quotient would be 0 / 0. The callers below pass
  // points placed at a positive distance from the centre.
  return std::acos((u.x * v.x + u.y * v.y + u.z * v.z) / (Length(u) * Length(v)));
}

// Compares each coordinate with an absolute tolerance, which suits these inputs since their
// coordinates are all of a size near one.
void ExpectNear(const Point& expected, const Point& actual) {
  EXPECT_NEAR(expected.x, actual.x, Tolerance);
  EXPECT_NEAR(expected.y, actual.y, Tolerance);
  EXPECT_NEAR(expected.z, actual.z, Tolerance);
}

// The points are floats while the angle comes back as a double in radians. An edge of length zero
// has no direction, and the angle is then defined as 0 rather than NaN.
TEST(QZPointAngle, KnownAnglesAndDegenerateEdges) {
  struct Row {
    const char* what;
    float a[3], vertex[3], b[3];
    double expected;
  };
  // Height of an equilateral triangle of side 1. As a float it is off by up to about 3e-8, which
  // is why the rows are compared within 1e-6 and not within Tolerance.
  const float h = static_cast<float>(std::sqrt(3.0) / 2);
  const Row rows[] = {
      {"right angle", {1, 0, 0}, {0, 0, 0}, {0, 2, 0}, Pi / 2},
      {"opposite directions", {1, 0, 0}, {0, 0, 0}, {-3, 0, 0}, Pi},
      {"same direction", {1, 1, 1}, {0, 0, 0}, {2, 2, 2}, 0.0},
      {"equilateral triangle", {0, 0, 0}, {1, 0, 0}, {0.5f, h, 0}, Pi / 3},
      {"vertex away from the origin", {5, 7, 1}, {5, 6, 1}, {6, 6, 1}, Pi / 2},
      {"edge of length zero", {1, 2, 3}, {1, 2, 3}, {4, 5, 6}, 0.0},
      {"both edges zero", {1, 2, 3}, {1, 2, 3}, {1, 2, 3}, 0.0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_NEAR(row.expected, QZPointAngle(row.a, row.vertex, row.b), 1e-6);
  }
  // The clamped ends are exact, not merely close.
  EXPECT_EQ(Pi, QZPointAngle(rows[1].a, rows[1].vertex, rows[1].b));
  // The dot product is 6 and the lengths are the roots of 3 and 12, whose rounded product need not
  // be exactly 6. A cosine that came out slightly above 1 would turn acos into NaN if it were not
  // clamped.
  EXPECT_EQ(0.0, QZPointAngle(rows[2].a, rows[2].vertex, rows[2].b));
}

// The sign convention is fixed here for everything that sets or reads torsions. Three collinear
// points leave one of the two planes undefined, and the result is then 0.
TEST(QZDihedralAngle, KnownArrangementsAndSign) {
  struct Row {
    const char* what;
    Point p1, p2, p3, p4;
    double expected;
  };
  const double c60 = 0.5, s60 = std::sqrt(3.0) / 2;
  // In the regular rows p1 lies towards +x and the axis runs along +y, so p4 = (cos t, 1, -sin t)
  // has the dihedral t. For 60 degrees that is (0.5, 1, -0.866), and for 90 degrees (0, 1, -1).
  const Row rows[] = {
      {"p4 towards +z", {1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {0, 1, 1}, -Pi / 2},
      {"p4 towards -z", {1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {0, 1, -1}, Pi / 2},
      {"cis", {1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {1, 1, 0}, 0.0},
      {"trans", {1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {-1, 1, 0}, Pi},
      {"60 degrees", {1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {c60, 1, -s60}, Pi / 3},
      {"-60 degrees", {1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {c60, 1, s60}, -Pi / 3},
      {"four collinear points", {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, 0.0},
      {"first three collinear", {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}, 0.0},
      {"middle atoms coincide", {1, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 1, 1}, 0.0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const double angle =
        QZDihedralAngle(row.p1.data(), row.p2.data(), row.p3.data(), row.p4.data());
    EXPECT_NEAR(row.expected, angle, Tolerance);
  }
  // The exact trans arrangement is +pi, never -pi, and eclipsed is an unsigned 0.
  const Row& trans = rows[3];
  // The rows are picked by their position, so a row inserted before cis or trans shifts these
  // indices.
  EXPECT_EQ(Pi, QZDihedralAngle(trans.p1.data(), trans.p2.data(), trans.p3.data(),
                                trans.p4.data()));
  const Row& cis = rows[2];
  // An ordinary comparison cannot tell -0.0 from 0.0, since they compare equal, so the sign bit is
  // looked at directly.
  EXPECT_FALSE(std::signbit(
      QZDihedralAngle(cis.p1.data(), cis.p2.data(), cis.p3.data(), cis.p4.data())));
}

// Read backwards, both the axis and the order of the outer points turn round, and the two sign
// changes cancel. A torsion therefore does not depend on which end of the chain it is read from.
TEST(QZDihedralAngle, ReversingThePointsKeepsTheAngle) {
  const Point p1{1.2, -0.3, 0.4}, p2{0.1, 0.2, 0.0}, p3{-0.5, 1.4, 0.3}, p4{0.2, 2.0, -0.9};
  const double forward = QZDihedralAngle(p1.data(), p2.data(), p3.data(), p4.data());
  const double backward = QZDihedralAngle(p4.data(), p3.data(), p2.data(), p1.data());
  // Rules out that both directions agree only because both fell into the degenerate case that
  // returns 0.
  EXPECT_NE(0.0, forward);
  EXPECT_NEAR(forward, backward, Tolerance);
}

TEST(QZAxisRotation, CoincidingAxisPointsGiveTheIdentity) {
  double matrix[9], translation[3];
  // Values that are neither 0 nor 1 show that the outputs are written in full even though the
  // function returns false.
  for (double& value : matrix) value = 7.0;
  for (double& value : translation) value = 7.0;
  const Point p{1.5, -2.0, 3.0};
  // With p and q equal there is no axis to turn about. The angle is not zero, so the identity can
  // only come from this case, and a caller that ignores the return value leaves its points where
  // they are.
  EXPECT_FALSE(QZAxisRotation(matrix, translation, p.data(), p.data(), 1.0));
  const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(identity[i], matrix[i]) << "element " << i;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(0.0, translation[i]) << "component " << i;
}

TEST(QZAxisRotation, QuarterTurnFollowsTheRightHandAboutQToP) {
  double matrix[9], translation[3];
  const Point origin{0, 0, 0}, up{0, 0, 1};
  // The axis direction runs from q to p, here from (0, 0, 1) down to the origin, thus along -z. A
  // right-handed quarter turn about -z takes +x to -y and +y to +x.
  ASSERT_TRUE(QZAxisRotation(matrix, translation, origin.data(), up.data(), Pi / 2));
  ExpectNear({0, -1, 0}, Moved(matrix, translation, {1, 0, 0}));
  ExpectNear({1, 0, 0}, Moved(matrix, translation, {0, 1, 0}));
  // A point on the axis stays, also when it lies outside the stretch between p and q.
  ExpectNear({0, 0, 5}, Moved(matrix, translation, {0, 0, 5}));
}

TEST(QZAxisRotation, AngleZeroIsTheIdentity) {
  double matrix[9], translation[3];
  const Point p{1, 2, 3}, q{-4, 0.5, 2};
  // The matrix is the identity as for coinciding points, but the return value is true because the
  // axis is valid. The return value tells about the axis, not about whether anything moves.
  ASSERT_TRUE(QZAxisRotation(matrix, translation, p.data(), q.data(), 0.0));
  const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  // Compared within a tolerance, unlike the identity for coinciding points, since these elements
  // may come out of the general formula with rounding.
  for (int i = 0; i < 9; ++i) EXPECT_NEAR(identity[i], matrix[i], Tolerance) << "element " << i;
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(0.0, translation[i], Tolerance) << "component " << i;
}

// An axis off the origin: both axis points stay, the matrix is orthonormal with determinant 1 and
// distances to the axis are kept.
TEST(QZAxisRotation, RigidMotionThatKeepsTheAxis) {
  double matrix[9], translation[3];
  const Point p{1.0, -2.0, 0.5}, q{2.5, 1.0, -1.0};
  ASSERT_TRUE(QZAxisRotation(matrix, translation, p.data(), q.data(), 2.1));
  // The matrix alone turns about the origin. For p to stay put the translation must equal p -
  // matrix * p, and an error in it shows here because neither axis point is the origin.
  ExpectNear(p, Moved(matrix, translation, p));
  ExpectNear(q, Moved(matrix, translation, q));
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      double dot = 0;
      // The matrix is stored row by row, row i starting at element 3 * i. The dot product of two
      // rows must be 1 for the same row and 0 for different ones.
      for (int k = 0; k < 3; ++k) dot += matrix[3 * i + k] * matrix[3 * j + k];
      EXPECT_NEAR(i == j ? 1.0 : 0.0, dot, Tolerance) << "rows " << i << ", " << j;
    }
  }
  const double* m = matrix;
  // Expanded along the first row. Orthonormal rows alone would also allow a mirror image, whose
  // determinant is -1 and which would invert stereo centres.
  const double determinant = m[0] * (m[4] * m[8] - m[5] * m[7]) -
                             m[1] * (m[3] * m[8] - m[5] * m[6]) +
                             m[2] * (m[3] * m[7] - m[4] * m[6]);
  EXPECT_NEAR(1.0, determinant, Tolerance);
}

// Turning by an angle and back restores every point of a packed array.
TEST(QZAxisRotation, RoundTripRestoresThePoints) {
  const Point p{0.3, 0.1, -1.2}, q{-1.0, 2.0, 0.7};
  // The third point is the origin. The matrix cannot move it, so its way there and back depends on
  // the two translations alone.
  const double original[12] = {1, 2, 3, -4, 0.5, 2, 0, 0, 0, 10, -10, 0.25};
  double points[12];
  for (int i = 0; i < 12; ++i) points[i] = original[i];
  double forward[9], forwardShift[3], back[9], backShift[3];
  // Only the sign of the angle differs. The points p and q keep their roles, since swapping them
  // would reverse the sense a second time.
  ASSERT_TRUE(QZAxisRotation(forward, forwardShift, p.data(), q.data(), 0.7));
  ASSERT_TRUE(QZAxisRotation(back, backShift, p.data(), q.data(), -0.7));
  QZRotatePoints(points, forward, 4);
  QZTranslatePoints(points, forwardShift, 4);
  // The first point must really have moved, or two rotations that do nothing would pass the round
  // trip.
  EXPECT_GT(std::abs(points[0] - original[0]), 0.01);
  QZRotatePoints(points, back, 4);
  QZTranslatePoints(points, backShift, 4);
  for (int i = 0; i < 12; ++i) EXPECT_NEAR(original[i], points[i], 1e-12) << "value " << i;
}

// Turning p4 about the p3-p2 axis (p = p3, q = p2) by delta raises the dihedral by delta: the sense
// that the torsion setter relies on.
TEST(QZAxisRotation, TurningTheFarSideRaisesTheDihedral) {
  const Point p1{1.1, 0.2, -0.1}, p2{0.0, 0.0, 0.0}, p3{0.2, 1.4, 0.1};
  const Point p4{0.9, 1.9, 0.6};
  const double before = QZDihedralAngle(p1.data(), p2.data(), p3.data(), p4.data());
  for (const double delta : {0.4, -1.0, 2.5}) {
    SCOPED_TRACE(delta);
    double matrix[9], translation[3];
    // The order of the arguments carries the sign: passing p2 before p3 would lower the dihedral
    // by delta instead of raising it.
    ASSERT_TRUE(QZAxisRotation(matrix, translation, p3.data(), p2.data(), delta));
    const Point turned = Moved(matrix, translation, p4);
    double expected = before + delta;
    // Brings the expected value into the range of the dihedral, which includes pi but not -pi. A
    // sum of 5.5, for instance, becomes 5.5 - 6.283 = -0.783.
    if (expected > Pi) expected -= 2 * Pi;
    if (expected <= -Pi) expected += 2 * Pi;
    EXPECT_NEAR(expected, QZDihedralAngle(p1.data(), p2.data(), p3.data(), turned.data()), 1e-9);
  }
}

TEST(QZTranslatePoints, AddsToEveryPointAndNothingForCountZero) {
  double points[6] = {1, 2, 3, -1, -2, -3};
  const double shift[3] = {0.5, -1, 10};
  // The calls with count 0 come before the real shift, so that anything they changed would show
  // against the original values.
  QZTranslatePoints(points, shift, 0);
  QZRotatePoints(points, shift, 0);
  const double unchanged[6] = {1, 2, 3, -1, -2, -3};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(unchanged[i], points[i]);
  QZTranslatePoints(points, shift, 2);
  // Each sum, such as -3 + 10 = 7, is exact in binary, so the results can be compared without a
  // tolerance.
  const double expected[6] = {1.5, 1, 13, -0.5, -3, 7};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(expected[i], points[i]) << "value " << i;
}

TEST(QZRotatePoints, AppliesTheMatrixRowByRow) {
  // A matrix that is not a rotation shows rows and columns are not swapped.
  const double matrix[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  // The point (1, 0, 0) picks out the first column, giving 1, 4, 7; with rows and columns swapped
  // it would give 1, 2, 3. The point (0, 1, 1) adds the other two columns: 2 + 3, 5 + 6 and 8 + 9.
  double points[6] = {1, 0, 0, 0, 1, 1};
  QZRotatePoints(points, matrix, 2);
  const double expected[6] = {1, 4, 7, 5, 11, 17};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(expected[i], points[i]) << "value " << i;
}

// Distance and angle from the reference for references along each axis and askew; the
// perpendicular is the one built from the two larger components of the direction.
TEST(QZPlacePointAtAngle, LengthAndAngleFromTheReference) {
  // The reference gives only a direction from the centre: its distance varies between the rows,
  // while the new point's distance is set by length alone.
  struct Row {
    const char* what;
    Point centre, ref;
    double angle, length;
  };
  // Angles are in radians; 1.9106 is about 109.5 degrees and 2.0944 about 120. The centre is not
  // at the origin in two of the rows, so a missing offset would show.
  const Row rows[] = {
      {"reference along x", {0, 0, 0}, {2, 0, 0}, 1.9106, 1.09},
      {"reference along y", {1, 1, 1}, {1, 3, 1}, 2.0944, 1.0},
      {"reference along z", {0, 0, 0}, {0, 0, -1}, 0.5, 2.0},
      {"askew", {0.3, -1.2, 0.7}, {1.5, 0.1, -0.4}, 1.2, 0.96},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Point out{};
    QZPlacePointAtAngle(&out.x, row.centre.data(), row.ref.data(), row.angle, row.length);
    EXPECT_NEAR(row.length, Length(Minus(out, row.centre)), Tolerance);
    EXPECT_NEAR(row.angle, AngleAt(row.centre, out, row.ref), 1e-9);
  }
  // Length and angle leave the point free to turn about the reference direction. At a right angle
  // nothing is left along the reference, so these results show which perpendicular is chosen: +z
  // for a reference along x, +y for one along z.
  Point out{};
  const Point origin{0, 0, 0}, alongX{1, 0, 0}, alongZ{0, 0, 1};
  QZPlacePointAtAngle(&out.x, origin.data(), alongX.data(), Pi / 2, 1.0);
  ExpectNear({0, 0, 1}, out);
  QZPlacePointAtAngle(&out.x, origin.data(), alongZ.data(), Pi / 2, 1.0);
  ExpectNear({0, 1, 0}, out);
}

TEST(QZPlacePointAtAngle, ReferenceOnTheCentreLeavesThePointThere) {
  const Point centre{1, 2, 3};
  Point out{};
  // The length of 1.5 has no effect: without a direction to the reference there is neither an axis
  // nor a perpendicular to go along.
  QZPlacePointAtAngle(&out.x, centre.data(), centre.data(), 1.0, 1.5);
  ExpectNear(centre, out);
}

TEST(QZPlacePointAtAngleTowards, AngleToTheBondInTheReferenceHalfPlane) {
  const double s120 = std::sqrt(3.0) / 2;
  struct Row {
    const char* what;
    Point refdir, expected;
  };
  // The neighbour lies towards -x, so an angle of 120 degrees to it puts cos 60 = 0.5 along +x and
  // sin 120 = 0.866 along the part of the reference direction that is perpendicular to the bond.
  // From (-3, 2, 0) only +y is left. A parallel reference leaves nothing, and the point then lies
  // at 0.5 from the centre, not at the requested 1.
  const Row rows[] = {
      {"perpendicular reference", {0, 1, 0}, {0.5, s120, 0}},
      {"reference with a component along the bond", {-3, 2, 0}, {0.5, s120, 0}},
      {"reference on the other side", {0, 0, -1}, {0.5, 0, -s120}},
      {"reference parallel to the bond: only the axis component", {2, 0, 0}, {0.5, 0, 0}},
  };
  // The bond length of 1.4 must not enter the result; only the direction to the neighbour counts.
  const Point centre{0, 0, 0}, nbr{-1.4, 0, 0};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Point out{};
    QZPlacePointAtAngleTowards(&out.x, centre.data(), nbr.data(), row.refdir.data(), 2 * Pi / 3,
                               1.0);
    ExpectNear(row.expected, out);
  }
}

TEST(QZPlacePointOnBisector, OppositeTheTwoNeighboursInTheirPlane) {
  // The neighbours are at distances 1 and 2 on purpose: the directions +x and +y have to be
  // normalised before they are added. The opposite of their bisector is (-1, -1, 0) / sqrt(2), and
  // a length of sqrt(2) leads from (1, 1, 0) to the origin. Adding the raw edges (1, 0) and (0, 2)
  // would miss it.
  const Point centre{1, 1, 0}, q1{2, 1, 0}, q2{1, 3, 0};
  Point out{};
  QZPlacePointOnBisector(&out.x, centre.data(), q1.data(), q2.data(), std::sqrt(2.0));
  ExpectNear({0, 0, 0}, out);
}

TEST(QZPlacePointOnPlaneNormal, OnTheSideOfTheCentreWhateverTheNeighbourOrder) {
  const Point q1{1, 0, 0}, q2{0, 1, 0}, q3{-1, -1, 0};
  struct Row {
    const char* what;
    Point centre, expected;
  };
  // The three neighbours lie in the plane z = 0. The length is measured from the centre, not from
  // the plane, so the point ends at 0.3 + 1 = 1.3.
  const Row rows[] = {
      {"centre above the plane", {0, 0, 0.3}, {0, 0, 1.3}},
      {"centre below the plane", {0, 0, -0.3}, {0, 0, -1.3}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Point out{}, swapped{};
    QZPlacePointOnPlaneNormal(&out.x, row.centre.data(), q1.data(), q2.data(), q3.data(), 1.0);
    // Swapping two neighbours reverses the normal that a cross product of their edges gives. The
    // result must not follow it, so the side has to be taken from where the centre lies.
    QZPlacePointOnPlaneNormal(&swapped.x, row.centre.data(), q2.data(), q1.data(), q3.data(), 1.0);
    ExpectNear(row.expected, out);
    ExpectNear(row.expected, swapped);
  }
}

// Two corners of a regular tetrahedron around the origin give the other two, one for each order.
TEST(QZPlaceTetrahedralPoint, TheRemainingCornersOfATetrahedron) {
  // The corners are alternate corners of a cube, such as (-1, 1, -1). At distance 1 from the
  // centre each coordinate has the size 1 / sqrt(3), whatever the distance of q1 and q2.
  const double r = 1 / std::sqrt(3.0);
  const Point centre{0, 0, 0}, q1{1, 1, 1}, q2{1, -1, -1};
  Point first{}, second{};
  QZPlaceTetrahedralPoint(&first.x, centre.data(), q1.data(), q2.data(), 1.0);
  // Swapping the two neighbours gives the corner on the other side of their plane. To place both
  // missing points a caller has to make one call for each order.
  QZPlaceTetrahedralPoint(&second.x, centre.data(), q2.data(), q1.data(), 1.0);
  ExpectNear({-r, r, -r}, first);
  ExpectNear({-r, -r, r}, second);
  const double tetrahedral = std::acos(-1.0 / 3.0);  // 109.47 degrees
  for (const Point& out : {first, second}) {
    // For the first corner and q1 the dot product is -r + r - r = -r, and divided by the length
    // sqrt(3) of q1 that is -1/3.
    EXPECT_NEAR(tetrahedral, AngleAt(centre, out, q1), 1e-12);
    EXPECT_NEAR(tetrahedral, AngleAt(centre, out, q2), 1e-12);
  }
}

// Coinciding points (and a zero reference direction) reduce the directions to zero vectors: the
// point stays on the centre, finite, never NaN.
TEST(QZPointPlacement, CoincidingPointsGiveFiniteResults) {
  const Point p{0.5, -0.5, 2}, noDirection{0, 0, 0};
  // The outputs start at zero while p is not the origin, so a function that returned early without
  // writing its output would fail as well.
  Point outs[4]{};
  QZPlacePointAtAngleTowards(&outs[0].x, p.data(), p.data(), noDirection.data(), 1.0, 1.0);
  QZPlacePointOnBisector(&outs[1].x, p.data(), p.data(), p.data(), 1.0);
  QZPlacePointOnPlaneNormal(&outs[2].x, p.data(), p.data(), p.data(), p.data(), 1.0);
  QZPlaceTetrahedralPoint(&outs[3].x, p.data(), p.data(), p.data(), 1.0);
  for (const Point& out : outs) {
    EXPECT_TRUE(std::isfinite(out.x) && std::isfinite(out.y) && std::isfinite(out.z));
    ExpectNear(p, out);
  }
}

}  // namespace

}  // namespace qzgeometry_test
