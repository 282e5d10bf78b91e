// Copies into, out of and between multi-conformer molecules: the graph copy takes the active
// conformer's coordinates, groups and title; molecule copies carry every live conformer with its
// groups rebuilt over the copy's own atoms; a single molecule becomes one conformer that holds its
// SD data; and copies from the molecule itself or one of its conformers.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "chem/model/qzconfbase.h"
#include "chem/model/qzgraphmolecule.h"
#include "chem/model/qzgroup.h"
#include "chem/model/qzmcmolecule.h"
#include "chem/model/qzsddata.h"
#include "foundation/qzfunctors.h"
#include "tests/chem/model/qzmcmoltesting.h"
#include "tests/chem/model/qzmoltesting.h"

namespace qzmcmolcopy_test {

using namespace QZChem;
using namespace QZMCMolTesting;
using QZMolTesting::Atoms;
using QZMolTesting::Build;
using QZMolTesting::Collect;

namespace {

// The fixture is empty: it only gives the typed suite a class template, so that each test below
// runs once for every type in CoordTypes, with TypeParam naming that type and QZMCMolOf<TypeParam>
// the molecule under test.
template <class T>
class MCMolCopyTest : public ::testing::Test {};
TYPED_TEST_SUITE(MCMolCopyTest, CoordTypes);

// The members of every live group of mol, each as (parent, atom indices).
struct GroupView {
  // Taken from the member atoms and not from the group, so a copied group that still held the
  // source's atoms would show the source as parent and fail the comparison.
  const QZMolBase* parent;
  std::vector<uint32_t> atoms;
  bool operator==(const GroupView& other) const {
    return parent == other.parent && atoms == other.atoms;
  }
};

std::vector<GroupView> GroupsOf(const QZMolBase& mol) {
  std::vector<GroupView> views;
  for (QZGroupBase* group : Collect(mol.GetGroups())) {
    // A live group without atoms keeps this null parent and empty index list, so it still counts
    // as an entry when a test compares whole vectors.
    GroupView view{nullptr, {}};
    for (QZAtomBase* atom : Collect(group->GetAtoms())) {
      view.parent = atom->GetParent();
      view.atoms.push_back(atom->GetIdx());
    }
    views.push_back(view);
  }
  return views;
}

// Three atoms and two conformers with different coordinates; the second is active and has a group
// of atoms 0 and 2 and a title of its own.
template <class T>
struct TwoConformers {
  // The molecule has to stay the first member: the initializers of atoms, first and second all use
  // it, and members are initialized in the order of their declaration. Likewise first is read
  // before NewConf runs, when the molecule has just the conformer it was born with.
  QZMCMolOf<T> mol;
  std::vector<QZAtomBase*> atoms = Build(mol, {6, 7, 8}, {{0, 1, 1}, {1, 2, 1}});
  QZConfBase* first = mol.GetActive();
  QZConfBase* second = mol.NewConf();

