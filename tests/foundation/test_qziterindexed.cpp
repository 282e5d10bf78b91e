// The index-walking kinds, borrowing and caching: walks in both directions, empty containers, steps
// past either end, counted moves, independent copies, and snapshots that outlive their source.
#include "foundation/qziterindexed.h"

#include <deque>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/qzitercache.h"
#include "tests/foundation/qzitertesting.h"

namespace qziterindexed_test {

using namespace QZSystem;
using namespace QZIterTesting;

namespace {

// Describes one way to build an iterator over the same items. The maker receives both containers
// and uses the one its kind needs; the caller owns the iterator it returns.
struct Kind {
  const char* name;
  std::function<QZIterBase<Item>*(Items&, std::deque<Item*>&)> make;
};

// Returns newly allocated elements that nobody owns yet. The caller must hand them to something
// that deletes them, here a QZVectorOwnedPtrIter.
std::vector<Item*> CopiesOf(const Items& items) {
  std::vector<Item*> copies;
  for (const Item& item : items.values) copies.push_back(item.CreateCopy());
  return copies;
}

// Lists each kind the shared tests run over, so a new kind gets all of those tests by adding one
// entry. The table is built once, on the first call; the makers capture nothing and receive their
// containers with each call, so no test sees another's data.
const std::vector<Kind>& IndexedKinds() {
  static const std::vector<Kind> kinds{
      {"vector of pointers",
       [](Items& items, std::deque<Item*>&) { return new QZVectorPtrIter<Item>(&items.pointers); }},
      {"deque of pointers",
       [](Items&, std::deque<Item*>& deque) { return new QZDequePtrIter<Item>(&deque); }},
      {"pointer array",
       [](Items& items, std::deque<Item*>&) {
         // This kind receives an address and a count instead of a container, so it keeps the size
         // it was given here.
         return new QZPtrArrayIter<Item>(items.pointers.data(),
                                         static_cast<uint32_t>(items.pointers.size()));
       }},
      {"vector of values",
       [](Items& items, std::deque<Item*>&) { return new QZVectorIter<Item>(&items.values); }},
      {"owned vector of values",
       [](Items& items, std::deque<Item*>&) {
         // The flag true hands the newly allocated vector over to the iterator, which then has to
         // delete it.
         return new QZVectorCacheIter<Item>(new std::vector<Item>(items.values), true);
       }},
      {"borrowed vector of values",
       [](Items& items, std::deque<Item*>&) {
         // With false the vector stays the property of the Source, and the iterator must not
         // delete it.
         return new QZVectorCacheIter<Item>(&items.values, false);
       }},
      {"owned deque of pointers",
       [](Items&, std::deque<Item*>& deque) {
         return new QZDequePtrCacheIter<Item>(new std::deque<Item*>(deque), true);
       }},
      {"borrowed deque of pointers",
       [](Items&, std::deque<Item*>& deque) { return new QZDequePtrCacheIter<Item>(&deque, false); }},
      {"own vector of pointers",
       [](Items& items, std::deque<Item*>&) { return new QZVectorPtrCacheIter<Item>(items.pointers); }},
      {"owned elements",
       [](Items& items, std::deque<Item*>&) { return new QZVectorOwnedPtrIter<Item>(CopiesOf(items)); }},
  };
  return kinds;
}

// Items with the ids, and a deque of pointers to them, for every kind to walk.
struct Source {
  // The items must be declared before the deque: members are initialised in order of declaration,
  // and the deque is filled from items.pointers.
  Items items;
  std::deque<Item*> deque;

