// QZCountIterator: counts from the first item whatever the iterator's position, and takes the
// iterator over (a null one counts 0).
#include "foundation/qzcountiterator.h"

#include <gtest/gtest.h>

#include <vector>  // for std::vector

#include "foundation/qzitercache.h"  // for QZSystem::QZVectorPtrCacheIter

namespace qzcountiterator_test {

namespace {

using QZSystem::QZVectorPtrCacheIter;

struct Item {
  int value;
};

TEST(QZCountIterator, CountsEveryItemFromTheFirst) {
  Item items[3] = {{1}, {2}, {3}};
  auto* iter = new QZVectorPtrCacheIter<Item>({&items[0], &items[1], &items[2]});
  ++*iter;  // a moved iterator still counts all of its items
  EXPECT_EQ(QZSystem::QZCountIterator<Item>(iter), 3u);
}

TEST(QZCountIterator, EmptyAndNullCountZero) {
  EXPECT_EQ(QZSystem::QZCountIterator<Item>(new QZVectorPtrCacheIter<Item>({})), 0u);
  EXPECT_EQ(QZSystem::QZCountIterator<Item>(nullptr), 0u);
}

}  // namespace

}  // namespace qzcountiterator_test
