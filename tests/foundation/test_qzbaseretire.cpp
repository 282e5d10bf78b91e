// QZBaseImpl::Retire: a retired store reads as empty, and values set afterwards read back exactly,
// whether they take an old entry's place (same tag and type) or not (another type under the same
// tag, a new tag, more entries than before); a big store is cleared instead of kept.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/qzbasedata.h"
#include "foundation/qzbaseimpl.h"

namespace qzbaseretire_test {

namespace {

using QZSystem::QZBaseImpl;

std::vector<uint32_t> TagsOf(const QZBaseImpl& store) {
  std::vector<uint32_t> tags;
  for (const QZSystem::QZBaseData* entry : store.GetEntries()) tags.push_back(entry->GetTag());
  return tags;
}

TEST(QZBaseRetire, ValuesSetAfterRetiringReadBackExactly) {
  QZBaseImpl store;
  store.SetValue(1, 10);
  store.SetValue(2, std::string("two"));
  store.SetValue(3, 3.5);
  store.Retire();
  EXPECT_TRUE(store.GetEntries().empty());
  EXPECT_EQ(nullptr, store.FindData(1));

  // Tag 2 now holds an int, tag 4 is new, tag 3 is set after tag 1 and not at all before it.
  store.SetValue(2, 22);
  store.SetValue(1, 11);
  store.SetValue(4, std::string("four"));
  store.AddValue(1, 111);
  EXPECT_EQ((std::vector<uint32_t>{2, 1, 4, 1}), TagsOf(store));
  ASSERT_NE(nullptr, store.FindValue<int>(2));
  EXPECT_EQ(22, *store.FindValue<int>(2));
  EXPECT_EQ(11, *store.FindValue<int>(1));
  EXPECT_EQ("four", *store.FindValue<std::string>(4));
  EXPECT_EQ(nullptr, store.FindData(3));

  const QZBaseImpl copy(store);
  EXPECT_EQ(TagsOf(store), TagsOf(copy));

  // Retiring twice in a row, and a Clear after a retirement, leave nothing behind (the
  // sanitizer build checks that every entry is freed once).
  store.Retire();
  store.Retire();
  store.SetValue(1, std::string("one"));
  EXPECT_EQ("one", *store.FindValue<std::string>(1));
  store.Retire();
  store.Clear();
  EXPECT_TRUE(store.GetEntries().empty());
}

TEST(QZBaseRetire, BigStoreIsClearedAndIndexedAgain) {
  QZBaseImpl store;
  const uint32_t count = static_cast<uint32_t>(QZBaseImpl::kIndexedEntries) * 3;
  for (uint32_t tag = 1; tag <= count; ++tag) store.SetValue(tag, static_cast<int>(tag));
  store.Retire();
  EXPECT_TRUE(store.GetEntries().empty());
  for (uint32_t tag = count; tag >= 1; --tag) store.SetValue(tag, static_cast<int>(tag) + 1);
  for (uint32_t tag = 1; tag <= count; ++tag) {
    ASSERT_NE(nullptr, store.FindValue<int>(tag));
    EXPECT_EQ(static_cast<int>(tag) + 1, *store.FindValue<int>(tag));
  }
}

}  // namespace

}  // namespace qzbaseretire_test