  TwoConformers() {
    for (uint32_t i = 0; i < 3; ++i) {
      // Atom i lies at (i, 0, 0) in the first conformer and at (0, i, 5) in the second. Atom 2
      // therefore reads (2, 0, 0) or (0, 2, 5), which tells a test which conformer its copy was
      // made from.
      SetXyzDouble(*first, atoms[i], i, 0, 0);
      SetXyzDouble(*second, atoms[i], 0, i, 5);
    }
    mol.SetActive(second);
    // Group, title and energy go to the second conformer alone. The first stays without them, so a
    // copy of the first must have no group.
    second->NewGroup(7, std::vector<QZAtomBase*>{atoms[0], atoms[2]});
    second->SetTitle("second");
    second->SetEnergy(-1.5);
  }
};

TYPED_TEST(MCMolCopyTest, GraphCopyTakesTheActiveConformer) {
  TwoConformers<TypeParam> fixture;
  // The copy is the caller's to free. It comes out as a plain graph molecule although the source
  // holds two conformers, so just one set of coordinates can survive.
  std::unique_ptr<QZMolBase> copy(fixture.mol.CreateCopy());
  ASSERT_TRUE(copy->IsDataType(QZSystem::QZTypeId<QZGraphMolecule>));
  const std::vector<QZAtomBase*> atoms = Atoms(*copy);
  ASSERT_EQ(atoms.size(), 3u);
  EXPECT_EQ(XyzOf(*copy, atoms[2]), (std::array<double, 3>{0, 2, 5}));
  EXPECT_STREQ(copy->GetTitle(), "second");
  EXPECT_EQ(copy->GetEnergy(), -1.5);
  // The expected parent is the copy itself: the group has to be rebuilt from the atoms at indices
  // 0 and 2 of the new molecule.
  EXPECT_EQ(GroupsOf(*copy), (std::vector<GroupView>{{copy.get(), {0, 2}}}));
}

TYPED_TEST(MCMolCopyTest, ConformerSeenAsAMoleculeCopiesIntoAGraph) {
  TwoConformers<TypeParam> fixture;
  // The first conformer is not the active one here. Reading (2, 0, 0) with no groups shows that
  // the copy follows the conformer it was asked of, while the two bonds come from the graph that
  // both conformers share.
  std::unique_ptr<QZMolBase> copy(fixture.first->CreateCopy());
  EXPECT_EQ(XyzOf(*copy, Atoms(*copy)[2]), (std::array<double, 3>{2, 0, 0}));
  EXPECT_EQ(copy->NumGroups(), 0u);
  EXPECT_EQ(copy->NumBonds(), 2u);
}

TYPED_TEST(MCMolCopyTest, MoleculeCopyCarriesLiveConformersWithTheirOwnGroups) {
  // Held on the heap so that the source can be destroyed in the middle of the test, before the
  // copy is examined.
  auto fixture = std::make_unique<TwoConformers<TypeParam>>();
  QZConfBase* third = fixture->mol.NewConf();
  // The third conformer is only marked as deleted, with no sweep. The copy must leave it out and
  // number the other two 0 and 1.
  fixture->mol.DeleteConf(third);
  std::unique_ptr<QZMCMolBase> copy(fixture->mol.CreateMCMolCopy());
  const std::vector<QZAtomBase*> atoms = Atoms(*copy);
  // The source goes first: the copy's groups must not point into it.
  fixture.reset();
  EXPECT_EQ(copy->NumConfs(), 2u);
  EXPECT_EQ(ConfIndices(*copy), (std::vector<uint32_t>{0, 1}));
  const std::vector<QZConfBase*> confs = Confs(*copy);
  // The active conformer carries over by its place: the second was active in the source, so the
  // copy's second is active too, and its title answers for the copy.
  EXPECT_EQ(copy->GetActive(), confs[1]);
  EXPECT_EQ(XyzOf(*confs[0], atoms[1]), (std::array<double, 3>{1, 0, 0}));
  EXPECT_EQ(XyzOf(*confs[1], atoms[1]), (std::array<double, 3>{0, 1, 5}));
  // Groups of a conformer name atoms of the molecule that owns it, so the parent is the copied
  // molecule and not the conformer.
  EXPECT_EQ(GroupsOf(*confs[1]), (std::vector<GroupView>{{copy.get(), {0, 2}}}));
  EXPECT_STREQ(copy->GetTitle(), "second");
}

TYPED_TEST(MCMolCopyTest, CopyFromAMultiConformerMoleculeFillsTheCallersMaps) {
  TwoConformers<TypeParam> fixture;
  // Deleting atom 0 takes bond 0-1 with it. Atoms 1 and 2 remain and are compacted to indices 0
  // and 1 in the target.
  fixture.mol.DeleteAtom(fixture.atoms[0]);
  QZMCMolOf<TypeParam> target;
  // The maps are indexed by the source's indices, deleted entries included, hence 3 and 2 slots
  // although only two atoms and one bond are copied. The slots of deleted entries read null
  // afterwards.
  std::vector<QZAtomBase*> atomMap(3, nullptr);
  std::vector<QZBondBase*> bondMap(2, nullptr);
  ASSERT_TRUE(target.CopyFrom(fixture.mol, atomMap.data(), bondMap.data()));
  const std::vector<QZAtomBase*> atoms = Atoms(target);
  EXPECT_EQ(atomMap, (std::vector<QZAtomBase*>{nullptr, atoms[0], atoms[1]}));
  EXPECT_EQ(bondMap[0], nullptr);
  EXPECT_NE(bondMap[1], nullptr);
  // The group keeps the member that survived the copy, at its compacted index.
  EXPECT_EQ(GroupsOf(target), (std::vector<GroupView>{{&target, {1}}}));
  EXPECT_EQ(XyzOf(target, atoms[1]), (std::array<double, 3>{0, 2, 5}));
}

TYPED_TEST(MCMolCopyTest, SingleMoleculeBecomesOneConformerHoldingItsSDData) {
  QZGraphMolecule source;
  const std::vector<QZAtomBase*> atoms = Build(source, {6, 17, 8});
  QZMolTesting::SetXyz(source, atoms[2], 7, 8, 9);
  source.NewGroup(2, std::vector<QZAtomBase*>{atoms[1], atoms[2]});
  // With atom 1 gone, source atom 2 becomes atom 1 of the copy. That is why (7, 8, 9) is looked up
  // at index 1 below, and why the group of atoms 1 and 2 shrinks to {1}.
  source.DeleteAtom(atoms[1]);
  source.SetTitle("source");
  source.SetDimension(3);
  ASSERT_TRUE(QZAddSDData(source, "key", "value"));
  source.SetIntData(2001, 5);
  QZMCMolOf<TypeParam> mol;
  // Gives the target two conformers beforehand, so a count of one after the copy shows that the
  // old ones were replaced and not added to.
  mol.NewConf();
  ASSERT_TRUE(mol.CopyFrom(source));
  EXPECT_EQ(mol.NumConfs(), 1u);
  QZConfBase* conf = mol.GetActive();
  // Generic data is split by kind: SD data ends up on the conformer only, while the entry under
  // tag 2001 stays with the molecule.
  EXPECT_FALSE(QZHasSDData(mol));
  EXPECT_TRUE(QZHasSDData(*conf));
  EXPECT_TRUE(mol.HasData(2001));
  EXPECT_STREQ(mol.GetTitle(), "source");
  EXPECT_EQ(mol.GetDimension(), 3u);
  EXPECT_EQ(XyzOf(mol, Atoms(mol)[1]), (std::array<double, 3>{7, 8, 9}));
  EXPECT_EQ(GroupsOf(mol), (std::vector<GroupView>{{&mol, {1}}}));
}

// Fault guard: clearing before the copy would destroy a source that is the molecule itself or one
// of its conformers.
TYPED_TEST(MCMolCopyTest, CopyFromItselfOrItsOwnConformer) {
  TwoConformers<TypeParam> fixture;
  // The cast makes this a copy from a single molecule, so the two conformers collapse into one
  // that has the active one's coordinates: (0, 2, 5) for atom 2.
  ASSERT_TRUE(fixture.mol.CopyFrom(static_cast<const QZMolBase&>(fixture.mol)));
  EXPECT_EQ(fixture.mol.NumConfs(), 1u);
  EXPECT_EQ(XyzOf(fixture.mol, Atoms(fixture.mol)[2]), (std::array<double, 3>{0, 2, 5}));
  QZConfBase* only = fixture.mol.GetActive();
  QZConfBase* other = fixture.mol.NewConf();
  SetXyzDouble(*other, Atoms(fixture.mol)[2], 4, 4, 4);
  // The source is a conformer of the target that is not active. Reading (4, 4, 4) and finding no
  // group proves that it was the one copied, since the active conformer has other coordinates and
  // a group.
  ASSERT_TRUE(fixture.mol.CopyFrom(*static_cast<const QZMolBase*>(other)));
  EXPECT_EQ(fixture.mol.NumConfs(), 1u);
  EXPECT_NE(fixture.mol.GetActive(), nullptr);
  EXPECT_EQ(XyzOf(fixture.mol, Atoms(fixture.mol)[2]), (std::array<double, 3>{4, 4, 4}));
  EXPECT_EQ(GroupsOf(fixture.mol), (std::vector<GroupView>{}));
  (void)only;
  // Without the cast the molecule is passed as its own type, with null for both maps, so a caller
  // that wants no maps can leave them out.
  ASSERT_TRUE(fixture.mol.CopyFrom(fixture.mol, nullptr, nullptr));
  EXPECT_EQ(fixture.mol.NumAtoms(), 3u);
}

TYPED_TEST(MCMolCopyTest, ConformerCopiedAcrossMoleculesHoldsGroupsOfItsNewParent) {
  auto fixture = std::make_unique<TwoConformers<TypeParam>>();
  QZMCMolOf<TypeParam> target;
  // The target gets the same three atoms and two bonds as the source, so that group indices 0 and
  // 2 exist there as well.
  Build(target, {6, 7, 8}, {{0, 1, 1}, {1, 2, 1}});
  QZConfBase* copy = target.NewConf(static_cast<const QZConfBase*>(fixture->second));
  // The second way of copying: into a conformer that already exists, where NewConf above makes a
  // fresh one. Both must leave groups over the target's atoms, as the source is destroyed before
  // either is read.
  ASSERT_TRUE(target.GetActive()->CopyFrom(*fixture->second));
  fixture.reset();
  EXPECT_EQ(GroupsOf(*copy), (std::vector<GroupView>{{&target, {0, 2}}}));
  EXPECT_EQ(GroupsOf(*target.GetActive()), (std::vector<GroupView>{{&target, {0, 2}}}));
  // Nothing is marked as deleted, so the sweep must leave the copied groups as they are.
  target.Sweep();
  EXPECT_EQ(GroupsOf(*copy), (std::vector<GroupView>{{&target, {0, 2}}}));
}

TYPED_TEST(MCMolCopyTest, ConstructorFromAMoleculeAndAssignment) {
  QZGraphMolecule source;
  Build(source, {6, 6});
  source.SetTitle("g");
  QZMCMolOf<TypeParam> mol(source);
  EXPECT_EQ(mol.NumAtoms(), 2u);
  EXPECT_EQ(mol.NumConfs(), 1u);
  QZMCMolOf<TypeParam> assigned;
  assigned = mol;
  EXPECT_EQ(assigned.NumAtoms(), 2u);
  EXPECT_STREQ(assigned.GetTitle(), "g");
  EXPECT_TRUE(assigned.AssignFromMolBase(source));
}

}  // namespace

}  // namespace qzmcmolcopy_test
