// Grids over a borrowed array: SetValues with its checks in order, copies that share the array,
// counts that leave the array alone, and the value copy between grids of one geometry.
#include "grid/qzfixedgrid.h"

#include <memory>    // for std::unique_ptr
#include <typeinfo>  // for typeid
#include <vector>    // for std::vector

#include <gtest/gtest.h>

#include "foundation/qzerrorhandlerimpl.h"    // for QZSystem::QZErrorLevel
#include "tests/foundation/qzerrortesting.h"  // for RecordingHandler, ScopedHandler

namespace qzfixedgrid_test {

using namespace QZSystem;
using QZErrorTesting::Message;
using QZErrorTesting::RecordingHandler;
using QZErrorTesting::ScopedHandler;

namespace {

// The tests compare these with the complete recorded list, so a changed severity, wording or
// order, or one extra message, makes them fail.
const Message kWrongSize{QZErrorLevel::Warning, "Attempting to set grid data with wrong size array"};
const Message kZeroPointer{QZErrorLevel::Warning, "Attempting to set grid data with zero pointer"};

TEST(QZFixedGrid, SetValuesChecksTheCountBeforeThePointer) {
  RecordingHandler recorder;
  // Declared after the recorder so that it is destroyed first, while the handler it was given
  // still exists.
  ScopedHandler installed(recorder);
  std::vector<float> array(8, 0.0f);
  QZFixedGrid<float> grid(2, 2, 2, 0.0f, 0.0f, 0.0f, 1.0f, "", array.data());
  const std::vector<float> values = {1, 2, 3, 4, 5, 6, 7, 8};
  // This call breaks both rules at once, a null pointer and 7 values for 2 x 2 x 2 = 8 points. The
  // first expected message is the wrong-size one, which fixes the order of the checks.
  EXPECT_FALSE(grid.SetValues(nullptr, 7));
  // The vector holds only 8 floats, so announcing 9 relies on the refusal coming before any value
  // is read.
  EXPECT_FALSE(grid.SetValues(values.data(), 9));
  EXPECT_FALSE(grid.SetValues(nullptr, 8));
  // Still all zeros after three refusals: a refused call must not write part of its data.
  EXPECT_EQ(array, std::vector<float>(8, 0.0f));
  EXPECT_EQ(recorder.Messages(), (std::vector<Message>{kWrongSize, kWrongSize, kZeroPointer}));
  EXPECT_TRUE(grid.SetValues(values.data(), 8));
  EXPECT_EQ(array, values) << "the borrowed array receives the values";
}

TEST(QZFixedGrid, SetValuesOnAGridWithoutAnArrayIsRefused) {
  RecordingHandler recorder;
  ScopedHandler installed(recorder);
  QZFixedGrid<int> grid(1, 1, 1, 0.0f, 0.0f, 0.0f, 1.0f, "", nullptr);
  const int value = 3;
  // The count matches the single point and the source is valid, so the refusal can only come from
  // the grid's own null array. It is reported with the same text as a null source.
  EXPECT_FALSE(grid.SetValues(&value, 1));
  EXPECT_EQ(recorder.Messages(), std::vector<Message>{kZeroPointer});
}

TEST(QZFixedGrid, CountChangesLeaveTheBorrowedArrayAlone) {
  std::vector<int> array = {5, 6};
  QZFixedGrid<int> grid(2, 1, 1, 0.0f, 0.0f, 0.0f, 1.0f, "", array.data());
  // Shrinking from 2 points to 1 must neither reallocate nor trim. The grid keeps its pointer, and
  // the 6 that now lies beyond its range stays in the caller's vector.
  ASSERT_TRUE(grid.SetXDim(1));
  EXPECT_EQ(grid.GetValues(), array.data());
  EXPECT_EQ(array, (std::vector<int>{5, 6}));
  grid.Clear();
  // After Clear only the pointer is compared; the test makes no statement about the contents.
  EXPECT_EQ(grid.GetValues(), array.data());
}

TEST(QZFixedRefGrid, CopiesAreFixedGridsOverTheSameArray) {
  std::vector<float> array = {1, 2, 3};
  QZGridBase geometry(3, 1, 1, 1.0f, 0.0f, 0.0f, 0.5f, "channel");
  // The title and the named datum are put on the geometry before the view is built from it,
  // because the checks below expect them to travel to the view and on to its copy.
  geometry.SetIntDataByName("fixed ref datum", 4);
  const QZFixedRefGrid<float> view(geometry, array.data());
  EXPECT_EQ(view.GetTitle(), "channel");
  EXPECT_TRUE(view.HasDataByName("fixed ref datum"));
  // The caller owns the returned copy, hence the unique_ptr. The values still belong to the
  // vector, so deleting the copy must not free them.
  const std::unique_ptr<QZFixedGrid<float>> copy(view.CreateCopy());
  // Dereferencing gives the dynamic type, so this fails if the copy were still a QZFixedRefGrid,
  // which a base pointer alone would hide.
  EXPECT_EQ(typeid(*copy), typeid(QZFixedGrid<float>));
  EXPECT_EQ(copy->GetValues(), array.data());
  EXPECT_EQ(copy->GetTitle(), "channel");
  EXPECT_TRUE(copy->HasDataByName("fixed ref datum"));
  EXPECT_EQ(view.GetDataType(), QZTypeId<QZFixedGrid<float>>) << "the view reports as its base";
}

TEST(QZFixedGrid, TypeIdentifiersHashTheClassNames) {
  // FNV-1a 64 of "class QZSystem::QZFixedGrid<float>" (and <int>), computed independently.
  float f = 0;
  int i = 0;
  const QZFixedGrid<float> floats(1, 1, 1, 0.0f, 0.0f, 0.0f, 1.0f, "", &f);
  const QZFixedGrid<int> ints(1, 1, 1, 0.0f, 0.0f, 0.0f, 1.0f, "", &i);
  // Literals are used instead of calling the hash, so a change to either the hash function or the
  // hashed name shows up here.
  EXPECT_EQ(floats.GetDataType(), 0x52552E53B51293CEULL);
  EXPECT_EQ(ints.GetDataType(), 0x0A59A06D4FEC3473ULL);
  // The type test accepts a base class, but the float and int instantiations stay unrelated to
  // each other.
  EXPECT_TRUE(floats.IsDataType(QZTypeId<QZGridBase>));
  EXPECT_FALSE(floats.IsDataType(ints.GetDataType()));
}

TEST(QZCopyGridValues, CopiesOnlyBetweenGridsOfOneGeometry) {
  std::vector<int> sourceArray = {1, 2, 3, 4};
  std::vector<int> targetArray(4, 0);
  QZFixedGrid<int> source(2, 2, 1, 0.0f, 0.0f, 0.0f, 1.0f, "a", sourceArray.data());
  QZFixedGrid<int> target(2, 2, 1, 0.0f, 0.0f, 0.0f, 1.0f, "b", targetArray.data());
  // Dimensions and spacing still agree, so a shift of the x mid by 0.5 alone is enough to have the
  // copy refused, with the target left at zeros.
  ASSERT_TRUE(target.SetXMid(0.5f));
  EXPECT_FALSE(QZCopyGridValues(target, source)) << "mids differ";
  EXPECT_EQ(targetArray, std::vector<int>(4, 0));
  ASSERT_TRUE(target.SetXMid(0.0f));
  // The geometries match again while the titles "a" and "b" still differ, so titles take no part
  // in the comparison.
  EXPECT_TRUE(target.CopyValues(source));
  EXPECT_EQ(targetArray, sourceArray);
  EXPECT_TRUE(QZCopyGridValues(target, target)) << "copying onto itself";
  EXPECT_EQ(targetArray, sourceArray);
}

TEST(QZCopyGridValues, EmptyGridsCopyNothingAndMissingArraysAreRefused) {
  // An x dimension of 0 gives 0 x 1 x 1 = 0 points. With nothing to copy, the null arrays on both
  // sides are no obstacle and the copy succeeds.
  QZFixedGrid<float> emptySource(0, 1, 1, 0.0f, 0.0f, 0.0f, 1.0f, "", nullptr);
  QZFixedGrid<float> emptyTarget(0, 1, 1, 0.0f, 0.0f, 0.0f, 1.0f, "", nullptr);
  EXPECT_TRUE(QZCopyGridValues(emptyTarget, emptySource));
  float value = 1.0f;
  QZFixedGrid<float> source(1, 1, 1, 0.0f, 0.0f, 0.0f, 1.0f, "", &value);
  QZFixedGrid<float> target(1, 1, 1, 0.0f, 0.0f, 0.0f, 1.0f, "", nullptr);
  // With one point there is something to copy, so a missing array is refused on either side: first
  // as the target, then as the source.
  EXPECT_FALSE(QZCopyGridValues(target, source));
  EXPECT_FALSE(QZCopyGridValues(source, target));
}

}  // namespace

}  // namespace qzfixedgrid_test
