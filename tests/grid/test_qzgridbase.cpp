// QZGridBase: the default geometry, the setters with their refusals and messages, the derived
// extents and point coordinates, copies, and the geometry copy and box between grids.
#include "grid/qzgridbase.h"

#include <cmath>    // for std::nanf
#include <cstdint>  // for uint32_t
#include <limits>   // for std::numeric_limits
#include <memory>   // for std::unique_ptr
#include <new>      // for std::bad_alloc
#include <string>   // for std::string
#include <vector>   // for std::vector

#include <gtest/gtest.h>

#include "foundation/qzerrorhandlerimpl.h"    // for QZSystem::QZErrorLevel
#include "tests/foundation/qzerrortesting.h"  // for RecordingHandler, ScopedHandler
#include "tests/grid/qzgridtesting.h"         // for CountingGrid, GeometryOf

namespace qzgridbase_test {

using namespace QZSystem;
using QZErrorTesting::Message;
using QZErrorTesting::RecordingHandler;
using QZErrorTesting::ScopedHandler;
using QZGridTesting::CountingGrid;
using QZGridTesting::Geometry;
using QZGridTesting::GeometryOf;

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
const float kNaN = std::nanf("");

// Messages are compared whole, so both the level and the exact text must match.
Message WarningOf(const std::string& text) { return {QZErrorLevel::Warning, text}; }

// In order: the three counts, the size, the mid, the spacing, four flags for what has been set,
// and a minimum and maximum for each axis. An extent is the mid plus or minus half of count times
// spacing, here 1 * 0.5 / 2 = 0.25.
const Geometry kDefaultGeometry{1,     1,     1,     1,     0.0f,  0.0f,  0.0f,   0.5f, false,
                                false, false, false, -0.25f, 0.25f, -0.25f, 0.25f, -0.25f, 0.25f};

// Nothing set does not mean nothing usable: the defaults are returned, and only the flags say that
// they were not given. GetMid writes the three zeros over the sevens even though it returns false.
TEST(QZGridBase, DefaultIsOnePointAtTheOriginWithNothingSet) {
  RecordingHandler recorder;
  // The recorder is declared first so that it outlives the object that installs it as the handler.
  ScopedHandler installed(recorder);
  const QZGridBase grid;
  EXPECT_EQ(GeometryOf(grid), kDefaultGeometry);
  EXPECT_FLOAT_EQ(grid.GetInverseSpacing(), 2.0f);
  float x = 7, y = 7, z = 7;
  EXPECT_FALSE(grid.GetMid(x, y, z));
  EXPECT_EQ(x, 0.0f);
  EXPECT_EQ(y, 0.0f);
  EXPECT_EQ(z, 0.0f);
  uint32_t dx = 0, dy = 0, dz = 0;
  EXPECT_TRUE(grid.GetDimensions(dx, dy, dz));
  // Packs the three counts into one number, so a single comparison covers 1, 1 and 1.
  EXPECT_EQ(dx * 100 + dy * 10 + dz, 111u);
  EXPECT_FALSE(grid.HasTitle());
  EXPECT_EQ(grid.GetTitle(), "");
  EXPECT_TRUE(recorder.Messages().empty());
}

TEST(QZGridBase, ExtentsEncloseOneCellAroundEveryPoint) {
  // Three points along x at spacing 1 around 0 lie at -1, 0, 1; the cells around them span
  // -1.5 .. 1.5.
  QZGridBase grid;
  // With four points along y around 10, the extent is 10 - 2 to 10 + 2, and the first point lies
  // half a cell inside it at 8.5. The one point along z sits on the mid itself.
  ASSERT_TRUE(grid.SetDimensions(3, 4, 1));
  ASSERT_TRUE(grid.SetSpacing(1.0f));
  ASSERT_TRUE(grid.SetMid(0.0f, 10.0f, -2.0f));
  EXPECT_EQ(grid.GetXMin(), -1.5f);
  EXPECT_EQ(grid.GetXMax(), 1.5f);
  EXPECT_EQ(grid.GetYMin(), 8.0f);
  EXPECT_EQ(grid.GetYMax(), 12.0f);
  EXPECT_EQ(grid.GetZMin(), -2.5f);
  EXPECT_EQ(grid.GetZMax(), -1.5f);
  EXPECT_EQ(grid.GetSize(), 12u);
  EXPECT_FLOAT_EQ(grid.GetInverseSpacing(), 1.0f);
  const float expectedX[] = {-1.0f, 0.0f, 1.0f};
  for (uint32_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    float x, y, z;
    EXPECT_TRUE(grid.GetPointCoords(i, 0, 0, x, y, z));
    EXPECT_EQ(x, expectedX[i]);
    EXPECT_EQ(y, 8.5f);
    EXPECT_EQ(z, -2.0f);
  }
}

TEST(QZGridBase, PointCoordinatesAreWrittenForAnyIndexButFlaggedInsideOnly) {
  // The x extent starts at 1 - 4 * 0.5 / 2 = 0, so point i lies at 0.25 + 0.5 * i. Index 4 is one
  // past the end and still yields 2.25. The three outside rows exceed one axis each, so a missing
  // check on any axis would show.
  QZGridBase grid(4, 2, 3, 1.0f, 2.0f, 3.0f, 0.5f, "box");
  struct Row {
    uint32_t i, j, k;
    float x, y, z;
    bool inside;
  };
  const Row rows[] = {
      {0, 0, 0, 0.25f, 1.75f, 2.5f, true},  {3, 1, 2, 1.75f, 2.25f, 3.5f, true},
      {4, 0, 0, 2.25f, 1.75f, 2.5f, false}, {0, 2, 0, 0.25f, 2.75f, 2.5f, false},
      {0, 0, 3, 0.25f, 1.75f, 4.0f, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.i << "," << row.j << "," << row.k);
    float x, y, z;
    EXPECT_EQ(grid.GetPointCoords(row.i, row.j, row.k, x, y, z), row.inside);
    EXPECT_EQ(x, row.x);
    EXPECT_EQ(y, row.y);
    EXPECT_EQ(z, row.z);
  }
}

TEST(QZGridBase, SpacingRefusesNonPositiveSilentlyAndNonFiniteWithAWarning) {
  RecordingHandler recorder;
  ScopedHandler installed(recorder);
  struct Row {
    float spacing;
    const char* warning;  // null: refused without a message
  };
  // Minus infinity is also below zero but does warn, so the test for finite values has to come
  // before the silent refusal of values that are not positive.
  const Row rows[] = {
      {0.0f, nullptr},
      {-1.0f, nullptr},
      {kNaN, "SetSpacing unable to handle NaN: nan"},
      {kInf, "SetSpacing unable to handle NaN: inf"},
      {-kInf, "SetSpacing unable to handle NaN: -inf"},
  };
  // One grid serves all rows, so a refused value that left a trace would also fail the rows after
  // it.
  CountingGrid grid;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.spacing);
    // The recorder keeps earlier messages, so each row compares against the count from before its
    // own call.
    const size_t before = recorder.Messages().size();
    EXPECT_FALSE(grid.SetSpacing(row.spacing));
    EXPECT_EQ(GeometryOf(grid), kDefaultGeometry);
    const std::vector<Message> messages = recorder.Messages();
    if (row.warning) {
      ASSERT_EQ(messages.size(), before + 1);
      EXPECT_EQ(messages.back(), WarningOf(row.warning));
    } else {
      EXPECT_EQ(messages.size(), before);
    }
  }
  EXPECT_TRUE(grid.SetSpacing(0.25f));
  EXPECT_TRUE(grid.HasSpacing());
  EXPECT_EQ(grid.GetInverseSpacing(), 4.0f);
  // The new spacing moves the extents at once: 1 * 0.25 / 2 = 0.125.
  EXPECT_EQ(grid.GetXMax(), 0.125f);
  EXPECT_EQ(grid.reallocations, 0) << "spacing does not change the point counts";
}

