// The group operations of molecules: the four NewGroup forms with their refusals and warnings,
// marking groups deleted, counting, finding and walking live groups, and groups that count as
// deleted once their members are deleted.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "chem/model/qzatombase.h"
#include "chem/model/qzatombondset.h"
#include "chem/model/qzbondbase.h"
#include "chem/model/qzgroup.h"
#include "chem/model/qzgroupcopy.h"
#include "chem/model/qzgrouplist.h"
#include "chem/model/qzmolbase.h"
#include "chem/model/qzmoltags.h"
#include "foundation/qzerrorhandlerimpl.h"
#include "foundation/qzfunctors.h"
#include "tests/chem/model/qzchaintesting.h"
#include "tests/foundation/qzerrortesting.h"

namespace qzmolgroups_test {

using namespace QZChem;
using QZChainTesting::Chain;
using QZErrorTesting::Message;
using QZSystem::QZIterBase;

namespace {

Message Warning(const char* text) {
  return {QZSystem::QZErrorLevel::Warning, text};
}

// These texts are compared with what the recorder collected, so a change of wording in NewGroup
// has to be made here as well.
const Message emptyGroup = Warning("QZMolBase::NewGroup() not allowed to create an empty group!");
const Message emptyMolecule =
    Warning("QZMolBase::NewGroup() not allowed to create an group for an empty molecule!");
// Of the four forms only the one taking a QZAtomBondSet reports this text; an empty vector is
// reported with emptyGroup.
const Message emptySet = Warning(
    "QZMolBase::NewGroup() not allowed to create an group from empty QZAtomBondSet object!");
const Message otherMolecule = Warning(
    "QZMolBase::NewGroup() the given molecule is not the same as the molecule of the atoms and "
    "bonds stored in the QZAtomBondSet object!");

// The walk moves the caller's own iterator to its end, so the iterator is used up afterwards and a
// second call on it gives an empty list.
std::vector<uint32_t> TypesOf(QZIterBase<QZGroupBase>& groups) {
  std::vector<uint32_t> types;
  for (; groups.IsValid(); ++groups) types.push_back(groups->GetGroupType());
  return types;
}

// GetGroups hands over a new iterator that the caller must free, hence the unique_ptr. The walk
// passes over deleted groups, so the result can be shorter than the list that FindGroupList
// returns.
std::vector<uint32_t> GroupTypes(const QZMolBase& molecule) {
  std::unique_ptr<QZIterBase<QZGroupBase>> groups(molecule.GetGroups());
  return TypesOf(*groups);
}

// The indices of the group's live atoms, in member order.
std::vector<uint32_t> AtomIndices(const QZGroupBase& group) {
  std::vector<uint32_t> indices;
  std::unique_ptr<QZIterBase<QZAtomBase>> atoms(group.GetAtoms());
  // The first star goes through the unique_ptr, so the increment moves the iterator and not the
  // pointer that owns it.
  for (; atoms->IsValid(); ++*atoms) indices.push_back((*atoms)->GetIdx());
  return indices;
}

// The indices are read at the time of the call. The same bond can therefore give another number
// after the molecule's Sweep has renumbered the bonds that are left.
std::vector<uint32_t> BondIndices(const QZGroupBase& group) {
  std::vector<uint32_t> indices;
  std::unique_ptr<QZIterBase<QZBondBase>> bonds(group.GetBonds());
  for (; bonds->IsValid(); ++*bonds) indices.push_back((*bonds)->GetIdx());
  return indices;
}

// Compares the current index rather than the address. It says nothing about deletion: a deleted
// atom that still has the index matches too, and leaving it out is up to the walk.
class HasIndex final : public QZSystem::QZUnaryPredicate<QZAtomBase> {
 public:
  explicit HasIndex(uint32_t index) : index_(index) {}
  bool operator()(const QZAtomBase& atom) const override { return atom.GetIdx() == index_; }
  HasIndex* CreateCopy() const override { return new HasIndex(*this); }

