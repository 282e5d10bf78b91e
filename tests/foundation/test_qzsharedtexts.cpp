// Shared text entries (QZBaseImpl::SetSharedText): stores that set the same short text under one
// tag hold one entry, which no store's change, copy, release, deletion or retirement alters for the
// others; a long text, or a change of a shared one, gives the store an entry of its own.
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/qzbasedata.h"
#include "foundation/qzbaseimpl.h"
#include "foundation/qzsharedtexts.h"

namespace qzsharedtexts_test {

namespace {

using QZSystem::QZBaseImpl;
using QZSystem::QZSharedTexts;

constexpr uint32_t kName = 45;
constexpr uint32_t kOther = 7;

std::string TextOf(const QZBaseImpl& store, uint32_t tag) {
  const std::string* text = store.FindValue<std::string>(tag);
  return text ? *text : "<none>";
}

TEST(QZSharedTexts, ShortTextsAreSharedAndLongOnesOwned) {
  struct Case {
    std::string text;
    bool shared;
  };
  // Eight bytes is the longest text shared; a zero byte is a byte like any other.
  const Case cases[] = {{" CA ", true},
                        {"", true},
                        {"HG12xyz8", true},
                        {"HG12xyz89", false},
                        {std::string("C\0", 2), true}};
  for (const Case& c : cases) {
    SCOPED_TRACE("text \"" + c.text + "\"");
    QZBaseImpl first;
    QZBaseImpl second;
    first.SetValue(kOther, 1);
    EXPECT_TRUE(first.SetSharedText(kName, c.text));
    EXPECT_TRUE(second.SetSharedText(kName, c.text));
    EXPECT_EQ(c.text, TextOf(first, kName));
    EXPECT_EQ(c.text, TextOf(second, kName));
    EXPECT_EQ(c.shared, first.FindData(kName) == second.FindData(kName));
    EXPECT_EQ(c.shared, QZSharedTexts::Holds(first.FindData(kName)));
    // The entry keeps its place among the others.
    ASSERT_EQ(2u, first.GetEntries().size());
    EXPECT_EQ(kName, first.GetEntries()[1]->GetTag());
  }
  // Another tag, or another text of the same bytes and a zero, is another entry.
  QZBaseImpl a, b, c;
  a.SetSharedText(kName, "C");
  b.SetSharedText(kOther, "C");
  c.SetSharedText(kName, std::string("C\0", 2));
  EXPECT_NE(a.FindData(kName), b.FindData(kOther));
  EXPECT_NE(a.FindData(kName), c.FindData(kName));
}

TEST(QZSharedTexts, NoStoreChangesWhatOthersShare) {
  QZBaseImpl other;
  other.SetSharedText(kName, "N");
  QZBaseImpl store;
  store.SetSharedText(kName, "N");

  // A change through the typed setters gives the store its own entry, later changes overwrite it.
  EXPECT_TRUE(store.SetValue(kName, std::string("OXT")));
  EXPECT_FALSE(QZSharedTexts::Holds(store.FindData(kName)));
  const QZSystem::QZBaseData* owned = store.FindData(kName);
  EXPECT_TRUE(store.SetSharedText(kName, "N"));
  EXPECT_EQ(owned, store.FindData(kName));
  EXPECT_EQ("N", TextOf(store, kName));
  // Another shared text takes the place of a shared one.
  QZBaseImpl renamed;
  renamed.SetSharedText(kName, "N");
  renamed.SetValue(kOther, 2);
  EXPECT_TRUE(renamed.SetSharedText(kName, "CA"));
  EXPECT_EQ("CA", TextOf(renamed, kName));
  EXPECT_EQ(kName, renamed.GetEntries()[0]->GetTag());
  // Another type under the tag is a mismatch and changes nothing.
  EXPECT_FALSE(renamed.SetValue(kName, 3));
  EXPECT_EQ("CA", TextOf(renamed, kName));

  // Copies, releases, deletion, retirement and destruction leave the shared entry as it was.
  {
    QZBaseImpl copied(other);
    EXPECT_EQ(other.FindData(kName), copied.FindData(kName));
    copied.AddCopies(other);
    EXPECT_EQ(2u, copied.GetEntries().size());
    std::unique_ptr<QZSystem::QZBaseData> released = copied.Release(copied.FindData(kName));
    ASSERT_NE(nullptr, released);
    EXPECT_FALSE(QZSharedTexts::Holds(released.get()));
    copied.Adopt(std::move(released));
    copied.DeleteData(kName);
    EXPECT_TRUE(copied.GetEntries().empty());
    QZBaseImpl retired(other);
    retired.Retire();
    EXPECT_TRUE(retired.SetValue(kName, std::string("CB")));
    EXPECT_EQ("CB", TextOf(retired, kName));
    QZBaseImpl cleared(other);
    cleared.Clear();
  }
  EXPECT_EQ("N", TextOf(other, kName));
  QZBaseImpl later;
  later.SetSharedText(kName, "N");
  EXPECT_EQ(other.FindData(kName), later.FindData(kName));
}

TEST(QZSharedTexts, ThreadsShareOneEntryPerText) {
  const std::vector<std::string> names = {"N", "CA", "C", "O", "CB", "CG", "CD", "OG1"};
  std::vector<std::vector<const QZSystem::QZBaseData*>> found(4);
  std::vector<std::thread> threads;
  for (auto& entries : found) {
    threads.emplace_back([&names, &entries] {
      for (int round = 0; round < 100; ++round) {
        for (const std::string& name : names) {
          QZBaseImpl store;
          store.SetSharedText(kName, name);
          if (round == 0) entries.push_back(store.FindData(kName));
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (const auto& entries : found) EXPECT_EQ(found[0], entries);
  for (size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(names[i], static_cast<const QZSharedTexts::Entry*>(found[0][i])->GetValue());
  }
}

}  // namespace

}  // namespace qzsharedtexts_test
