// The group list in generic data without a molecule: its two-level place (a holder under the group
// tag, the list under the group tag inside), its type identifier, storing through several holders,
// clearing, and copies of the generic data, which never share the groups.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chem/model/qzatombase.h"
#include "chem/model/qzgroupcopy.h"
#include "chem/model/qzgrouplist.h"
#include "chem/model/qztagdata.h"
#include "foundation/qzbasedata.h"
#include "foundation/qzcontainer.h"
#include "foundation/qzerrorhandlerimpl.h"
#include "foundation/qztags.h"
#include "foundation/qztypeid.h"
#include "tests/foundation/qzerrortesting.h"

namespace qzgrouplist_test {

using namespace QZChem;
using QZSystem::QZBaseData;
using QZSystem::QZContainer;
using QZSystem::QZGetTag;
using QZSystem::QZTypeId;
using GroupList = QZMolBase::GroupList;

namespace {

const QZErrorTesting::Message mismatch{QZSystem::QZErrorLevel::Warning,
                                       "data type mismatch found when using generic data"};

QZGroupImpl* NewGroup(uint32_t type) {
  return new QZGroupImpl(nullptr, type, std::vector<QZAtomBase*>{});
}

// The types of the groups in the owner's list, in order; none without a list.
std::vector<uint32_t> TypesOf(const QZSystem::QZBase& owner) {
  std::vector<uint32_t> types;
  if (const GroupList* list = QZFindGroupList(owner)) {
    for (const auto& group : *list) types.push_back(group->GetGroupType());
  }
  return types;
}

size_t HolderCount(const QZSystem::QZBase& owner) {
  return QZGetTagDataHolders(owner, QZGetGroupTag()).size();
}

// Gives owner one holder per entry of hasList, each with a text entry "position" and, when
// hasList[i], a one-group list of type i + 1; the holders come together the way appending generic
// data brings them together. (Filled in place: a returned copy would have empty lists.)
void AddHolders(QZContainer& owner, const std::vector<bool>& hasList) {
  for (size_t i = 0; i < hasList.size(); ++i) {
    QZContainer part;
    EXPECT_TRUE(QZSetTagData(part, QZGetGroupTag(), QZTagData()));
    QZFindTagData(part, QZGetGroupTag())->AddTypedData(QZGetTag("position"), std::to_string(i));
    owner.AddDataFrom(part);
  }
  std::vector<QZTagData*> holders = QZGetTagDataHolders(owner, QZGetGroupTag());
  for (size_t i = 0; i < hasList.size(); ++i) {
    if (!hasList[i]) continue;
    GroupList groups{QZSystem::QZSharedPtr<QZGroupBase>(NewGroup(static_cast<uint32_t>(i + 1)))};
    holders[i]->AddTypedData(QZGetGroupTag(), QZGroupList(groups));
  }
}

}  // namespace

TEST(QZGroupList, TagAndRecordNames) {
  EXPECT_EQ(QZGetGroupTag(), QZGetTag("QZGroup"));
  EXPECT_STREQ(QZSystem::QZGetTagName(QZGetGroupTag()), "QZGroup");
  EXPECT_STREQ(QZGroupRecordName, "QZGroup");
  EXPECT_STREQ(QZGroupPODRecordName, "QZGroupPOD");
}

TEST(QZGroupList, TheListReportsAsTheVectorOfSharedGroupPointers) {
  constexpr const char* vectorText =
      "class std::vector<class QZSystem::QZSharedPtr<class QZChem::QZGroupBase>,"
      "class std::allocator<class QZSystem::QZSharedPtr<class QZChem::QZGroupBase> > >";
  EXPECT_EQ(QZSystem::QZTypeName<GroupList>::text.View(), vectorText);
  EXPECT_EQ(QZTypeId<QZGroupList>, QZTypeId<GroupList>);
  EXPECT_EQ(QZTypeId<QZGroupList>, QZSystem::QZFnv1a(vectorText));
}

TEST(QZGroupList, AddingMakesAHolderUnderTheGroupTagWithTheListInside) {
  QZContainer owner;
  EXPECT_EQ(QZFindGroupList(owner), nullptr);
  EXPECT_TRUE(QZGetLiveGroups(owner).empty());
  EXPECT_FALSE(QZAddGroup(owner, nullptr));
  EXPECT_EQ(owner.GetImpl(), nullptr);

  QZGroupImpl* first = NewGroup(1);
  ASSERT_TRUE(QZAddGroup(owner, first));
  ASSERT_TRUE(QZAddGroup(owner, NewGroup(2)));
  ASSERT_EQ(owner.GetImpl()->GetEntries().size(), 1u);
  const QZBaseData& outer = *owner.GetImpl()->GetEntries().front();
  EXPECT_EQ(outer.GetTag(), QZGetGroupTag());
  EXPECT_EQ(outer.GetDataType(), QZTypeId<QZTagData>);
  const QZTagData* holder = QZFindTagData(owner, QZGetGroupTag());
  ASSERT_NE(holder, nullptr);
  ASSERT_EQ(holder->GetImpl()->GetEntries().size(), 1u);
  const QZBaseData& inner = *holder->GetImpl()->GetEntries().front();
  EXPECT_EQ(inner.GetTag(), QZGetGroupTag());
  EXPECT_EQ(inner.GetDataType(), QZTypeId<GroupList>);

  EXPECT_EQ(TypesOf(owner), (std::vector<uint32_t>{1, 2}));
  EXPECT_EQ(QZFindGroupList(owner)->front().get(), first);
  // Groups without members count as deleted.
  EXPECT_TRUE(QZGetLiveGroups(owner).empty());
}

TEST(QZGroupList, ACopyOfTheGenericDataHasAnEmptyListAndSharesNoGroup) {
  QZContainer owner;
  ASSERT_TRUE(QZAddGroup(owner, NewGroup(1)));
  const GroupList& groups = *QZFindGroupList(owner);
  std::unique_ptr<QZContainer> copy(owner.CreateCopy());
  QZContainer appended;
  appended.AddDataFrom(owner);
  for (const QZSystem::QZBase* other : {static_cast<const QZSystem::QZBase*>(copy.get()),
                                        static_cast<const QZSystem::QZBase*>(&appended)}) {
    const GroupList* list = QZFindGroupList(*other);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->empty());
  }
  EXPECT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups.front().use_count(), 1);
}

