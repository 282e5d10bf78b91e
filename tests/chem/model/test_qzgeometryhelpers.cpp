// Single-precision geometry: known dihedrals and their degenerate cases, distances and angles read
// from molecule coordinates, the bounding box, and the axis rotation applied to points.
#include <gtest/gtest.h>

#include <array>  // for std::array
#include <cmath>  // for std::fabs, std::sqrt

#include "chem/model/qzgeometryhelpers.h"    // for QZChem::QZDihedralAngle, ...
#include "chem/model/qzgraphmolecule.h"      // for QZChem::QZGraphMolecule
#include "foundation/qzhalffloat.h"          // for QZPlatform::QZHalfFloat
#include "tests/chem/model/qzmolbuilding.h"  // for QZTest::AddGraph
#include "tests/chem/model/qzmoltesting.h"   // for QZMolTesting::SetXyz

namespace qzgeometryhelpers_test {

namespace {

using QZChem::QZAtomBase;
using QZChem::QZGraphMolecule;
using QZPlatform::QZHalfFloat;

// The double nearest to pi, as the angles come back in double precision even though the
// coordinates are single or half precision.
constexpr double Pi = 3.141592653589793;

using Point = std::array<float, 3>;

// Only the fourth point varies; the other three are fixed in the test that walks the rows.
struct DihedralRow {
  const char* what;
  Point p4;
  double expected;
};

// p1 = (1,0,0), p2 = origin, p3 = (0,1,0); p4 decides.
const DihedralRow DihedralRows[] = {
    {"p4 up gives -pi/2", {0, 1, 1}, -Pi / 2},
    {"p4 down gives +pi/2", {0, 1, -1}, Pi / 2},
    {"cis gives 0", {1, 1, 0}, 0.0},
    {"trans gives +pi, never -pi", {-1, 1, 0}, Pi},
    {"p4 on the p2-p3 axis gives 0", {0, 2, 0}, 0.0},
};

// Every row is run through the signed angle, its absolute value and the half-precision overload.
// All coordinates are 0, 1, -1 or 2, which floats and half floats hold exactly, so the narrow
// types cost no accuracy and 1e-12 can be asked of each.
TEST(QZDihedralAngle, KnownAnglesInFloatAndHalf) {
  const Point p1{1, 0, 0}, p2{0, 0, 0}, p3{0, 1, 0};
  for (const DihedralRow& row : DihedralRows) {
    SCOPED_TRACE(row.what);
    EXPECT_NEAR(QZChem::QZDihedralAngle(p1.data(), p2.data(), p3.data(), row.p4.data()),
                row.expected, 1e-12);
    // The absolute torsion drops the sign only: p4 up gives +pi/2 here although the signed angle
    // is -pi/2.
    EXPECT_NEAR(QZChem::QZGetAbsTorsion(p1.data(), p2.data(), p3.data(), row.p4.data()),
                std::fabs(row.expected), 1e-12);
    auto half = [](const Point& p) {
      return std::array<QZHalfFloat, 3>{QZHalfFloat::FromFloat(p[0]), QZHalfFloat::FromFloat(p[1]),
                                        QZHalfFloat::FromFloat(p[2])};
    };
    const auto h1 = half(p1), h2 = half(p2), h3 = half(p3), h4 = half(row.p4);
    EXPECT_NEAR(QZChem::QZDihedralAngle(h1.data(), h2.data(), h3.data(), h4.data()), row.expected,
                1e-12);
  }
}

TEST(QZDihedralAngle, CollinearPointsGiveZero) {
  // All four points lie on the line x = y = z, so neither plane of the dihedral is defined. The 0
  // is a fixed answer and is compared exactly.
  const Point p1{0, 0, 0}, p2{1, 1, 1}, p3{2, 2, 2}, p4{5, 5, 5};
  EXPECT_EQ(QZChem::QZDihedralAngle(p1.data(), p2.data(), p3.data(), p4.data()), 0.0);
}

// Four atoms at the dihedral points, a fifth coinciding with the second.
struct Torsion {
  // The molecule must stay declared before the built atoms: members are initialised in this order,
  // and the next one adds its atoms to mol.
  QZGraphMolecule mol;
  QZTest::Built built = QZTest::AddGraph(mol, {6, 6, 6, 6, 6}, {});
  // The coordinates are set in the constructor body, when both members exist. The first three
  // points are those of the dihedral rows and the fourth is their "p4 up", so the same angle of
  // -pi/2 is expected from the molecule.
  Torsion() {
    const Point points[] = {{1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 0}};
    for (int i = 0; i < 5; ++i) {
      QZMolTesting::SetXyz(mol, built.atoms[i], points[i][0], points[i][1], points[i][2]);
    }
  }
  // The molecule owns the atoms; the pointers are good as long as the fixture lives.
  QZAtomBase* operator[](int i) const { return built.atoms[i]; }
};

TEST(QZGetTorsion, FromMoleculeCoordinates) {
  const Torsion t;
  EXPECT_NEAR(QZChem::QZGetTorsion(t.mol, t[0], t[1], t[2], t[3]), -Pi / 2, 1e-12);
  EXPECT_NEAR(QZChem::QZGetAbsTorsion(t.mol, t[0], t[1], t[2], t[3]), Pi / 2, 1e-12);
}

TEST(QZGetTorsion, AMissingAtomGivesTheLargestFloat) {
  const Torsion t;
  // The value is the largest finite float, written as a double. It cannot be mistaken for a
  // torsion, which lies between -pi and pi, but a caller has to test for it before calculating
  // with the result.
  EXPECT_EQ(QZChem::QZNoTorsion, 3.4028234663852886e38);
  for (int missing = 0; missing < 4; ++missing) {
    SCOPED_TRACE(missing);
    // Filled anew in each pass, so that exactly one of the four positions is null at a time.
    QZAtomBase* atoms[4] = {t[0], t[1], t[2], t[3]};
    atoms[missing] = nullptr;
    EXPECT_EQ(QZChem::QZGetTorsion(t.mol, atoms[0], atoms[1], atoms[2], atoms[3]),
              QZChem::QZNoTorsion);
    // The absolute form gives the same marker, so one test by the caller serves both functions.
    EXPECT_EQ(QZChem::QZGetAbsTorsion(t.mol, atoms[0], atoms[1], atoms[2], atoms[3]),
              QZChem::QZNoTorsion);
  }
}

TEST(QZGetDistanceAndAngle, FromMoleculeCoordinates) {
  const Torsion t;
  // From (1, 0, 0) to (0, 1, 1) each coordinate differs by 1, so the squared distance is 3.
  EXPECT_DOUBLE_EQ(QZChem::QZGetDistance2(t.mol, t[0], t[3]), 3.0);
  EXPECT_DOUBLE_EQ(QZChem::QZGetDistance(t.mol, t[0], t[3]), std::sqrt(3.0));
  EXPECT_DOUBLE_EQ(QZChem::QZGetDistance(t.mol, t[1], t[4]), 0.0);
  EXPECT_NEAR(QZChem::QZGetAngle(t.mol, t[0], t[1], t[2]), Pi / 2, 1e-12);
  // The vertex and the fifth atom are both at the origin, which leaves the second edge without a
  // direction.
  EXPECT_EQ(QZChem::QZGetAngle(t.mol, t[0], t[1], t[4]), 0.0) << "an edge of length 0";
}

TEST(QZMolBoundingBox, OneAtomHasNoExtent) {
  QZGraphMolecule mol;
  QZMolTesting::SetXyz(mol, mol.NewAtom(6), 1.5f, -2.0f, 3.0f);
  // Filled with 9 to show that a box without extent is still written, as zeros, rather than left
  // alone.
  float centre[3] = {9, 9, 9}, extent[3] = {9, 9, 9};
  QZChem::QZMolBoundingBox(mol, centre, extent);
  EXPECT_EQ((Point{centre[0], centre[1], centre[2]}), (Point{1.5f, -2.0f, 3.0f}));
  EXPECT_EQ((Point{extent[0], extent[1], extent[2]}), (Point{0, 0, 0}));
}

TEST(QZMolBoundingBox, BoxOfLiveAtomsAndUntouchedWhenEmpty) {
  QZGraphMolecule mol;
  const QZTest::Built built = QZTest::AddGraph(mol, {6, 6, 6, 6}, {});
  QZMolTesting::SetXyz(mol, built.atoms[0], 4, 0, -1);
  QZMolTesting::SetXyz(mol, built.atoms[1], -2, 3, 5);
  QZMolTesting::SetXyz(mol, built.atoms[2], 1, -3, 2);
  // This atom lies far outside the others and is deleted without a Sweep, so it still has its
  // index and coordinates. If it were counted, the box would reach to 100.
  QZMolTesting::SetXyz(mol, built.atoms[3], 100, 100, 100);
  mol.DeleteAtom(built.atoms[3]);
  float centre[3], extent[3];
  QZChem::QZMolBoundingBox(mol, centre, extent);
  // The extent is the full edge length, not half of it: x runs from -2 to 4, y from -3 to 3 and z
  // from -1 to 5, each 6 long.
  EXPECT_EQ((Point{extent[0], extent[1], extent[2]}), (Point{6, 6, 6}));
  // The centre is the middle of the box, (4 - 2) / 2 = 1 in x, not the mean of the atoms, which
  // would also be 1 in x but 0 in y only by chance.
  EXPECT_EQ((Point{centre[0], centre[1], centre[2]}), (Point{1, 0, 2}));

  QZGraphMolecule empty;
  float untouched[3] = {7, 7, 7};
  // One array can stand for both outputs since nothing is written for a molecule without atoms.
  // Callers have to initialise their arrays themselves if the molecule may be empty.
  QZChem::QZMolBoundingBox(empty, untouched, untouched);
  EXPECT_EQ((Point{untouched[0], untouched[1], untouched[2]}), (Point{7, 7, 7}));
}

// The axis runs from p = (1,1,0) to q = (1,1,2); the rotation is right-handed about q -> p, so a
// quarter turn takes the offset (1,0) from the axis to (0,-1), and the axis points stay put.
TEST(QZAxisRotation, QuarterTurnAboutAnOffsetAxis) {
  const Point p{1, 1, 0}, q{1, 1, 2};
  double matrix[9], translation[3];
  ASSERT_TRUE(QZChem::QZAxisRotation(matrix, translation, p.data(), q.data(), Pi / 2));
  // The first point is off the axis by (1, 0) at height 5, and the other two are p and q
  // themselves.
  float points[9] = {2, 1, 5, 1, 1, 0, 1, 1, 2};
  QZChem::QZRotatePoints(points, matrix, 3);
  QZChem::QZTranslatePoints(points, translation, 3);
  const float expected[9] = {1, 0, 5, 1, 1, 0, 1, 1, 2};
  for (int i = 0; i < 9; ++i) EXPECT_NEAR(points[i], expected[i], 1e-6) << i;

  const auto h = [](float v) { return QZHalfFloat::FromFloat(v); };
  const QZHalfFloat hp[3] = {h(1), h(1), h(0)}, hq[3] = {h(1), h(1), h(2)};
  double halfMatrix[9], halfTranslation[3];
  ASSERT_TRUE(QZChem::QZAxisRotation(halfMatrix, halfTranslation, hp, hq, Pi / 2));
  // The axis points are small whole numbers, exact in half precision too, so both overloads
  // calculate from equal values and must agree to the last bit.
  for (int i = 0; i < 9; ++i) EXPECT_EQ(halfMatrix[i], matrix[i]) << i;
}

TEST(QZAxisRotation, CoincidingPointsGiveTheIdentity) {
  const Point p{1, 2, 3};
  // The translation starts at 5 to show that it is set to zero and not merely left out when there
  // is no axis.
  double matrix[9], translation[3] = {5, 5, 5};
  EXPECT_FALSE(QZChem::QZAxisRotation(matrix, translation, p.data(), p.data(), 1.0));
  const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(matrix[i], identity[i]) << i;
  for (double t : translation) EXPECT_EQ(t, 0.0);
}

TEST(QZTranslatePoints, AddsTheTranslationAsFloat) {
  float points[6] = {0, 0, 0, 1, 2, 3};
  const double translation[3] = {0.1, -1.0, 2.5};
  QZChem::QZTranslatePoints(points, translation, 2);
  // The shift is a double, and the sum is rounded to float when it is stored. Expecting 0.1f
  // rather than 0.1 takes this rounding into account.
  EXPECT_EQ(points[0], 0.1f);
  EXPECT_EQ(points[3], 1.0f + 0.1f);
  EXPECT_EQ(points[5], 5.5f);
}

}  // namespace

}  // namespace qzgeometryhelpers_test
