// Tag data: the holder's type identity and deep copies, and the store operations over owners with
// no, one, an empty or several holders under a tag (as combining two owners' generic data leaves
// them), with the pairs iterator's snapshot and the type-mismatch refusals.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "chem/model/qztagdata.h"
#include "foundation/qzbasedata.h"
#include "foundation/qzcontainer.h"
#include "foundation/qzerrorhandlerimpl.h"
#include "foundation/qztags.h"
#include "foundation/qztypeid.h"
#include "tests/foundation/qzerrortesting.h"

namespace qztagdata_test {

using namespace QZChem;
using QZSystem::QZBaseData;
using QZSystem::QZBaseDataT;
using QZSystem::QZContainer;
using QZSystem::QZGetTag;
using QZSystem::QZIterBase;
using QZSystem::QZTypeId;

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// The two tags differ, so a test can put unrelated data beside the store or ask for a store that
// is not there.
const uint32_t storeTag = QZGetTag("test_qztagdata_store");
const uint32_t otherStoreTag = QZGetTag("test_qztagdata_other_store");
// Compared whole, level and text, with the recorded messages, so a change of wording in the
// library fails the tests that expect it.
const QZErrorTesting::Message mismatch{QZSystem::QZErrorLevel::Warning,
                                       "data type mismatch found when using generic data"};

// Appends a text pair to the owner's last holder of storeTag, attaching one when there is none.
void AddPair(QZSystem::QZBase& owner, const char* key, const char* value) {
  // The guard matters: QZSetTagData on an owner that already has a holder replaces that holder's
  // pairs, so an unconditional call would lose the earlier ones. A failed ASSERT_TRUE returns from
  // this helper only, and the calling test goes on.
  if (!QZFindTagData(owner, storeTag)) {
    ASSERT_TRUE(QZSetTagData(owner, storeTag, QZTagData()));
  }
  // Looked up again after attaching, since the temporary passed to QZSetTagData no longer exists
  // here. The key goes in as a tag and comes back from the pairs iterator as text.
  QZFindTagData(owner, storeTag)->AddTypedData(QZGetTag(key), std::string(value));
}

// Rewinds first, so the result does not depend on where the iterator stood, and leaves it past its
// last pair. A caller that wants to read from it afterwards has to reposition it.
Pairs Walk(QZIterBase<QZSDDataPair>& iter) {
  Pairs pairs;
  for (iter.ToFirst(); iter.IsValid(); ++iter) pairs.emplace_back(iter->key, iter->value);
  return pairs;
}

// The iterator is dereferenced without a null check: an owner with no store is expected to give an
// empty iterator, not a null one.
Pairs PairsOf(const QZSystem::QZBase& owner, uint32_t tag = storeTag) {
  std::unique_ptr<QZIterBase<QZSDDataPair>> iter(QZGetTagDataPairs(owner, tag));
  return Walk(*iter);
}

// Counts holders by type, not entries by tag: an empty holder counts, while an int stored under
// the same tag does not. The loop relies on a new iterator already standing on its first entry.
size_t HolderCount(const QZSystem::QZBase& owner, uint32_t tag = storeTag) {
  size_t count = 0;
  std::unique_ptr<QZIterBase<QZBaseData>> entries(owner.GetDataIter(tag));
  for (; entries->IsValid(); ++*entries) {
    if ((*entries)->GetDataType() == QZTypeId<QZTagData>) ++count;
  }
  return count;
}

// An owner whose store is two holders, {a=1, b=2} then {a=3, c=4}: the generic data of a second
// owner appended to the first's.
struct TwoStores {
  // AddPair reuses the holder it finds, so it cannot produce two in one owner. The second one has
  // to come from another owner through AddDataFrom. Key "a" is in both holders on purpose, to show
  // what happens to duplicates. The local owner dies with the constructor, so the tests read the
  // appended data after its source is gone.
  QZContainer owner;
  TwoStores() {
    AddPair(owner, "a", "1");
    AddPair(owner, "b", "2");
    QZContainer second;
    AddPair(second, "a", "3");
    AddPair(second, "c", "4");
    owner.AddDataFrom(second);
  }
};

}  // namespace