 private:
  uint32_t index_;
};

}  // namespace

// Each form makes one group, with types Abs, Or, And and User in that order, which GroupTypes must
// return as 1, 2, 3, 5. The order is that of the calls, not one by member index: the first group
// holds atom 3 and the last holds atom 2.
TEST(QZMolGroups, TheFourFormsMakeGroupsInCreationOrder) {
  Chain chain(4);
  QZMolBase& molecule = *chain.molecule;
  QZAtomBondSet set;
  ASSERT_TRUE(set.AddAtom(chain.atoms[3]));
  ASSERT_TRUE(set.AddBond(chain.bonds[2]));
  QZGroupBase* fromSet = molecule.NewGroup(QZGroupType::Abs, set);
  // The atoms are given as 1, 0 and must come back as 1, 0, so a group keeps the order it was
  // given and does not sort by index.
  QZGroupBase* both =
      molecule.NewGroup(QZGroupType::Or, {chain.atoms[1], chain.atoms[0]}, {chain.bonds[0]});
  QZGroupBase* bonds =
      molecule.NewGroup(QZGroupType::And, std::vector<QZBondBase*>{chain.bonds[1]});
  // Atom 2 is given twice but is expected once, because a group holds a member only once.
  QZGroupBase* atoms = molecule.NewGroup(QZGroupType::User,
                                         std::vector<QZAtomBase*>{chain.atoms[2], chain.atoms[2]});
  for (const QZGroupBase* group : {fromSet, both, bonds, atoms}) {
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetParent(), &molecule);
  }
  EXPECT_EQ(AtomIndices(*fromSet), (std::vector<uint32_t>{3}));
  EXPECT_EQ(BondIndices(*fromSet), (std::vector<uint32_t>{2}));
  EXPECT_EQ(AtomIndices(*both), (std::vector<uint32_t>{1, 0}));
  EXPECT_EQ(BondIndices(*both), (std::vector<uint32_t>{0}));
  EXPECT_EQ(BondIndices(*bonds), (std::vector<uint32_t>{1}));
  EXPECT_EQ(AtomIndices(*atoms), (std::vector<uint32_t>{2}));
  EXPECT_EQ(molecule.NumGroups(), 4u);
  EXPECT_EQ(GroupTypes(molecule), (std::vector<uint32_t>{1, 2, 3, 5}));
  EXPECT_EQ(molecule.GetGroup(QZHasGroupType(QZGroupType::And)), bonds);
  // No group of type Comp was made, and a search without a match answers with null, so callers
  // have to test the result.
  EXPECT_EQ(molecule.GetGroup(QZHasGroupType(QZGroupType::Comp)), nullptr);
  // The predicate lets types 1, 2 and 3 through and leaves out the User group with type 5.
  std::unique_ptr<QZIterBase<QZGroupBase>> stereo(molecule.GetGroups(QZIsMDLStereoGroup()));
  EXPECT_EQ(TypesOf(*stereo), (std::vector<uint32_t>{1, 2, 3}));
}

TEST(QZMolGroups, EmptyInputIsRefusedBeforeTheMoleculeIsAsked) {
  // The recorder is declared before the ScopedHandler that is built from it. Locals are destroyed
  // in reverse order, so the recorder outlives the handler.
  QZErrorTesting::RecordingHandler recorder;
  QZErrorTesting::ScopedHandler scoped(recorder);
  Chain chain(2);
  QZMolBase& molecule = *chain.molecule;
  // The vector type is written out because a bare pair of braces would fit the atoms form as well
  // as the bonds form, and the call would be ambiguous.
  EXPECT_EQ(molecule.NewGroup(1, std::vector<QZAtomBase*>{}), nullptr);
  EXPECT_EQ(molecule.NewGroup(1, std::vector<QZBondBase*>{}), nullptr);
  EXPECT_EQ(molecule.NewGroup(1, std::vector<QZAtomBase*>{}, std::vector<QZBondBase*>{}), nullptr);
  EXPECT_EQ(molecule.NewGroup(1, QZAtomBondSet()), nullptr);
  EXPECT_EQ(recorder.Messages(),
            (std::vector<Message>{emptyGroup, emptyGroup, emptyGroup, emptySet}));
  // A refused call leaves no trace: the molecule has no group list at all, not an empty one.
  EXPECT_EQ(molecule.FindGroupList(), nullptr);
}

