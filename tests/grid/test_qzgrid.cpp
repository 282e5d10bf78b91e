// QZGrid<T>: the owned array follows the point counts (zeroed) and survives spacing and mid
// changes; copies are deep; assignment takes generic data, title, geometry and values.
#include "grid/qzgrid.h"

#include <memory>  // for std::unique_ptr
#include <vector>  // for std::vector

#include <gtest/gtest.h>

#include "tests/grid/qzgridtesting.h"  // for GeometryOf

namespace qzgrid_test {

using namespace QZSystem;
using QZGridTesting::GeometryOf;

namespace {

// Takes a snapshot of GetSize() values, so a test can keep it and compare after the grid has
// changed or replaced its array.
std::vector<float> ValuesOf(const QZGrid<float>& grid) {
  return std::vector<float>(grid.GetValues(), grid.GetValues() + grid.GetSize());
}

// A 2 x 2 x 2 grid at (1, 2, 3), spacing 0.5, holding 1 .. 8.
QZGrid<float> Numbered() {
  // The counts must be set before the values, because new counts replace the array with zeros. The
  // 8 passed below is 2 * 2 * 2.
  QZGrid<float> grid;
  grid.SetDimensions(2, 2, 2);
  grid.SetMid(1.0f, 2.0f, 3.0f);
  grid.SetSpacing(0.5f);
  const std::vector<float> values = {1, 2, 3, 4, 5, 6, 7, 8};
  grid.SetValues(values.data(), 8);
  return grid;
}

// A new grid already owns an array of one element, matching its single point, so GetValues is not
// null before any dimensions are set.
TEST(QZGrid, DefaultHoldsOneZeroOverTheDefaultGeometry) {
  const QZGrid<float> grid;
  EXPECT_EQ(GeometryOf(grid), GeometryOf(QZGridBase()));
  EXPECT_EQ(ValuesOf(grid), std::vector<float>{0.0f});
  const QZGrid<int> ints;
  ASSERT_NE(ints.GetValues(), nullptr);
  EXPECT_EQ(ints.GetValues()[0], 0);
}

// Setting the same counts again keeps the values. A real change does not carry the old ones over:
// going from 2 to 3 points along x gives 3 * 2 * 2 = 12 zeros, with none of 1 to 8 left.
TEST(QZGrid, NewCountsZeroTheValuesAndOtherChangesKeepThem) {
  QZGrid<float> grid = Numbered();
  const std::vector<float> numbered = ValuesOf(grid);
  ASSERT_TRUE(grid.SetSpacing(2.0f));
  ASSERT_TRUE(grid.SetMid(-1.0f, -1.0f, -1.0f));
  ASSERT_TRUE(grid.SetDimensions(2, 2, 2));
  EXPECT_EQ(ValuesOf(grid), numbered);
  ASSERT_TRUE(grid.SetXDim(3));
  EXPECT_EQ(ValuesOf(grid), std::vector<float>(12, 0.0f));
}

// The array stays at eight elements and is zeroed, while the title is emptied. Code that wants a
// one-point grid again has to set the counts itself.
TEST(QZGrid, ClearKeepsTheGeometryAndZeroesTheValues) {
  QZGrid<float> grid = Numbered();
  grid.SetTitle("t");
  grid.Clear();
  EXPECT_EQ(grid.GetSize(), 8u);
  EXPECT_EQ(grid.GetTitle(), "");
  EXPECT_EQ(ValuesOf(grid), std::vector<float>(8, 0.0f));
}

TEST(QZGrid, CopiesOwnTheirValues) {
  QZGrid<float> grid = Numbered();
  grid.SetTitle("receptor");
  grid.SetFloatDataByName("grid datum", 1.5f);
  const QZGrid<float> copy(grid);
  const std::unique_ptr<QZGrid<float>> created(grid.CreateCopy());
  // The cast makes both pointers the same const type, without which the element type of the braced
  // list could not be deduced.
  for (const QZGrid<float>* other : {&copy, static_cast<const QZGrid<float>*>(created.get())}) {
    EXPECT_EQ(GeometryOf(*other), GeometryOf(grid));
    EXPECT_EQ(other->GetTitle(), "receptor");
    EXPECT_TRUE(other->HasDataByName("grid datum"));
    EXPECT_EQ(ValuesOf(*other), ValuesOf(grid));
    EXPECT_NE(other->GetValues(), grid.GetValues());
  }
  // Writing to the source after the copy shows that the two arrays are separate, beyond their
  // addresses being different.
  grid.GetValues()[0] = 100.0f;
  EXPECT_EQ(copy.GetValues()[0], 1.0f);
}

TEST(QZGrid, AssignmentTakesEverythingAndMarksTheGeometryAsGiven) {
  const QZGrid<float> source = Numbered();
  QZGrid<float> target;
  target.SetIntDataByName("target datum", 1);
  target = source;
  EXPECT_EQ(GeometryOf(target), GeometryOf(source));
  EXPECT_EQ(ValuesOf(target), ValuesOf(source));
  EXPECT_FALSE(target.HasDataByName("target datum")) << "generic data is replaced";

  // The default grid has a different geometry from the target: the setters run and mark it set.
  target = QZGrid<float>();
  // The assigned default grid reports neither a spacing nor a mid as given, yet the target reports
  // both. Assignment therefore does not reproduce the source's flags, and the size shrinks from 8
  // points to 1.
  EXPECT_EQ(target.GetSize(), 1u);
  EXPECT_TRUE(target.HasSpacing());
  float x, y, z;
  EXPECT_TRUE(target.GetMid(x, y, z));
  EXPECT_EQ(ValuesOf(target), std::vector<float>{0.0f});
}

TEST(QZGrid, SelfAssignmentChangesNothing) {
  QZGrid<float> grid = Numbered();
  const std::vector<float> before = ValuesOf(grid);
  // If assignment to itself resized or cleared the array before copying, the values 1 to 8 would
  // be lost.
  const QZGrid<float>& same = grid;
  grid = same;
  EXPECT_EQ(ValuesOf(grid), before);
}

// These two calls replace the geometry and the values without touching title or generic data,
// which plain assignment would overwrite. The order matters: adopting the geometry makes room for
// eight zeros, and the copy then fills them.
TEST(QZGrid, AdoptGeometryThenCopyValuesLeavesTitleAndDataAlone) {
  const QZGrid<float> stored = Numbered();
  QZGrid<float> out;
  out.SetTitle("mine");
  out.SetIntDataByName("out datum", 7);
  ASSERT_TRUE(out.AdoptGeometry(stored));
  EXPECT_EQ(ValuesOf(out), std::vector<float>(8, 0.0f));
  ASSERT_TRUE(out.CopyValues(stored));
  EXPECT_EQ(ValuesOf(out), ValuesOf(stored));
  EXPECT_EQ(out.GetTitle(), "mine");
  EXPECT_TRUE(out.HasDataByName("out datum"));
}

TEST(QZGrid, TypeIdentifiersHashTheClassNamesAndAcceptTheFixedBase) {
  // FNV-1a 64 of "class QZSystem::QZGrid<float>", "...<int>" and their bases, computed
  // independently.
  const QZGrid<float> floats;
  // The identifiers are hashes of the class names, so renaming a class or its namespace changes
  // them and fails these literals. The test accepts a type's own bases, but neither the base of
  // another value type nor a derived class.
  const QZGrid<int> ints;
  EXPECT_EQ(floats.GetDataType(), 0x1975EBFDA32A16C4ULL);
  EXPECT_EQ(ints.GetDataType(), 0x81EAD5B1A10F0375ULL);
  EXPECT_TRUE(floats.IsDataType(0x52552E53B51293CEULL)) << "QZFixedGrid<float>";
  EXPECT_TRUE(floats.IsDataType(0x7F504D02BCC43571ULL)) << "QZGridBase";
  EXPECT_TRUE(floats.IsDataType(0x1C1C773E54594651ULL)) << "QZBase";
  EXPECT_FALSE(floats.IsDataType(0x0A59A06D4FEC3473ULL)) << "QZFixedGrid<int>";
  EXPECT_FALSE(floats.IsDataType(0x2AEF016D1736DA28ULL)) << "QZScalarGrid is derived";
}

}  // namespace

}  // namespace qzgrid_test
