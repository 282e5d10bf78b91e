// Multi-grids: channel counts that keep values, views per channel and when they are rebuilt,
// SetValues on a channel, copies, assignment with its errors, and refusals of sizes past 32 bits.
#include "grid/qzmultigrid.h"

#include <algorithm>  // for std::fill_n
#include <memory>     // for std::unique_ptr
#include <new>        // for std::bad_alloc
#include <vector>     // for std::vector

#include <gtest/gtest.h>

#include "foundation/qzerrorhandlerimpl.h"    // for QZSystem::QZErrorLevel
#include "tests/foundation/qzerrortesting.h"  // for RecordingHandler, ScopedHandler

namespace qzmultigrid_test {

using namespace QZSystem;
using QZErrorTesting::Message;
using QZErrorTesting::RecordingHandler;
using QZErrorTesting::ScopedHandler;

namespace {

// Flattens the grid channel after channel, which relies on the values lying in one array with
// GetSize() of them per channel. The count is widened to size_t before the multiplication, so that
// the product is not formed in 32 bits where size_t is wider.
template <class T>
std::vector<T> AllValues(const QZFixedMultiGrid<T>& grid) {
  return std::vector<T>(grid.GetValues(),
                        grid.GetValues() + static_cast<size_t>(grid.GetNumGrids()) * grid.GetSize());
}

// Consecutive floats: Range(9, 8) holds 9 .. 16. Whole numbers this small are exact in a float, so
// the tests can compare them with ==.
std::vector<float> Range(float first, size_t count) {
  std::vector<float> values;
  for (size_t i = 0; i < count; ++i) values.push_back(first + static_cast<float>(i));
  return values;
}

// Two channels of 2 x 2 x 2 points, holding 1 .. 8 and 9 .. 16.
QZMultiGrid<float> TwoChannels() {
  QZMultiGrid<float> grid;
  // Shape and channel count come before the values, because a later change of the dimensions
  // zeroes every channel.
  grid.SetDimensions(2, 2, 2);
  grid.SetNumGrids(2);
  // The temporary vector dies at the end of the statement, so the grid has to copy the eight
  // values during the call.
  grid.SetValues(0, Range(1, 8).data(), 8);
  grid.SetValues(1, Range(9, 8).data(), 8);
  return grid;
}

TEST(QZFixedMultiGrid, DefaultHasOneChannelWithOneZeroAndItsView) {
  const QZFixedMultiGrid<int> grid;
  EXPECT_EQ(grid.GetNumGrids(), 1u);
  EXPECT_EQ(AllValues(grid), std::vector<int>{0});
  ASSERT_NE(grid.GetGrid(0), nullptr);
  // The same address, not just equal contents: a view shares the grid's array, so a write through
  // either is seen by both.
  EXPECT_EQ(grid.GetGrid(0)->GetValues(), grid.GetValues());
  EXPECT_EQ(grid.GetGrid(1), nullptr);
}

TEST(QZFixedMultiGrid, GrowingKeepsTheChannelsAndAddsZeroes) {
  QZMultiGrid<float> grid = TwoChannels();
  ASSERT_TRUE(grid.SetNumGrids(3));
  std::vector<float> expected = Range(1, 16);
  // The new third channel adds eight zeroes after 1 .. 16, which makes 24 values.
  expected.resize(24, 0.0f);
  EXPECT_EQ(AllValues(grid), expected);
  for (uint32_t channel = 0; channel < 3; ++channel) {
    SCOPED_TRACE(channel);
    ASSERT_NE(grid.GetGrid(channel), nullptr);
    // More channels need a larger array, so each view must point into the current one: channel 2
    // starts at value 16. A view left on the old array would dangle.
    EXPECT_EQ(grid.GetGrid(channel)->GetValues(), grid.GetValues() + 8 * channel);
    EXPECT_EQ(grid.GetGrid(channel)->GetSize(), 8u);
  }
  EXPECT_EQ(grid.GetGrid(3), nullptr);
}

TEST(QZFixedMultiGrid, ShrinkingKeepsTheFirstChannels) {
  QZMultiGrid<float> grid = TwoChannels();
  ASSERT_TRUE(grid.SetNumGrids(1));
  EXPECT_EQ(AllValues(grid), Range(1, 8));
  EXPECT_EQ(grid.GetGrid(1), nullptr);
  // A grid keeps at least one channel. The refusal leaves it usable, and asking for the count it
  // already has succeeds.
  EXPECT_FALSE(grid.SetNumGrids(0));
  EXPECT_TRUE(grid.SetNumGrids(1));
}

TEST(QZFixedMultiGrid, ChannelCountsPastThirtyTwoBitsAreRefusedSilently) {
  // Declared before the handler that refers to it, so that it is destroyed after it.
  RecordingHandler recorder;
  ScopedHandler installed(recorder);
  QZMultiGrid<float> grid = TwoChannels();
  // 2^29 x 8 is 2^32, which would wrap to 0 in 32 bits and look like a tiny request. The refusal
  // is the return value alone, with no message, and count and values stay as they were.
  EXPECT_FALSE(grid.SetNumGrids(1u << 29)) << "2^29 channels of 8 points need 2^32 values";
  EXPECT_EQ(grid.GetNumGrids(), 2u);
  EXPECT_EQ(AllValues(grid), Range(1, 16));
  EXPECT_TRUE(recorder.Messages().empty());
}

TEST(QZFixedMultiGrid, ReallocationPastThirtyTwoBitsThrowsAndKeepsTheGrid) {
  // Two channels of 2^31 points would need 2^32 values.
  QZMultiGrid<float> grid = TwoChannels();
  const std::vector<float> before = AllValues(grid);
  // The 2^31 points of one channel still fit in 32 bits, so the check has to include the channel
  // count. Where SetNumGrids returns false, this setter throws, and it must do so before the old
  // size, values or views are touched.
  EXPECT_THROW(grid.SetDimensions(65536, 32768, 1), std::bad_alloc);
  EXPECT_EQ(grid.GetSize(), 8u);
  EXPECT_EQ(AllValues(grid), before);
  // The views must have survived too, still eight values apart.
  EXPECT_EQ(grid.GetGrid(1)->GetValues(), grid.GetValues() + 8);
}

TEST(QZFixedMultiGrid, NewCountsZeroEveryChannelAndRebuildTheViews) {
  QZMultiGrid<float> grid = TwoChannels();
  // 3 x 2 x 2 gives 12 points per channel, so 24 values in all and a second view that starts at
  // value 12 instead of 8. Old values are not carried over, since their positions would no longer
  // mean the same points.
  ASSERT_TRUE(grid.SetXDim(3));
  EXPECT_EQ(AllValues(grid), std::vector<float>(24, 0.0f));
  EXPECT_EQ(grid.GetGrid(1)->GetXDim(), 3u);
  EXPECT_EQ(grid.GetGrid(1)->GetValues(), grid.GetValues() + 12);
}

// Grids of a few values and of megabytes, which take their arrays from different places: each
// new zero array is zero even where the memory of a filled one of that size has just been given
// back, and an array to overwrite has the counts and views of any other.
TEST(QZFixedMultiGrid, ZeroArraysAreZeroAfterFilledOnesOfTheirSizeAreGone) {
  // 64 floats against 2,097,152, which is 256 bytes against 8 MiB with four-byte floats.
  for (const uint32_t side : {4u, 128u}) {
    SCOPED_TRACE(side);
    const size_t size = size_t{side} * side * side;
    // Several rounds give the allocator more chances to hand the same memory out again.
    for (int round = 0; round < 3; ++round) {
      {
        // The inner block ends the life of the filled grid before the zero grid asks for its
        // array; without it the two would be alive together and could not share memory.
        QZMultiGrid<float> filled;
        ASSERT_TRUE(filled.SetDimensionsToOverwrite(side, side, side));
        ASSERT_EQ(filled.GetSize(), size);
        // Only size and view are looked at before the fill, as the test expects nothing of the
        // values at this point.
        ASSERT_EQ(filled.GetGrid(0)->GetValues(), filled.GetValues());
        // Any value but zero would do: it makes leftovers show up in the comparison below.
        std::fill_n(filled.GetValues(), size, 7.0f);
      }
      QZMultiGrid<float> zero;
      ASSERT_TRUE(zero.SetDimensions(side, side, side));
      ASSERT_EQ(AllValues(zero), std::vector<float>(size, 0.0f));
      zero.GetValues()[size - 1] = 1.0f;  // the array is writable to its end
    }
  }
}

TEST(QZFixedMultiGrid, SpacingAndMidReachTheViewsOnlyOfTheFollowingClass) {
  QZFixedMultiGrid<float> fixed;
  QZMultiGrid<float> following;
  // A braced list needs one pointer type for all its elements, hence the cast. Both grids are set
  // through the base class, so the different outcome below comes from the object and not from the
  // type of the pointer.
  for (QZFixedMultiGrid<float>* grid : {&fixed, static_cast<QZFixedMultiGrid<float>*>(&following)}) {
    ASSERT_TRUE(grid->SetSpacing(2.0f));
    ASSERT_TRUE(grid->SetMid(1.0f, 2.0f, 3.0f));
  }
  // 0.5 is the default spacing the view was built with. The fixed class leaves its views behind
  // when the geometry changes, until RebuildViews is called.
  EXPECT_EQ(fixed.GetGrid(0)->GetSpacing(), 0.5f);
  EXPECT_FALSE(fixed.GetGrid(0)->HasXMid());
  EXPECT_EQ(following.GetGrid(0)->GetSpacing(), 2.0f);
  EXPECT_EQ(following.GetGrid(0)->GetZMid(), 3.0f);
  fixed.RebuildViews();
  EXPECT_EQ(fixed.GetGrid(0)->GetSpacing(), 2.0f);
}

TEST(QZMultiGrid, SetValuesChecksCountPointerThenChannel) {
  RecordingHandler recorder;
  ScopedHandler installed(recorder);
  QZMultiGrid<float> grid = TwoChannels();
  const std::vector<float> values = Range(100, 8);
  // Each call has one fault fewer than the one before: wrong count, null pointer and missing
  // channel, then the last two, then only channel 2, one past the end. The message each one gives
  // therefore shows the order of the checks.
  EXPECT_FALSE(grid.SetValues(5, nullptr, 7));
  EXPECT_FALSE(grid.SetValues(5, nullptr, 8));
  EXPECT_FALSE(grid.SetValues(2, values.data(), 8));
  const std::vector<Message> expected = {
      {QZErrorLevel::Warning, "Attempting to set grid data with wrong size array"},
      {QZErrorLevel::Warning, "Attempting to set grid data with zero pointer"},
      {QZErrorLevel::Warning, "Attempting to set grid data of non-existent grid"}};
  EXPECT_EQ(recorder.Messages(), expected);
  // None of the refused calls may have written anything.
  EXPECT_EQ(AllValues(grid), Range(1, 16));
  EXPECT_TRUE(grid.SetValues(1, values.data(), 8));
  EXPECT_EQ(std::vector<float>(grid.GetGrid(1)->GetValues(), grid.GetGrid(1)->GetValues() + 8),
            values);
}

TEST(QZMultiGrid, CopiesAreDeep) {
  QZMultiGrid<float> grid = TwoChannels();
  grid.SetTitle("channels");
  const QZMultiGrid<float> copy(grid);
  // CreateCopy hands over a raw pointer that the caller owns.
  const std::unique_ptr<QZMultiGrid<float>> created(grid.CreateCopy());
  for (const QZMultiGrid<float>* other :
       {&copy, static_cast<const QZMultiGrid<float>*>(created.get())}) {
    EXPECT_EQ(other->GetNumGrids(), 2u);
    EXPECT_EQ(AllValues(*other), Range(1, 16));
    EXPECT_EQ(other->GetTitle(), "channels");
    EXPECT_EQ(other->GetGrid(1)->GetValues(), other->GetValues() + 8);
  }
  // Writing to the source after copying shows that the copy has an array of its own.
  grid.GetValues()[0] = -1.0f;
  EXPECT_EQ(copy.GetValues()[0], 1.0f);
  const std::unique_ptr<QZFixedMultiGrid<float>> fixedCopy(
      static_cast<const QZFixedMultiGrid<float>&>(grid).QZFixedMultiGrid<float>::CreateCopy());
  // The qualified call above bypasses the override, so the base class makes the copy and the
  // result is a plain fixed grid.
  EXPECT_EQ(fixedCopy->GetDataType(), QZTypeId<QZFixedMultiGrid<float>>);
}

TEST(QZMultiGrid, AssignmentCopiesGeometryChannelsAndTheirTitlesButNotGenericData) {
  QZMultiGrid<float> source = TwoChannels();
  source.SetTitle("source");
  // The channel has a title apart from the grid's own, so this shows whether the assignment
  // reaches into each channel.
  source.GetGrid(1)->SetTitle("second");
  source.SetIntDataByName("multi datum", 1);
  QZMultiGrid<float> target;
  // The target starts with a single point and channel, so both its shape and its channel count
  // have to change before values can be copied.
  target = source;
  EXPECT_EQ(target.GetSize(), 8u);
  EXPECT_TRUE(target.HasSpacing()) << "the geometry differed, so the setters ran";
  EXPECT_FALSE(source.HasSpacing());
  EXPECT_EQ(target.GetNumGrids(), 2u);
  EXPECT_EQ(AllValues(target), Range(1, 16));
  EXPECT_EQ(target.GetTitle(), "source");
  EXPECT_EQ(target.GetGrid(1)->GetTitle(), "second");
  EXPECT_FALSE(target.HasDataByName("multi datum"));
}

// Reports a spacing of its own choosing while its stored geometry, and so its views, keep the real
// one: a source whose geometry a target cannot take (0), or whose channels do not match the
// geometry it reports (anything else).
class MisreportingGrid : public QZMultiGrid<float> {
 public:
  explicit MisreportingGrid(float reported) : reported_(reported) {}
  // Assignment reads the source's spacing through this virtual call, while the views still hold
  // the real 0.5.
  float GetSpacing() const override { return reported_; }