TEST(QZTagData, ReportsItsOwnTypeAndItsBasesAndCopiesDeeply) {
  EXPECT_EQ(QZSystem::QZTypeName<QZTagData>::text.View(), "class QZChem::QZTagData");
  QZTagData holder;
  holder.AddTypedData(QZGetTag("k"), std::string("v"));
  EXPECT_EQ(holder.GetDataType(), QZTypeId<QZTagData>);
  EXPECT_TRUE(holder.IsDataType(QZTypeId<QZTagData>));
  EXPECT_TRUE(holder.IsDataType(QZTypeId<QZSystem::QZBase>));
  EXPECT_FALSE(holder.IsDataType(QZTypeId<QZContainer>));

  // The copy is taken while "k" is still "v". Changing the original afterwards would show through
  // if the two shared their entries.
  std::unique_ptr<QZTagData> copy(holder.CreateCopy());
  holder.SetStringData(QZGetTag("k"), "changed");
  EXPECT_EQ(copy->GetStringDataById(QZGetTag("k")), "v");

  // The entry that holds a holder reports the holder's type and copies it deeply as well.
  QZBaseDataT<QZTagData> entry(storeTag, holder);
  EXPECT_EQ(entry.GetDataType(), QZTypeId<QZTagData>);
  EXPECT_EQ(entry.GetSize(), 1u);
  std::unique_ptr<QZBaseData> entryCopy(entry.CreateCopy());
  // Changed only after entryCopy was made. The copy must still say "changed", the text the holder
  // had when the entry was built from it, and not "again".
  entry.GetValue().SetStringData(QZGetTag("k"), "again");
  EXPECT_EQ(entryCopy->GetTag(), storeTag);
  EXPECT_EQ(
      static_cast<QZBaseDataT<QZTagData>&>(*entryCopy).GetValue().GetStringDataById(QZGetTag("k")),
      "changed");
}

TEST(QZTagData, TwoHoldersActAsOneStoreInOwnerOrder) {
  TwoStores stores;
  EXPECT_EQ(HolderCount(stores.owner), 2u);
  EXPECT_EQ(PairsOf(stores.owner), (Pairs{{"a", "1"}, {"b", "2"}, {"a", "3"}, {"c", "4"}}));
  // New pairs go to the last holder.
  const QZTagData* last = QZFindTagData(stores.owner, storeTag);
  // An ASSERT, because the next checks dereference the pointer. Key "c" but not "b" in this holder
  // identifies it as the second of the two.
  ASSERT_NE(last, nullptr);
  EXPECT_TRUE(last->HasData(QZGetTag("c")));
  EXPECT_FALSE(last->HasData(QZGetTag("b")));
  // "b" is only in the first holder and "c" only in the second, so the key test has to search
  // both.
  EXPECT_TRUE(QZHasTagDataKey(stores.owner, QZGetTag("b"), storeTag));
  EXPECT_TRUE(QZHasTagDataKey(stores.owner, QZGetTag("c"), storeTag));

  // Walks the entries inside the holders, not the holders themselves: two from each make 4, with
  // the repeated "a" counted twice.
  std::unique_ptr<QZIterBase<QZBaseData>> entries(QZGetTagDataEntries(stores.owner, storeTag));
  size_t count = 0;
  for (; entries->IsValid(); ++*entries) ++count;
  EXPECT_EQ(count, 4u);
}

TEST(QZTagData, DeletingAKeyFromEitherHolderLeavesOneMergedStoreInOrder) {
  // Each row starts from a=1, b=2, a=3, c=4. "b" is only in the first holder, "c" only in the
  // second and "a" in both, so deleting "a" must drop two pairs and leave b=2, c=4.
  const struct {
    const char* key;
    Pairs expected;
  } rows[] = {
      {"b", {{"a", "1"}, {"a", "3"}, {"c", "4"}}},
      {"c", {{"a", "1"}, {"b", "2"}, {"a", "3"}}},
      {"a", {{"b", "2"}, {"c", "4"}}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.key);
    // Built anew for each row, because the delete also merges the holders and the next row needs
    // two again.
    TwoStores stores;
    EXPECT_TRUE(QZDeleteTagDataKey(stores.owner, QZGetTag(row.key), storeTag));
    EXPECT_EQ(HolderCount(stores.owner), 1u);
    EXPECT_EQ(PairsOf(stores.owner), row.expected);
  }
}