// The vectors are not empty, so they pass the test for empty input and the molecule's own lack of
// atoms is reported. That test has to come before the members are filtered: atoms of another
// molecule would otherwise be dropped and the answer would be emptyGroup.
TEST(QZMolGroups, AMoleculeWithoutAtomsRefusesEveryFormEvenWithMembersGiven) {
  QZErrorTesting::RecordingHandler recorder;
  QZErrorTesting::ScopedHandler scoped(recorder);
  Chain other(2);
  Chain empty(0);
  QZAtomBondSet set;
  ASSERT_TRUE(set.AddAtoms(other.atoms));
  QZMolBase& molecule = *empty.molecule;
  EXPECT_EQ(molecule.NewGroup(1, other.atoms), nullptr);
  EXPECT_EQ(molecule.NewGroup(1, other.bonds), nullptr);
  EXPECT_EQ(molecule.NewGroup(1, other.atoms, other.bonds), nullptr);
  // The set form asks the molecule first, before it looks at the set.
  EXPECT_EQ(molecule.NewGroup(1, set), nullptr);
  // The set is empty too, yet the molecule is reported. With a molecule that has atoms the same
  // call gives emptySet.
  EXPECT_EQ(molecule.NewGroup(1, QZAtomBondSet()), nullptr);
  EXPECT_EQ(recorder.Messages(), (std::vector<Message>(5, emptyMolecule)));
  EXPECT_EQ(molecule.NumGroups(), 0u);
}

// The set form turns down a foreign set as a whole and with a warning of its own. The vector forms
// instead drop foreign members one by one and report emptyGroup if nothing is left.
TEST(QZMolGroups, ASetOfAnotherMoleculeIsRefused) {
  QZErrorTesting::RecordingHandler recorder;
  QZErrorTesting::ScopedHandler scoped(recorder);
  Chain first(2);
  Chain second(2);
  QZAtomBondSet set;
  ASSERT_TRUE(set.AddAtoms(second.atoms));
  EXPECT_EQ(first.molecule->NewGroup(1, set), nullptr);
  EXPECT_EQ(recorder.Messages(), (std::vector<Message>{otherMolecule}));
}

TEST(QZMolGroups, MembersThatAreAllDeletedGiveNoGroup) {
  QZErrorTesting::RecordingHandler recorder;
  QZErrorTesting::ScopedHandler scoped(recorder);
  Chain chain(3);
  QZMolBase& molecule = *chain.molecule;
  // A deleted atom stays allocated until the molecule is swept, so its pointer can still be passed
  // to the calls below.
  ASSERT_TRUE(molecule.DeleteAtom(chain.atoms[0]));  // and bond 0
  EXPECT_EQ(molecule.NewGroup(1, std::vector<QZAtomBase*>{chain.atoms[0]}), nullptr);
  EXPECT_EQ(molecule.NewGroup(1, std::vector<QZBondBase*>{chain.bonds[0]}), nullptr);
  EXPECT_EQ(molecule.NewGroup(1, {chain.atoms[0]}, {chain.bonds[0]}), nullptr);
  // The atoms form asks for live atoms, the bonds form for live bonds.
  EXPECT_EQ(molecule.NewGroup(1, std::vector<QZAtomBase*>{chain.atoms[0], nullptr}), nullptr);
  EXPECT_EQ(recorder.Messages(), (std::vector<Message>(4, emptyGroup)));
  EXPECT_EQ(molecule.FindGroupList(), nullptr);
  // One live member is enough: atom 0 is deleted, but bond 1 is live and carries the group.
  EXPECT_NE(molecule.NewGroup(1, {chain.atoms[0]}, {chain.bonds[1]}), nullptr);
}

