// The multi-conformer molecule's conformer store: a new molecule, deletion and sweeping with their
// indices, the active stack, the warnings without an active conformer or with a NaN energy, the
// title fallback, reordering (and its refusals), graph edits that reach every conformer, and the
// atom sweep that renumbers the conformers' coordinates.
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "chem/model/qzconfbase.h"
#include "chem/model/qzgraphmolecule.h"
#include "chem/model/qzmcmolecule.h"
#include "chem/model/qzmoltags.h"
#include "tests/chem/model/qzmcmoltesting.h"
#include "tests/chem/model/qzmoltesting.h"

namespace qzmcmolecule_test {

using namespace QZChem;
using namespace QZMCMolTesting;
using QZMolTesting::Atoms;
using QZMolTesting::Build;
using QZMolTesting::Collect;

namespace {

// Holds no state of its own: each test builds its molecules itself and is run for every coordinate
// type in CoordTypes.
template <class T>
class MCMolTest : public ::testing::Test {};
TYPED_TEST_SUITE(MCMolTest, CoordTypes);

TYPED_TEST(MCMolTest, NewMoleculeHasOneActiveEmptyConformer) {
  QZMCMolOf<TypeParam> mol;
  EXPECT_EQ(mol.NumConfs(), 1u);
  EXPECT_EQ(mol.Count(QZCountKind::Conformers), 1u);
  // The maximum is one past the highest index in use, so it can size an array indexed by
  // conformer: 1 for the single conformer with index 0.
  EXPECT_EQ(mol.GetMaxConfIdx(), 1u);
  ASSERT_NE(mol.GetActive(), nullptr);
  EXPECT_EQ(mol.GetActive()->GetIdx(), 0u);
  EXPECT_EQ(mol.GetActive()->GetMCMol(), &mol);
  // The conversion to bool asks for atoms and not for conformers: the molecule already has a
  // conformer here, yet it reads false until the first atom is added.
  EXPECT_FALSE(static_cast<bool>(mol));
  mol.NewAtom(6);
  EXPECT_TRUE(static_cast<bool>(mol));
}

TYPED_TEST(MCMolTest, DeletionHidesAndSweepRenumbers) {
  QZMCMolOf<TypeParam> mol;
  // Together with the conformer from the constructor this makes three, with indices 0, 1 and 2.
  mol.NewConf();
  mol.NewConf();
  QZConfBase* second = Confs(mol)[1];
  EXPECT_TRUE(mol.DeleteConf(second));
  EXPECT_TRUE(mol.IsDeletedConf(second));
  // Deletion only marks. The count drops to 2 at once, but the survivors keep indices 0 and 2, so
  // the maximum stays 3. Arrays indexed by conformer must follow the maximum and not the count
  // until a sweep closes the gap.
  EXPECT_EQ(mol.NumConfs(), 2u);
  EXPECT_EQ(mol.GetMaxConfIdx(), 3u);
  EXPECT_EQ(ConfIndices(mol), (std::vector<uint32_t>{0, 2}));
  EXPECT_TRUE(mol.SweepConfs());
  EXPECT_EQ(ConfIndices(mol), (std::vector<uint32_t>{0, 1}));
  EXPECT_EQ(mol.GetMaxConfIdx(), 2u);
  // Indices restart at 0 after ClearConfs, and the next conformer is active.
  mol.ClearConfs();
  EXPECT_EQ(mol.NumConfs(), 0u);
  EXPECT_EQ(mol.GetActive(), nullptr);
  QZConfBase* fresh = mol.NewConf();
  EXPECT_EQ(fresh->GetIdx(), 0u);
  EXPECT_EQ(mol.GetActive(), fresh);
}

TYPED_TEST(MCMolTest, SetActiveAfterPushReplacesThePushedOne) {
  QZMCMolOf<TypeParam> mol;
  QZConfBase* first = mol.GetActive();
  QZConfBase* second = mol.NewConf();
  QZConfBase* third = mol.NewConf();
  // NewConf leaves the active conformer alone, so the stack is still [first] before the push and
  // [first, second] after it.
  EXPECT_TRUE(mol.PushActive(second));
  // SetActive replaces the top entry and does not push: the stack becomes [first, third], and
  // second is no longer on it.
  EXPECT_TRUE(mol.SetActive(third));
  EXPECT_EQ(mol.GetActive(), third);
  // PopActive returns the conformer that is active after the pop, not the one it removed: first
  // here, where the removed entry was third.
  EXPECT_EQ(mol.PopActive(), first);
}

TYPED_TEST(MCMolTest, DeletingTheActiveFallsBackToThePreviousOrFirstLive) {
  QZMCMolOf<TypeParam> mol;
  QZConfBase* first = mol.GetActive();
  QZConfBase* second = mol.NewConf();
  QZConfBase* third = mol.NewConf();
  mol.PushActive(third);
  // The stack is [first, third], so deleting third uncovers first.
  mol.DeleteConf(third);
  EXPECT_EQ(mol.GetActive(), first);
  // This empties the stack, with first and third both deleted. The active conformer then comes
  // from the store: second is the first live one there, although it was never pushed.
  mol.DeleteConf(first);
  EXPECT_EQ(mol.GetActive(), second);
}

// A conformer pushed twice and then deleted must not stay active through its second entry.
TYPED_TEST(MCMolTest, DeleteConfRemovesEveryStackEntry) {
  QZMCMolOf<TypeParam> mol;
  QZConfBase* first = mol.GetActive();
  QZConfBase* second = mol.NewConf();
  mol.PushActive(second);
  mol.PushActive(second);
  // The stack is [first, second, second] at this point. Both upper entries have to go, leaving
  // [first].
  mol.DeleteConf(second);
  EXPECT_EQ(mol.GetActive(), first);
}

// Fault: a conformer pushed twice kept one stack entry through its deletion and was handed out
// as the active conformer after SweepConfs destroyed it.
TYPED_TEST(MCMolTest, SweepConfsLeavesNoDestroyedConformerActive) {
  QZMCMolOf<TypeParam> mol;
  QZConfBase* first = mol.GetActive();
  QZConfBase* second = mol.NewConf();
  mol.PushActive(second);
  mol.PushActive(second);
  mol.DeleteConf(second);
  // The sweep destroys the conformer marked above, so second must not be used from here on, and
  // the checks name only first.
  mol.SweepConfs();
  EXPECT_EQ(mol.NumConfs(), 1u);
  EXPECT_EQ(mol.GetActive(), first);
  // With just one conformer left, popping still answers first and not null.
  EXPECT_EQ(mol.PopActive(), first);
  EXPECT_EQ(Confs(mol), std::vector<QZConfBase*>{first});
}

TYPED_TEST(MCMolTest, StackRefusesForeignAndDeletedConformers) {
  QZMCMolOf<TypeParam> mol;
  QZMCMolOf<TypeParam> other;
  QZConfBase* second = mol.NewConf();
  // Marked but not swept, so the pointer still refers to an existing object and can be offered to
  // the stack below.
  mol.DeleteConf(second);
  EXPECT_FALSE(mol.SetActive(second));
  EXPECT_FALSE(mol.PushActive(other.GetActive()));
  EXPECT_FALSE(mol.SetActive(nullptr));
  // A conformer of another molecule is refused for deletion as well, and its own molecule keeps
  // it.
  EXPECT_FALSE(mol.DeleteConf(other.GetActive()));
  EXPECT_EQ(other.NumConfs(), 1u);
}

TYPED_TEST(MCMolTest, NoActiveConformerWarnsWithTheOperationsName) {
  QZMCMolOf<TypeParam> mol;
  mol.ClearConfs();
  // The starting values differ from the answers expected on failure (0.0, 0 and false), so the
  // checks after the calls show that each call really returned those.
  double energy = -1;
  uint32_t dimension = 7;
  bool set = true;
  // The whole list is compared: one warning for each call, in call order, each naming its own
  // operation.
  EXPECT_EQ(WarningsOf([&] {
              energy = mol.GetEnergy();
              set = mol.SetEnergy(1.0);
              dimension = mol.GetDimension();
            }),
            (std::vector<std::string>{"QZMol::GetEnergy() : no active conformer",
                                      "QZMol::SetEnergy() : no active conformer",
                                      "QZMol::GetDimension() : no active conformer"}));
  EXPECT_EQ(energy, 0.0);
  EXPECT_FALSE(set);
  EXPECT_EQ(dimension, 0u);
  EXPECT_EQ(WarningsOf([&] { set = mol.SetDimension(3); }),
            (std::vector<std::string>{"QZMol::SetDimension() : no active conformer"}));
  EXPECT_FALSE(set);
  // The coordinate and group forwards fail quietly.
  const float xyz[3] = {1, 2, 3};
  // The lambda's own checks run while warnings are being recorded. An empty list then shows that
  // the failures are reported by return value alone.
  EXPECT_TRUE(WarningsOf([&] {
                EXPECT_FALSE(mol.SetCoords(xyz));
                EXPECT_FALSE(mol.ClearCoords());
                EXPECT_EQ(mol.NumGroups(), 0u);
              }).empty());
}

TYPED_TEST(MCMolTest, NaNEnergyWarnsAndReadsZero) {
  QZMCMolOf<TypeParam> mol;
  // Stored outside the recording, so the one warning expected below belongs to the read.
  mol.SetEnergy(std::numeric_limits<double>::quiet_NaN());
  double energy = -1;
  EXPECT_EQ(WarningsOf([&] { energy = mol.GetEnergy(); }),
            (std::vector<std::string>{"QZMol::GetEnergy() : is a NaN"}));
  EXPECT_EQ(energy, 0.0);
}

TYPED_TEST(MCMolTest, TitleFallsBackToTheActiveConformersOwn) {
  QZMCMolOf<TypeParam> mol;
  // Neither the molecule nor its conformer has a title yet, and the answer is an empty string that
  // callers can use without testing for null.
  EXPECT_STREQ(mol.GetTitle(), "");
  mol.GetActive()->SetTitle("conformer");
  EXPECT_STREQ(mol.GetTitle(), "conformer");
  // GetMolTitle reads the molecule's own title without the fallback, so it stays empty while
  // GetTitle answers with the conformer's.
  EXPECT_STREQ(mol.GetMolTitle(), "");
  mol.SetTitle("molecule");
  EXPECT_STREQ(mol.GetTitle(), "molecule");
  // An overlong title is shortened and not refused: of 5000 characters 4091 are kept.
  mol.SetTitle(std::string(5000, 't'));
  EXPECT_EQ(std::string(mol.GetMolTitle()).size(), 4091u);
}

TYPED_TEST(MCMolTest, OrderConfsWholeOrListedFirst) {
  QZMCMolOf<TypeParam> mol;
  QZConfBase* a = mol.GetActive();
  QZConfBase* b = mol.NewConf();
  QZConfBase* c = mol.NewConf();
  // A list that names every conformer sets the complete order.
  EXPECT_TRUE(mol.OrderConfs({c, a, b}));
  EXPECT_EQ(Confs(mol), (std::vector<QZConfBase*>{c, a, b}));
  // A shorter list moves its conformers to the front, and the rest follow in their present order:
  // from c, a, b, naming b gives b, c, a. After this a conformer's index no longer tells its place
  // in the store, as b has index 1 but comes first.
  EXPECT_TRUE(mol.OrderConfs({b}));
  EXPECT_EQ(Confs(mol), (std::vector<QZConfBase*>{b, c, a}));
  // Indices stay as they were.
  EXPECT_EQ(ConfIndices(mol), (std::vector<uint32_t>{1, 2, 0}));
}

// Fault: a list of full length with a repeat dropped one conformer (leaked) and kept the other
// twice (destroyed twice at the next clear).
TYPED_TEST(MCMolTest, OrderConfsRefusesListsThatAreNoSelectionOfTheStore) {
  QZMCMolOf<TypeParam> mol;
  QZConfBase* a = mol.GetActive();
  QZConfBase* b = mol.NewConf();
  QZConfBase* c = mol.NewConf();
  QZMCMolOf<TypeParam> other;
  // One row for each reason to refuse: a repeat at full length, a list longer than the store, a
  // conformer of another molecule, a null on its own, and a null among valid entries. Row 1 is the
  // exception and is skipped in the loop.
  const std::vector<std::vector<QZConfBase*>> refused = {
      {a, a, b}, {a, b}, {a, b, c, a}, {other.GetActive()}, {nullptr}, {a, b, nullptr}};
  const std::vector<std::vector<QZConfBase*>> refusedShort = {{a, a}};
  for (size_t row = 0; row < refused.size(); ++row) {
    SCOPED_TRACE(row);
    const bool shortSelection = row == 1;
    if (shortSelection) continue;  // {a, b} is a valid shorter list
    EXPECT_FALSE(mol.OrderConfs(refused[row]));
    // A refusal must leave the order untouched, so each row starts again from a, b, c.
    EXPECT_EQ(Confs(mol), (std::vector<QZConfBase*>{a, b, c}));
  }
  // A repeat is refused in a short list too, so checking the length alone is not enough.
  EXPECT_FALSE(mol.OrderConfs(refusedShort[0]));
  // Clearing destroys what the store holds, so an entry wrongly kept twice by one of the calls
  // above would come to light here.
  mol.ClearConfs();
  EXPECT_EQ(mol.NumConfs(), 0u);
}

TYPED_TEST(MCMolTest, AtomCopyReachesEveryConformer) {
  QZGraphMolecule source;
  QZAtomBase* atom = source.NewAtom(8);
  QZMolTesting::SetXyz(source, atom, 1, 2, 3);
  QZMCMolOf<TypeParam> mol;
  mol.NewConf();
  mol.NewConf();
  // The source atom belongs to another molecule and has one position, (1, 2, 3). It is written to
  // all three conformers, since each keeps coordinates of its own for every atom.
  QZAtomBase* copy = mol.NewAtom(*atom);
  for (QZConfBase* conf : Confs(mol)) {
    SCOPED_TRACE(conf->GetIdx());
    EXPECT_EQ(XyzOf(*conf, copy), (std::array<double, 3>{1, 2, 3}));
  }
}

TYPED_TEST(MCMolTest, OwnAtomCopyTakesTheActiveConformersCoordinates) {
  QZMCMolOf<TypeParam> mol;
  QZAtomBase* atom = mol.NewAtom(6);
  QZConfBase* first = mol.GetActive();
  QZConfBase* second = mol.NewConf();
  SetXyzDouble(*first, atom, 1, 1, 1);
  SetXyzDouble(*second, atom, 2, 2, 2);
  mol.SetActive(second);
  // For an atom of the same molecule there is a position in each conformer to choose from. The
  // active one's, (2, 2, 2), is written everywhere, so the copy in first does not lie at (1, 1, 1)
  // where the original does.
  QZAtomBase* copy = mol.NewAtom(*atom);
  EXPECT_EQ(XyzOf(*first, copy), (std::array<double, 3>{2, 2, 2}));
  EXPECT_EQ(XyzOf(*second, copy), (std::array<double, 3>{2, 2, 2}));
  EXPECT_EQ(XyzOf(*first, atom), (std::array<double, 3>{1, 1, 1}));
}

TYPED_TEST(MCMolTest, SweepMovesEveryConformersCoordinatesToTheNewIndices) {
  QZMCMolOf<TypeParam> mol;
  const std::vector<QZAtomBase*> atoms = Build(mol, {6, 7, 8, 9});
  QZConfBase* second = mol.NewConf();
  for (uint32_t i = 0; i < 4; ++i) {
    // Atom i gets (i, 0, 0) in the active conformer and (0, 10 * i, 0) in the second, so each
    // position names the old index it was stored under.
    SetXyzDouble(*mol.GetActive(), atoms[i], i, 0, 0);
    SetXyzDouble(*second, atoms[i], 0, 10 * i, 0);
  }
  QZConfBase* third = mol.NewConf();
  // Leaves a conformer and an atom marked at the same time: the one Sweep below has to clear out
  // both.
  mol.DeleteConf(third);
  mol.DeleteAtom(atoms[1]);
  ASSERT_TRUE(mol.Sweep());
  EXPECT_EQ(mol.NumConfs(), 2u);
  EXPECT_EQ(ConfIndices(mol), (std::vector<uint32_t>{0, 1}));
  const std::vector<QZAtomBase*> left = Atoms(mol);
  ASSERT_EQ(left.size(), 3u);
  EXPECT_EQ(left[2]->GetAtomicNum(), 9u);
  EXPECT_EQ(left[2]->GetIdx(), 2u);
  // Old atom 3 is now atom 2 and must bring (3, 0, 0) with it. In the second conformer old atom 2,
  // now atom 1, brings (0, 20, 0). Had the coordinates not been moved along, atom 2 would read (2,
  // 0, 0).
  EXPECT_EQ(XyzOf(*mol.GetActive(), left[2]), (std::array<double, 3>{3, 0, 0}));
  EXPECT_EQ(XyzOf(*second, left[1]), (std::array<double, 3>{0, 20, 0}));
}

TYPED_TEST(MCMolTest, ClearAndResetLeaveOneEmptyActiveConformer) {
  QZMCMolOf<TypeParam> mol;
  Build(mol, {6, 6});
  mol.NewConf();
  mol.SetIntData(2000, 1);
  // Clear removes atoms and generic data, and also cuts the conformers back to one, so conformer
  // pointers taken before it cannot be relied on.
  mol.Clear();
  EXPECT_EQ(mol.NumAtoms(), 0u);
  EXPECT_EQ(mol.NumConfs(), 1u);
  EXPECT_FALSE(mol.HasData(2000));
  ASSERT_NE(mol.GetActive(), nullptr);
  mol.NewConf();
  // ResetConfs ends in the state of a new molecule as far as conformers go: one, active, with its
  // index starting again at 0.
  mol.ResetConfs();
  EXPECT_EQ(mol.NumConfs(), 1u);
  EXPECT_EQ(mol.GetActive()->GetIdx(), 0u);
}

// Fault: clearing the graph through one conformer left the other conformers' groups naming the
// destroyed atoms; the next walk over them read freed objects.
TYPED_TEST(MCMolTest, ClearingTheGraphTakesEveryConformersGroups) {
  QZMCMolOf<TypeParam> mol;
  const std::vector<QZAtomBase*> atoms = Build(mol, {6, 8});
  QZConfBase* first = mol.GetActive();
  QZConfBase* second = mol.NewConf();
  ASSERT_NE(second->NewGroup(1, atoms), nullptr);
  // Clearing through a conformer empties the graph that all conformers share but keeps the
  // conformers, so two remain, whereas Clear on the molecule itself leaves one.
  first->Clear();
  EXPECT_EQ(mol.NumAtoms(), 0u);
  EXPECT_EQ(mol.NumConfs(), 2u);
  EXPECT_EQ(second->NumGroups(), 0u);
  EXPECT_TRUE(Collect(second->GetGroups()).empty());
}

TYPED_TEST(MCMolTest, ReplacingAConformerKeepsItsPlaceAndIndex) {
  QZMCMolOf<TypeParam> mol;
  QZConfBase* first = mol.GetActive();
  QZConfBase* second = mol.NewConf();
  second->SetEnergy(3.0);
  // The copy is not in the molecule's store yet: the list checked after the replacement holds two
  // conformers, not three.
  QZConfBase* replacement = second->CreateConfCopy();
  replacement->SetEnergy(4.0);
  // A conformer cannot replace itself; the call is refused and the store stays as it was.
  EXPECT_FALSE(mol.UpdateConfDeleted(first, first));
  // The replacement takes over both the place and index 1 of the conformer it replaces. From here
  // on second is out of the store and is not used again.
  EXPECT_TRUE(mol.UpdateConfDeleted(second, replacement));
  EXPECT_EQ(Confs(mol), (std::vector<QZConfBase*>{first, replacement}));
  EXPECT_EQ(replacement->GetIdx(), 1u);
  QZMCMolOf<TypeParam> other;
  // The refused conformer stays with the caller, so the test holds it in a unique_ptr that frees
  // it. It is refused because it was made from a conformer of another molecule.
  std::unique_ptr<QZConfBase> foreign(other.GetActive()->CreateConfCopy());
  EXPECT_FALSE(mol.UpdateConfDeleted(first, foreign.get()));
}

}  // namespace

}  // namespace qzmcmolecule_test