TEST(QZTagData, DeletingAKeyThatIsNowhereStillMergesTwoHolders) {
  TwoStores stores;
  // The result tells only whether the key was found. False does not mean the owner was left alone:
  // its two holders have become one, with all four pairs kept in order.
  EXPECT_FALSE(QZDeleteTagDataKey(stores.owner, QZGetTag("nowhere"), storeTag));
  EXPECT_EQ(HolderCount(stores.owner), 1u);
  EXPECT_EQ(PairsOf(stores.owner), (Pairs{{"a", "1"}, {"b", "2"}, {"a", "3"}, {"c", "4"}}));

  // With one holder nothing is merged and nothing else of the owner moves.
  QZContainer single;
  // The int goes in before the store, so it is the owner's front entry. Finding it there after the
  // failed delete shows that the order was kept.
  single.SetIntData(otherStoreTag, 7);
  AddPair(single, "a", "1");
  EXPECT_FALSE(QZDeleteTagDataKey(single, QZGetTag("nowhere"), storeTag));
  EXPECT_EQ(single.GetImpl()->GetEntries().front()->GetTag(), otherStoreTag);
}

TEST(QZTagData, MergeKeepsDuplicateKeysAndNeedsSomethingUnderTheTag) {
  TwoStores stores;
  EXPECT_TRUE(QZMergeTagData(stores.owner, storeTag));
  EXPECT_EQ(HolderCount(stores.owner), 1u);
  EXPECT_EQ(PairsOf(stores.owner), (Pairs{{"a", "1"}, {"b", "2"}, {"a", "3"}, {"c", "4"}}));

  QZContainer empty;
  // With nothing under the tag the merge returns false and does not allocate the owner's data:
  // GetImpl stays null.
  EXPECT_FALSE(QZMergeTagData(empty, storeTag));
  EXPECT_EQ(empty.GetImpl(), nullptr);
}

TEST(QZTagData, CopyingFromNoStoreTouchesNothingFromAnEmptyStoreLeavesAnEmptyStore) {
  QZContainer source;
  QZContainer destination;
  // Having nothing to copy counts as success, and the destination does not even get its data
  // allocated.
  EXPECT_TRUE(QZCopyTagData(destination, source, storeTag));
  EXPECT_EQ(destination.GetImpl(), nullptr);

  // An attached holder without pairs is a store too. The copy therefore creates a holder in the
  // destination, which HolderCount sees, although QZHasTagData still answers false.
  ASSERT_TRUE(QZSetTagData(source, storeTag, QZTagData()));
  EXPECT_TRUE(QZCopyTagData(destination, source, storeTag));
  EXPECT_EQ(HolderCount(destination), 1u);
  EXPECT_FALSE(QZHasTagData(destination, storeTag));
}

TEST(QZTagData, CopiesAppendToTheLastHolderAndKeepRepeatedKeys) {
  TwoStores stores;
  QZContainer destination;
  AddPair(destination, "x", "0");
  EXPECT_TRUE(QZCopyTagData(destination, stores.owner, storeTag));
  // The source's two holders do not carry over as holders: their pairs are added to the one the
  // destination already had.
  EXPECT_EQ(HolderCount(destination), 1u);
  EXPECT_EQ(PairsOf(destination),
            (Pairs{{"x", "0"}, {"a", "1"}, {"b", "2"}, {"a", "3"}, {"c", "4"}}));
  // Copying twice doubles every pair; the source is unchanged.
  EXPECT_TRUE(QZCopyTagData(destination, stores.owner, storeTag));
  // One pair of its own plus four from each copy: 1 + 4 + 4 = 9.
  EXPECT_EQ(PairsOf(destination).size(), 9u);
  EXPECT_EQ(PairsOf(stores.owner).size(), 4u);
}

