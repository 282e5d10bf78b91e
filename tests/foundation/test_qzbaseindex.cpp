// The generic data store of an object with many data: past QZBaseImpl::kIndexedEntries entries
// lookups go through an index of each tag's first entry, which must agree with the store's order
// through every change (set, add, delete, release, adopt, copy, clear).
#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/qzbase.h"
#include "foundation/qzbasedata.h"
#include "foundation/qzbaseimpl.h"
#include "foundation/qzcontainer.h"

namespace qzbaseindex_test {

namespace {

using QZSystem::QZBaseData;
using QZSystem::QZBaseImpl;
using QZSystem::QZContainer;

// The store takes tags as plain numbers; these name no registered tag, so that the registry of
// the process keeps the few names that other tests count on.
uint32_t IndexTestTag(size_t n) { return 0x40000000u + static_cast<uint32_t>(n); }

// The int values of every entry, in store order.
std::vector<int> IndexTestValues(const QZContainer& object) {
  std::vector<int> values;
  for (const QZBaseData* entry : object.GetImpl()->GetEntries())
    values.push_back(static_cast<const QZSystem::QZBaseDataT<int>*>(entry)->GetValue());
  return values;
}

// On both sides of the index threshold: each tag answers its first entry, in insertion order.
TEST(QZBaseIndex, EveryTagFindsItsFirstEntryAtAnySize) {
  for (size_t count : {size_t{3}, QZBaseImpl::kIndexedEntries, QZBaseImpl::kIndexedEntries + 1,
                       size_t{40000}}) {
    SCOPED_TRACE(count);
    QZContainer object;
    for (size_t i = 0; i < count; ++i) object.SetIntData(IndexTestTag(i), static_cast<int>(i));
    // A second entry of tag 0 is appended, not found.
    object.AddTypedData(IndexTestTag(0), -1);
    for (size_t i = 0; i < count; ++i)
      ASSERT_EQ(static_cast<int>(i), object.GetTypedData<int>(IndexTestTag(i))) << i;
    EXPECT_FALSE(object.HasData(IndexTestTag(count)));
    std::vector<int> expected;
    for (size_t i = 0; i < count; ++i) expected.push_back(static_cast<int>(i));
    expected.push_back(-1);
    EXPECT_EQ(expected, IndexTestValues(object));
  }
}

// A file's records come in runs of one tag (REMARK after REMARK), whose later entries the index
// passes over: each tag's first entry must still answer after runs, a new tag between them, and
// a run that begins again after its tag was deleted.
TEST(QZBaseIndex, RunsOfOneTagKeepTheirFirstEntry) {
  QZContainer object;
  for (size_t i = 0; i <= QZBaseImpl::kIndexedEntries; ++i)
    object.AddTypedData(IndexTestTag(0), static_cast<int>(i));
  for (int i = 0; i < 5; ++i) object.AddTypedData(IndexTestTag(1), 100 + i);
  object.AddTypedData(IndexTestTag(0), 200);
  object.AddTypedData(IndexTestTag(2), 300);
  EXPECT_EQ(0, object.GetTypedData<int>(IndexTestTag(0)));
  EXPECT_EQ(100, object.GetTypedData<int>(IndexTestTag(1)));
  EXPECT_EQ(300, object.GetTypedData<int>(IndexTestTag(2)));

  EXPECT_TRUE(object.DeleteData(IndexTestTag(1)));
  object.AddTypedData(IndexTestTag(1), 400);
  object.AddTypedData(IndexTestTag(1), 401);
  EXPECT_EQ(400, object.GetTypedData<int>(IndexTestTag(1)));
  EXPECT_EQ(0, object.GetTypedData<int>(IndexTestTag(0)));
  EXPECT_EQ(300, object.GetTypedData<int>(IndexTestTag(2)));
}

// Set overwrites the first entry of its tag; deleting it lets a later entry of the tag, appended
// afterwards, be found; releasing the first of two lets the second answer; deleting below the
// threshold goes back to the search.
TEST(QZBaseIndex, ChangesKeepTheIndexInStep) {
  const size_t count = 3 * QZBaseImpl::kIndexedEntries;
  QZContainer object;
  for (size_t i = 0; i < count; ++i) object.SetIntData(IndexTestTag(i), static_cast<int>(i));
  object.AddTypedData(IndexTestTag(5), 500);
  EXPECT_TRUE(object.SetIntData(IndexTestTag(5), 55));
  EXPECT_EQ(55, object.GetTypedData<int>(IndexTestTag(5)));

  std::unique_ptr<QZBaseData> released =
      object.Store().Release(object.GetImpl()->FindData(IndexTestTag(5)));
  ASSERT_NE(nullptr, released);
  EXPECT_EQ(500, object.GetTypedData<int>(IndexTestTag(5)));
  object.Store().Adopt(std::move(released));
  EXPECT_EQ(500, object.GetTypedData<int>(IndexTestTag(5)));

  EXPECT_TRUE(object.DeleteData(IndexTestTag(7)));
  EXPECT_FALSE(object.HasData(IndexTestTag(7)));
  object.SetIntData(IndexTestTag(7), 77);
  EXPECT_EQ(77, object.GetTypedData<int>(IndexTestTag(7)));
  EXPECT_EQ(77, IndexTestValues(object).back());

  for (size_t i = 2; i < count; ++i) object.DeleteData(IndexTestTag(i));
  EXPECT_EQ((std::vector<int>{0, 1}), IndexTestValues(object));
  EXPECT_EQ(1, object.GetTypedData<int>(IndexTestTag(1)));
  EXPECT_FALSE(object.HasData(IndexTestTag(5)));
}

// A copy indexes its own entries; Clear forgets them all.
TEST(QZBaseIndex, CopiesAndClearAnswerForTheirOwnEntries) {
  QZContainer object;
  for (size_t i = 0; i < 100; ++i) object.SetIntData(IndexTestTag(i), static_cast<int>(i));
  QZContainer copy(object);
  object.SetIntData(IndexTestTag(3), 333);
  EXPECT_EQ(3, copy.GetTypedData<int>(IndexTestTag(3)));
  EXPECT_EQ(333, object.GetTypedData<int>(IndexTestTag(3)));
  object.Clear();
  EXPECT_FALSE(object.HasData(IndexTestTag(3)));
  object.SetIntData(IndexTestTag(3), 4);
  EXPECT_EQ((std::vector<int>{4}), IndexTestValues(object));
}

}  // namespace

}  // namespace qzbaseindex_test