// Nobody calls DeleteGroup with success here. The first group holds only atom 0 and dies with it,
// while the second holds atoms 1 and 2 and lives on with atom 1.
TEST(QZMolGroups, AGroupWhoseMembersAreAllDeletedCountsAsDeletedAndGoesAtTheSweep) {
  Chain chain(3);
  QZMolBase& molecule = *chain.molecule;
  QZGroupBase* doomed = molecule.NewGroup(QZGroupType::Abs, {chain.atoms[0]}, {});
  QZGroupBase* kept = molecule.NewGroup(QZGroupType::Or, {chain.atoms[1], chain.atoms[2]}, {});
  ASSERT_NE(doomed, nullptr);
  ASSERT_NE(kept, nullptr);
  ASSERT_TRUE(molecule.DeleteAtom(chain.atoms[0]));
  ASSERT_TRUE(molecule.DeleteAtom(chain.atoms[2]));
  EXPECT_TRUE(doomed->IsDeleted());
  EXPECT_FALSE(kept->IsDeleted());
  // HasAtom still finds the deleted member, whereas NumAtoms counts live ones only. The two may
  // disagree until the groups are swept.
  EXPECT_TRUE(kept->HasAtom(chain.atoms[2]));
  EXPECT_EQ(kept->NumAtoms(), 1u);
  EXPECT_EQ(molecule.NumGroups(), 1u);
  EXPECT_EQ(GroupTypes(molecule), (std::vector<uint32_t>{2}));
  // A group that already counts as deleted through its members cannot be deleted again, even
  // though it was never marked.
  EXPECT_FALSE(molecule.DeleteGroup(doomed));
  // The list still holds both groups while NumGroups gives 1, so the list's size is no count of
  // live groups.
  EXPECT_EQ(molecule.FindGroupList()->size(), 2u);

  EXPECT_TRUE(QZSweepGroups(molecule));
  ASSERT_EQ(molecule.FindGroupList()->size(), 1u);
  // The sweep keeps the surviving group object itself, so pointers to it stay valid.
  EXPECT_EQ(molecule.FindGroupList()->front().get(), kept);
  EXPECT_FALSE(kept->HasAtom(chain.atoms[2]));
  // Atom 1 keeps index 1 although atom 0 is deleted: QZSweepGroups tidies the groups and leaves
  // the molecule's numbering alone.
  EXPECT_EQ(AtomIndices(*kept), (std::vector<uint32_t>{1}));
}

TEST(QZMolGroups, DeleteGroupMarksTheGroupWhichStaysInTheListUntilTheSweep) {
  Chain chain(2);
  Chain other(2);
  QZMolBase& molecule = *chain.molecule;
  QZGroupBase* group = molecule.NewGroup(QZGroupType::Comp, chain.atoms);
  QZGroupBase* foreign = other.molecule->NewGroup(QZGroupType::Comp, other.atoms);
  ASSERT_NE(group, nullptr);
  EXPECT_FALSE(molecule.DeleteGroup(nullptr));
  // A group of another molecule is refused and must stay unmarked, just as null is refused without
  // harm.
  EXPECT_FALSE(molecule.DeleteGroup(foreign));
  EXPECT_FALSE(foreign->IsDeleted());
  EXPECT_TRUE(molecule.DeleteGroup(group));
  EXPECT_TRUE(group->GetBoolData(QZFixedTag::Deleted));
  EXPECT_TRUE(group->IsDeleted());
  EXPECT_FALSE(molecule.DeleteGroup(group));
  EXPECT_EQ(molecule.NumGroups(), 0u);
  // QZIsTrue accepts whatever it is shown, so a null result means that the deleted group is left
  // out whatever the predicate says.
  EXPECT_EQ(molecule.GetGroup(QZSystem::QZIsTrue<QZGroupBase>()), nullptr);
  EXPECT_EQ(molecule.FindGroupList()->size(), 1u);
  EXPECT_TRUE(QZSweepGroups(molecule));
  // Once the last group is swept away the list goes too, and FindGroupList answers null instead of
  // an empty list. Code that holds the list must ask for it again after a sweep.
  EXPECT_EQ(molecule.FindGroupList(), nullptr);
}

