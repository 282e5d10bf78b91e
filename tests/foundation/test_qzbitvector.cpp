// QZBitVector: the default vector, resizing across the inline/heap switch, growth by setting and
// clearing, the size limit, set-bit search, comparison, copies, the mask helpers, and random
// operations checked against std::vector<bool>.
#include "foundation/qzbitvector.h"

#include <cstdint>  // for uint32_t, uint64_t
#include <random>   // for std::mt19937, std::uniform_int_distribution
#include <string>   // for std::string
#include <utility>  // for std::move
#include <vector>   // for std::vector

#include <gtest/gtest.h>

#include "foundation/qzerrorhandlerimpl.h"        // for QZErrorLevel
#include "tests/foundation/qzbitvectortesting.h"  // for WithBits, SetBitsOf
#include "tests/foundation/qzerrortesting.h"      // for RecordingHandler, ScopedHandler

namespace qzbitvector_test {

using QZBitVectorTesting::SetBitsOf;
using QZBitVectorTesting::WithBits;
using QZErrorTesting::Message;
using QZErrorTesting::RecordingHandler;
using QZErrorTesting::ScopedHandler;
using QZSystem::QZBitVector;

namespace {

using Bits = std::vector<uint32_t>;

// Recorded messages are compared by level and exact text, so rewording the message in the vector
// code breaks the size limit test.
const Message MaxSizeError{QZSystem::QZErrorLevel::Error, "Max size for an QZBitVector is INT_MAX"};

// Works on its own copy and returns it, which lets a table row build a resized vector inside its
// initializer.
QZBitVector ResizedTo(QZBitVector vector, uint64_t size) {
  EXPECT_TRUE(vector.Resize(size));
  return vector;
}

}  // namespace

TEST(QZBitVector, DefaultVectorHas32ClearBits) {
  const QZBitVector vector;
  EXPECT_EQ(vector.GetSize(), 32u);
  EXPECT_EQ(vector.CountBits(), 0u);
  EXPECT_EQ(vector.FirstBit(), QZBitVector::NoBit);
  // The marker cannot be mistaken for a bit index, because sizes stop at INT_MAX.
  EXPECT_EQ(QZBitVector::NoBit, 0xFFFFFFFFu);
  std::string text;
  EXPECT_TRUE(vector.ToCompactText(text, 0));
  // 32 bits give eight digits of 4 bits each, followed by the letter for a full last group.
  EXPECT_EQ(text, "00000000J");
}

// Every row grows the vector back to its old size afterwards: bits cut off must not come back.
TEST(QZBitVector, ResizeKeepsTheBitsBelowBothSizes) {
  struct Row {
    const char* name;
    uint64_t from;
    Bits set;
    uint64_t to;
    Bits kept;
  };
  // The set bits sit on both sides of each cut. Going from 100 to 65 keeps bit 64 but drops 65 and
  // 95 from the same 32-bit word, so that word has to be masked, not just kept or dropped whole.
  for (const Row& row : {
           Row{"heap 40 to inline 32", 40, {0, 31, 32, 39}, 32, {0, 31}},
           Row{"inline 32 to heap 33", 32, {0, 31}, 33, {0, 31}},
           Row{"12 to 9 clears 9 to 11", 12, {0, 8, 9, 11}, 9, {0, 8}},
           Row{"16 to 8 keeps 0 to 7",
               16,
               {0, 1, 2, 3, 4, 5, 6, 7, 8, 15},
               8,
               {0, 1, 2, 3, 4, 5, 6, 7}},
           Row{"heap 100 to heap 64", 100, {63, 64, 99}, 64, {63}},
           Row{"heap 100 to heap 65 in the same words", 100, {64, 65, 95, 96}, 65, {64}},
           Row{"heap 70 to empty", 70, {0, 69}, 0, {}},
           Row{"inline 20 to heap 1000", 20, {3, 19}, 1000, {3, 19}},
       }) {
    SCOPED_TRACE(row.name);
    QZBitVector vector = WithBits(row.from, {});
    for (uint32_t bit : row.set) ASSERT_TRUE(vector.SetBit(bit));
    // The bits set so far lie inside the vector, so setting them must not have changed its size.
    ASSERT_EQ(vector.GetSize(), row.from);

    ASSERT_TRUE(vector.Resize(row.to));
    EXPECT_EQ(vector.GetSize(), row.to);
    EXPECT_EQ(SetBitsOf(vector), row.kept);
    EXPECT_EQ(vector.CountBits(), row.kept.size());
    // Index row.to is the first one past the end. Reading there answers false and, unlike setting
    // or clearing, does not grow the vector.
    EXPECT_FALSE(vector.IsBitSet(static_cast<uint32_t>(row.to)));

    // From 12 to 9 and back to 12, bits 9 and 11 must read as clear although their places exist
    // again. Rows that grew above shrink here instead, which also takes them back across the
    // inline/heap switch where they crossed it.
    ASSERT_TRUE(vector.Resize(row.from));
    EXPECT_EQ(SetBitsOf(vector), row.kept);
  }
}

TEST(QZBitVector, SettingOrClearingPastTheEndGrowsTheVector) {
  QZBitVector vector;
  ASSERT_TRUE(vector.SetBit(40));
  // The new size is the index plus one: bit 40 needs 41 bits.
  EXPECT_EQ(vector.GetSize(), 41u);
  EXPECT_EQ(SetBitsOf(vector), Bits{40});

  QZBitVector eight = WithBits(8, {2});
  // Clearing bit 17 of 8 bits grows the vector to 18, even though the new bit would read as clear
  // anyway. Clearing a bit inside the vector later leaves the size alone.
  ASSERT_TRUE(eight.ClearBit(17));
  EXPECT_EQ(eight.GetSize(), 18u);
  EXPECT_EQ(SetBitsOf(eight), Bits{2});
  ASSERT_TRUE(eight.ClearBit(2));
  EXPECT_EQ(eight.CountBits(), 0u);
  EXPECT_EQ(eight.GetSize(), 18u);
}

// Index + 1 is computed in 64 bits: 0xFFFFFFFF must not wrap around to a resize to 0 bits.
TEST(QZBitVector, SizesAboveIntMaxAreRefusedAndChangeNothing) {
  RecordingHandler recorder;
  QZBitVector vector = WithBits(50, {1, 49});
  {
    // The recorder stands in for the fatal default while this scope lasts. Without it the first
    // refused call would end the process, as the death test below shows.
    ScopedHandler installed(recorder);
    EXPECT_FALSE(vector.Resize(2147483648u));
    EXPECT_FALSE(vector.Resize(UINT64_MAX));
    // Bit 2147483647 needs a size of 2147483648, one more than INT_MAX, so the largest index that
    // can be set is 2147483646.
    EXPECT_FALSE(vector.SetBit(2147483647u));
    EXPECT_FALSE(vector.ClearBit(0xFFFFFFFFu));
  }
  // Four refused calls leave exactly four messages, one for each.
  EXPECT_EQ(recorder.Messages(), std::vector<Message>(4, MaxSizeError));
  EXPECT_EQ(vector.GetSize(), 50u);
  EXPECT_EQ(SetBitsOf(vector), (Bits{1, 49}));
}

TEST(QZBitVectorDeathTest, SizeAboveIntMaxEndsTheProcessWhileErrorsAreFatal) {
  // No recording handler is installed here, so the error turns fatal and exits with status 1.
  // EXPECT_EXIT runs the statement in a child process, which keeps the test program alive.
  EXPECT_EXIT(QZBitVector().Resize(2147483648u), testing::ExitedWithCode(1),
              "^Fatal: Max size for an QZBitVector is INT_MAX\n$");
}

TEST(QZBitVector, NextBitLooksStrictlyAbove) {
  const QZBitVector small = WithBits(16, {7, 8});
  EXPECT_EQ(small.FirstBit(), 7u);
  EXPECT_EQ(small.NextBit(7), 8u);
  EXPECT_EQ(small.NextBit(8), QZBitVector::NoBit);
  EXPECT_EQ(small.NextBit(15), QZBitVector::NoBit);  // the last index
  EXPECT_EQ(small.NextBit(16), QZBitVector::NoBit);  // past the size
  // Adding one to this index in 32 bits would wrap to 0 and find bit 7 again instead of ending the
  // search.
  EXPECT_EQ(small.NextBit(0xFFFFFFFFu), QZBitVector::NoBit);

  // Across word edges and over zero words.
  const QZBitVector large = WithBits(300, {31, 32, 160, 299});
  Bits found;
  // The loop to copy when visiting set bits: start with FirstBit, pass each result to NextBit and
  // stop at NoBit. The step from 32 to 160 crosses words 2 to 4, which are zero.
  for (uint32_t bit = large.FirstBit(); bit != QZBitVector::NoBit; bit = large.NextBit(bit)) {
    found.push_back(bit);
  }
  EXPECT_EQ(found, (Bits{31, 32, 160, 299}));
  EXPECT_EQ(large.NextBit(33), 160u);
  EXPECT_EQ(large.NextBit(299), QZBitVector::NoBit);
  EXPECT_EQ(WithBits(0, {}).FirstBit(), QZBitVector::NoBit);
}

TEST(QZBitVector, EqualityNeedsEqualSizesAndBits) {
  struct Row {
    const char* name;
    QZBitVector a;
    QZBitVector b;
    bool equal;
  };
  // Equality must not see how a vector came about. Shrinking 40 bits to 20 cuts off bit 39, and
  // the result has to equal a vector built with 20 bits and bit 3; stale bits beyond the size
  // would break this.
  const Row rows[] = {
      {"both default", QZBitVector(), QZBitVector(), true},
      {"sizes 8 and 9, no bit set", WithBits(8, {}), WithBits(9, {}), false},
      {"sizes 40 and 41, no bit set", WithBits(40, {}), WithBits(41, {}), false},
      {"empty and default", WithBits(0, {}), QZBitVector(), false},
      {"same heap bits", WithBits(100, {0, 99}), WithBits(100, {99, 0}), true},
      {"heap bits differ in the last word", WithBits(100, {0, 99}), WithBits(100, {0, 98}), false},
      {"heap shrunk to inline and built inline", ResizedTo(WithBits(40, {3, 39}), 20),
       WithBits(20, {3}), true},
      {"heap shrunk and built at that size", ResizedTo(WithBits(90, {3, 70, 89}), 71),
       WithBits(71, {3, 70}), true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.a == row.b, row.equal);
    EXPECT_EQ(row.a != row.b, !row.equal);
  }
}

TEST(QZBitVector, CopiesAreDeepInBothForms) {
  // 20 bits fit the inline word and 200 need the heap, so the same steps run on both forms.
  for (uint64_t size : {20u, 200u}) {
    SCOPED_TRACE(size);
    const QZBitVector source = WithBits(size, {0, 19});
    QZBitVector copy(source);
    EXPECT_EQ(copy, source);
    copy.SetBit(5);
    EXPECT_FALSE(source.IsBitSet(5));

    // Assignment between the two forms, both ways.
    QZBitVector inlineTarget = WithBits(10, {1});
    QZBitVector heapTarget = WithBits(500, {499});
    // With the 200-bit source this target moves from inline to heap; with the 20-bit source the
    // other target moves from heap to inline and has to give up its array.
    inlineTarget = source;
    heapTarget = source;
    EXPECT_EQ(inlineTarget, source);
    EXPECT_EQ(heapTarget, source);

    QZBitVector& alias = copy;
    // This is a self-assignment. Releasing the old array before copying from it would lose the
    // bits.
    copy = alias;
    EXPECT_EQ(SetBitsOf(copy), (Bits{0, 5, 19}));

    QZBitVector moved(std::move(copy));
    EXPECT_EQ(SetBitsOf(moved), (Bits{0, 5, 19}));
    // Moved-from vectors are empty.
    EXPECT_EQ(copy.GetSize(), 0u);
    // The target is empty at this point, so the move has to bring back both size and bits, leaving
    // its source empty in turn.
    copy = std::move(moved);
    EXPECT_EQ(copy.GetSize(), size);
    EXPECT_EQ(moved.GetSize(), 0u);
  }
}

TEST(QZBitVector, DisplayStyleVectorIsTheSameVector) {
  BitVector style;
  EXPECT_EQ(style.GetSize(), 32u);
  style.SetBit(33);
  const BitVector copy(style);
  // The comparison runs through the base type, so the derived copy must carry its bits there.
  // Setting bit 33 grew the default 32 bits to 34.
  const QZBitVector& base = copy;
  EXPECT_EQ(base, WithBits(34, {33}));
}

TEST(QZBitVector, MaskHelpers) {
  // Checked at compile time, so both calls must stay constant expressions: 6 & 2 is 2, while 6 & 9
  // has no common bit.
  static_assert(QZSystem::QZTestMask(6, 2) && !QZSystem::QZTestMask(6, 9));
  struct Row {
    uint32_t value;
    bool zeroCounts;
    bool powerOfTwo;
  };
  // The flag decides the answer for 0 alone; 6 has two bits set and fails with either setting.
  for (const Row& row : {Row{0, true, true}, Row{0, false, false}, Row{6, true, false},
                         Row{6, false, false}, Row{1, false, true}, Row{64, false, true},
                         Row{0x80000000u, false, true}, Row{0xFFFFFFFFu, true, false}}) {
    SCOPED_TRACE(testing::Message() << row.value << " zeroCounts " << row.zeroCounts);
    EXPECT_EQ(QZSystem::QZIsPowerOfTwo(row.value, row.zeroCounts), row.powerOfTwo);
  }
}

// Random sets, clears and resizes, many across the 32-bit switch, checked after every step against
// a std::vector<bool> that plays the same operations.
TEST(QZBitVector, RandomOperationsMatchVectorOfBool) {
  // A fixed seed repeats the same sequence on each run with the same library, so the step number
  // in a failure can be reproduced.
  std::mt19937 random(20240611);
  std::uniform_int_distribution<uint32_t> operation(0, 9);
  std::uniform_int_distribution<uint32_t> nearSwitch(0, 80);
  std::uniform_int_distribution<uint32_t> wide(0, 700);
  QZBitVector vector;
  std::vector<bool> model(32, false);
  for (int step = 0; step < 3000; ++step) {
    SCOPED_TRACE(step);
    const uint32_t kind = operation(random);
    // Even kinds draw an index up to 80, close to the 32-bit switch, and odd kinds up to 700.
    // Since kinds 0 to 4 set, 5 to 7 clear and 8 and 9 resize, each operation gets both ranges.
    const uint32_t index = kind % 2 == 0 ? nearSwitch(random) : wide(random);
    if (kind < 5) {
      ASSERT_TRUE(vector.SetBit(index));
      // The model has to follow the vector's own growth rule, index plus one with clear bits
      // between. Without this line the write below would go out of bounds.
      if (index >= model.size()) model.resize(index + 1, false);
      model[index] = true;
    } else if (kind < 8) {
      ASSERT_TRUE(vector.ClearBit(index));
      if (index >= model.size()) model.resize(index + 1, false);
      model[index] = false;
    } else {
      ASSERT_TRUE(vector.Resize(index));
      model.resize(index, false);
    }

    ASSERT_EQ(vector.GetSize(), model.size());
    Bits expected;
    for (uint32_t i = 0; i < model.size(); ++i) {
      if (model[i]) expected.push_back(i);
    }
    ASSERT_EQ(SetBitsOf(vector), expected);
    ASSERT_EQ(vector.CountBits(), expected.size());
    // The search must find the same indexes, in ascending order, as the walk over the model, which
    // also covers vectors that a resize to 0 has emptied.
    Bits found;
    for (uint32_t bit = vector.FirstBit(); bit != QZBitVector::NoBit; bit = vector.NextBit(bit)) {
      found.push_back(bit);
    }
    ASSERT_EQ(found, expected);
    ASSERT_FALSE(vector.IsBitSet(static_cast<uint32_t>(model.size())));
    const QZBitVector copy(vector);
    ASSERT_EQ(copy, vector);
  }
}

}  // namespace qzbitvector_test
