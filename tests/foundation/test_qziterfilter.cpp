// The filtering kinds: over a vector of pointers (where a null entry ends the walk) and over
// another iterator; rejected elements, steps past either end, counted moves, and copies that
// outlive their source and its predicate.
#include "foundation/qziterfilter.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/qziterindexed.h"
#include "tests/foundation/qzitertesting.h"

namespace qziterfilter_test {

using namespace QZSystem;
using namespace QZIterTesting;

namespace {

using VectorFilter = QZPredVectorPtrIter<IdIn>;
using IterFilter = QZPredIter<IdIn>;

}  // namespace

TEST(QZPredVectorPtrIter, NullEntryEndsTheWalk) {
  Items items{1, 2};
  // The null stands between two real entries, so the walk can run into it from either side.
  const std::vector<Item*> withNull{items.pointers[0], nullptr, items.pointers[1]};
  struct Row {
    const char* name;
    std::set<int> accepted;
    std::vector<int> forward;
  };
  // In the first row the filter starts on 1, steps onto the null and is finished, so 2 is not
  // reached although it is accepted. In the second row it passes over the rejected 1 and is
  // invalid from the start.
  for (const Row& row : {Row{"accepts everything: only the entry before the null", {1, 2}, {1}},
                         Row{"rejects the first: stops on the null", {2}, {}}}) {
    SCOPED_TRACE(row.name);
    VectorFilter iter(&withNull, IdIn(row.accepted));
    EXPECT_EQ(Forward(iter), row.forward);
  }
  // From the end, the walk back stops on the null too.
  VectorFilter iter(&withNull, IdIn({1, 2}));
  // ToLast stands on 2, and the step back meets the null before it can reach 1.
  EXPECT_EQ(FromLast(iter), (std::vector<int>{2}));
}

TEST(QZPredVectorPtrIter, AcceptingNothingIsInvalidAndToLastKeepsItSo) {
  Items items{1, 2, 3};
  VectorFilter iter(&items.pointers, IdIn({}));
  EXPECT_FALSE(iter.IsValid());
  // With no accepted element, the search back from the end finds nothing to stand on, so ToLast
  // must not settle on the rejected 3.
  EXPECT_FALSE(iter.ToLast().IsValid());
  EXPECT_FALSE(iter.ToFirst().IsValid());

  const std::vector<Item*> empty;
  VectorFilter overEmpty(&empty, IdIn({1}));
  EXPECT_FALSE(overEmpty.IsValid());
  EXPECT_FALSE(overEmpty.ToLast().IsValid());
  // A null vector pointer is treated like an empty vector.
  VectorFilter overNull(nullptr, IdIn({1}));
  EXPECT_FALSE(overNull.ToFirst().IsValid());
}

TEST(QZPredVectorPtrIter, StepPastTheOnlyAcceptedElementAndBack) {
  Items items{1, 2, 3};
  VectorFilter onlyFirst(&items.pointers, IdIn({1}));
  EXPECT_FALSE((++onlyFirst).IsValid());
  // The step forwards passed over 2 and 3 and left the vector. The step back passes over them
  // again and returns to 1.
  EXPECT_EQ(CurrentId(--onlyFirst), 1);
  VectorFilter onlyLast(&items.pointers, IdIn({3}));
  EXPECT_EQ(CurrentId(onlyLast), 3);
  EXPECT_FALSE((--onlyLast).IsValid());
  // This is the mirror case: the step back ran over 2 and 1 to before the start, and one step
  // forwards skips both and lands on 3.
  EXPECT_EQ(CurrentId(++onlyLast), 3);
}

TEST(QZPredVectorPtrIter, SkipsRejectedElementsBothWays) {
  Items items{1, 2, 3, 4, 5, 6};
  VectorFilter even(&items.pointers, IdIn({2, 4, 6}));
  EXPECT_EQ(Forward(even), (std::vector<int>{2, 4, 6}));
  EXPECT_EQ(FromLast(even), (std::vector<int>{6, 4, 2}));
  // Before the first accepted element, then forwards: on it again.
  EXPECT_FALSE((--even.ToFirst()).IsValid());
  EXPECT_EQ(CurrentId(++even), 2);
  // Counted moves count accepted elements, not vector positions. From 2, two steps pass 4 and land
  // on 6, while two positions in the vector would give 4.
  EXPECT_EQ(CurrentId(even += 2), 6);
  EXPECT_EQ(CurrentId(even += -2), 2);
  EXPECT_EQ(CurrentId(even -= -1), 4);
  EXPECT_EQ(CurrentId(even -= 1u), 2);
}

TEST(QZPredVectorPtrIter, CopyMovesIndependentlyAndOutlivesSourceAndPredicate) {
  Items items{1, 2, 3, 4};
  Owned<Item> copy;
  {
    auto predicate = std::make_unique<IdIn>(std::set<int>{1, 3, 4});
    auto source = std::make_unique<VectorFilter>(&items.pointers, *predicate);
    // The predicate is destroyed before the first step, so the filter must be working with a copy
    // of its own.
    predicate.reset();
    ++*source;
    // The source stands on 3 at this point. Its next step takes it to 4, while the copy remains on
    // 3.
    copy.reset(source->CreateCopy());
    ++*source;
    EXPECT_EQ(CurrentId(*source), 4);
    EXPECT_EQ(CurrentId(*copy), 3);
  }
  EXPECT_EQ(Forward(*copy), (std::vector<int>{3, 4}));
  // Going back to the first element finds 1 again, so the copy can still test elements that lie
  // before the place where it was made.
  EXPECT_EQ(FromFirst(*copy), (std::vector<int>{1, 3, 4}));
}

TEST(QZPredIter, SkipsRejectedElementsOfTheInnerIterator) {
  Items items{1, 2, 3, 4, 5};
  // The filter takes over the inner iterator, which is why nothing in this test deletes it.
  IterFilter odd(new QZVectorPtrIter<Item>(&items.pointers), IdIn({1, 3, 5}));
  EXPECT_EQ(Forward(odd), (std::vector<int>{1, 3, 5}));
  EXPECT_EQ(FromLast(odd), (std::vector<int>{5, 3, 1}));
  EXPECT_EQ(CurrentId(odd.ToFirst() += 2), 5);
  EXPECT_EQ(CurrentId(odd += -1), 3);
  EXPECT_EQ(CurrentId(odd -= -1), 5);
  // A counted move stops where the inner iterator runs out.
  EXPECT_FALSE((odd += 5).IsValid());
  // A single step back is enough after the overshoot of 5. Had the inner iterator gone on counting
  // beyond its end, one step would not return to the last element.
  EXPECT_EQ(CurrentId(--odd), 5);
}

TEST(QZPredIter, StartsFromWhereTheInnerIteratorStands) {
  Items items{1, 2, 3, 4};
  auto* inner = new QZVectorPtrIter<Item>(&items.pointers);
  *inner += 2;
  // The inner iterator already stands on 3. The filter rejects that element and moves on to 4; it
  // does not look back for the accepted 1.
  IterFilter iter(inner, IdIn({1, 4}));
  EXPECT_EQ(CurrentId(iter), 4);
  // Going to the first element rewinds the inner iterator to its true start, so 1 appears now.
  EXPECT_EQ(FromFirst(iter), (std::vector<int>{1, 4}));
}

TEST(QZPredIter, NullInnerElementsAreRejectedAndNoInnerMeansNoMoves) {
  Items items{1, 2};
  const std::vector<Item*> withNull{nullptr, items.pointers[0], nullptr, items.pointers[1]};
  // A null entry is skipped here like a rejected element, whereas the filter over a vector ends
  // its walk on one. The accepted 1 and 2 both lie behind a null.
  IterFilter iter(new QZVectorPtrIter<Item>(&withNull), IdIn({1, 2}));
  EXPECT_EQ(Forward(iter), (std::vector<int>{1, 2}));

  IterFilter none(nullptr, IdIn({1}));
  EXPECT_FALSE(none.IsValid());
  EXPECT_FALSE((++none).ToFirst().IsValid());
  // Copying has to work without an inner iterator too, and gives another invalid filter.
  Owned<Item> copy(none.CreateCopy());
  EXPECT_FALSE(copy->IsValid());
}

TEST(QZPredIter, CopyOutlivesSourceAndPredicate) {
  Items items{1, 2, 3};
  Owned<Item> copy;
  {
    const IdIn predicate({2, 3});
    IterFilter source(new QZVectorPtrIter<Item>(&items.pointers), predicate);
    // The copy stands on 2, because the filter skipped the rejected 1 when it was built. The
    // source and the predicate both end with the block, while the items live on.
    copy.reset(source.CreateCopy());
    ++source;
  }
  EXPECT_EQ(Forward(*copy), (std::vector<int>{2, 3}));
}

}  // namespace qziterfilter_test
