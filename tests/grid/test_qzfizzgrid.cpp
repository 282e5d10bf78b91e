// QZFizzGrid and QZSkewGrid: defaults, the unit cell and its matrix, point positions and the
// bounding box, channels, titles, the build from a scalar grid, and type identities.
#include "grid/qzfizzgrid.h"

#include <cmath>    // for std::cos, std::sin
#include <cstdint>  // for uint32_t
#include <vector>   // for std::vector

#include <gtest/gtest.h>

#include "grid/qzskewgrid.h"                   // for QZSystem::QZSkewGrid
#include "tests/grid/qzgridfiletesting.h"      // for QZGridFileTesting::IndexedGrid

namespace qzfizzgrid_test {

using namespace QZSystem;

namespace {

// Takes a copy of the nine entries, row by row, so entry 1 is row 0, column 1. The pointer must
// not be null, and the result stays valid when the grid changes later.
std::vector<float> MatrixOf(const QZFizzGrid& grid) {
  return std::vector<float>(grid.GetCellMatrix(), grid.GetCellMatrix() + 9);
}

TEST(QZFizzGrid, DefaultHasNoMatrixAndNoValues) {
  const QZFizzGrid grid;
  // Filled with 7 so that an output left untouched by the failing call can be told from one that
  // was zeroed.
  float matrix[9] = {7, 7, 7, 7, 7, 7, 7, 7, 7};
  EXPECT_FALSE(grid.GetMatrix(matrix));
  EXPECT_EQ(matrix[0], 7.0f);
  EXPECT_FALSE(grid.IsSkewed());
  EXPECT_FALSE(grid.HasFloatValues());
  EXPECT_FALSE(grid.HasIntValues());
  EXPECT_EQ(grid.GetFloatValues(), nullptr);
  // One channel of each kind and one point are counted even though no values are reported, so a
  // count of 1 does not imply that there is data to read.
  EXPECT_EQ(grid.GetNumFloatGrids(), 1u);
  EXPECT_EQ(grid.GetNumIntGrids(), 1u);
  EXPECT_EQ(grid.GetSize(), 1u);
  uint32_t nx, ny, nz;
  EXPECT_FALSE(grid.GetCellCounts(nx, ny, nz));
}

TEST(QZFizzGrid, OrthogonalCellGivesTheStepsOverTheShortestStep) {
  QZFizzGrid grid;
  // The steps are 10/10 = 1, 20/10 = 2 and 30/10 = 3. The shortest, 1, becomes the spacing of both
  // channel grids and the divisor for the diagonal.
  ASSERT_TRUE(grid.SetUnitCell(10, 20, 30, 90, 90, 90, 10, 10, 10));
  EXPECT_TRUE(grid.IsSkewed());
  const std::vector<float> m = MatrixOf(grid);
  EXPECT_EQ(m[0], 1.0f);
  EXPECT_EQ(m[4], 2.0f);
  EXPECT_EQ(m[8], 3.0f);
  // A tolerance is needed because the cosine of 90 degrees need not come out as exactly zero in
  // floating point.
  for (int i : {1, 2, 3, 5, 6, 7}) EXPECT_NEAR(m[i], 0.0f, 1e-6f) << i;
  EXPECT_EQ(grid.GetFloatGrid().GetSpacing(), 1.0f);
  EXPECT_EQ(grid.GetIntGrid().GetSpacing(), 1.0f);
  uint32_t nx, ny, nz;
  EXPECT_TRUE(grid.GetCellCounts(nx, ny, nz));
  EXPECT_EQ(nx + ny + nz, 30u);
}

TEST(QZFizzGrid, ObliqueCellFollowsTheOrthogonalisationConvention) {
  // a along x, b in the xy plane, c completing the cell: the columns of M times the step are the
  // cell edges divided by their interval counts.
  QZFizzGrid grid;
  // The steps are 8/8 = 1, 9/9 = 1 and 10/20 = 0.5, so here the c edge sets the spacing and the
  // other two columns are scaled up by 2.
  grid.SetUnitCell(8, 9, 10, 80, 100, 110, 8, 9, 20);
  const double d = 3.141592653589793 / 180;
  const double ca = std::cos(80 * d), cb = std::cos(100 * d), cg = std::cos(110 * d);
  const double sg = std::sin(110 * d);
  // The y part of the unit vector along c, solved from its dot product with b: cb * cg + h * sg =
  // ca. The z part is what remains to reach length 1, the square root in the last entry.
  const double h = (ca - cb * cg) / sg;
  const double f = 0.5;  // c / 20, the shortest step
  const double expected[9] = {1 / f, cg / f,          0.5 * cb / f, 0, sg / f, 0.5 * h / f, 0, 0,
                              0.5 * std::sqrt(1 - cb * cb - h * h) / f};
  const std::vector<float> m = MatrixOf(grid);
  for (int i = 0; i < 9; ++i) EXPECT_NEAR(m[i], expected[i], 1e-5) << i;
  EXPECT_EQ(grid.GetSpacing(), 0.5f);
}

TEST(QZFizzGrid, PointsAreMappedAboutTheMidPoint) {
  QZFizzGrid grid;
  grid.SetDimensions(3, 2, 2);
  grid.SetSpacing(1.0f);
  // With dimensions 3, 2, 2 the points lie around this mid: x runs from 9 to 11, y from 19.5 to
  // 20.5 and z from 29.5 to 30.5.
  grid.SetMid(10, 20, 30);
  const float shear[9] = {1, 0.5f, 0, 0, 1, 0, 0, 0, 2};
  float x, y, z;
  // Not skewed: the regular position of point (2, 1, 0).
  EXPECT_TRUE(grid.GetPointCoords(2 + 3 * 1, x, y, z));
  EXPECT_EQ(x, 11.0f);
  EXPECT_EQ(y, 20.5f);
  EXPECT_EQ(z, 29.5f);
  ASSERT_TRUE(grid.SetMatrix(shear));
  // mid + M (p - mid) with p - mid = (1, 0.5, -0.5).
  EXPECT_TRUE(grid.GetPointCoords(2 + 3 * 1, x, y, z));
  // The shear adds half the y offset to x: 10 + 1 + 0.5 * 0.5 = 11.25. Below, z doubles its
  // offset: 30 + 2 * -0.5 = 29.
  EXPECT_EQ(x, 11.25f);
  EXPECT_EQ(y, 20.5f);
  EXPECT_EQ(z, 29.0f);
  // There are 3 x 2 x 2 = 12 points, so 11 is the last valid index and 12 the first to be refused.
  EXPECT_FALSE(grid.GetPointCoords(12, x, y, z));
}

TEST(QZFizzGrid, BoundingBoxOfASkewedGridSpansItsCorners) {
  QZFizzGrid grid;
  grid.SetDimensions(3, 3, 3);
  grid.SetSpacing(1.0f);
  grid.SetMid(0, 0, 0);
  float centre[3] = {9, 9, 9}, lengths[3] = {9, 9, 9};
  grid.GetBoundingBox(centre, lengths);
  // Without a matrix each point counts a full spacing, 3 x 1 = 3. The skewed box runs from corner
  // point to corner point instead, which is why the unstretched y axis measures 2 further down.
  EXPECT_EQ(lengths[0], 3.0f);
  EXPECT_EQ(centre[0], 0.0f);
  const float stretch[9] = {2, 0, 0, 0, 1, 0, 0, 0, 1};
  grid.SetMatrix(stretch);
  grid.GetBoundingBox(centre, lengths);
  // Corners at x = -2 and 2, y and z = -1 and 1: the box is theirs, not moved by a spacing.
  EXPECT_EQ(lengths[0], 4.0f);
  EXPECT_EQ(lengths[1], 2.0f);
  EXPECT_EQ(centre[0], 0.0f);
  EXPECT_EQ(centre[2], 0.0f);
}

TEST(QZFizzGrid, MoreChannelsGrowTheMultiGridAndKeepChannelZero) {
  QZFizzGrid grid;
  grid.SetDimensions(2, 2, 2);
  const float values[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  // Channel 0 is filled before the count grows, so the checks below show that growing keeps the
  // old values.
  ASSERT_TRUE(grid.GetFloatGrid().SetValues(0, values, 8));
  ASSERT_TRUE(grid.SetNumFloatGrids(3));
  EXPECT_EQ(grid.GetNumFloatGrids(), 3u);
  EXPECT_EQ(grid.GetFloatGrid().GetNumGrids(), 3u);
  EXPECT_EQ(grid.GetFloatValues()[7], 8.0f);
  // Channels follow each other in one block of 8 values each, so index 16 is the first value of
  // channel 2, and new channels start at zero.
  EXPECT_EQ(grid.GetFloatValues()[16], 0.0f);
  // Fewer in use leaves the channels in place.
  ASSERT_TRUE(grid.SetNumFloatGrids(2));
  EXPECT_EQ(grid.GetFloatGrid().GetNumGrids(), 3u);
  // The last grid in use follows the count of 2, not the 3 channels that exist, so it is channel
  // 1.
  EXPECT_EQ(grid.GetLastFloatGridInUse(), grid.GetFloatGrid().GetGrid(1));
}

TEST(QZFizzGrid, TitleReachesEveryChannelView) {
  QZFizzGrid grid;
  grid.SetDimensions(2, 1, 1);
  grid.SetNumFloatGrids(2);
  // Set after the second channel exists, so the title has to be passed on to both views.
  grid.SetTitle("density");
  EXPECT_EQ(grid.GetTitle(), "density");
  EXPECT_EQ(grid.GetFloatGrid().GetGrid(0)->GetTitle(), "density");
  EXPECT_EQ(grid.GetFloatGrid().GetGrid(1)->GetTitle(), "density");
}

TEST(QZFizzGrid, ClearGoesBackToTheDefaults) {
  QZFizzGrid grid;
  // Every property checked after Clear is first moved off its default; otherwise the checks would
  // pass without Clear doing anything.
  grid.SetDimensions(4, 4, 4);
  grid.SetUnitCell(10, 10, 10, 90, 90, 90, 4, 4, 4);
  grid.SetSpaceGroup(19);
  grid.SetNegativeFlags(true);
  grid.SetNumFloatGrids(2);
  grid.SetTitle("t");
  grid.SetIntDataByName("note", 3);
  grid.Clear();
  EXPECT_FALSE(grid.IsSkewed());
  EXPECT_EQ(grid.GetSize(), 1u);
  EXPECT_EQ(grid.GetSpaceGroup(), 0u);
  EXPECT_EQ(grid.GetNegativeFlags(), 0u);
  EXPECT_EQ(grid.GetNumFloatGrids(), 1u);
  // Unlike lowering the count in use, Clear also gives up the additional channels themselves.
  EXPECT_EQ(grid.GetFloatGrid().GetNumGrids(), 1u);
  EXPECT_EQ(grid.GetTitle(), "");
  EXPECT_FALSE(grid.HasDataByName("note"));
}

TEST(QZFizzGrid, FromAScalarGridAnIdentityCellOfItsPoints) {
  QZScalarGrid scalar = QZGridFileTesting::IndexedGrid(3, 3, 3, 1, 2, 3, 0.5f);
  scalar.SetTitle("s");
  scalar.SetGridType(QZGridType::Electrostatic);
  scalar.SetIntDataByName("note", 5);
  const QZSkewGrid skew(scalar);
  const QZFizzGrid& grid = skew.GetFizzGrid();
  EXPECT_TRUE(grid.IsSkewed());
  EXPECT_EQ(MatrixOf(grid), std::vector<float>({1, 0, 0, 0, 1, 0, 0, 0, 1}));
  float cell[6];
  grid.GetUnitCell(cell[0], cell[1], cell[2], cell[3], cell[4], cell[5]);
  // Each edge is the number of points times the spacing, 3 x 0.5 = 1.5, and not the 1.0 between
  // the outer points.
  EXPECT_EQ(std::vector<float>(cell, cell + 6), std::vector<float>({1.5f, 1.5f, 1.5f, 90, 90, 90}));
  uint32_t nx, ny, nz;
  grid.GetCellCounts(nx, ny, nz);
  // Packs the three counts into one number, one decimal digit each, so 333 means 3 along every
  // axis.
  EXPECT_EQ(nx * 100 + ny * 10 + nz, 333u);
  EXPECT_TRUE(skew.IsRegular());
  EXPECT_EQ(skew.GetTitle(), "s");
  EXPECT_EQ(skew.GetGridType(), QZGridType::Electrostatic);
  EXPECT_TRUE(skew.HasDataByName("note"));
  EXPECT_TRUE(grid.HasDataByName("note"));
  // The index is 2 + 3 * 7 = 23, with x running fastest. The test values spell the point's indices
  // as digits plus a half, so point (2, 1, 2) reads 212.5.
  EXPECT_EQ(skew.GetValues()[2 + 3 * (1 + 3 * 2)], 212.5f);
  // The int grid takes the dimensions too, although the source supplied only float values.
  EXPECT_EQ(grid.GetIntGrid().GetXDim(), 3u);
}

TEST(QZSkewGrid, RegularUnlessTheDiagonalDiffersFromOne) {
  QZSkewGrid grid;
  EXPECT_TRUE(grid.IsRegular());
  const float shear[9] = {1, 0.5f, 0, 0, 1, 0, 0, 0, 1};
  grid.GetFizzGrid().SetMatrix(shear);
  // The 0.5 lies off the diagonal and is ignored, so a true result does not mean that the cell is
  // free of shear.
  EXPECT_TRUE(grid.IsRegular());
  const float stretch[9] = {1, 0, 0, 0, 1.5f, 0, 0, 0, 1};
  grid.GetFizzGrid().SetMatrix(stretch);
  EXPECT_FALSE(grid.IsRegular());
}

TEST(QZSkewGrid, CopiesAreDeep) {
  QZSkewGrid grid(QZGridFileTesting::IndexedGrid(2, 2, 2, 0, 0, 0, 1));
  QZSkewGrid copy(grid);
  // Writes through the copy and then reads the original; shared storage would show -1 there
  // instead of 0.5.
  copy.GetValues()[0] = -1;
  EXPECT_EQ(grid.GetValues()[0], 0.5f);
  QZSkewGrid assigned;
  assigned = grid;
  EXPECT_EQ(assigned.GetValues()[7], 111.5f);
  EXPECT_NE(assigned.GetValues(), grid.GetValues());
}

TEST(QZSkewGrid, TypeTestsFollowTheirChains) {
  const QZSkewGrid skew;
  const QZFizzGrid& fizz = skew.GetFizzGrid();
  EXPECT_TRUE(skew.IsDataType(QZTypeId<QZSkewGrid>));
  EXPECT_TRUE(skew.IsDataType(QZTypeId<QZGridAbstractBase>));
  EXPECT_TRUE(skew.IsDataType(QZTypeId<QZBase>));
  EXPECT_TRUE(fizz.IsDataType(QZTypeId<QZFizzGrid>));
  EXPECT_TRUE(fizz.IsDataType(QZTypeId<QZBase>));
  // The two chains meet only at QZBase. A QZFizzGrid does not pass as a QZGridAbstractBase, while
  // the QZSkewGrid that holds it does.
  EXPECT_FALSE(fizz.IsDataType(QZTypeId<QZGridAbstractBase>));
  // The hashed text includes the word class and the namespace, so renaming or moving a type
  // changes its identifier.
  EXPECT_EQ(QZTypeId<QZFizzGrid>, QZFnv1a("class QZSystem::QZFizzGrid"));
  EXPECT_EQ(QZTypeId<QZSkewGrid>, QZFnv1a("class QZSystem::QZSkewGrid"));
}

}  // namespace

}  // namespace qzfizzgrid_test
