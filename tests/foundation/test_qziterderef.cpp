// The mapping kinds: the element across each link of another iterator or of a borrowed vector,
// with functors that hold a datum and functors that hold none.
#include "foundation/qziterderef.h"

#include <vector>

#include <gtest/gtest.h>

#include "foundation/qziterindexed.h"
#include "tests/foundation/qzitertesting.h"

namespace qziterderef_test {

using namespace QZSystem;
using namespace QZIterTesting;

namespace {

// Item 0 joined to items 1, 2 and 3, each link written from a different end.
struct Star {
  Items items{0, 1, 2, 3};
  std::vector<Link> links{{items.pointers[0], items.pointers[1]},
                          {items.pointers[2], items.pointers[0]},
                          {items.pointers[0], items.pointers[3]}};
  std::vector<Link*> linkPointers{&links[0], &links[1], &links[2]};

  QZIterBase<Link>* Links() { return new QZVectorPtrIter<Link>(&linkPointers); }
};

}  // namespace

TEST(QZDerefPtrIter, YieldsTheFunctorOfEachInnerElement) {
  Star star;
  QZDerefPtrIter<OtherEnd> neighbours(star.Links(), OtherEnd(star.items.pointers[0]));
  EXPECT_EQ(Forward(neighbours), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(FromLast(neighbours), (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(CurrentId(neighbours.ToFirst() += 2), 3);
  EXPECT_EQ(CurrentId(neighbours += -1), 2);
  EXPECT_EQ(CurrentId(neighbours -= -1), 3);
  EXPECT_FALSE((++neighbours).IsValid());

  QZDerefPtrIter<ToEnd> ends(star.Links(), ToEnd());
  EXPECT_EQ(Forward(ends), (std::vector<int>{1, 0, 3}));
}

TEST(QZDerefPtrIter, CopyHasItsOwnInnerIteratorAndFunctor) {
  Star star;
  Owned<Item> copy;
  {
    const OtherEnd fromCentre(star.items.pointers[0]);
    QZDerefPtrIter<OtherEnd> neighbours(star.Links(), fromCentre);
    ++neighbours;
    copy.reset(neighbours.CreateCopy());
    ++neighbours;
  }
  EXPECT_EQ(Forward(*copy), (std::vector<int>{2, 3}));
}

TEST(QZDerefPtrIter, WithoutInnerIteratorEveryMoveDoesNothing) {
  QZDerefPtrIter<ToEnd> none(nullptr, ToEnd());
  EXPECT_FALSE(none.IsValid());
  EXPECT_FALSE((++none).ToLast().IsValid());
  Owned<Item> copy(none.CreateCopy());
  EXPECT_FALSE(copy->IsValid());
}

TEST(QZDerefVectorPtrIter, WalksTheVectorByIndex) {
  Star star;
  QZDerefVectorPtrIter<OtherEnd> neighbours(&star.linkPointers, OtherEnd(star.items.pointers[0]));
  EXPECT_EQ(Forward(neighbours), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(FromLast(neighbours), (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(CurrentId(++neighbours), 1);  // back on the first after stepping before it
  Owned<Item> copy(neighbours.CreateCopy());
  ++neighbours;
  EXPECT_EQ(Forward(*copy), (std::vector<int>{1, 2, 3}));

  const std::vector<Link*> none;
  QZDerefVectorPtrIter<ToEnd> empty(&none, ToEnd());
  EXPECT_FALSE(empty.IsValid());
  EXPECT_FALSE(empty.ToLast().IsValid());
}

}  // namespace qziterderef_test