 private:
  float reported_;
};

TEST(QZMultiGrid, AssignmentReportsWhatItCannotCopyAsAnError) {
  RecordingHandler recorder;
  ScopedHandler installed(recorder);
  QZErrorTesting::ScopedErrorsNotFatal notFatal;
  struct Row {
    float reported;
    const char* error;
  };
  // A spacing of 0 is refused by the target's setter, so the geometry step fails. 0.25 is
  // accepted, but the target's channels then have 0.25 where the source's have 0.5, and the copy
  // of the contents fails.
  const Row rows[] = {
      {0.0f, "QZMultiGrid<GridType>::operator=(const QZMultiGrid<GridType> &rhs), can't copy geometry"},
      {0.25f, "QZMultiGrid<GridType>::operator=const QZMultiGrid<GridType> &rhs), can't copy contents"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.error);
    const MisreportingGrid source(row.reported);
    QZMultiGrid<float> target = TwoChannels();
    // The recorder serves both rows, so each row counts only what it adds.
    const size_t before = recorder.Messages().size();
    target = source;
    const std::vector<Message> messages = recorder.Messages();
    ASSERT_EQ(messages.size(), before + 1);
    EXPECT_EQ(messages.back(), (Message{QZErrorLevel::Error, row.error}));
    ASSERT_NE(target.GetGrid(0), nullptr) << "the target stays usable";
  }
}

TEST(QZMultiGrid, ClearLeavesOneZeroChannel) {
  QZMultiGrid<float> grid = TwoChannels();
  grid.SetTitle("t");
  grid.Clear();
  EXPECT_EQ(grid.GetNumGrids(), 1u);
  // Clear keeps the dimensions and drops only the extra channel, unlike QZScalarGrid, whose Clear
  // goes back to a single point.
  EXPECT_EQ(grid.GetSize(), 8u);
  EXPECT_EQ(AllValues(grid), std::vector<float>(8, 0.0f));
  EXPECT_EQ(grid.GetTitle(), "");
  EXPECT_EQ(grid.GetGrid(0)->GetTitle(), "");
}

TEST(QZMultiGrid, TypeIdentifiersHashTheClassNames) {
  // FNV-1a 64 of "class QZSystem::QZMultiGrid<float>" and its fixed base, computed independently.
  const QZMultiGrid<float> floats;
  const QZMultiGrid<int> ints;
  const QZFixedMultiGrid<float> fixed;
  // Literals instead of QZTypeId on both sides, so that a change to the hash or to the spelling of
  // a class name is noticed here.
  EXPECT_EQ(floats.GetDataType(), 0x55E93CB3BF53CFDBULL);
  EXPECT_EQ(ints.GetDataType(), 0xC5E640CBEE63B8B6ULL);
  EXPECT_EQ(fixed.GetDataType(), 0x2826FEF80DE66A91ULL);
  EXPECT_TRUE(floats.IsDataType(0x2826FEF80DE66A91ULL));
  EXPECT_TRUE(floats.IsDataType(QZTypeId<QZGridBase>));
  // The test goes up the hierarchy only: a derived grid answers to its base's identifier, a base
  // not to the derived one, and an int grid not to the float base.
  EXPECT_FALSE(fixed.IsDataType(0x55E93CB3BF53CFDBULL));
  EXPECT_FALSE(ints.IsDataType(0x2826FEF80DE66A91ULL));
}

}  // namespace

}  // namespace qzmultigrid_test