TEST(QZTagData, AnOwnerCopiedIntoItselfDoublesItsPairsOnce) {
  QZContainer owner;
  AddPair(owner, "a", "1");
  AddPair(owner, "b", "2");
  // Source and destination are one object, so pairs appended during the copy must not be read back
  // as source pairs. Two pairs become exactly four.
  EXPECT_TRUE(QZCopyTagData(owner, owner, storeTag));
  EXPECT_EQ(PairsOf(owner), (Pairs{{"a", "1"}, {"b", "2"}, {"a", "1"}, {"b", "2"}}));
}

TEST(QZTagData, HasTestsIgnoreEmptyHoldersAndMissingStores) {
  QZContainer owner;
  // Without a store every question gets false, null or an empty list, and the delete reports that
  // it removed nothing.
  EXPECT_FALSE(QZHasTagData(owner, storeTag));
  EXPECT_FALSE(QZHasTagDataKey(owner, QZGetTag("a"), storeTag));
  EXPECT_EQ(QZFindTagData(owner, storeTag), nullptr);
  EXPECT_FALSE(QZDeleteTagData(owner, storeTag));
  EXPECT_TRUE(PairsOf(owner).empty());

  ASSERT_TRUE(QZSetTagData(owner, storeTag, QZTagData()));
  EXPECT_FALSE(QZHasTagData(owner, storeTag));
  // An empty holder is where the two lookups disagree: QZFindTagData returns it, while
  // QZHasTagData asks for at least one entry. Use the first to decide whether to attach a holder.
  EXPECT_NE(QZFindTagData(owner, storeTag), nullptr);
  AddPair(owner, "a", "1");
  EXPECT_TRUE(QZHasTagData(owner, storeTag));
  EXPECT_FALSE(QZHasTagData(owner, otherStoreTag));
  EXPECT_TRUE(QZDeleteTagData(owner, storeTag));
  EXPECT_FALSE(QZHasTagData(owner, storeTag));
}

TEST(QZTagData, EntriesOfAnEmptyFirstHolderDoNotHideTheLaterOnes) {
  QZContainer owner;
  // The empty holder is attached first, so the only pair sits in the second one and the iterator
  // has to step over the first to reach it.
  ASSERT_TRUE(QZSetTagData(owner, storeTag, QZTagData()));
  QZContainer second;
  AddPair(second, "a", "1");
  owner.AddDataFrom(second);
  ASSERT_EQ(HolderCount(owner), 2u);

  std::unique_ptr<QZIterBase<QZBaseData>> entries(QZGetTagDataEntries(owner, storeTag));
  ASSERT_TRUE(entries->IsValid());
  EXPECT_EQ((*entries)->GetTag(), QZGetTag("a"));
  EXPECT_FALSE((++*entries).IsValid());
  EXPECT_EQ(PairsOf(owner), (Pairs{{"a", "1"}}));

  // The temporary owner is destroyed at the end of this statement, before the iterator is used, so
  // an iterator over no store must not refer back to its owner.
  std::unique_ptr<QZIterBase<QZBaseData>> none(QZGetTagDataEntries(QZContainer(), storeTag));
  EXPECT_FALSE(none->IsValid());
}

TEST(QZTagData, APairsIteratorKeepsThePairsOfItsMomentAndItsCopyIsIndependent) {
  QZContainer owner;
  AddPair(owner, "a", "1");
  AddPair(owner, "b", "2");
  std::unique_ptr<QZIterBase<QZSDDataPair>> before(QZGetTagDataPairs(owner, storeTag));
  // One existing value is changed and one pair is added after the iterator was made. Neither may
  // show in the walk below.
  QZFindTagData(owner, storeTag)->SetStringData(QZGetTag("a"), "changed");
  AddPair(owner, "c", "3");
  EXPECT_EQ(Walk(*before), (Pairs{{"a", "1"}, {"b", "2"}}));

  // Walk left the iterator past the end, so it is rewound and moved to "b" before copying. The
  // copy must start at that same position.
  before->ToFirst();
  ++*before;
  std::unique_ptr<QZIterBase<QZSDDataPair>> copy(before->CreateCopy());
  ASSERT_TRUE(copy->IsValid());
  EXPECT_EQ((*copy)->key, "b");
  // The original goes first, so the walk over the copy cannot lean on its pairs.
  before.reset();
  EXPECT_EQ(Walk(*copy), (Pairs{{"a", "1"}, {"b", "2"}}));
  copy->ToLast();
  EXPECT_EQ((*copy)->key, "b");
}