  Source(std::initializer_list<int> ids) : items(ids), deque(items.pointers.begin(), items.pointers.end()) {}
  // Several kinds borrow the containers of this object. The tests therefore declare the Source
  // before the iterator, so that the iterator is destroyed first.
  Owned<Item> Make(const Kind& kind) { return Owned<Item>(kind.make(items, deque)); }
};

}  // namespace

TEST(QZIndexedIters, WalkForwardsAndBackwards) {
  for (const Kind& kind : IndexedKinds()) {
    SCOPED_TRACE(kind.name);
    Source source{1, 2, 3};
    Owned<Item> iter = source.Make(kind);
    EXPECT_EQ(Forward(*iter), (std::vector<int>{1, 2, 3}));
    // The walk before this one ran off the end, so this also shows that ToLast recovers an
    // iterator that is no longer valid.
    EXPECT_EQ(FromLast(*iter), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(FromFirst(*iter), (std::vector<int>{1, 2, 3}));
    // Current and the star operator must give the same element pointer.
    EXPECT_EQ(iter->ToFirst().Current(), *iter->ToFirst());
  }
}

TEST(QZIndexedIters, EmptyContainerIsInvalidAndToLastKeepsItSo) {
  for (const Kind& kind : IndexedKinds()) {
    SCOPED_TRACE(kind.name);
    Source source{};
    Owned<Item> iter = source.Make(kind);
    EXPECT_FALSE(iter->IsValid());
    // Without elements there is no last index to stand on, so ToLast must not make the iterator
    // valid.
    EXPECT_FALSE(iter->ToLast().IsValid());
    EXPECT_FALSE(iter->ToFirst().IsValid());
  }
}

TEST(QZIndexedIters, StepsPastEitherEnd) {
  for (const Kind& kind : IndexedKinds()) {
    SCOPED_TRACE(kind.name);
    Source source{1, 2, 3};
    Owned<Item> iter = source.Make(kind);
    EXPECT_FALSE((++iter->ToLast()).IsValid());
    // Stepping past index 2 gives index 3, which is invalid; one step back is on index 2 again,
    // the item with id 3.
    EXPECT_EQ(CurrentId(--*iter), 3);
    // Before the first element the index wraps; the next step forwards is on the first again.
    EXPECT_FALSE((--iter->ToFirst()).IsValid());
    EXPECT_EQ(CurrentId(++*iter), 1);
  }
}

TEST(QZIndexedIters, CountedMovesInBothSigns) {
  for (const Kind& kind : IndexedKinds()) {
    SCOPED_TRACE(kind.name);
    Source source{1, 2, 3, 4};
    Owned<Item> iter = source.Make(kind);
    // Starting at index 0, the moves lead to index 3 (id 4), 1 (id 2), 3 (id 4) and 0 (id 1).
    // Adding a negative count moves back, and subtracting one moves forwards.
    EXPECT_EQ(CurrentId(*iter += 3u), 4);
    EXPECT_EQ(CurrentId(*iter += -2), 2);
    EXPECT_EQ(CurrentId(*iter -= -2), 4);
    EXPECT_EQ(CurrentId(*iter -= 3u), 1);
    // One step back from index 0 leaves the elements. CurrentId answers -1 for that, an id that no
    // item here has.
    EXPECT_EQ(CurrentId(*iter -= 1), -1);
  }
}

TEST(QZIndexedIters, CopiesMoveIndependentlyAndOutliveTheirSource) {
  for (const Kind& kind : IndexedKinds()) {
    SCOPED_TRACE(kind.name);
    Source source{1, 2, 3};
    Owned<Item> iter = source.Make(kind);
    ++*iter;
    // The copy is made on index 1. The source then moves to index 2, and the copy must remain on
    // the item with id 2.
    Owned<Item> copy(iter->CreateCopy());
    ++*iter;
    EXPECT_EQ(CurrentId(*iter), 3);
    EXPECT_EQ(CurrentId(*copy), 2);
    // For the owning kinds this also destroys the container that was copied, so the walk below
    // would fail if the copy shared it.
    iter.reset();
    EXPECT_EQ(Forward(*copy), (std::vector<int>{2, 3}));
  }
}

TEST(QZIndexedIters, NullArrayOrContainerIsEmpty) {
  // The pointer array gets a count of 5 with its null address, so the null has to override the
  // count. The last entry is told to own a container that does not exist.
  const Owned<Item> iters[] = {
      Owned<Item>(new QZVectorPtrIter<Item>(nullptr)), Owned<Item>(new QZDequePtrIter<Item>(nullptr)),
      Owned<Item>(new QZPtrArrayIter<Item>(nullptr, 5)), Owned<Item>(new QZVectorIter<Item>(nullptr)),
      Owned<Item>(new QZVectorCacheIter<Item>(nullptr, true))};
  for (const Owned<Item>& iter : iters) {
    EXPECT_FALSE(iter->IsValid());
    EXPECT_FALSE(iter->ToLast().IsValid());
    // Copying must cope with the missing container as well, and give another empty iterator.
    Owned<Item> copy(iter->CreateCopy());
    EXPECT_FALSE(copy->IsValid());
  }
}

TEST(QZIndexedIters, VectorOfValuesYieldsTheAddressesOfTheValues) {
  Items items{5, 6};
  QZVectorIter<Item> iter(&items.values);
  EXPECT_EQ(*iter, &items.values[0]);
  (*++iter)->id = 60;
  // The iterator yields addresses inside the vector, so the write through the second element
  // changes the source itself.
  EXPECT_EQ(items.values[1].id, 60);
}

// Each of these holds its own container (or, for a copy of a borrowing one, a copy of it), so
// clearing the source afterwards changes nothing it yields.
TEST(QZCacheIters, SnapshotsKeepTheirElementsAfterTheSourceIsCleared) {
  Items items{1, 2, 3};
  std::deque<Item*> deque(items.pointers.begin(), items.pointers.end());
  // The values get a separate vector because it is cleared below. The vector items.values has to
  // stay intact, since the pointer snapshots still point into it.
  std::vector<Item> values = items.values;

  Owned<Item> ownPointers(new QZVectorPtrCacheIter<Item>(items.pointers));
  QZVectorCacheIter<Item> borrowedValues(&values, false);
  // Copying a borrowing iterator duplicates its container, so the copy no longer depends on
  // values, unlike the iterator it came from.
  Owned<Item> valuesCopy(borrowedValues.CreateCopy());
  QZDequePtrCacheIter<Item> borrowedDeque(&deque, false);
  Owned<Item> dequeCopy(borrowedDeque.CreateCopy());

  items.pointers.clear();
  values.clear();
  deque.clear();
  // The borrowing iterators look at the live container, so clearing it makes them invalid at once.
  EXPECT_FALSE(borrowedValues.IsValid());
  EXPECT_FALSE(borrowedDeque.IsValid());
  EXPECT_EQ(FromFirst(*ownPointers), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(FromFirst(*valuesCopy), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(FromFirst(*dequeCopy), (std::vector<int>{1, 2, 3}));
  // A copy of a copy owns yet another container.
  Owned<Item> copyOfCopy(valuesCopy->CreateCopy());
  // The copy in the middle is destroyed first, so the last one cannot be reading from its
  // container.
  valuesCopy.reset();
  EXPECT_EQ(FromFirst(*copyOfCopy), (std::vector<int>{1, 2, 3}));
}

TEST(QZCacheIters, CopyOfOwnedElementsHoldsCopiesOfThem) {
  const Items items{1, 2};
  // This list remains for comparing addresses after the owner takes over the elements. Nothing
  // here may delete them through it.
  const std::vector<Item*> originals = CopiesOf(items);
  QZVectorOwnedPtrIter<Item> owner(originals);  // owns the elements from here on
  Owned<Item> copy(owner.CreateCopy());
  for (const Item* original : originals) {
    // A different address with the same id shows that the element itself was copied and not just
    // the pointer to it. Sharing elements would make both iterators delete them.
    EXPECT_NE(copy->Current(), original);
    EXPECT_EQ(copy->Current()->id, original->id);
    // The copy moves in step with the loop over the originals, so each pair compared has the same
    // index.
    ++*copy;
  }
  // Destroying the owner frees the originals (the leak checker of the sanitizer build watches both
  // sets being freed exactly once).
}

}  // namespace qziterindexed_test
