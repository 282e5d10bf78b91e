// QZWalkRest visits what an iterator has left, in its order, whatever its kind: the plain vector
// kind that it walks through direct calls, and the kinds it walks through virtual ones.
#include "foundation/qziterwalk.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/qziterindexed.h"
#include "tests/foundation/qzitertesting.h"

namespace qziterwalk_test {

using namespace QZSystem;
using namespace QZIterTesting;

namespace {

std::vector<int> Walked(QZIterBase<Item>& iter) {
  std::vector<int> ids;
  QZWalkRest(iter, [&](Item* item) { ids.push_back(item->id); });
  return ids;
}

}  // namespace

TEST(QZWalkRest, PlainVectorKindFromWhereItStands) {
  Items items{4, 7, 1, 9};
  QZVectorPtrIter<Item> iter(&items.pointers);
  ++iter;
  EXPECT_EQ(Walked(iter), (std::vector<int>{7, 1, 9}));
  EXPECT_FALSE(iter.IsValid());
}

// A kind derived from another than the plain one must not be taken for it.
TEST(QZWalkRest, OtherKindsThroughTheirOwnMoves) {
  Items items{4, 7, 1, 9};
  QZPtrArrayIter<Item> array(items.pointers.data(), 4);
  EXPECT_EQ(Walked(array), (std::vector<int>{4, 7, 1, 9}));
  EXPECT_FALSE(array.IsValid());
}

TEST(QZWalkRest, EmptyAndFinishedIteratorsVisitNothing) {
  Items none{};
  QZVectorPtrIter<Item> empty(&none.pointers);
  EXPECT_TRUE(Walked(empty).empty());
  Items items{3};
  QZVectorPtrIter<Item> finished(&items.pointers);
  ++finished;
  EXPECT_TRUE(Walked(finished).empty());
}

}  // namespace qziterwalk_test