TEST(QZGroupList, StoringReplacesTheListAndAcceptsTheListItself) {
  QZContainer owner;
  ASSERT_TRUE(QZAddGroup(owner, NewGroup(1)));
  QZTagData* holder = QZFindTagData(owner, QZGetGroupTag());
  holder->AddTypedData(QZGetTag("other_key"), std::string("kept"));
  GroupList replacement{QZSystem::QZSharedPtr<QZGroupBase>(NewGroup(3))};
  ASSERT_TRUE(QZSetGroupList(owner, replacement));
  EXPECT_EQ(TypesOf(owner), (std::vector<uint32_t>{3}));
  EXPECT_EQ(replacement.front().use_count(), 2);
  ASSERT_TRUE(QZSetGroupList(owner, *QZFindGroupList(owner)));
  EXPECT_EQ(TypesOf(owner), (std::vector<uint32_t>{3}));
  EXPECT_EQ(HolderCount(owner), 1u);
  EXPECT_EQ(holder->GetStringData("other_key"), "kept");
}

TEST(QZGroupList, StoringMergesTheHoldersWhenItPassesOverTwoOrMore) {
  const struct {
    const char* name;
    std::vector<bool> hasList;
    size_t holdersAfter;
  } rows[] = {
      {"one holder without a list", {false}, 1},
      {"the first of two holds the list", {true, false}, 2},
      {"the second of two holds the list", {false, true}, 2},
      {"the third of three holds the list", {false, false, true}, 1},
      {"none of two holds a list", {false, false}, 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    QZContainer owner;
    AddHolders(owner, row.hasList);
    GroupList replacement{QZSystem::QZSharedPtr<QZGroupBase>(NewGroup(5))};
    ASSERT_TRUE(QZSetGroupList(owner, replacement));
    EXPECT_EQ(HolderCount(owner), row.holdersAfter);
    // The merge must not leave the stored list behind as an empty copy.
    EXPECT_EQ(TypesOf(owner), (std::vector<uint32_t>{5}));
    EXPECT_EQ(replacement.front().use_count(), 2);
  }
}

TEST(QZGroupList, ClearingRemovesTheListAndKeepsTheHoldersOtherEntries) {
  QZContainer owner;
  AddHolders(owner, {true, false});
  EXPECT_EQ(TypesOf(owner), (std::vector<uint32_t>{1}));
  EXPECT_TRUE(QZClearGroups(owner));
  EXPECT_EQ(QZFindGroupList(owner), nullptr);
  EXPECT_EQ(HolderCount(owner), 1u);
  EXPECT_TRUE(QZHasTagDataKey(owner, QZGetTag("position"), QZGetGroupTag()));

  EXPECT_TRUE(QZDeleteGroupTagData(owner));
  EXPECT_FALSE(owner.HasData(QZGetGroupTag()));
  EXPECT_TRUE(QZClearGroups(owner));
  EXPECT_TRUE(QZDeleteGroupTagData(owner));
}

TEST(QZGroupList, SweepingAnOwnerWhoseGroupsAreAllDeletedLeavesNoList) {
  QZContainer owner;
  ASSERT_TRUE(QZAddGroup(owner, NewGroup(1)));
  EXPECT_TRUE(QZSweepGroups(owner));
  EXPECT_EQ(QZFindGroupList(owner), nullptr);
  EXPECT_TRUE(QZSweepGroups(owner));
}

TEST(QZGroupList, AnEntryOfAnotherTypeInTheWayIsReportedAndRefused) {
  QZErrorTesting::RecordingHandler recorder;
  QZErrorTesting::ScopedHandler scoped(recorder);
  // The list's place inside the holder holds an int.
  QZContainer inner;
  ASSERT_TRUE(QZSetTagData(inner, QZGetGroupTag(), QZTagData()));
  QZFindTagData(inner, QZGetGroupTag())->SetIntData(QZGetGroupTag(), 1);
  EXPECT_EQ(QZFindGroupList(inner), nullptr);
  EXPECT_FALSE(QZSetGroupList(inner, GroupList{}));
  // The holder's place on the owner holds an int: the new group is refused and destroyed.
  QZContainer outer;
  outer.SetIntData(QZGetGroupTag(), 1);
  EXPECT_FALSE(QZAddGroup(outer, NewGroup(1)));
  EXPECT_EQ(recorder.Messages(),
            (std::vector<QZErrorTesting::Message>{mismatch, mismatch, mismatch}));
}

}  // namespace qzgrouplist_test
