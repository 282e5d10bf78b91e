// Rotation matrices and translations: points in float, double and the plane, inverses, copies and
// the matrix-plus-offset form, with the precision each kind computes in.
#include "chem/model/qztransform.h"

#include <gtest/gtest.h>

#include <array>    // for std::array
#include <cmath>    // for std::signbit
#include <cstring>  // for std::memcmp
#include <memory>   // for std::unique_ptr

namespace qztransform_test {

namespace {

using QZChem::QZRotMatrix;
using QZChem::QZTransBase;
using QZChem::QZTranslation;

// Matrices are nine values row by row, applied to a column point. The quarter turn thus maps (x,
// y, z) to (-y, x, z).
constexpr double kIdentity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
constexpr double kQuarterTurnZ[9] = {0, -1, 0, 1, 0, 0, 0, 0, 1};

// Finite, non-zero values: -0 becomes +0 (-0 + 0 is +0), as in any matrix product.
TEST(QZRotMatrix, IdentityLeavesPointsBitForBit) {
  const QZRotMatrix identity(kIdentity);
  const std::array<float, 6> floats = {0.1f, -3.7f, 1e-30f, 12345.678f, -2.5f, 7.25e20f};
  std::array<float, 6> movedFloats = floats;
  identity.Transform(movedFloats.data(), 2);
  // Compares bytes, which is stricter than ==, since == would accept -0 for +0. The inputs span
  // many magnitudes, so a stray contribution from another axis would show.
  EXPECT_EQ(0, std::memcmp(floats.data(), movedFloats.data(), sizeof floats));

  const std::array<double, 6> doubles = {0.1, -3.7, 1e-300, 12345.678901234, 2.5, -1e100};
  std::array<double, 6> movedDoubles = doubles;
  identity.Transform(movedDoubles.data(), 2);
  EXPECT_EQ(0, std::memcmp(doubles.data(), movedDoubles.data(), sizeof doubles));
}

TEST(QZRotMatrix, QuarterTurnAboutZ) {
  const QZRotMatrix turn(kQuarterTurnZ);
  float point[3] = {1, 0, 0};
  // The second argument counts points, not coordinates: 1 here stands for three floats, and for
  // two floats in Transform2D below.
  turn.Transform(point, 1);
  EXPECT_EQ(0.0f, point[0]);
  EXPECT_EQ(1.0f, point[1]);
  EXPECT_EQ(0.0f, point[2]);

  float plane[2] = {1, 0};
  turn.Transform2D(plane, 1);
  EXPECT_EQ(0.0f, plane[0]);
  EXPECT_EQ(1.0f, plane[1]);

  // Every coordinate of a point is computed from the point's old values.
  double points[6] = {1, 2, 3, -4, 5, -6};
  // The points are overwritten in place. For (1, 2, 3) the new x is -2, and a y computed from that
  // instead of the old x would be -2 rather than 1.
  turn.Transform(points, 2);
  const double expected[6] = {-2, 1, 3, -5, -4, -6};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(expected[i], points[i]) << "coordinate " << i;
}

TEST(QZRotMatrix, FloatPointsAreMultipliedInDouble) {
  // 2^24 + 1 - 2^24 is 1 in double but 0 when summed in float, where 2^24 + 1 rounds to 2^24.
  const double m[9] = {1, 1, -1, 0, 1, 0, 0, 0, 1};
  const QZRotMatrix matrix(m);
  float point[3] = {16777216.0f, 1.0f, 16777216.0f};
  matrix.Transform(point, 1);
  EXPECT_EQ(1.0f, point[0]);

  // 1 + 2^-24 has no float: with the matrix narrowed to float, 2^24 * m0 - 2^24 would be 0.
  const double m2[9] = {1 + 0x1p-24, -1, 0, 0, 1, 0, 0, 0, 1};
  // In double the first row gives (1 + 2^-24) * 2^24 - 2^24 = 2^24 + 1 - 2^24 = 1. The second row
  // is that of the identity, so y must come back unchanged.
  const QZRotMatrix fine(m2);
  float plane[2] = {16777216.0f, 16777216.0f};
  fine.Transform2D(plane, 1);
  EXPECT_EQ(1.0f, plane[0]);
  EXPECT_EQ(16777216.0f, plane[1]);
}

TEST(QZRotMatrix, InverseIsTheTranspose) {
  // Not a rotation, and singular besides, so it has no true inverse. CreateInverse transposes it
  // all the same: the result undoes the matrix only when the caller supplied a real rotation.
  const double m[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  // The source matrix is a temporary that is gone after this statement, so the inverse must hold
  // its own values.
  const std::unique_ptr<QZTransBase> inverse(QZRotMatrix(m).CreateInverse());
  double matrix[9], translation[3];
  inverse->GetTransform(matrix, translation);
  const double transpose[9] = {1, 4, 7, 2, 5, 8, 3, 6, 9};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(transpose[i], matrix[i]) << "element " << i;
}

TEST(QZRotMatrix, InverseUndoesARotation) {
  const double c = 0.6, s = 0.8;  // an exact cos/sin pair of one angle about x
  const double m[9] = {1, 0, 0, 0, c, -s, 0, s, c};
  const QZRotMatrix rotation(m);
  const std::unique_ptr<QZTransBase> inverse(rotation.CreateInverse());
  const float start[3] = {0.3f, -1.7f, 2.9f};
  float point[3] = {start[0], start[1], start[2]};
  // The inverse runs first: (y, z) = (-1.7, 2.9) becomes (1.3, 3.1), and the rotation brings it
  // back, as 0.6 * 1.3 - 0.8 * 3.1 = -1.7. The comparison has a tolerance because the intermediate
  // point is rounded to float.
  inverse->Transform(point, 1);
  rotation.Transform(point, 1);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(start[i], point[i], 1e-6) << "axis " << i;
}

TEST(QZTranslation, MovesPointsInFloat) {
  const double t[3] = {0.2, -1.5, 3.0};
  const QZTranslation move(t);
  float points[6] = {0.1f, 0, 0, -1, 1, 1};
  move.Transform(points, 2);
  // Written in float arithmetic like the move itself, so exact comparison is right. 0.1f + 0.2f
  // adds the offset already narrowed to float, not the double 0.2.
  const float expected[6] = {0.1f + 0.2f, -1.5f, 3, -1 + 0.2f, 1 - 1.5f, 4};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(expected[i], points[i]) << "coordinate " << i;

  // Plane points are two floats each: the z offset is not used.
  float plane[4] = {0, 0, 1, 1};
  move.Transform2D(plane, 2);
  // Were the array read three floats at a time, the z offset 3 would land on the second point's x.
  const float expectedPlane[4] = {0.2f, -1.5f, 1 + 0.2f, 1 - 1.5f};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(expectedPlane[i], plane[i]) << "coordinate " << i;
}

TEST(QZTranslation, KeepsTheNearestFloats) {
  const double t[3] = {0.1, 0.2, 0.3};
  const QZTranslation move(t);
  double matrix[9], translation[3];
  move.GetTransform(matrix, translation);
  EXPECT_EQ(static_cast<double>(0.1f), translation[0]);
  EXPECT_EQ(static_cast<double>(0.2f), translation[1]);
  EXPECT_EQ(static_cast<double>(0.3f), translation[2]);
  // Shows that the checks above mean something: 0.1 and the widened 0.1f are different doubles.
  EXPECT_NE(0.1, translation[0]);

  // Double points gain no precision from their type: they move by the stored float offset, so 0
  // becomes 0.1f widened and not 0.1.
  double point[3] = {0, 0, 0};
  move.Transform(point, 1);
  EXPECT_EQ(static_cast<double>(0.1f), point[0]);
  EXPECT_EQ(static_cast<double>(0.2f), point[1]);
  EXPECT_EQ(static_cast<double>(0.3f), point[2]);
}

TEST(QZTranslation, InverseFlipsEachSign) {
  const double t[3] = {1, -2, 0.5};
  const std::unique_ptr<QZTransBase> inverse(QZTranslation(t).CreateInverse());
  float matrix[9], translation[3];
  inverse->GetTransform(matrix, translation);
  EXPECT_EQ(-1.0f, translation[0]);
  EXPECT_EQ(2.0f, translation[1]);
  EXPECT_EQ(-0.5f, translation[2]);

  // The inverse negates each offset, so 0 becomes -0, whereas 0 - 0 would give +0. Only the sign
  // bit tells them apart, since -0 == 0 is true.
  const double zero[3] = {0, 0, 0};
  const std::unique_ptr<QZTransBase> noMove(QZTranslation(zero).CreateInverse());
  noMove->GetTransform(matrix, translation);
  EXPECT_TRUE(std::signbit(translation[0]));
}

// The four GetTransform forms of both kinds, each in every precision pairing.
template <class Matrix, class Translation>
void ExpectForms(const QZTransBase& transform, const double (&matrix)[9],
                 const float (&translation)[3]) {
  // The expected values are cast from the precision each part is held in: the matrix from double,
  // the offset from float. Asking for a double offset therefore yields the widened float.
  Matrix gotMatrix[9];
  Translation gotTranslation[3];
  transform.GetTransform(gotMatrix, gotTranslation);
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(static_cast<Matrix>(matrix[i]), gotMatrix[i]) << "matrix element " << i;
  }
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(static_cast<Translation>(translation[i]), gotTranslation[i]) << "axis " << i;
  }
}

TEST(QZTransBase, GetTransformForms) {
  // 0.1, -0.7 and 1/3 have no exact binary form, so reading them through float where double was
  // asked for would change them.
  const double m[9] = {0.1, -0.7, 1, 2, 3, 4, 5, 6, 1.0 / 3};
  const float noOffset[3] = {0, 0, 0};
  const double t[3] = {0.1, -2, 1e10};
  const float offset[3] = {0.1f, -2, 1e10f};
  // The references keep the array sizes that ExpectForms needs to deduce its parameters. They
  // point at arrays declared above, which must outlive the rows. Each kind fills in the part it
  // lacks: a rotation reports a zero offset, a translation the identity matrix.
  struct Row {
    const char* what;
    std::unique_ptr<QZTransBase> transform;
    const double (&matrix)[9];
    const float (&translation)[3];
  };
  Row rows[] = {{"rotation", std::make_unique<QZRotMatrix>(m), m, noOffset},
                {"translation", std::make_unique<QZTranslation>(t), kIdentity, offset}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // The copy goes through the same checks as its original, so it must keep both the kind and the
    // full precision.
    const std::unique_ptr<QZTransBase> copy(row.transform->CreateCopy());
    for (const QZTransBase* transform : {row.transform.get(), copy.get()}) {
      ExpectForms<double, double>(*transform, row.matrix, row.translation);
      ExpectForms<double, float>(*transform, row.matrix, row.translation);
      ExpectForms<float, double>(*transform, row.matrix, row.translation);
      ExpectForms<float, float>(*transform, row.matrix, row.translation);
    }
  }
}

TEST(QZTransBase, NoPointsLeaveTheArrayUntouched) {
  const double t[3] = {1, 2, 3};
  const QZRotMatrix rotation(kQuarterTurnZ);
  const QZTranslation translation(t);
  // The casts give the braced list one element type, since pointers to two different classes would
  // not let the loop deduce it.
  for (const QZTransBase* transform : {static_cast<const QZTransBase*>(&rotation),
                                       static_cast<const QZTransBase*>(&translation)}) {
    float floats[3] = {1, 2, 3};
    double doubles[3] = {1, 2, 3};
    // A count of 0 must mean no access at all. Both transforms would visibly change (1, 2, 3) if
    // even one point were processed.
    transform->Transform(floats, 0);
    transform->Transform(doubles, 0);
    transform->Transform2D(floats, 0);
    EXPECT_EQ(1.0f, floats[0]);
    EXPECT_EQ(2.0f, floats[1]);
    EXPECT_EQ(3.0f, floats[2]);
    EXPECT_EQ(1.0, doubles[0]);
    EXPECT_EQ(2.0, doubles[1]);
    EXPECT_EQ(3.0, doubles[2]);
  }
}

}  // namespace

}  // namespace qztransform_test