TEST(QZMolGroups, AMoleculeWithoutAListAnswersQuietly) {
  QZErrorTesting::RecordingHandler recorder;
  QZErrorTesting::ScopedHandler scoped(recorder);
  Chain chain(2);
  const QZMolBase& molecule = *chain.molecule;
  EXPECT_EQ(molecule.NumGroups(), 0u);
  EXPECT_EQ(molecule.GetGroup(QZSystem::QZIsTrue<QZGroupBase>()), nullptr);
  // GetGroups returns an iterator even without a list, one that is at its end from the start, so
  // the caller can loop without testing for null.
  std::unique_ptr<QZIterBase<QZGroupBase>> groups(molecule.GetGroups());
  EXPECT_FALSE(groups->IsValid());
  EXPECT_TRUE(recorder.Messages().empty());
}

TEST(QZMolGroups, GroupWalksFilterLiveMembersAndApplyThePredicate) {
  Chain chain(4);
  QZGroupBase* group = chain.molecule->NewGroup(QZGroupType::User, chain.atoms, chain.bonds);
  ASSERT_NE(group, nullptr);
  // Of bonds 0, 1 and 2 only bond 2 is left after both deletions, since bond 0 goes with atom 0.
  ASSERT_TRUE(chain.molecule->DeleteBond(chain.bonds[1]));
  ASSERT_TRUE(chain.molecule->DeleteAtom(chain.atoms[0]));  // and bond 0
  EXPECT_EQ(AtomIndices(*group), (std::vector<uint32_t>{1, 2, 3}));
  EXPECT_EQ(BondIndices(*group), (std::vector<uint32_t>{2}));
  EXPECT_EQ(group->NumAtoms(), 3u);
  EXPECT_EQ(group->NumBonds(), 1u);
  // The predicate is a temporary that is gone at the end of this statement, while the walk is
  // still used in the next ones.
  std::unique_ptr<QZIterBase<QZAtomBase>> picked(group->GetAtoms(HasIndex(2)));
  ASSERT_TRUE(picked->IsValid());
  EXPECT_EQ((*picked)->GetIdx(), 2u);
  EXPECT_FALSE((++*picked).IsValid());
  // Atom 0 is a member and matches the predicate, but it is deleted, so the walk must not show it.
  std::unique_ptr<QZIterBase<QZAtomBase>> deletedOne(group->GetAtoms(HasIndex(0)));
  EXPECT_FALSE(deletedOne->IsValid());
  std::unique_ptr<QZIterBase<QZBondBase>> none(group->GetBonds(QZSystem::QZIsFalse<QZBondBase>()));
  EXPECT_FALSE(none->IsValid());

  QZAtomBondSet members;
  EXPECT_TRUE(group->GetMembers(members));
  EXPECT_EQ(members.NumAtoms(), 4u);  // deleted members included
  EXPECT_EQ(members.NumBonds(), 3u);
  EXPECT_TRUE(group->RemoveAtom(chain.atoms[3]));
  EXPECT_TRUE(group->RemoveBond(chain.bonds[2]));
  EXPECT_EQ(AtomIndices(*group), (std::vector<uint32_t>{1, 2}));
  // Bonds 0 and 1 are still members, but deleted ones, so taking out bond 2 leaves nothing to
  // walk.
  EXPECT_TRUE(BondIndices(*group).empty());
  // Removing an atom from the group did not delete it from the molecule, so it can be added again.
  EXPECT_TRUE(group->AddAtom(chain.atoms[3]));
  EXPECT_EQ(AtomIndices(*group), (std::vector<uint32_t>{1, 2, 3}));
}

