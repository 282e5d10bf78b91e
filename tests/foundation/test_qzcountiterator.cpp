// QZCountIterator: counts from the first item whatever the iterator's position, and takes the
// iterator over (a null one counts 0).
#include "foundation/qzcountiterator.h"

#include <gtest/gtest.h>

#include <vector>  // for std::vector

#include "foundation/qzitercache.h"  // for QZSystem::QZVectorPtrCacheIter

namespace {

using QZSystem::QZVectorPtrCacheIter;

TEST(QZCountIterator, CountsEveryItemFromTheFirst) {
  int values[3] = {1, 2, 3};
  auto* iter = new QZVectorPtrCacheIter<int>({&values[0], &values[1], &values[2]});
  ++*iter;  // a moved iterator still counts all of its items
  EXPECT_EQ(QZSystem::QZCountIterator<int>(iter), 3u);
}

TEST(QZCountIterator, EmptyAndNullCountZero) {
  EXPECT_EQ(QZSystem::QZCountIterator<int>(new QZVectorPtrCacheIter<int>({})), 0u);
  EXPECT_EQ(QZSystem::QZCountIterator<int>(nullptr), 0u);
}

}  // namespace
