// Atom-bond sets over real molecules: the adding rules (repeats, deleted members, members of
// another molecule), the molecule of a set, removal of members and of another set, sweeping,
// clearing with roles, copies through atom and bond maps, and the member iterators.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "chem/model/qzatombase.h"
#include "chem/model/qzatombondset.h"
#include "chem/model/qzbondbase.h"
#include "chem/model/qzmolbase.h"
#include "foundation/qzerrorhandlerimpl.h"
#include "foundation/qzfunctors.h"
#include "tests/chem/model/qzchaintesting.h"
#include "tests/foundation/qzerrortesting.h"

namespace qzatombondset_test {

using namespace QZChem;
using QZChainTesting::Chain;
using QZSystem::QZIterBase;

namespace {

// The indices keep the order of the set's own vector, so one comparison with an expected list
// checks both which members are held and in what order they stand.
std::vector<uint32_t> AtomIndices(const QZAtomBondSet& set) {
  std::vector<uint32_t> indices;
  for (const QZAtomBase* atom : set.Atoms()) indices.push_back(atom->GetIdx());
  return indices;
}

std::vector<uint32_t> BondIndices(const QZAtomBondSet& set) {
  std::vector<uint32_t> indices;
  for (const QZBondBase* bond : set.Bonds()) indices.push_back(bond->GetIdx());
  return indices;
}

// The iterator is taken by reference and advanced here, so the walk starts wherever the caller
// left it and ends with the iterator spent. A second call on the same iterator returns an empty
// list unless it is reset first.
template <class Member>
std::vector<uint32_t> Indices(QZIterBase<Member>& iter) {
  std::vector<uint32_t> indices;
  for (; iter.IsValid(); ++iter) indices.push_back(iter->GetIdx());
  return indices;
}

// A caller may pass this as a temporary and walk the iterator later, so the iterator needs a
// predicate of its own. CreateCopy supplies it, and must return the concrete type for the test on
// the atomic number to survive the copy.
class IsCarbon final : public QZSystem::QZUnaryPredicate<QZAtomBase> {
 public:
  bool operator()(const QZAtomBase& atom) const override { return atom.GetAtomicNum() == 6; }
  IsCarbon* CreateCopy() const override { return new IsCarbon(*this); }
};

}  // namespace

TEST(QZAtomBondSet, AddingTheSameAtomTwiceChangesNothingTheSecondTime) {
  Chain chain(3);
  QZAtomBondSet set;
  EXPECT_TRUE(set.AddAtom(chain.atoms[0]));
  // The result says whether the set changed, not whether the atom is in it, so a repeat gives
  // false although HasAtom is true.
  EXPECT_FALSE(set.AddAtom(chain.atoms[0]));
  EXPECT_EQ(AtomIndices(set), (std::vector<uint32_t>{0}));
  EXPECT_TRUE(set.AddBond(chain.bonds[1]));
  EXPECT_FALSE(set.AddBond(chain.bonds[1]));
  EXPECT_EQ(BondIndices(set), (std::vector<uint32_t>{1}));
  // Null counts as a member that can't be added: it gives false and leaves the vectors as they
  // were.
  EXPECT_FALSE(set.AddAtom(nullptr));
  EXPECT_FALSE(set.AddBond(nullptr));
  EXPECT_TRUE(set.HasAtom(chain.atoms[0]));
  EXPECT_FALSE(set.HasAtom(chain.atoms[1]));
  EXPECT_TRUE(set.HasBond(chain.bonds[1]));
  EXPECT_EQ(set.GetMolecule(), chain.molecule.get());
}

TEST(QZAtomBondSet, MembersOfAnotherMoleculeAreRefusedUntilTheSetHasNoLiveAtom) {
  Chain first(2);
  Chain second(2);
  QZAtomBondSet set;
  ASSERT_TRUE(set.AddAtom(first.atoms[0]));
  EXPECT_FALSE(set.AddAtom(second.atoms[0]));
  EXPECT_FALSE(set.AddBond(second.bonds[0]));
  // The set still holds a pointer to this atom, but it was the only live one. With it deleted
  // nothing ties the set to the first molecule, so an atom of the second is accepted next.
  ASSERT_TRUE(first.molecule->DeleteAtom(first.atoms[0]));
  EXPECT_EQ(set.GetMolecule(), nullptr);
  EXPECT_TRUE(set.AddAtom(second.atoms[0]));
  EXPECT_EQ(set.GetMolecule(), second.molecule.get());
}

TEST(QZAtomBondSet, TheMoleculeComesFromTheAtomsAndOnlyWithoutAtomsFromTheBonds) {
  Chain chain(3);
  QZAtomBondSet set;
  EXPECT_EQ(set.GetMolecule(), nullptr);
  ASSERT_TRUE(set.AddBond(chain.bonds[0]));
  EXPECT_EQ(set.GetMolecule(), chain.molecule.get());
  ASSERT_TRUE(set.AddAtom(chain.atoms[2]));
  // Bond 0 joins atoms 0 and 1, so deleting atom 2 leaves it alone. The set then has one deleted
  // atom and one live bond, which tells the two sources of the molecule apart.
  ASSERT_TRUE(chain.molecule->DeleteAtom(chain.atoms[2]));
  // The bond is live, but the atoms decide.
  EXPECT_EQ(set.GetMolecule(), nullptr);
}

TEST(QZAtomBondSet, AddingOnlyDeletedMembersFailsAndLeavesTheSetEmpty) {
  Chain chain(3);
  ASSERT_TRUE(chain.molecule->DeleteAtom(chain.atoms[0]));
  ASSERT_TRUE(chain.molecule->DeleteAtom(chain.atoms[2]));
  QZAtomBondSet set;
  EXPECT_FALSE(set.AddAtoms({chain.atoms[0], chain.atoms[2], nullptr}));
  // Deleting the end atoms deleted both bonds.
  EXPECT_FALSE(set.AddBonds(chain.bonds));
  EXPECT_TRUE(set.IsEmpty());
  // One accepted member is enough for true: atom 0 is deleted and refused, atom 1 goes in, and its
  // repeat is refused, which leaves just index 1.
  EXPECT_TRUE(set.AddAtoms({chain.atoms[0], chain.atoms[1], chain.atoms[1]}));
  EXPECT_EQ(AtomIndices(set), (std::vector<uint32_t>{1}));
}

TEST(QZAtomBondSet, RemovingAMemberKeepsTheOrderOfTheOthers) {
  Chain chain(4);
  QZAtomBondSet set;
  // An empty set has neither the member nor a molecule, and removal answers false without any need
  // to check first.
  EXPECT_FALSE(set.RemoveAtom(chain.atoms[0]));
  EXPECT_FALSE(set.RemoveBond(chain.bonds[0]));
  ASSERT_TRUE(set.AddAtoms(chain.atoms));
  ASSERT_TRUE(set.AddBonds(chain.bonds));
  EXPECT_TRUE(set.RemoveAtom(chain.atoms[1]));
  EXPECT_FALSE(set.RemoveAtom(chain.atoms[1]));
  EXPECT_FALSE(set.RemoveAtom(nullptr));
  EXPECT_EQ(AtomIndices(set), (std::vector<uint32_t>{0, 2, 3}));
  EXPECT_TRUE(set.RemoveBond(chain.bonds[0]));
  EXPECT_EQ(BondIndices(set), (std::vector<uint32_t>{1, 2}));
  // A member deleted after it was added can still be removed.
  ASSERT_TRUE(chain.molecule->DeleteBond(chain.bonds[2]));
  // The removal depends on atoms 0, 2 and 3 being live, since they still give the set its
  // molecule. Once every atom in a set is deleted, the same call is refused.
  EXPECT_TRUE(set.RemoveBond(chain.bonds[2]));
  EXPECT_EQ(BondIndices(set), (std::vector<uint32_t>{1}));
}

TEST(QZAtomBondSet, RemovingAMemberOfAnotherMoleculeIsRefused) {
  Chain first(2);
  Chain second(2);
  QZAtomBondSet set;
  ASSERT_TRUE(set.AddAtoms(first.atoms));
  EXPECT_FALSE(set.RemoveAtom(second.atoms[0]));
  // Without a live atom the set has no molecule, and nothing can be removed.
  ASSERT_TRUE(first.molecule->DeleteAtom(first.atoms[0]));
  ASSERT_TRUE(first.molecule->DeleteAtom(first.atoms[1]));
  EXPECT_FALSE(set.RemoveAtom(first.atoms[0]));
  // Both atoms are deleted and neither could be removed one by one, yet they still count. Sweep or
  // one of the clearing calls is the way to get rid of them.
  EXPECT_EQ(set.NumAtoms(), 2u);
}

TEST(QZAtomBondSet, RemovingASetOfAnotherMoleculeWarnsOnceAndChangesNothing) {
  QZErrorTesting::RecordingHandler recorder;
  // The recorder is declared before the scope that refers to it. Locals are destroyed in reverse
  // order, so the scope ends while the recorder still exists.
  QZErrorTesting::ScopedHandler scoped(recorder);
  Chain first(3);
  Chain second(3);
  QZAtomBondSet set;
  ASSERT_TRUE(set.AddAtoms(first.atoms));
  QZAtomBondSet foreign;
  ASSERT_TRUE(foreign.AddAtoms(second.atoms));
  EXPECT_FALSE(set.Remove(foreign));
  EXPECT_EQ(set.NumAtoms(), 3u);
  EXPECT_EQ(recorder.Messages(),
            (std::vector<QZErrorTesting::Message>{
                {QZSystem::QZErrorLevel::Warning,
                 "QZAtomBondSet::Remove() QZAtomBondSet collection objects are not from the same "
                 "molecules!"}}));
  // An empty argument has no molecule and nothing to take out, so the result is false. The
  // messages were compared before this call, so only the result and the count are checked here.
  EXPECT_FALSE(set.Remove(QZAtomBondSet()));
  EXPECT_EQ(set.NumAtoms(), 3u);
}

TEST(QZAtomBondSet, RemovingASetTakesOutItsMembersAndASetCanRemoveItself) {
  Chain chain(4);
  QZAtomBondSet set;
  ASSERT_TRUE(set.AddAtoms(chain.atoms));
  ASSERT_TRUE(set.AddBonds(chain.bonds));
  QZAtomBondSet part;
  // The part lists its atoms as 3, 1, against the order of the set. Only membership matters for
  // removal, and the survivors 0 and 2 keep the order they had.
  ASSERT_TRUE(part.AddAtoms({chain.atoms[3], chain.atoms[1]}));
  ASSERT_TRUE(part.AddBond(chain.bonds[1]));
  EXPECT_TRUE(set.Remove(part));
  EXPECT_EQ(AtomIndices(set), (std::vector<uint32_t>{0, 2}));
  EXPECT_EQ(BondIndices(set), (std::vector<uint32_t>{0, 2}));
  EXPECT_FALSE(set.Remove(part));
  // The argument is the very set being shrunk. A removal that walked the argument's vectors while
  // erasing from them would skip members, and the set would not end up empty.
  EXPECT_TRUE(set.Remove(set));
  EXPECT_TRUE(set.IsEmpty());
}

TEST(QZAtomBondSet, SweepDropsDeletedMembersAndKeepsTheOrder) {
  Chain chain(3);
  QZAtomBondSet set;
  ASSERT_TRUE(set.AddAtoms(chain.atoms));
  ASSERT_TRUE(set.AddBonds(chain.bonds));
  // The middle atom of three is an end of both bonds, so this one deletion leaves the set with a
  // deleted atom and two deleted bonds. Nothing leaves the set until Sweep runs.
  ASSERT_TRUE(chain.molecule->DeleteAtom(chain.atoms[1]));
  EXPECT_EQ(set.NumAtoms(), 3u);
  EXPECT_TRUE(set.HasAtom(chain.atoms[1]));
  EXPECT_TRUE(set.Sweep());
  EXPECT_EQ(AtomIndices(set), (std::vector<uint32_t>{0, 2}));
  EXPECT_TRUE(set.Bonds().empty());
}

TEST(QZAtomBondSet, ClearKeepsAnAllocatedRoleSetEmptyAndCopiesCarryTheRoles) {
  Chain chain(2);
  QZAtomBondSet set;
  ASSERT_TRUE(set.AddAtoms(chain.atoms));
  ASSERT_TRUE(set.AddBonds(chain.bonds));
  ASSERT_TRUE(set.AddRole(4));
  std::unique_ptr<QZAtomBondSet> copy(set.CreateCopy());
  QZAtomBondSet assigned;
  assigned = set;
  // Assigning a set to itself must not clear the members before copying them. The checks on this
  // set further down would find it empty if it did.
  assigned = assigned;
  set.Clear();
  // A null pointer means no role set was allocated, while an empty one means roles existed and
  // were cleared. Code that reads the pointer has to cope with both.
  ASSERT_NE(set.GetRoles(), nullptr);
  EXPECT_TRUE(set.GetRoles()->empty());
  EXPECT_TRUE(set.IsEmpty());
  for (const QZAtomBondSet* other : {copy.get(), &assigned}) {
    EXPECT_TRUE(other->HasRole(4));
    EXPECT_EQ(AtomIndices(*other), (std::vector<uint32_t>{0, 1}));
    EXPECT_EQ(BondIndices(*other), (std::vector<uint32_t>{0}));
  }
  assigned.ClearAtoms();
  EXPECT_EQ(assigned.NumAtoms(), 0u);
  EXPECT_EQ(assigned.NumBonds(), 1u);
  assigned.ClearBonds();
  EXPECT_TRUE(assigned.IsEmpty());
  // ClearAtoms and ClearBonds leave the roles alone, so a set can be empty of members and still
  // have a role. Only the full Clear above emptied them.
  EXPECT_TRUE(assigned.HasRole(4));
}

TEST(QZAtomBondSet, CopiesThroughMapsTakeTheMappedLiveMembers) {
  Chain source(4);
  Chain target(4);
  QZAtomBondSet set;
  ASSERT_TRUE(set.AddAtoms({source.atoms[2], source.atoms[0], source.atoms[3]}));
  ASSERT_TRUE(set.AddBonds({source.bonds[2], source.bonds[0]}));
  ASSERT_TRUE(set.AddRole(9));
  // Atom 1 has no counterpart, atom 3 maps onto a deleted atom, bonds map in reverse.
  std::vector<QZAtomBase*> atomMap{target.atoms[1], nullptr, target.atoms[2], target.atoms[3]};
  std::vector<QZBondBase*> bondMap{target.bonds[2], target.bonds[1], target.bonds[0]};
  ASSERT_TRUE(target.molecule->DeleteAtom(target.atoms[3]));  // and with it bond 2
  // Each map is indexed by the source member's index. Atoms 2, 0, 3 become target atoms 2, 1 and
  // the deleted 3, so 2, 1 remain. Bonds 2, 0 become target bonds 0 and the deleted 2, so 0
  // remains. The order is that of the source set, not of the maps.
  const QZAtomBondSet mapped(set, atomMap.data(), bondMap.data());
  EXPECT_EQ(AtomIndices(mapped), (std::vector<uint32_t>{2, 1}));
  EXPECT_EQ(BondIndices(mapped), (std::vector<uint32_t>{0}));
  EXPECT_TRUE(mapped.HasRole(9));
  EXPECT_EQ(mapped.GetMolecule(), target.molecule.get());

  // Without maps there is nothing to translate through, so the members are taken over as they are,
  // in the same order.
  const QZAtomBondSet unmapped(set, nullptr, nullptr);
  EXPECT_EQ(AtomIndices(unmapped), (std::vector<uint32_t>{2, 0, 3}));
  EXPECT_EQ(BondIndices(unmapped), (std::vector<uint32_t>{2, 0}));
}

TEST(QZAtomBondSet, MadeFromIteratorsUnderTheAddingRules) {
  Chain chain(3);
  ASSERT_TRUE(chain.molecule->DeleteBond(chain.bonds[0]));
  std::unique_ptr<QZIterBase<QZAtomBase>> atoms(chain.molecule->GetAtoms());
  std::unique_ptr<QZIterBase<QZBondBase>> bonds(chain.molecule->GetBonds());
  ++*atoms;  // walked from the first all the same
  const QZAtomBondSet set(*atoms, *bonds);
  EXPECT_EQ(AtomIndices(set), (std::vector<uint32_t>{0, 1, 2}));
  EXPECT_EQ(BondIndices(set), (std::vector<uint32_t>{1}));
  // No role was added, so the pointer is null here, unlike after Clear on a set that once had
  // roles.
  EXPECT_EQ(set.GetRoles(), nullptr);
}

TEST(QZAtomBondSet, IteratorsWalkTheSetsOwnVectorsAndCountsApplyPredicates) {
  Chain chain(3);
  ASSERT_TRUE(chain.atoms[1]->SetAtomicNum(8));
  QZAtomBondSet set;
  // An empty set still returns an iterator object, which the caller owns. It is simply not valid
  // from the start, so loops need no null check.
  std::unique_ptr<QZIterBase<QZAtomBase>> none(set.GetAtoms());
  EXPECT_FALSE(none->IsValid());
  std::unique_ptr<QZIterBase<QZBondBase>> noBonds(set.GetBonds(QZSystem::QZIsTrue<QZBondBase>()));
  EXPECT_FALSE(noBonds->IsValid());

  ASSERT_TRUE(set.AddAtoms({chain.atoms[2], chain.atoms[1]}));
  ASSERT_TRUE(set.AddBonds(chain.bonds));
  std::unique_ptr<QZIterBase<QZAtomBase>> all(set.GetAtoms());
  std::unique_ptr<QZIterBase<QZAtomBase>> carbons(set.GetAtoms(IsCarbon()));
  std::unique_ptr<QZIterBase<QZBondBase>> bonds(set.GetBonds());
  // This atom is added after the iterators were made, and both atom walks still reach it. They
  // must therefore follow the live vector by position, because an append may move its storage. The
  // carbon walk gives 2, 0, as atom 1 is now oxygen.
  ASSERT_TRUE(set.AddAtom(chain.atoms[0]));
  EXPECT_EQ(Indices(*all), (std::vector<uint32_t>{2, 1, 0}));
  EXPECT_EQ(Indices(*carbons), (std::vector<uint32_t>{2, 0}));
  EXPECT_EQ(Indices(*bonds), (std::vector<uint32_t>{0, 1}));
  EXPECT_EQ(set.CountAtoms(IsCarbon()), 2u);
  EXPECT_EQ(set.CountBonds(QZSystem::QZIsFalse<QZBondBase>()), 0u);
  EXPECT_EQ(set.CountBonds(QZSystem::QZIsTrue<QZBondBase>()), 2u);
}

// Sets of a few members search their vectors; large ones keep an index beside them. Every rule
// must answer alike on both sides of that size, through additions, removals, sweeps, clears and
// copies.
TEST(QZAtomBondSet, MembershipRulesHoldForSmallAndLargeSets) {
  // A chain has one bond fewer than atoms, so lengths 31 to 33 bring atom counts of 31 to 33 and
  // bond counts of 30 to 32. The steps below use atom 3 and bond 2, so a length must be at least
  // 4.
  for (const uint32_t length : {6u, 31u, 32u, 33u, 200u}) {
    SCOPED_TRACE(length);
    Chain chain(length);
    QZAtomBondSet set;
    ASSERT_TRUE(set.AddAtoms(chain.atoms));
    ASSERT_TRUE(set.AddBonds(chain.bonds));
    EXPECT_FALSE(set.AddAtoms(chain.atoms));
    EXPECT_FALSE(set.AddBonds(chain.bonds));
    EXPECT_EQ(set.NumAtoms(), length);
    EXPECT_EQ(set.NumBonds(), length - 1);

    // Removing every other atom and the first bond.
    for (uint32_t i = 0; i < length; i += 2) EXPECT_TRUE(set.RemoveAtom(chain.atoms[i]));
    EXPECT_TRUE(set.RemoveBond(chain.bonds[0]));
    EXPECT_FALSE(set.RemoveBond(chain.bonds[0]));
    for (uint32_t i = 0; i < length; ++i) EXPECT_EQ(set.HasAtom(chain.atoms[i]), i % 2 == 1) << i;
    EXPECT_FALSE(set.HasBond(chain.bonds[0]));
    // A removed atom may come back, at the end.
    EXPECT_TRUE(set.AddAtom(chain.atoms[0]));
    EXPECT_EQ(set.Atoms().back(), chain.atoms[0]);

    // Copies and assignments answer as the original.
    QZAtomBondSet copy(set);
    QZAtomBondSet assigned;
    assigned = set;
    std::unique_ptr<QZAtomBondSet> created(set.CreateCopy());
    for (const QZAtomBondSet* other : {&copy, &assigned, created.get()}) {
      for (uint32_t i = 0; i < length; ++i) {
        EXPECT_EQ(other->HasAtom(chain.atoms[i]), set.HasAtom(chain.atoms[i])) << i;
      }
      EXPECT_FALSE(other->HasBond(chain.bonds[0]));
      EXPECT_TRUE(other->HasBond(chain.bonds[1]));
    }
    EXPECT_FALSE(copy.AddAtom(chain.atoms[1]));
    // Atom 2 was removed before the copy was made, so the copy accepts it. The original must still
    // lack it afterwards, which shows that the two share no lookup state.
    EXPECT_TRUE(copy.AddAtom(chain.atoms[2]));
    EXPECT_FALSE(set.HasAtom(chain.atoms[2]));

    // A deleted member counts until Sweep drops it.
    ASSERT_TRUE(chain.molecule->DeleteAtom(chain.atoms[1]));
    EXPECT_TRUE(set.HasAtom(chain.atoms[1]));
    EXPECT_TRUE(set.Sweep());
    EXPECT_FALSE(set.HasAtom(chain.atoms[1]));
    // Bond 1 joins atoms 1 and 2, so it was deleted along with atom 1, and the same Sweep drops
    // it.
    EXPECT_FALSE(set.HasBond(chain.bonds[1]));
    // This picks the last odd index, an atom that survived the removals: 6 - 1 - 0 = 5 for length
    // 6, and 33 - 1 - 1 = 31 for length 33.
    EXPECT_TRUE(set.HasAtom(chain.atoms[length - 1 - (length % 2 == 0 ? 0 : 1)]));

    set.ClearAtoms();
    EXPECT_FALSE(set.HasAtom(chain.atoms[3]));
    // Atom 3 was in the set until ClearAtoms. An index left over from before would take it for a
    // repeat and refuse it; the bond added after Clear checks the same for bonds.
    EXPECT_TRUE(set.AddAtom(chain.atoms[3]));
    EXPECT_TRUE(set.HasAtom(chain.atoms[3]));
    set.Clear();
    EXPECT_TRUE(set.IsEmpty());
    EXPECT_FALSE(set.HasBond(chain.bonds[2]));
    EXPECT_TRUE(set.AddBond(chain.bonds[2]));
  }
}

}  // namespace qzatombondset_test