TEST(QZTagData, PairsOfTwoIteratorsJoinedWithPlus) {
  QZContainer owner;
  AddPair(owner, "a", "1");
  QZContainer other;
  AddPair(other, "b", "2");
  // Starts from an iterator with no pairs, the usual seed when joining in a loop: empty, then a=1,
  // then b=2. The result must stand on "a" at once, without a call to ToFirst.
  QZIterBase<QZSDDataPair>* first = QZGetTagDataPairs(QZContainer(), storeTag);
  first = *first + QZGetTagDataPairs(owner, storeTag);
  std::unique_ptr<QZIterBase<QZSDDataPair>> joined(*first + QZGetTagDataPairs(other, storeTag));
  ASSERT_TRUE(joined->IsValid());
  EXPECT_EQ(Walk(*joined), (Pairs{{"a", "1"}, {"b", "2"}}));
}

TEST(QZTagData, AnEntryWithoutTextIsListedWithAnEmptyValueAndReported) {
  // The recorder is declared before the scope that uses it, so it is destroyed after it.
  QZErrorTesting::RecordingHandler recorder;
  QZErrorTesting::ScopedHandler scoped(recorder);
  QZContainer owner;
  AddPair(owner, "a", "1");
  // The int 5 has no text form here: its key stays in the list with an empty value. One message is
  // expected in all, although Walk rewinds the iterator before reading it.
  QZFindTagData(owner, storeTag)->AddTypedData(QZGetTag("n"), 5);
  EXPECT_EQ(PairsOf(owner), (Pairs{{"a", "1"}, {"n", ""}}));
  EXPECT_EQ(recorder.Messages(), std::vector<QZErrorTesting::Message>{mismatch});
}

TEST(QZTagData, AStoreTagHoldingAnotherTypeRefusesAttachCopyAndMerge) {
  QZErrorTesting::RecordingHandler recorder;
  QZErrorTesting::ScopedHandler scoped(recorder);
  QZContainer owner;
  // The int takes the tag before any holder exists, which is the case where attaching and copying
  // are refused.
  owner.SetIntData(storeTag, 1);
  EXPECT_FALSE(QZSetTagData(owner, storeTag, QZTagData()));
  EXPECT_EQ(QZFindTagData(owner, storeTag), nullptr);

  QZContainer source;
  AddPair(source, "a", "1");
  EXPECT_FALSE(QZCopyTagData(owner, source, storeTag));
  EXPECT_EQ(QZFindTagData(owner, storeTag), nullptr);
  // The whole sequence gives two messages, matching the two refused calls.
  EXPECT_EQ(recorder.Messages(), (std::vector<QZErrorTesting::Message>{mismatch, mismatch}));

  // A holder behind the foreign entry is still one of the store.
  owner.AddDataFrom(source);
  EXPECT_EQ(PairsOf(owner), (Pairs{{"a", "1"}}));
  // The same copy that was refused above now succeeds, because there is a holder to append to. The
  // int in front of it no longer matters.
  EXPECT_TRUE(QZCopyTagData(owner, source, storeTag));
  EXPECT_EQ(PairsOf(owner), (Pairs{{"a", "1"}, {"a", "1"}}));
}

TEST(QZTagData, SettingAHolderReplacesTheFirstHoldersContents) {
  QZContainer owner;
  AddPair(owner, "a", "1");
  QZTagData replacement;
  replacement.AddTypedData(QZGetTag("z"), std::string("9"));
  // Replaces and does not append: a=1 is gone, only z=9 is left, and no second holder appears.
  EXPECT_TRUE(QZSetTagData(owner, storeTag, replacement));
  EXPECT_EQ(HolderCount(owner), 1u);
  EXPECT_EQ(PairsOf(owner), (Pairs{{"z", "9"}}));
}

}  // namespace qztagdata_test
