// QZSortedIter: a stable sorted snapshot of its source, unaffected by later changes of what the
// source walks; joining another iterator; copies at the same position.
#include "foundation/qzitersorted.h"

#include <vector>

#include <gtest/gtest.h>

#include "foundation/qziterindexed.h"
#include "tests/foundation/qzitertesting.h"

namespace qzitersorted_test {

using namespace QZSystem;
using namespace QZIterTesting;

namespace {

// Orders by id divided by 10, so 11 and 12 are equal.
class ByTens final : public QZElementLess<Item> {
 public:
  // Integer division drops the last digit: 31 and 32 both give 3, so neither is less than the
  // other and a sort may treat them as equal.
  bool operator()(const Item& first, const Item& second) const override {
    return first.id / 10 < second.id / 10;
  }
  // ByTensCriterion passes a temporary, so the criterion needs a copy to keep. This method allows
  // that without knowledge of the concrete type.
  ByTens* CreateCopy() const override { return new ByTens(*this); }
};

SortedIterCriterion<Item> ByTensCriterion() {
  return SortedIterCriterion<Item>(ByTens());
}

}  // namespace

TEST(QZSortedIter, SortsStablyWithTheCriterionAndKeepsSourceOrderWithout) {
  Items items{31, 12, 20, 11, 32};
  QZSortedIter<Item> sorted(new QZVectorPtrIter<Item>(&items.pointers), ByTensCriterion());
  // The keys of the source are 3, 1, 2, 1 and 3. Within equal keys the source order stays, so 12
  // comes before 11 and 31 before 32; a full sort by id would swap the first pair.
  EXPECT_EQ(Forward(sorted), (std::vector<int>{12, 11, 20, 31, 32}));
  EXPECT_EQ(FromLast(sorted), (std::vector<int>{32, 31, 20, 11, 12}));
  // Moves count places in the sorted order: index 3 holds 31, two back is 11 at index 1, and one
  // forwards is 20 at index 2.
  EXPECT_EQ(CurrentId(sorted.ToFirst() += 3), 31);
  EXPECT_EQ(CurrentId(sorted += -2), 11);
  EXPECT_EQ(CurrentId(sorted -= -1), 20);

  QZSortedIter<Item> unsorted(new QZVectorPtrIter<Item>(&items.pointers));
  EXPECT_EQ(Forward(unsorted), (std::vector<int>{31, 12, 20, 11, 32}));
}

TEST(QZSortedIter, EmptyOrMissingSourceIsInvalid) {
  const std::vector<Item*> none;
  QZSortedIter<Item> empty(new QZVectorPtrIter<Item>(&none), ByTensCriterion());
  EXPECT_FALSE(empty.IsValid());
  EXPECT_FALSE(empty.ToLast().IsValid());
  // A missing source is accepted and behaves like an empty one.
  QZSortedIter<Item> missing(nullptr);
  EXPECT_FALSE(missing.IsValid());
  EXPECT_FALSE(missing.ToFirst().IsValid());
}

TEST(QZSortedIter, SnapshotOutlivesChangesOfTheSource) {
  Items items{20, 10};
  std::vector<Item*> pointers = items.pointers;
  QZSortedIter<Item> sorted(new QZVectorPtrIter<Item>(&pointers), ByTensCriterion());
  // The vector that the source walked is emptied, but items keeps the elements alive, so the
  // sorted order taken at construction can still be read.
  pointers.clear();
  EXPECT_EQ(Forward(sorted), (std::vector<int>{10, 20}));
}

TEST(QZSortedIter, JoiningTakesANewSnapshotOfBothSortedTogether) {
  Items first{30, 10};
  Items second{20, 0};
  QZIterBase<Item>* sorted = new QZSortedIter<Item>(new QZVectorPtrIter<Item>(&first.pointers),
                                                    ByTensCriterion());
  // This step moves from 10 to 30. Joining discards that position, and the walk below begins at
  // the new first element, 0.
  ++*sorted;
  Owned<Item> joined(*sorted + new QZVectorPtrIter<Item>(&second.pointers));
  // Unlike the concatenation of other kinds, joining returns the sorted iterator itself, so it
  // must have a single owner.
  EXPECT_EQ(joined.get(), sorted);
  EXPECT_EQ(Forward(*joined), (std::vector<int>{0, 10, 20, 30}));

  Owned<Item> fromNothing(new QZSortedIter<Item>(nullptr, ByTensCriterion()));
  *fromNothing + new QZVectorPtrIter<Item>(&first.pointers);
  // The join changes the iterator in place, so its result can be ignored. The criterion was kept
  // although there was no source, which is why 30 and 10 come out in order.
  EXPECT_EQ(Forward(*fromNothing), (std::vector<int>{10, 30}));
}

TEST(QZSortedIter, CopyStandsOnTheSamePlaceAndOutlivesItsSource) {
  Items items{30, 20, 10};
  Owned<Item> copy;
  {
    QZSortedIter<Item> sorted(new QZVectorPtrIter<Item>(&items.pointers), ByTensCriterion());
    ++sorted;
    // The copy is made on 20, the second place of the sorted order. The source moves on to 30 and
    // is destroyed with the block, and neither affects the copy.
    copy.reset(sorted.CreateCopy());
    ++sorted;
  }
  EXPECT_EQ(Forward(*copy), (std::vector<int>{20, 30}));
}

}  // namespace qzitersorted_test
