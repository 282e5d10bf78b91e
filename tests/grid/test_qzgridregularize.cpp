// Regularisation and resampling: the counts of a covering box, the maps between frames, trilinear
// sampling at points and between grids, the bounded and periodic fills, and the conversion of skew
// grids into scalar grids.
#include "grid/qzgridregularize.h"

#include <algorithm>  // for std::min, std::max
#include <cmath>      // for std::nanf
#include <cstdint>    // for uint32_t
#include <string>     // for std::string
#include <vector>     // for std::vector

#include <gtest/gtest.h>

#include "grid/qzgridsampling.h"           // for QZSystem::QZInterpolatePoints
#include "grid/qzscalargridconvert.h"      // for QZSystem::QZScalarGridFromSkewGrid
#include "grid/qzskewgrid.h"               // for QZSystem::QZSkewGrid
#include "tests/grid/qzgridfiletesting.h"  // for QZGridFileTesting::Recorded, IndexedGrid

namespace qzgridregularize_test {

using namespace QZSystem;
using QZGridFileTesting::IndexedGrid;
using QZGridFileTesting::Recorded;

namespace {

constexpr float kIdentityCell[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

// A value that trilinear interpolation reproduces exactly.
float Linear(float x, float y, float z) {
  return 1.0f + x + 2.0f * y + 3.0f * z;
}

// n points per axis at spacing 1 about the origin holding Linear of their positions, on an
// identity cell with the given negative-count flags.
QZFizzGrid LinearCube(uint32_t n, bool periodic) {
  QZScalarGrid scalar(n, n, n, 0, 0, 0, 1.0f, "cube", nullptr);
  for (uint32_t k = 0; k < n; ++k) {
    for (uint32_t j = 0; j < n; ++j) {
      for (uint32_t i = 0; i < n; ++i) {
        float x, y, z;
        scalar.GetPointCoords(i, j, k, x, y, z);
        scalar.GetValues()[i + n * (j + n * k)] = Linear(x, y, z);
      }
    }
  }
  QZFizzGrid grid(scalar);
  grid.SetNegativeFlags(periodic);
  return grid;
}

TEST(QZGridDimFromExtent, CountsThePointsThatCoverAnExtent) {
  struct Row {
    float extent, spacing;
    uint32_t count;
  };
  for (const Row& row : {Row{10, 1, 11}, Row{0, 1, 1}, Row{0.5f, 0.25f, 3}, Row{9.99999f, 1, 11},
                         Row{16777215, 1, 16777216}}) {
    SCOPED_TRACE(testing::Message() << row.extent << " / " << row.spacing);
    uint32_t count = 0;
    EXPECT_TRUE(QZGridDimFromExtent(row.extent, row.spacing, count));
    EXPECT_EQ(count, row.count);
  }
}

TEST(QZGridDimFromExtent, RefusesCountsBeyondTheLimitWithTheConversionText) {
  const std::string tail = " when performing conversions between integers and floating point types";
  struct Row {
    float extent;
    std::string cause;
  };
  const Row rows[] = {
      {1e9f, "(float)1000000000.000000 is greater than the maximum allowed(unsigned int)16777216"},
      {-5.0f, "(float)-3.999990 is less than the minimum allowed(unsigned int)0"},
      {std::nanf(""), "(float)nan is greater than the maximum allowed(unsigned int)16777216"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.cause);
    Recorded recorded;
    uint32_t count = 7;
    EXPECT_FALSE(QZGridDimFromExtent(row.extent, 1.0f, count));
    EXPECT_EQ(count, 7u);
    EXPECT_EQ(recorded.Texts(), std::vector<std::string>(
                                    {"Unable to make dimension from extent because of " +
                                     row.cause + tail}));
  }
}

TEST(QZTransformPoints, MapsAboutTheCentreAndBack) {
  const float matrix[9] = {2, 1, 0, 0, 1, 0, 0, 0, 4};
  const float centre[3] = {1, 1, 1};
  float points[6] = {2, 3, 4, -1, 0, 0.5f};
  QZTransformPoints(points, 2, matrix, centre);
  EXPECT_EQ(std::vector<float>(points, points + 3), std::vector<float>({1 + 2 + 2, 3, 1 + 12}));
  ASSERT_TRUE(QZInverseTransformPoints(points, 2, matrix, centre));
  EXPECT_EQ(std::vector<float>(points, points + 6), std::vector<float>({2, 3, 4, -1, 0, 0.5f}));
  float origin[3] = {1, 2, 3};
  QZTransformPoints(origin, 1, matrix, nullptr);
  EXPECT_EQ(std::vector<float>(origin, origin + 3), std::vector<float>({4, 2, 12}));
}

TEST(QZTransformPoints, ASingularMatrixLeavesThePoints) {
  const float flat[9] = {1, 0, 0, 0, 1, 0, 0, 0, 0};
  float points[3] = {1, 2, 3};
  EXPECT_FALSE(QZInverseTransformPoints(points, 1, flat, nullptr));
  EXPECT_EQ(std::vector<float>(points, points + 3), std::vector<float>({1, 2, 3}));
}

TEST(QZInterpolatePoints, PointsInsideAndOnTheFacesGetValues) {
  const QZFizzGrid cube = LinearCube(3, false);  // points at -1, 0, 1
  const QZGridFrame frame = QZGridFrameOf(cube);
  struct Row {
    float point[3];
    bool filled;
    const char* what;
  };
  const Row rows[] = {
      {{0.25f, -0.5f, 0.75f}, true, "inside"},
      {{1.0f, 0.0f, 0.0f}, true, "on the x face"},
      {{-1.0f, -1.0f, -1.0f}, true, "on the low corner"},
      {{1.0004f, 0.0f, -1.0004f}, true, "a rounding error beyond two faces"},
      {{1.01f, 0.0f, 0.0f}, false, "a hundredth of a spacing beyond the x face"},
      {{0.0f, 0.0f, -1.5f}, false, "beyond the z face"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    float value = -7.0f;
    QZInterpolatePoints(row.point, 1, &value, frame, cube.GetFloatValues());
    if (!row.filled) {
      EXPECT_EQ(value, -7.0f);
      continue;
    }
    float clamped[3];
    for (int axis = 0; axis < 3; ++axis) {
      clamped[axis] = std::min(std::max(row.point[axis], -1.0f), 1.0f);
    }
    EXPECT_NEAR(value, Linear(clamped[0], clamped[1], clamped[2]), 1e-5f);
  }
}

TEST(QZResampleRegularGrid, MeetingFacesShrinkTheMappingSoEdgePointsAreFilled) {
  const QZFizzGrid cube = LinearCube(3, false);
  const QZGridFrame frame = QZGridFrameOf(cube);
  std::vector<float> out(27, -7.0f);
  QZResampleRegularGrid(frame, cube.GetFloatValues(), frame, out.data());
  const float edge = 0.99999f;
  EXPECT_NEAR(out[26], Linear(edge, edge, edge), 1e-5f);
  EXPECT_NEAR(out[0], Linear(-edge, -edge, -edge), 1e-5f);
  EXPECT_NEAR(out[13], Linear(0, 0, 0), 1e-6f);
}

TEST(QZResampleRegularGrid, PointsOutsideTheSourceKeepTheirValues) {
  const QZFizzGrid cube = LinearCube(3, false);
  // Five points along x from -1.5 to 2.5 at spacing 1; the source spans -1 .. 1.
  const QZGridFrame destination{{0.5f, 0.0f, 0.0f}, {5, 1, 1}, 1.0f};
  std::vector<float> out(5, -7.0f);
  QZResampleRegularGrid(QZGridFrameOf(cube), cube.GetFloatValues(), destination, out.data());
  EXPECT_EQ(out, std::vector<float>({-7.0f, Linear(-0.5f, 0, 0), Linear(0.5f, 0, 0), -7.0f,
                                     -7.0f}));
}

TEST(QZRegularizeGrid, BoundedFillKeepsTheInputOnItsOwnPointsAndZeroesWhatLiesBeyond) {
  const QZFizzGrid cube = LinearCube(4, false);  // points at -1.5 .. 1.5
  QZFizzGrid regular;
  ASSERT_TRUE(regular.Regularize(cube, 0.0f));
  // The box of the corners: the regular points are the input's, faces included.
  ASSERT_EQ(regular.GetXDim(), 4u);
  EXPECT_EQ(regular.GetXMid(), 0.0f);
  EXPECT_EQ(regular.GetTitle(), "cube");
  EXPECT_FALSE(regular.IsSkewed());
  EXPECT_EQ(std::vector<float>(regular.GetFloatValues(), regular.GetFloatValues() + 64),
            std::vector<float>(cube.GetFloatValues(), cube.GetFloatValues() + 64));
  // Shifted by a spacing and a half along x, the box holds two planes beyond the input.
  QZFizzGrid shifted;
  const float centre[3] = {1.5f, 0.0f, 0.0f};
  const float lengths[3] = {3.0f, 3.0f, 3.0f};
  ASSERT_TRUE(shifted.RegularizeInto(cube, centre, lengths, 1.0f, 0));
  const float* values = shifted.GetFloatValues();
  for (uint32_t k = 0; k < 4; ++k) {
    for (uint32_t j = 0; j < 4; ++j) {
      for (uint32_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(testing::Message() << i << "," << j << "," << k);
        const float expected = i < 2 ? Linear(i + 0.0f, j - 1.5f, k - 1.5f) : 0.0f;
        EXPECT_NEAR(values[i + 4 * (j + 4 * k)], expected, 1e-5f);
      }
    }
  }
}

TEST(QZRegularizeGrid, PeriodicFillRepeatsTheInputWithItsLastPlaneAsTheFirst) {
  // Along x the input holds 5, 6, 7 and then 5 again: one period of three points.
  QZFizzGrid cube;
  cube.SetDimensions(4, 2, 2);
  cube.SetSpacing(1.0f);
  cube.SetMid(0, 0, 0);
  const float row[4] = {5, 6, 7, 5};
  for (uint32_t n = 0; n < 16; ++n) cube.GetFloatGrid().GetValues()[n] = row[n % 4];
  cube.SetMatrix(kIdentityCell);
  cube.SetNegativeFlags(true);
  QZFizzGrid regular;
  ASSERT_TRUE(regular.Regularize(cube, 0.0f));
  ASSERT_EQ(regular.GetXDim(), 4u);
  const float* values = regular.GetFloatValues();
  EXPECT_EQ(std::vector<float>(values, values + 4), std::vector<float>({5, 6, 7, 5}));
  // Output x positions -0.5 .. 2.5 are input indices 1 .. 4, wrapped by 3; halfway between points
  // (input indices 1.5 .. 4.5) the values are interpolated, also between the last point of a
  // period and the first of the next.
  struct Row {
    float centre;
    std::vector<float> values;
  };
  for (const Row& row : {Row{1.0f, {6, 7, 5, 6}}, Row{1.5f, {6.5f, 6, 5.5f, 6.5f}}}) {
    SCOPED_TRACE(row.centre);
    QZFizzGrid shifted;
    const float centre[3] = {row.centre, 0.0f, 0.0f};
    const float lengths[3] = {3.0f, 1.0f, 1.0f};
    ASSERT_TRUE(shifted.RegularizeInto(cube, centre, lengths, 1.0f, QZGridWrap::All));
    values = shifted.GetFloatValues();
    EXPECT_EQ(std::vector<float>(values, values + 4), row.values);
  }
}

TEST(QZRegularizeGrid, OnlyTheWrappedAxesRepeat) {
  // Along x the input repeats 5, 6, 7 (its fourth plane is its first); along y it holds 0, 10, 20,
  // 30 and says nothing beyond. A box shifted by one spacing along x and y repeats the x period and
  // leaves the plane beyond the last y plane at 0.
  QZFizzGrid cube;
  cube.SetDimensions(4, 4, 2);
  cube.SetSpacing(1.0f);
  cube.SetMid(0, 0, 0);
  const float row[4] = {5, 6, 7, 5};
  for (uint32_t n = 0; n < 32; ++n) {
    cube.GetFloatGrid().GetValues()[n] = row[n % 4] + 10.0f * static_cast<float>(n / 4 % 4);
  }
  cube.SetMatrix(kIdentityCell);
  cube.SetXNegative();
  QZFizzGrid regular;
  const float centre[3] = {1.0f, 1.0f, 0.0f};
  const float lengths[3] = {3.0f, 3.0f, 1.0f};
  ASSERT_TRUE(regular.RegularizeInto(cube, centre, lengths, 1.0f, cube.GetNegativeFlags()));
  ASSERT_EQ(regular.GetSize(), 32u);
  const float shiftedRow[4] = {6, 7, 5, 6};  // input x indices 1 .. 4, wrapped by 3
  for (uint32_t n = 0; n < 32; ++n) {
    const uint32_t i = n % 4, j = n / 4 % 4;
    SCOPED_TRACE(testing::Message() << i << "," << j);
    const float expected = j == 3 ? 0.0f : shiftedRow[i] + 10.0f * static_cast<float>(j + 1);
    EXPECT_EQ(regular.GetFloatValues()[n], expected);
  }
}

TEST(QZRegularizeGrid, RefusesAnInputOfOnePointAlongAnAxis) {
  QZFizzGrid flat;
  flat.SetDimensions(1, 10, 10);
  flat.SetMatrix(kIdentityCell);
  QZFizzGrid regular;
  Recorded recorded;
  EXPECT_FALSE(regular.Regularize(flat, 0.0f));
  EXPECT_TRUE(recorded.Texts().empty());
}

TEST(QZRegularizeGrid, RefusesASingularCellMatrixWithAWarning) {
  QZFizzGrid cube = LinearCube(3, false);
  const float flat[9] = {1, 0, 0, 0, 1, 0, 1, 0, 0};
  cube.SetMatrix(flat);
  QZFizzGrid regular;
  Recorded recorded;
  EXPECT_FALSE(regular.Regularize(cube, 0.0f));
  EXPECT_EQ(recorded.Texts(), std::vector<std::string>(
                                  {"Unable to regularize grid: its cell matrix cannot be inverted"}));
}

TEST(QZRegularizeGrid, AGridThatIsNotSkewedIsAssigned) {
  QZFizzGrid grid(IndexedGrid(3, 2, 2, 1, 2, 3, 0.5f));
  grid.SetSkewed(false);
  grid.SetIntDataByName("note", 4);
  QZFizzGrid regular;
  ASSERT_TRUE(regular.Regularize(grid, 0.0f));
  EXPECT_EQ(regular.GetFloatValues()[11], grid.GetFloatValues()[11]);
  EXPECT_TRUE(regular.HasDataByName("note"));
  EXPECT_EQ(regular.GetXMid(), 1.0f);
}

TEST(QZRegularizeGrid, AGridIsRegularisedFromACopyOfItself) {
  QZFizzGrid cube = LinearCube(4, false);
  QZFizzGrid expected;
  ASSERT_TRUE(expected.Regularize(cube, 0.0f));
  ASSERT_TRUE(cube.Regularize(cube, 0.0f));
  EXPECT_EQ(std::vector<float>(cube.GetFloatValues(), cube.GetFloatValues() + 64),
            std::vector<float>(expected.GetFloatValues(), expected.GetFloatValues() + 64));
}

TEST(QZScalarGridFromSkewGrid, RegularToIdentitySkewToRegularIsExact) {
  QZScalarGrid original = IndexedGrid(5, 4, 3, -1.25f, 2.5f, 7, 0.375f);
  original.SetTitle("round trip");
  original.SetGridType(QZGridType::DifferenceMap);
  original.SetDoubleDataByName("weight", 0.25);
  const QZSkewGrid skew(original);
  QZScalarGrid back;
  ASSERT_TRUE(QZScalarGridFromSkewGrid(back, skew, 0.0f));
  EXPECT_TRUE(QZHasSameGridGeometry(back, original));
  EXPECT_TRUE(back.HasSpacing() && back.HasXMid() && back.HasYMid() && back.HasZMid());
  EXPECT_EQ(std::vector<float>(back.GetValues(), back.GetValues() + 60),
            std::vector<float>(original.GetValues(), original.GetValues() + 60));
  EXPECT_EQ(back.GetTitle(), "round trip");
  EXPECT_EQ(back.GetGridType(), QZGridType::DifferenceMap);
  EXPECT_TRUE(back.HasDataByName("weight"));
}

TEST(QZScalarGridFromSkewGrid, ASkewedGridIsRegularisedAndTakesTheSkewGridsData) {
  QZSkewGrid skew;
  skew.GetFizzGrid() = LinearCube(4, false);
  const float stretch[9] = {2, 0, 0, 0, 1, 0, 0, 0, 1};
  skew.GetFizzGrid().SetMatrix(stretch);
  skew.SetGridType(QZGridType::RegularMap);
  skew.SetIntDataByName("own", 1);
  QZScalarGrid regular;
  ASSERT_TRUE(QZScalarGridFromSkewGrid(regular, skew, 0.0f));
  EXPECT_EQ(regular.GetXDim(), 7u);  // the x extent doubles: 6 spacings
  EXPECT_EQ(regular.GetYDim(), 4u);
  EXPECT_EQ(regular.GetGridType(), QZGridType::RegularMap);
  EXPECT_TRUE(regular.HasDataByName("own"));
  EXPECT_EQ(regular.GetTitle(), "cube");
  // The second output point along x lies at x = -2, where the stretch puts input x = -1; the first
  // row lies on the input's low faces in y and z.
  EXPECT_FLOAT_EQ(regular.GetValues()[1 + 7 * (0 + 4 * 0)], Linear(-1.0f, -1.5f, -1.5f));
}

TEST(QZResampleGridInto, TakesTheSourcesTypeAndData) {
  const QZScalarGrid source = IndexedGrid(3, 3, 3, 0, 0, 0, 1);
  QZScalarGrid target(3, 3, 3, 0, 0, 0, 1, "target", nullptr);
  QZScalarGrid withData = source;
  withData.SetGridType(QZGridType::Vorn);
  withData.SetIntDataByName("n", 2);
  ASSERT_TRUE(QZResampleGridInto(target, withData));
  EXPECT_EQ(target.GetGridType(), QZGridType::Vorn);
  EXPECT_TRUE(target.HasDataByName("n"));
  EXPECT_NEAR(target.GetValues()[13], 111.5f, 1e-4f);
  EXPECT_EQ(target.GetTitle(), "target");
}

}  // namespace

}  // namespace qzgridregularize_test
