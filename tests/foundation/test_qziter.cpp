// The iterator interface: concatenation through the base and through QZConcatIter, the handle,
// the empty iterator and its dereference report, and the const adapter.
#include "foundation/qziter.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/qzerrorhandler.h"
#include "foundation/qziterconst.h"
#include "foundation/qziterempty.h"
#include "foundation/qziterhandle.h"
#include "foundation/qziterindexed.h"
#include "foundation/qziterstl.h"
#include "foundation/qzmempool.h"
#include "tests/foundation/qzerrortesting.h"
#include "tests/foundation/qzitertesting.h"
#include "tests/foundation/qzstreamtesting.h"

namespace qziter_test {

using namespace QZSystem;
using namespace QZIterTesting;
using QZErrorTesting::ScopedErrorsNotFatal;
using QZStreamTesting::CaptureStandardError;

namespace {

// The iterator borrows items.pointers, so the Items object must outlive it. The caller gets a raw
// pointer and has to pass it to an owner, such as Owned, a concatenation or a wrapping iterator.
QZIterBase<Item>* Over(Items& items) {
  return new QZVectorPtrIter<Item>(&items.pointers);
}

}  // namespace

TEST(QZConcatIter, WalksTheRestOfTheFirstThenAllOfTheSecond) {
  Items first{1, 2, 3};
  Items second{4, 5};
  QZIterBase<Item>* head = Over(first);
  ++*head;
  // Concatenation takes over both raw pointers, so from here joined alone answers for deleting the
  // head and the second iterator.
  Owned<Item> joined(*head + Over(second));
  EXPECT_NE(dynamic_cast<QZConcatIter<Item>*>(joined.get()), nullptr);
  // Forward starts from the current position. The head was stepped from 1 to 2 before the join, so
  // 1 is missing here.
  EXPECT_EQ(Forward(*joined), (std::vector<int>{2, 3, 4, 5}));
  // The earlier step moved the position but dropped nothing: a walk that first goes to an end
  // still covers element 1.
  EXPECT_EQ(FromLast(*joined), (std::vector<int>{5, 4, 3, 2, 1}));
  EXPECT_EQ(FromFirst(*joined), (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST(QZConcatIter, ExhaustedFirstStandsOnTheSecondsFirstElement) {
  Items first{1};
  Items second{4, 5, 6};
  // This iterator is stepped past its single element before the join, so the joined iterator has
  // to move on to the second part at once.
  QZIterBase<Item>* exhausted = Over(first);
  ++*exhausted;
  QZIterBase<Item>* movedOn = Over(second);
  *movedOn += 2u;
  Owned<Item> joined(*exhausted + movedOn);
  // The second iterator stood on 6 when it was joined, yet the result stands on 4: entering the
  // next part rewinds it to its first element.
  EXPECT_EQ(CurrentId(*joined), 4);
}

TEST(QZConcatIter, EmptyPartsAreSkippedAndTwoEmptyAreInvalid) {
  Items none{};
  Items some{7, 8};
  Owned<Item> bothEmpty(*Over(none) + Over(none));
  EXPECT_FALSE(bothEmpty->IsValid());
  EXPECT_FALSE(bothEmpty->ToLast().IsValid());
  EXPECT_FALSE(bothEmpty->ToFirst().IsValid());

  // ToLast on [x, y] + [] stands on y.
  Owned<Item> trailingEmpty(*Over(some) + Over(none));
  EXPECT_EQ(CurrentId(trailingEmpty->ToLast()), 8);

  // The empty part comes first, so the joined iterator must already stand on 7 without a step.
  Owned<Item> leadingEmpty(*Over(none) + Over(some));
  EXPECT_EQ(Forward(*leadingEmpty), (std::vector<int>{7, 8}));
  // A second operator+ appends to the same list instead of nesting.
  QZIterBase<Item>* list = leadingEmpty.release();
  // Because operator+ on a list returns the list itself, leadingEmpty had to release it first;
  // otherwise two owners would delete one object.
  Owned<Item> longer(*list + Over(none));
  EXPECT_EQ(longer.get(), list);
  EXPECT_EQ(FromFirst(*longer), (std::vector<int>{7, 8}));
  // The parts are now [], [7, 8] and []. Going to the last element passes over the trailing empty
  // part, and walking back from 7 ends at the leading one.
  EXPECT_EQ(FromLast(*longer), (std::vector<int>{8, 7}));
}

TEST(QZConcatIter, StepsAcrossPartsAndCopiesAreIndependent) {
  Items first{1, 2};
  Items second{3, 4, 5};
  // The moves below cross the boundary between the parts, counting from position 0: +3 gives
  // position 3 (id 4), -2 gives position 1 (id 2), and subtracting -2 gives position 3 again.
  Owned<Item> joined(*Over(first) + Over(second));
  *joined += 3u;
  EXPECT_EQ(CurrentId(*joined), 4);
  *joined += -2;
  EXPECT_EQ(CurrentId(*joined), 2);
  *joined -= -2;
  EXPECT_EQ(CurrentId(*joined), 4);

  Owned<Item> copy(joined->CreateCopy());
  ++*joined;
  EXPECT_EQ(CurrentId(*copy), 4);
  // Destroying the source before walking the copy shows that the copy does not share the source's
  // part iterators.
  joined.reset();
  EXPECT_EQ(Forward(*copy), (std::vector<int>{4, 5}));
}

TEST(QZConcatIter, StepBeforeTheStartThenForwardIsOnTheFirstElement) {
  Items first{1, 2};
  Items second{3};
  Owned<Item> joined(*Over(first) + Over(second));
  --*joined;
  EXPECT_FALSE(joined->IsValid());
  // The position before the start counts as a place of its own, so one step forwards lands on 1
  // and not on 2.
  ++*joined;
  EXPECT_EQ(CurrentId(*joined), 1);
}

TEST(QZConcatIter, JoinsValueIterators) {
  const std::vector<unsigned int> first{1, 2};
  const std::vector<unsigned int> second{3};
  using Values = QZSTLIter<ConstIterGuts<std::vector<unsigned int>>>;
  // These iterators yield values instead of pointers to elements. In the loop below, the first
  // star of **joined reaches the iterator and the second reads its value.
  std::unique_ptr<QZIterBase<const unsigned int>> joined(*new Values(&first) + new Values(&second));
  std::vector<unsigned int> seen;
  for (; joined->IsValid(); ++*joined) seen.push_back(**joined);
  EXPECT_EQ(seen, (std::vector<unsigned int>{1, 2, 3}));
}

TEST(QZIterHandle, TestsValidityStepsAndOwns) {
  Items items{1, 2, 3};
  std::vector<int> seen;
  // The handle serves as the loop condition through its conversion to bool, steps the iterator it
  // holds, and lets -> reach the members of the element directly.
  for (QZIterHandle<Item> item(Over(items)); item; ++item) seen.push_back(item->id);
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));

  const QZIterHandle<Item> none;
  EXPECT_FALSE(none);
  EXPECT_EQ(none.Get(), nullptr);

  QZIterHandle<Item> first(Over(items));
  EXPECT_EQ((*first)->id, 1);
  // Released iterators belong to the caller; here a concatenation takes them over.
  QZIterHandle<Item> both(*first.Release() + Over(items));
  // Release leaves the handle empty. If it kept the pointer, its destructor would delete an
  // iterator that the concatenation already owns.
  EXPECT_EQ(first.Get(), nullptr);
  EXPECT_EQ(Forward(*both.Get()).size(), 6u);
}

TEST(QZEmptyIter, EveryMoveLeavesItInvalid) {
  Owned<Item> empty(new QZEmptyIter<Item>);
  EXPECT_FALSE(empty->IsValid());
  EXPECT_FALSE((++*empty).IsValid());
  EXPECT_FALSE((--*empty).IsValid());
  EXPECT_FALSE((*empty += 3).IsValid());
  EXPECT_FALSE((*empty -= -3).IsValid());
  EXPECT_FALSE(empty->ToFirst().IsValid());
  EXPECT_FALSE(empty->ToLast().IsValid());
  Owned<Item> copy(empty->CreateCopy());
  // The check on the dynamic type shows that a copy made through the base is again an empty
  // iterator.
  EXPECT_NE(dynamic_cast<QZEmptyIter<Item>*>(copy.get()), nullptr);
  EXPECT_FALSE(copy->IsValid());
}

TEST(QZEmptyIter, DereferenceIsReportedAndYieldsNullWhenErrorsAreNotFatal) {
  // Without this guard the first dereference would end the process, as the death test below
  // expects.
  ScopedErrorsNotFatal notFatal;
  QZEmptyIter<Item> empty;
  QZEmptyIter<const bool> emptyValues;
  // The results start out non-null, and the flag starts out true, so the null and false checked
  // later can come only from the dereferences.
  Item sentinel{9};
  Item* element = &sentinel;
  Item* arrowElement = &sentinel;
  Item* current = &sentinel;
  bool value = true;
  const std::string written = CaptureStandardError([&] {
    element = *empty;
    // The operator is called by name to get the pointer it returns; writing empty->id would go on
    // to read through that null pointer.
    arrowElement = empty.operator->();
    current = empty.Current();
    value = *emptyValues;
  });
  EXPECT_EQ(element, nullptr);
  EXPECT_EQ(arrowElement, nullptr);
  EXPECT_EQ(current, nullptr);
  EXPECT_FALSE(value);
  const std::string line = "Warning: Dereferencing empty iterator\n";
  // One line is expected for each of the four accesses: star, arrow, Current and the star on the
  // value iterator.
  EXPECT_EQ(written, line + line + line + line);
}

TEST(QZEmptyIterDeathTest, DereferenceEndsTheProcessWhileErrorsAreFatal) {
  QZEmptyIter<Item> empty;
  // The dereference runs in a child process, since it exits with code 1. The pattern is anchored
  // at both ends, so the child may write nothing else to standard error.
  EXPECT_EXIT(*empty, testing::ExitedWithCode(1), "^Fatal: Dereferencing empty iterator\n$");
}

TEST(QZConstIter, PresentsTheInnerIteratorAsConst) {
  Items items{1, 2, 3};
  Owned<const Item> constant(new QZConstIter<Item>(Over(items)));
  const Item* first = **constant;
  // Comparing addresses shows that the adapter passes on the inner element itself and not a copy
  // of it.
  EXPECT_EQ(first, &items.values[0]);
  EXPECT_EQ(Forward(*constant), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(FromLast(*constant), (std::vector<int>{3, 2, 1}));
  constant->ToFirst() += 2;
  EXPECT_EQ(CurrentId(*constant), 3);
  *constant += -2;
  EXPECT_EQ(CurrentId(*constant), 1);

  Owned<const Item> copy(constant->CreateCopy());
  constant.reset();
  // The last move left the iterator on 1 when it was copied, so the copy walks all three elements
  // although its source is gone.
  EXPECT_EQ(Forward(*copy), (std::vector<int>{1, 2, 3}));

  // The joined iterator takes over the released copy. Both sides are adapters, because the two
  // parts must have the same const element type.
  Owned<const Item> joined(*copy.release() + new QZConstIter<Item>(Over(items)));
  EXPECT_NE(dynamic_cast<QZConcatIter<const Item>*>(joined.get()), nullptr);
  EXPECT_EQ(FromFirst(*joined).size(), 6u);

  QZConstIter<Item> withoutInner(nullptr);
  // With no inner iterator to move, the step has no effect and the adapter stays invalid.
  EXPECT_FALSE((++withoutInner).IsValid());
}

}  // namespace qziter_test