TEST(QZGridBase, EachMidSetterRefusesNonFiniteWithItsOwnText) {
  RecordingHandler recorder;
  ScopedHandler installed(recorder);
  struct Row {
    // The three setters share a signature, so a member pointer lets one loop check that each names
    // itself in its message.
    bool (QZGridBase::*setter)(float);
    const char* text;
  };
  const Row rows[] = {
      {&QZGridBase::SetXMid, "SetXMid unable to handle NaN: nan"},
      {&QZGridBase::SetYMid, "SetYMid unable to handle NaN: nan"},
      {&QZGridBase::SetZMid, "SetZMid unable to handle NaN: nan"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    QZGridBase grid;
    const size_t before = recorder.Messages().size();
    EXPECT_FALSE((grid.*row.setter)(kNaN));
    EXPECT_EQ(GeometryOf(grid), kDefaultGeometry);
    const std::vector<Message> messages = recorder.Messages();
    ASSERT_EQ(messages.size(), before + 1);
    EXPECT_EQ(messages.back(), WarningOf(row.text));
    EXPECT_TRUE((grid.*row.setter)(-3.5f)) << "negative mids are fine";
  }
}

// Each axis has its own flag, and GetMid returns true only when all three are set. The x extent
// already follows the new mid, 1 - 0.25 to 1 + 0.25, without waiting for the other two axes.
TEST(QZGridBase, OneMidAloneLeavesTheMidPointIncomplete) {
  QZGridBase grid;
  EXPECT_TRUE(grid.SetXMid(1.0f));
  EXPECT_TRUE(grid.HasXMid());
  EXPECT_FALSE(grid.HasYMid());
  float x, y, z;
  EXPECT_FALSE(grid.GetMid(x, y, z));
  EXPECT_EQ(x, 1.0f);
  EXPECT_EQ(grid.GetXMin(), 0.75f);
  EXPECT_EQ(grid.GetXMax(), 1.25f);
}

// A false result from SetMid does not mean that nothing changed. Here y is stored between two
// refusals, and the warnings arrive in x, z order. Callers that need all or nothing must check the
// values first.
TEST(QZGridBase, SetMidCallsAllThreeEvenAfterARefusal) {
  RecordingHandler recorder;
  ScopedHandler installed(recorder);
  QZGridBase grid;
  EXPECT_FALSE(grid.SetMid(kNaN, 2.0f, kInf));
  EXPECT_FALSE(grid.HasXMid());
  EXPECT_TRUE(grid.HasYMid());
  EXPECT_EQ(grid.GetYMid(), 2.0f);
  EXPECT_FALSE(grid.HasZMid());
  const std::vector<Message> expected = {WarningOf("SetXMid unable to handle NaN: nan"),
                                         WarningOf("SetZMid unable to handle NaN: inf")};
  EXPECT_EQ(recorder.Messages(), expected);
  EXPECT_TRUE(grid.SetMid(1.0f, 2.0f, 3.0f));
  float x, y, z;
  EXPECT_TRUE(grid.GetMid(x, y, z));
}

// A zero count is refused before any memory is touched, and setting the counts already in force
// returns true without a reallocation. The counter therefore stays at 1 until z really changes,
// when 2 * 3 * 5 gives 30 points.
TEST(QZGridBase, ZeroCountsAreRefusedAndTheCurrentCountsNeedNoReallocation) {
  CountingGrid grid;
  ASSERT_TRUE(grid.SetDimensions(2, 3, 4));
  EXPECT_EQ(grid.reallocations, 1);
  const Geometry before = GeometryOf(grid);
  EXPECT_FALSE(grid.SetDimensions(0, 5, 5));
  EXPECT_FALSE(grid.SetDimensions(5, 5, 0));
  EXPECT_FALSE(grid.SetXDim(0));
  EXPECT_FALSE(grid.SetYDim(0));
  EXPECT_FALSE(grid.SetZDim(0));
  EXPECT_TRUE(grid.SetDimensions(2, 3, 4));
  EXPECT_TRUE(grid.SetYDim(3));
  EXPECT_EQ(GeometryOf(grid), before);
  EXPECT_EQ(grid.reallocations, 1);
  EXPECT_TRUE(grid.SetZDim(5));
  EXPECT_EQ(grid.GetSize(), 30u);
  // Five points at the default spacing of 0.5 reach 5 * 0.5 / 2 = 1.25 from the mid.
  EXPECT_EQ(grid.GetZMax(), 1.25f);
  EXPECT_EQ(grid.reallocations, 2);
}

TEST(QZGridBase, CountsPastThirtyTwoBitsAreRefusedWithTheFactors) {
  RecordingHandler recorder;
  ScopedHandler installed(recorder);
  CountingGrid grid;
  // 65536 * 65536 is 2^32, one more than a 32-bit count can hold, and would wrap to 0. One row
  // fewer, 65536 * 65535 = 4294901760, still fits. The product is checked in two steps, x by y and
  // then by z, and the warning names the two factors of the step that failed.
  EXPECT_FALSE(grid.SetDimensions(65536, 65536, 1));
  EXPECT_EQ(GeometryOf(grid), kDefaultGeometry);
  EXPECT_EQ(grid.reallocations, 0);
  EXPECT_TRUE(grid.SetDimensions(65536, 65535, 1));
  EXPECT_EQ(grid.GetSize(), 4294901760u);
  // SetZDim checks (xdim * ydim) against the new z count.
  EXPECT_FALSE(grid.SetZDim(2));
  EXPECT_EQ(grid.GetZDim(), 1u);
  const std::vector<Message> expected = {
      WarningOf("Grid dimensions too large for memory size: 65536 x 65536"),
      WarningOf("Grid dimensions too large for memory size: 4294901760 x 2")};
  EXPECT_EQ(recorder.Messages(), expected);
}

// The counts must match the memory that is really there, so an allocation that throws has to leave
// the former geometry in place, extents and size included. The exception still reaches the caller,
// unlike a refusal, which returns false.
TEST(QZGridBase, AFailedReallocationPutsTheOldCountsBack) {
  CountingGrid grid;
  ASSERT_TRUE(grid.SetDimensions(2, 2, 2));
  const Geometry before = GeometryOf(grid);
  grid.failNextReallocation = true;
  EXPECT_THROW(grid.SetDimensions(5, 6, 7), std::bad_alloc);
  EXPECT_EQ(GeometryOf(grid), before);
  // Armed again for the single-axis setter, so that both ways of changing counts are seen to
  // restore them.
  grid.failNextReallocation = true;
  EXPECT_THROW(grid.SetXDim(9), std::bad_alloc);
  EXPECT_EQ(GeometryOf(grid), before);
}

TEST(QZGridBase, GeometryConstructorTakesEverythingAsGivenAndSetsAllFlags) {
  // The size is 3 * 1 * 2 = 6. With spacing 2 the half widths are 3, 1 and 2, which around the mid
  // (1, 2, 3) gives -2 to 4, 1 to 3 and 1 to 5.
  const QZGridBase grid(3, 1, 2, 1.0f, 2.0f, 3.0f, 2.0f, "map");
  const Geometry expected{3,    1,    2,    6,    1.0f, 2.0f, 3.0f, 2.0f, true,
                          true, true, true, -2.0f, 4.0f, 1.0f, 3.0f, 1.0f, 5.0f};
  EXPECT_EQ(GeometryOf(grid), expected);
  EXPECT_EQ(grid.GetTitle(), "map");
  EXPECT_EQ(grid.GetInverseSpacing(), 0.5f);
  // The setters refuse a zero count but this constructor stores it, so a grid of size 0 can exist.
  // Other code that takes a grid has to allow for that.
  const QZGridBase empty(0, 4, 4, 0.0f, 0.0f, 0.0f, 1.0f, "");
  EXPECT_EQ(empty.GetSize(), 0u) << "zero counts are not checked here";
}

TEST(QZGridBase, GeometryConstructorThrowsWhenTheCountsDoNotFit) {
  // Storing a wrapped size would leave value grids with fewer values than points.
  RecordingHandler recorder;
  ScopedHandler installed(recorder);
  // A constructor cannot return false, so the overflow that SetDimensions merely refuses becomes
  // an exception here, after the same warning.
  EXPECT_THROW(QZGridBase(65536, 65536, 1, 0.0f, 0.0f, 0.0f, 1.0f, ""), std::bad_alloc);
  const std::vector<Message> expected = {
      WarningOf("Grid dimensions too large for memory size: 65536 x 65536")};
  EXPECT_EQ(recorder.Messages(), expected);
}

TEST(QZGridBase, CopyCarriesGeometryFlagsTitleAndGenericData) {
  QZGridBase grid;
  grid.SetDimensions(2, 3, 4);
  // Only the y mid is given, so the copy has to carry each flag separately and not mark all three
  // axes as set.
  grid.SetYMid(5.0f);
  grid.SetSpacing(0.25f);
  grid.SetTitle("site");
  grid.SetIntDataByName("grid copy datum", 42);
  const QZGridBase copy(grid);
  EXPECT_EQ(GeometryOf(copy), GeometryOf(grid));
  EXPECT_EQ(copy.GetTitle(), "site");
  EXPECT_TRUE(copy.HasDataByName("grid copy datum"));
  // The caller owns the object that CreateCopy returns.
  const std::unique_ptr<QZGridBase> created(grid.CreateCopy());
  EXPECT_EQ(GeometryOf(*created), GeometryOf(grid));
  EXPECT_EQ(created->GetDataType(), grid.GetDataType());
}

TEST(QZGridBase, ClearEmptiesTitleAndDataButKeepsGeometryAndFlags) {
  CountingGrid grid;
  grid.SetDimensions(2, 2, 1);
  grid.SetMid(1.0f, 1.0f, 1.0f);
  grid.SetTitle("t");
  grid.SetIntDataByName("grid clear datum", 1);
  const Geometry before = GeometryOf(grid);
  const int reallocations = grid.reallocations;
  grid.Clear();
  EXPECT_EQ(GeometryOf(grid), before);
  EXPECT_FALSE(grid.HasTitle());
  EXPECT_FALSE(grid.HasDataByName("grid clear datum"));
  // Clear runs the reallocation once although the counts stay the same, whereas setting unchanged
  // counts skips it. In QZGrid the values are zero after Clear.
  EXPECT_EQ(grid.reallocations, reallocations + 1);
}

TEST(QZGridBase, TypeIdentifiersHashTheClassNames) {
  // FNV-1a 64 of "class QZSystem::QZGridBase" and its bases, computed independently.
  const QZGridBase grid;
  // The type test looks from a class up to its bases, so a plain QZGridBase accepts the two above
  // it and refuses the value grids below it.
  EXPECT_EQ(grid.GetDataType(), 0x7F504D02BCC43571ULL);
  EXPECT_TRUE(grid.IsDataType(0x7F504D02BCC43571ULL));
  EXPECT_TRUE(grid.IsDataType(0xB4CF633542FECD97ULL)) << "QZGridAbstractBase";
  EXPECT_TRUE(grid.IsDataType(0x1C1C773E54594651ULL)) << "QZBase";
  EXPECT_FALSE(grid.IsDataType(0x1975EBFDA32A16C4ULL)) << "QZGrid<float> is derived";
}

TEST(QZGridBox, WritesLengthsAndCentreOnlyWhenTheyWereGiven) {
  // The nines mark untouched output. QZGetGridBox returns no status, so a caller must fill the
  // arrays beforehand or check the grid's flags to know whether they were written.
  float centre[3] = {9, 9, 9};
  float lengths[3] = {9, 9, 9};
  QZGridBase grid;
  QZGetGridBox(grid, centre, lengths);
  EXPECT_EQ(std::vector<float>(centre, centre + 3), std::vector<float>(3, 9.0f));
  EXPECT_EQ(std::vector<float>(lengths, lengths + 3), std::vector<float>(3, 9.0f));

  grid.SetDimensions(2, 3, 4);
  grid.SetSpacing(0.5f);
  grid.SetXMid(1.0f);
  grid.SetYMid(2.0f);
  // Lengths and centre are decided separately. The spacing is now given, so the lengths become 2 *
  // 0.5, 3 * 0.5 and 4 * 0.5, while the centre waits for the third mid.
  QZGetGridBox(grid, centre, lengths);
  EXPECT_EQ(std::vector<float>(lengths, lengths + 3), (std::vector<float>{1.0f, 1.5f, 2.0f}));
  EXPECT_EQ(std::vector<float>(centre, centre + 3), std::vector<float>(3, 9.0f))
      << "z mid not given";

  grid.SetZMid(3.0f);
  // A null lengths pointer stops the centre from being written too, even with all three mids
  // given.
  QZGetGridBox(grid, centre, nullptr);
  EXPECT_EQ(std::vector<float>(centre, centre + 3), std::vector<float>(3, 9.0f)) << "null lengths";
  QZGetGridBox(grid, centre, lengths);
  EXPECT_EQ(std::vector<float>(centre, centre + 3), (std::vector<float>{1.0f, 2.0f, 3.0f}));
}

// The comparison comes first, so a target that already matches is left alone and its flags stay
// false. After a true result a caller cannot assume that the spacing and mid are marked as given.
TEST(QZCopyGridGeometry, IdenticalGeometryCallsNothing) {
  CountingGrid target;
  const QZGridBase source;
  EXPECT_TRUE(QZCopyGridGeometry(target, source));
  EXPECT_EQ(GeometryOf(target), kDefaultGeometry) << "not even the set-flags change";
  EXPECT_EQ(target.reallocations, 0);
}

TEST(QZCopyGridGeometry, OtherGeometryRunsTheSettersAndMarksTheFlags) {
  CountingGrid target;
  const QZGridBase source(3, 2, 1, 4.0f, 5.0f, 6.0f, 0.75f, "ignored");
  EXPECT_TRUE(target.AdoptGeometry(source));
  // The source came from the geometry constructor, so its flags are all true, and the target's
  // become true through the setters.
  Geometry expected = GeometryOf(source);
  EXPECT_EQ(GeometryOf(target), expected);
  EXPECT_EQ(target.GetTitle(), "") << "the title is not geometry";
  EXPECT_EQ(target.reallocations, 1);

  // Only the mid differs: spacing and counts are set again without reallocation.
  const QZGridBase moved(3, 2, 1, 0.0f, 5.0f, 6.0f, 0.75f, "");
  // The setters run again for the changed x mid, but the counts are the ones already in force, so
  // a value grid would keep its array.
  EXPECT_TRUE(QZCopyGridGeometry(target, moved));
  EXPECT_EQ(target.GetXMid(), 0.0f);
  EXPECT_EQ(target.reallocations, 1);
}

// The setters run in the order spacing, counts, mid, and the first refusal ends the copy without
// undoing what came before. After a false result the target can hold a mix of old and new
// geometry. The constructor is used for the source because it accepts the zero count.
TEST(QZCopyGridGeometry, StopsAtTheFirstRefusedSetter) {
  CountingGrid target;
  const QZGridBase zeroCounts(0, 2, 2, 1.0f, 1.0f, 1.0f, 2.0f, "");
  EXPECT_FALSE(QZCopyGridGeometry(target, zeroCounts));
  EXPECT_EQ(target.GetSpacing(), 2.0f) << "the spacing was set before the counts were refused";
  EXPECT_FALSE(target.HasXMid()) << "the mid is not reached";
}

}  // namespace

}  // namespace qzgridbase_test