// A group keeps plain pointers to its members, so a member of another molecule would dangle once
// that molecule goes: such members are dropped like deleted ones.
TEST(QZMolGroups, MembersOfAnotherMoleculeAreNeverTakenIntoAGroup) {
  QZErrorTesting::RecordingHandler recorder;
  QZErrorTesting::ScopedHandler scoped(recorder);
  Chain chain(2);
  Chain other(2);
  QZMolBase& molecule = *chain.molecule;
  EXPECT_EQ(molecule.NewGroup(1, other.atoms), nullptr);
  EXPECT_EQ(molecule.NewGroup(1, other.bonds), nullptr);
  EXPECT_EQ(recorder.Messages(), (std::vector<Message>(2, emptyGroup)));
  // Mixed input is not refused: the foreign atom and bond are dropped without failing the call,
  // and the molecule's own atom 1 and bond 0 make the group.
  QZGroupBase* group =
      molecule.NewGroup(1, {other.atoms[0], chain.atoms[1]}, {other.bonds[0], chain.bonds[0]});
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(AtomIndices(*group), (std::vector<uint32_t>{1}));
  EXPECT_EQ(BondIndices(*group), (std::vector<uint32_t>{0}));
  // Also once every member is deleted, when the member set itself would take any molecule's.
  ASSERT_TRUE(molecule.DeleteAtom(chain.atoms[1]));
  EXPECT_FALSE(group->AddAtom(other.atoms[1]));
  EXPECT_FALSE(group->AddBond(other.bonds[0]));
  // The group has no live member at this point, and one live atom of its own molecule brings it
  // back to use.
  EXPECT_TRUE(group->AddAtom(chain.atoms[0]));
  // The other molecule is destroyed before the last walk, which would read freed memory if one of
  // its atoms had been taken in.
  other.molecule.reset();
  EXPECT_EQ(AtomIndices(*group), (std::vector<uint32_t>{0}));
}

// The molecule's own Sweep frees its deleted atoms; the groups must have let go of them first.
TEST(QZMolGroups, TheMoleculesSweepDropsDeletedGroupsAndRenumbersTheMembers) {
  Chain chain(4);
  QZMolBase& molecule = *chain.molecule;
  // This group's members mostly survive, so only the mark set by DeleteGroup can remove it. The
  // next group is never marked and goes because atom 0 and bond 0 are both deleted.
  QZGroupBase* marked = molecule.NewGroup(QZGroupType::Abs, chain.atoms);
  QZGroupBase* emptied = molecule.NewGroup(QZGroupType::Or, {chain.atoms[0]}, {chain.bonds[0]});
  QZGroupBase* kept = molecule.NewGroup(QZGroupType::And, {chain.atoms[0], chain.atoms[3]},
                                        {chain.bonds[0], chain.bonds[2]});
  ASSERT_NE(marked, nullptr);
  ASSERT_NE(emptied, nullptr);
  ASSERT_NE(kept, nullptr);
  ASSERT_TRUE(molecule.DeleteGroup(marked));
  ASSERT_TRUE(molecule.DeleteAtom(chain.atoms[0]));  // and bond 0
  EXPECT_TRUE(molecule.Sweep());
  ASSERT_EQ(molecule.FindGroupList()->size(), 1u);
  EXPECT_EQ(molecule.FindGroupList()->front().get(), kept);
  // With atom 0 gone, atoms 1, 2, 3 become 0, 1, 2, so the group's atom 3 now has index 2. Its
  // bond 2 becomes bond 1 in the same way.
  EXPECT_EQ(AtomIndices(*kept), (std::vector<uint32_t>{2}));
  EXPECT_EQ(BondIndices(*kept), (std::vector<uint32_t>{1}));
  QZAtomBondSet members;
  ASSERT_TRUE(kept->GetMembers(members));
  // GetMembers also returns deleted members, so a count of 1 shows that the sweep really took atom
  // 0 out of the group and did not merely hide it.
  EXPECT_EQ(members.NumAtoms(), 1u);
  EXPECT_EQ(members.NumBonds(), 1u);
}

}  // namespace qzmolgroups_test
