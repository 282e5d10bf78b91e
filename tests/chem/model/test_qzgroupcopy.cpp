// Group lists across copies: rebuilding through atom and bond maps (members left out, groups left
// empty, bonds whose ends were not copied), appending a merged molecule's groups, molecule copies,
// and copies of a molecule's generic data, which must not keep groups of the source alive.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chem/model/qzatombase.h"
#include "chem/model/qzbondbase.h"
#include "chem/model/qzgroup.h"
#include "chem/model/qzgroupcopy.h"
#include "chem/model/qzgrouplist.h"
#include "chem/model/qzmolbase.h"
#include "foundation/qzcontainer.h"
#include "foundation/qztags.h"
#include "tests/chem/model/qzchaintesting.h"

namespace qzgroupcopy_test {

using namespace QZChem;
using QZChainTesting::Chain;
using QZSystem::QZIterBase;

namespace {

const uint32_t labelTag = QZSystem::QZGetTag("test_qzgroupcopy_label");

struct GroupView {
  uint32_t type;
  std::vector<uint32_t> atoms;
  std::vector<uint32_t> bonds;
  std::string label;
  bool operator==(const GroupView& other) const {
    return type == other.type && atoms == other.atoms && bonds == other.bonds &&
           label == other.label;
  }
};

// The live groups of the molecule, each with its live members' indices and its label datum; every
// member must belong to the molecule.
std::vector<GroupView> Groups(const QZMolBase& molecule) {
  std::vector<GroupView> views;
  std::unique_ptr<QZIterBase<QZGroupBase>> groups(molecule.GetGroups());
  for (; groups->IsValid(); ++*groups) {
    const QZGroupBase& group = ***groups;
    EXPECT_EQ(group.GetParent(), &molecule);
    GroupView view{group.GetGroupType(), {}, {}, group.GetStringDataById(labelTag)};
    std::unique_ptr<QZIterBase<QZAtomBase>> atoms(group.GetAtoms());
    for (; atoms->IsValid(); ++*atoms) {
      EXPECT_EQ((*atoms)->GetParent(), &molecule);
      view.atoms.push_back((*atoms)->GetIdx());
    }
    std::unique_ptr<QZIterBase<QZBondBase>> bonds(group.GetBonds());
    for (; bonds->IsValid(); ++*bonds) {
      EXPECT_EQ((*bonds)->GetParent(), &molecule);
      view.bonds.push_back((*bonds)->GetIdx());
    }
    views.push_back(view);
  }
  return views;
}

QZGroupBase* Labelled(QZGroupBase* group, const char* label) {
  EXPECT_NE(group, nullptr);
  if (group) group->SetStringData(labelTag, label);
  return group;
}

// Source: a chain of five atoms with three groups: {atoms 0 1, bond 0}, {atom 4}, {bonds 2 3}.
struct Source : Chain {
  Source() : Chain(5) {
    Labelled(molecule->NewGroup(QZGroupType::Abs, {atoms[0], atoms[1]}, {bonds[0]}), "first");
    Labelled(molecule->NewGroup(QZGroupType::Or, std::vector<QZAtomBase*>{atoms[4]}), "second");
    Labelled(molecule->NewGroup(QZGroupType::And, std::vector<QZBondBase*>{bonds[2], bonds[3]}),
             "third");
  }
};

}  // namespace

TEST(QZCopyGroups, RebuildsTheGroupsOverTheMappedMembers) {
  Source source;
  Chain target(5);
  EXPECT_TRUE(
      QZCopyGroups(*target.molecule, *source.molecule, target.atoms.data(), target.bonds.data()));
  EXPECT_EQ(Groups(*target.molecule), Groups(*source.molecule));
  EXPECT_EQ(Groups(*target.molecule).size(), 3u);
}

TEST(QZCopyGroups, MembersLeftOutAreDroppedAndGroupsLeftEmptyAreNotCopied) {
  Source source;
  // The copy holds atoms 0, 1 and 3 (as 0, 1, 2) and bonds 0 and 2 (as 0, 1). Bond 2 joins atoms
  // 2 and 3, and atom 2 was not copied, so bond 2 has no place in a copied group either.
  Chain target(3);
  std::vector<QZAtomBase*> atomMap{target.atoms[0], target.atoms[1], nullptr, target.atoms[2],
                                   nullptr};
  std::vector<QZBondBase*> bondMap{target.bonds[0], nullptr, target.bonds[1], nullptr};
  EXPECT_TRUE(QZCopyGroups(*target.molecule, *source.molecule, atomMap.data(), bondMap.data()));
  EXPECT_EQ(Groups(*target.molecule), (std::vector<GroupView>{{1, {0, 1}, {0}, "first"}}));
}

TEST(QZCopyGroups, ReplacesTheDestinationsListAndClearsItWhenNothingIsLeft) {
  Source source;
  Chain target(5);
  Labelled(target.molecule->NewGroup(QZGroupType::Comp, target.atoms), "old");
  ASSERT_TRUE(
      QZCopyGroups(*target.molecule, *source.molecule, target.atoms.data(), target.bonds.data()));
  EXPECT_EQ(Groups(*target.molecule).size(), 3u);
  std::vector<QZAtomBase*> noAtoms(5, nullptr);
  std::vector<QZBondBase*> noBonds(4, nullptr);
  EXPECT_TRUE(QZCopyGroups(*target.molecule, *source.molecule, noAtoms.data(), noBonds.data()));
  EXPECT_EQ(target.molecule->FindGroupList(), nullptr);

  Labelled(target.molecule->NewGroup(QZGroupType::Comp, target.atoms), "old");
  Chain groupless(2);
  EXPECT_TRUE(QZCopyGroups(*target.molecule, *groupless.molecule, target.atoms.data(),
                           target.bonds.data()));
  EXPECT_EQ(target.molecule->FindGroupList(), nullptr);
}

TEST(QZCopyGroups, DeletedGroupsAndDeletedMembersAreNotCopied) {
  Source source;
  ASSERT_TRUE(
      source.molecule->DeleteGroup(source.molecule->GetGroup(QZHasGroupType(QZGroupType::Or))));
  ASSERT_TRUE(source.molecule->DeleteBond(source.bonds[3]));
  Chain target(5);
  EXPECT_TRUE(
      QZCopyGroups(*target.molecule, *source.molecule, target.atoms.data(), target.bonds.data()));
  EXPECT_EQ(Groups(*target.molecule),
            (std::vector<GroupView>{{1, {0, 1}, {0}, "first"}, {3, {}, {2}, "third"}}));
}

TEST(QZCopyGroupsThroughMaps, AppendsTheMappedGroupsToTheDestinationsOwn) {
  Source source;
  Chain target(5);
  Labelled(target.molecule->NewGroup(QZGroupType::Comp, std::vector<QZAtomBase*>{target.atoms[2]}),
           "own");
  // Only atom 4 and bond 2 are merged; the first group keeps no member.
  std::vector<QZAtomBase*> atomMap{nullptr, nullptr, nullptr, nullptr, target.atoms[0]};
  std::vector<QZBondBase*> bondMap{nullptr, nullptr, target.bonds[3], nullptr};
  EXPECT_TRUE(
      QZCopyGroupsThroughMaps(*target.molecule, *source.molecule, atomMap.data(), bondMap.data()));
  EXPECT_EQ(
      Groups(*target.molecule),
      (std::vector<GroupView>{{4, {2}, {}, "own"}, {2, {0}, {}, "second"}, {3, {}, {3}, "third"}}));
}

TEST(QZCopyGroupsThroughMaps, AMoleculeMergedIntoItselfDoublesItsGroupsOnce) {
  Source source;
  EXPECT_TRUE(QZCopyGroupsThroughMaps(*source.molecule, *source.molecule, source.atoms.data(),
                                      source.bonds.data()));
  EXPECT_EQ(Groups(*source.molecule).size(), 6u);
}

TEST(QZCopyGroups, AMoleculeCopyHasGroupsOverItsOwnAtoms) {
  Source source;
  std::unique_ptr<QZMolBase> copy(source.molecule->CreateCopy());
  const std::vector<GroupView> expected = Groups(*source.molecule);
  source.molecule.reset();
  EXPECT_EQ(Groups(*copy), expected);
}

// Copying generic data between objects copies the group-list datum too. Its copy must not share
// the source's groups: they point at the source's atoms, which go with the source.
TEST(QZCopyGroups, ACopyOfAMoleculesGenericDataOutlivesTheMolecule) {
  Chain target(5);
  QZSystem::QZContainer container;
  {
    Source source;
    target.molecule->ReplaceData(*source.molecule);
    container.AddDataFrom(*source.molecule);
  }
  for (const QZSystem::QZBase* copy : {static_cast<QZSystem::QZBase*>(target.molecule.get()),
                                       static_cast<QZSystem::QZBase*>(&container)}) {
    const QZMolBase::GroupList* list = QZFindGroupList(*copy);
    ASSERT_NE(list, nullptr);
    for (const auto& group : *list) EXPECT_EQ(group->NumAtoms(), 0u);
    EXPECT_TRUE(QZGetLiveGroups(*copy).empty());
  }
  EXPECT_EQ(target.molecule->NumGroups(), 0u);
  EXPECT_TRUE(Groups(*target.molecule).empty());
  EXPECT_TRUE(QZSweepGroups(*target.molecule));
  // The list is usable afterwards.
  EXPECT_NE(target.molecule->NewGroup(QZGroupType::Abs, target.atoms), nullptr);
  EXPECT_EQ(target.molecule->NumGroups(), 1u);
}

}  // namespace qzgroupcopy_test
