// The kinds over a standard container's own iterator: values and addresses, stored pointers, steps
// past either end that keep the container iterator inside, and caches that outlive their source.
#include "foundation/qziterstl.h"

#include <deque>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/foundation/qzitertesting.h"

namespace qziterstl_test {

using namespace QZSystem;
using namespace QZIterTesting;

namespace {

// Rewinds first, so the result does not depend on where the iterator stood; afterwards it stands
// past the end.
template <class T>
std::vector<T> Values(QZIterBase<const T>& iter) {
  std::vector<T> values;
  for (iter.ToFirst(); iter.IsValid(); ++iter) values.push_back(*iter);
  return values;
}

// Starts where the iterator stands, unlike Values, so a test can see what is left. Current() gives
// an address, hence the dereference.
std::vector<std::string> Texts(QZIterBase<const std::string>& iter) {
  std::vector<std::string> texts;
  for (; iter.IsValid(); ++iter) texts.push_back(*iter.Current());
  return texts;
}

using TextIter = QZSTLIter<ConstIterGuts<std::vector<std::string>>>;
using TextCacheIter = QZSTLCacheIter<ConstIterGuts<std::vector<std::string>>>;

}  // namespace

TEST(QZSTLIter, YieldsAddressesOfClassValuesAndCopiesOfPlainValues) {
  const std::vector<std::string> texts{"a", "b", "c"};
  TextIter iter(&texts);
  EXPECT_EQ(*iter, &texts[0]);
  EXPECT_EQ(Texts(iter), texts);

  const std::vector<unsigned int> numbers{7, 8};
  QZSTLIter<ConstIterGuts<std::vector<unsigned int>>> numberIter(&numbers);
  EXPECT_EQ(Values(numberIter), numbers);

  // A deque of bool holds real bool elements, whereas std::vector<bool> packs bits; here the
  // vector only collects the copies.
  const std::deque<bool> flags{true, false, true};
  QZSTLIter<ConstIterGuts<std::deque<bool>>> flagIter(&flags);
  EXPECT_EQ(Values(flagIter), (std::vector<bool>{true, false, true}));

  Items items{4, 5};
  const std::deque<Item*> pointers(items.pointers.begin(), items.pointers.end());
  // With these guts, dereferencing yields the stored pointer itself, not the address of its slot
  // in the deque.
  QZSTLIter<ConstDerefIterGuts<std::deque<Item*>>> pointerIter(&pointers);
  EXPECT_EQ(*pointerIter, items.pointers[0]);
  EXPECT_EQ(Forward(pointerIter), (std::vector<int>{4, 5}));
}

TEST(QZSTLIter, StepsPastEitherEndComeBackToTheEndElement) {
  const std::vector<std::string> texts{"a", "b", "c"};
  TextIter iter(&texts);
  EXPECT_FALSE((--iter).IsValid());
  EXPECT_EQ(*(++iter).Current(), "a");
  iter.ToLast();
  EXPECT_EQ(*iter.Current(), "c");
  EXPECT_FALSE((++iter).IsValid());
  EXPECT_FALSE((++iter).IsValid());
  // Two steps beyond "c" and two back land on "c" again. A position held at one past the end and
  // counted back from there would give "b".
  EXPECT_EQ(*(iter -= 2).Current(), "c");
  EXPECT_EQ(*(iter += -2).Current(), "a");
  EXPECT_EQ(*(iter -= -1).Current(), "b");
}

TEST(QZSTLIter, EmptyOrMissingContainerIsInvalid) {
  const std::vector<std::string> none;
  TextIter empty(&none);
  EXPECT_FALSE(empty.IsValid());
  EXPECT_FALSE(empty.ToLast().IsValid());
  // A null container must behave like an empty one under every move tried here.
  TextIter missing(nullptr);
  EXPECT_FALSE(missing.ToLast().IsValid());
  EXPECT_FALSE((++missing).IsValid());
}

TEST(QZSTLIter, CopyMovesIndependently) {
  const std::vector<std::string> texts{"a", "b", "c"};
  TextIter iter(&texts);
  ++iter;
  // Taken while iter stands on "b", so the copy still yields "b" and "c" after iter has moved on.
  Owned<const std::string> copy(iter.CreateCopy());
  ++iter;
  EXPECT_EQ(*iter.Current(), "c");
  EXPECT_EQ(Texts(*copy), (std::vector<std::string>{"b", "c"}));
}

TEST(QZSTLCacheIter, KeepsItsCopyAfterTheSourceIsClearedAndCopiesItAgain) {
  std::vector<std::string> texts{"a", "b", "c"};
  Owned<const std::string> copy;
  {
    TextCacheIter cache(texts);
    texts.clear();
    ++cache;
    // The copy has to hold elements of its own: the source is already empty and the cache dies at
    // the closing brace.
    copy.reset(cache.CreateCopy());
    ++cache;
    EXPECT_EQ(*cache.Current(), "c");
  }
  EXPECT_EQ(Texts(*copy), (std::vector<std::string>{"b", "c"}));
  copy->ToLast();
  EXPECT_EQ(*copy->Current(), "c");

  Items items{1, 2};
  QZSTLCacheIter<ConstDerefIterGuts<std::vector<Item*>>> pointers(items.pointers);
  // Only the list of pointers is cached. The Item objects remain those of items, which must
  // outlive the iterator.
  items.pointers.clear();
  EXPECT_EQ(Forward(pointers), (std::vector<int>{1, 2}));
}

}  // namespace qziterstl_test
