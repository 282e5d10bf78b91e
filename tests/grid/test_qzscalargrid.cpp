// QZScalarGrid: its constructors, the grid type through copies and both assignments, and Clear as
// the assignment of a default grid.
#include "grid/qzscalargrid.h"

#include <memory>  // for std::unique_ptr
#include <vector>  // for std::vector

#include <gtest/gtest.h>

#include "tests/grid/qzgridtesting.h"  // for GeometryOf

namespace qzscalargrid_test {

using namespace QZSystem;
using QZGridTesting::GeometryOf;

namespace {

// Copies the values out so that they can be compared as a whole; the grid holds one per point.
std::vector<float> ValuesOf(const QZGrid<float>& grid) {
  return std::vector<float>(grid.GetValues(), grid.GetValues() + grid.GetSize());
}

// One value for each of the 3 x 2 x 1 points used throughout. The constructor takes a bare pointer
// and no count, so the array has to be at least as long as the dimensions ask for.
const std::vector<float> kSix = {1, 2, 3, 4, 5, 6};

TEST(QZScalarGrid, GeometryConstructorCopiesGivenValuesOrZeroes) {
  const QZScalarGrid given(3, 2, 1, 1.0f, 2.0f, 3.0f, 0.5f, "esp", kSix.data());
  EXPECT_EQ(ValuesOf(given), kSix);
  EXPECT_EQ(given.GetTitle(), "esp");
  EXPECT_TRUE(given.HasSpacing());
  EXPECT_EQ(given.GetGridType(), QZGridType::Generic);
  // A null pointer is a valid argument and means six zeroes.
  const QZScalarGrid zeroes(3, 2, 1, 1.0f, 2.0f, 3.0f, 0.5f, "esp", nullptr);
  EXPECT_EQ(ValuesOf(zeroes), std::vector<float>(6, 0.0f));
}

TEST(QZScalarGrid, CopiesCarryTheGridTypeAndGridsWithoutOneGiveGeneric) {
  QZScalarGrid grid(3, 2, 1, 1.0f, 2.0f, 3.0f, 0.5f, "esp", kSix.data());
  EXPECT_TRUE(grid.SetGridType(9)) << "any int is kept";
  EXPECT_EQ(grid.GetGridType(), 9);
  const QZScalarGrid copy(grid);
  EXPECT_EQ(copy.GetGridType(), 9);
  EXPECT_EQ(ValuesOf(copy), kSix);
  const std::unique_ptr<QZScalarGrid> created(grid.CreateCopy());
  EXPECT_EQ(created->GetGridType(), 9);
  EXPECT_EQ(ValuesOf(*created), kSix);

  const QZGrid<float>& plain = grid;
  // The reference to the base picks the constructor that takes a QZGrid<float>, not the copy
  // constructor. It does not pick up the 9 the object really holds.
  const QZScalarGrid fromPlain(plain);
  EXPECT_EQ(fromPlain.GetGridType(), QZGridType::Generic);
  EXPECT_EQ(ValuesOf(fromPlain), kSix);
}

TEST(QZScalarGrid, AssignmentsSetTheGridType) {
  QZScalarGrid source(3, 2, 1, 1.0f, 2.0f, 3.0f, 0.5f, "esp", kSix.data());
  source.SetGridType(QZGridType::Electrostatic);
  // A default target differs in size, geometry and type, so nothing below can match by chance.
  QZScalarGrid target;
  target = source;
  EXPECT_EQ(target.GetGridType(), QZGridType::Electrostatic);
  EXPECT_EQ(ValuesOf(target), kSix);
  EXPECT_EQ(GeometryOf(target), GeometryOf(source));

  // Through the QZGrid<float> form the type becomes Generic, even when the source is the target.
  target = static_cast<const QZGrid<float>&>(target);
  EXPECT_EQ(target.GetGridType(), QZGridType::Generic);
  // Self-assignment must keep the six values although it resets the type.
  EXPECT_EQ(ValuesOf(target), kSix);
}

TEST(QZScalarGrid, AssigningADefaultGridMarksTheGeometryAsGiven) {
  QZScalarGrid target(3, 2, 1, 1.0f, 2.0f, 3.0f, 0.5f, "esp", kSix.data());
  // Shrinks six points to one. The default grid has no given spacing itself, so the flag checked
  // below is not copied from it: the target's own setters leave it set.
  target = QZScalarGrid();
  EXPECT_EQ(target.GetSize(), 1u);
  EXPECT_TRUE(target.HasSpacing());
  EXPECT_EQ(ValuesOf(target), std::vector<float>{0.0f});
}

TEST(QZScalarGrid, ClearIsTheAssignmentOfADefaultGrid) {
  // The spacing is 0.25 here because the usual 0.5 is also the default, and its return could not
  // be seen.
  QZScalarGrid grid(3, 2, 1, 1.0f, 2.0f, 3.0f, 0.25f, "esp", kSix.data());
  grid.SetGridType(QZGridType::XJ);
  grid.SetIntDataByName("scalar clear datum", 1);
  grid.Clear();
  EXPECT_EQ(grid.GetSize(), 1u);
  EXPECT_EQ(grid.GetSpacing(), 0.5f);
  EXPECT_EQ(grid.GetXMid(), 0.0f);
  EXPECT_TRUE(grid.HasSpacing());
  EXPECT_TRUE(grid.HasZMid());
  EXPECT_EQ(grid.GetTitle(), "");
  EXPECT_FALSE(grid.HasDataByName("scalar clear datum"));
  EXPECT_EQ(grid.GetGridType(), QZGridType::Generic);
  EXPECT_EQ(ValuesOf(grid), std::vector<float>{0.0f});

  QZScalarGrid untouched;
  // Nothing differs from a default grid, so no setter runs and the flags stay unset, in contrast
  // to the grid above.
  untouched.Clear();
  EXPECT_FALSE(untouched.HasSpacing()) << "the default geometry needs no setter";
}

TEST(QZScalarGrid, TypeTestAcceptsBothFloatGridBases) {
  // FNV-1a 64 of "class QZSystem::QZScalarGrid", computed independently.
  const QZScalarGrid grid;
  // A fixed number, so that renaming the class or changing the hash fails here.
  EXPECT_EQ(grid.GetDataType(), 0x2AEF016D1736DA28ULL);
  EXPECT_TRUE(grid.IsDataType(QZTypeId<QZGrid<float>>));
  EXPECT_TRUE(grid.IsDataType(QZTypeId<QZFixedGrid<float>>));
  EXPECT_TRUE(grid.IsDataType(QZTypeId<QZGridAbstractBase>));
  // The element type is part of the identity: a grid of ints is no base of this class.
  EXPECT_FALSE(grid.IsDataType(QZTypeId<QZGrid<int>>));
}

}  // namespace

}  // namespace qzscalargrid_test
