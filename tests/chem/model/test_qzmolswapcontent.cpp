// QZMolTmplt::SwapContent, the exchange of two graph molecules' contents without a copy: the
// oracle is a deep copy of each molecule made before the exchange; afterwards both molecules must
// stay fully usable (edits, deletion with Sweep, Clear, destruction under the sanitizers).
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "chem/model/qzatombase.h"
#include "chem/model/qzbondbase.h"
#include "chem/model/qzgraphmolecule.h"
#include "foundation/qztags.h"
#include "tests/chem/model/qzmolequality.h"
#include "tests/chem/model/qzmoltesting.h"

namespace qzmolswapcontent_test {

namespace {

using QZChem::QZGraphMolecule;

// A chain of atoms with coordinates, names, a title and data on the molecule and on each atom;
// with reserve, its objects are made in heap blocks.
void FillSwapTestChain(QZGraphMolecule& mol, uint32_t atoms, bool reserve, const std::string& title) {
  mol.Clear();
  if (reserve) mol.Record().ReserveHeapCells(atoms, atoms);
  std::vector<QZChem::QZAtomBase*> made;
  for (uint32_t i = 0; i < atoms; ++i) {
    QZChem::QZAtomBase* atom = mol.NewAtom(6 + i % 3);
    atom->SetName(("C" + std::to_string(i)).c_str());
    atom->SetIntData(QZSystem::QZGetTag("test_swap_atom"), static_cast<int>(i));
    QZMolTesting::SetXyz(mol, atom, 1.5f * i, -0.5f * i, 0.25f);
    if (!made.empty()) mol.NewBond(made.back(), atom, 1 + i % 2);
    made.push_back(atom);
  }
  mol.SetTitle(title);
  mol.SetDimension(3);
  mol.SetStringData(QZSystem::QZGetTag("test_swap_mol"), title);
}

void ExpectOwnedBy(const QZGraphMolecule& mol) {
  for (const QZChem::QZAtomBase* atom : QZMolTesting::Atoms(mol)) EXPECT_EQ(&mol, atom->GetParent());
  for (const QZChem::QZBondBase* bond : QZMolTesting::Bonds(mol)) EXPECT_EQ(&mol, bond->GetParent());
}

// Sizes on both sides of the 32 inline cells, and an empty molecule.
TEST(QZMolSwapContent, ExchangesEverythingAndLeavesBothUsable) {
  const std::pair<uint32_t, uint32_t> rows[] = {{40, 5}, {3, 100}, {0, 33}};
  for (const auto& [first, second] : rows) {
    SCOPED_TRACE(std::to_string(first) + " and " + std::to_string(second) + " atoms");
    QZGraphMolecule a, b;
    FillSwapTestChain(a, first, true, "a");
    FillSwapTestChain(b, second, true, "b");
    const QZGraphMolecule aBefore(a), bBefore(b);
    const std::vector<QZChem::QZAtomBase*> aAtoms = QZMolTesting::Atoms(a);

    ASSERT_TRUE(a.SwapContent(b));
    QZMolTesting::ExpectSameMolecule(bBefore, a);
    QZMolTesting::ExpectSameMolecule(aBefore, b);
    // The objects themselves changed molecule.
    EXPECT_EQ(aAtoms, QZMolTesting::Atoms(b));
    ExpectOwnedBy(a);
    ExpectOwnedBy(b);

    // Editing after the exchange, in the inline cells as well as the heap ones.
    for (QZGraphMolecule* mol : {&a, &b}) {
      QZChem::QZAtomBase* added = mol->NewAtom(8);
      const std::vector<QZChem::QZAtomBase*> atoms = QZMolTesting::Atoms(*mol);
      if (atoms.size() > 1) {
        EXPECT_NE(nullptr, mol->NewBond(atoms.front(), added, 1));
      }
      EXPECT_TRUE(mol->DeleteAtom(atoms.front()));
      EXPECT_TRUE(mol->Sweep());
      EXPECT_EQ(atoms.size() - 1, mol->NumAtoms());
    }
    // The edits took free heap cells where there were some and inline ones elsewhere: a second
    // exchange is all or nothing.
    const QZGraphMolecule aEdited(a), bEdited(b);
    if (a.SwapContent(b)) {
      QZMolTesting::ExpectSameMolecule(bEdited, a);
      QZMolTesting::ExpectSameMolecule(aEdited, b);
      ExpectOwnedBy(a);
      ExpectOwnedBy(b);
    } else {
      QZMolTesting::ExpectSameMolecule(aEdited, a);
      QZMolTesting::ExpectSameMolecule(bEdited, b);
    }
    a.Clear();
    EXPECT_EQ(0u, a.NumAtoms());
  }
}

// Either side's flagged atoms leave both sides marked as maybe holding some, also when the maker's
// atom was flagged after its objects were named to the receiver, which then hears of it directly.
TEST(QZMolSwapContent, FlaggedAtomsOfEitherSideMarkBoth) {
  enum class Flagged { kReceiver, kMakerBeforeNaming, kMakerAfterNaming };
  for (const Flagged flagged :
       {Flagged::kReceiver, Flagged::kMakerBeforeNaming, Flagged::kMakerAfterNaming}) {
    SCOPED_TRACE(static_cast<int>(flagged));
    QZGraphMolecule receiver, maker;
    FillSwapTestChain(receiver, 36, true, "old");
    FillSwapTestChain(maker, 40, true, "new");
    ASSERT_FALSE(receiver.MayHoldFlaggedAtoms());
    ASSERT_FALSE(maker.MayHoldFlaggedAtoms());
    QZGraphMolecule& flaggedSide = flagged == Flagged::kReceiver ? receiver : maker;
    if (flagged != Flagged::kMakerAfterNaming) QZMolTesting::Atoms(flaggedSide)[3]->SetInRing(true);
    maker.Record().NameOwner(&receiver);
    if (flagged == Flagged::kMakerAfterNaming) QZMolTesting::Atoms(maker)[3]->SetAromatic(true);
    ASSERT_TRUE(receiver.SwapContent(maker, QZChem::QZSwapTells::kNeither));
    EXPECT_TRUE(receiver.MayHoldFlaggedAtoms());
    EXPECT_TRUE(maker.MayHoldFlaggedAtoms());
    maker.Record().NameOwner(&maker);
  }
}

// The hand-over between threads: the maker names the receiving molecule beforehand (NameOwner),
// the exchange tells nobody, and the content given back, whose objects still name the receiver,
// is refilled or destroyed; with kThisOnly only the receiver's new objects are told.
TEST(QZMolSwapContent, ObjectsNamedBeforehandNeedNoTelling) {
  for (const QZChem::QZSwapTells tells : {QZChem::QZSwapTells::kNeither, QZChem::QZSwapTells::kThisOnly}) {
    QZGraphMolecule receiver, maker;
    FillSwapTestChain(receiver, 36, true, "old");
    FillSwapTestChain(maker, 40, true, "new");
    const QZGraphMolecule made(maker);
    if (tells == QZChem::QZSwapTells::kNeither) maker.Record().NameOwner(&receiver);
    ASSERT_TRUE(receiver.SwapContent(maker, tells));
    QZMolTesting::ExpectSameMolecule(made, receiver);
    ExpectOwnedBy(receiver);
    for (const QZChem::QZAtomBase* atom : QZMolTesting::Atoms(maker))
      EXPECT_EQ(&receiver, atom->GetParent());

    // Refilled where it was made: a whole molecule of its own again, reusing the atoms kept.
    maker.ClearForRefill();
    maker.Record().ReserveHeapCells(20, 20);
    QZChem::QZAtomBase* previous = nullptr;
    for (int i = 0; i < 20; ++i) {
      QZChem::QZAtomBase* atom = maker.NewAtom(7);
      if (previous) {
        EXPECT_NE(nullptr, maker.NewBond(previous, atom, 1));
      }
      previous = atom;
    }
    maker.SetTitle("refilled");
    EXPECT_EQ(20u, maker.NumAtoms());
    EXPECT_EQ(19u, maker.NumBonds());
    ExpectOwnedBy(maker);
    ASSERT_TRUE(receiver.SwapContent(maker));
    EXPECT_EQ(std::string("refilled"), receiver.GetTitle());
    ExpectOwnedBy(receiver);
    ExpectOwnedBy(maker);
  }
  // Destroyed without a refill: nothing asks the objects for their molecule.
  QZGraphMolecule receiver;
  {
    QZGraphMolecule maker;
    FillSwapTestChain(receiver, 36, true, "old");
    FillSwapTestChain(maker, 40, true, "new");
    maker.Record().NameOwner(&receiver);
    ASSERT_TRUE(receiver.SwapContent(maker, QZChem::QZSwapTells::kNeither));
  }
  EXPECT_EQ(std::string("new"), receiver.GetTitle());
  ExpectOwnedBy(receiver);
}

// A molecule whose atoms live inside it, or one with groups (which name their molecule), is not
// exchanged, and neither molecule changes.
TEST(QZMolSwapContent, RefusesInlineObjectsAndGroups) {
  QZGraphMolecule heap, inlineCells, grouped;
  FillSwapTestChain(heap, 10, true, "heap");
  FillSwapTestChain(inlineCells, 10, false, "inline");
  FillSwapTestChain(grouped, 10, true, "grouped");
  grouped.NewGroup(1, QZMolTesting::Atoms(grouped));
  const QZGraphMolecule heapBefore(heap), inlineBefore(inlineCells), groupedBefore(grouped);
  EXPECT_FALSE(heap.SwapContent(inlineCells));
  EXPECT_FALSE(inlineCells.SwapContent(heap));
  EXPECT_FALSE(heap.SwapContent(grouped));
  QZMolTesting::ExpectSameMolecule(heapBefore, heap);
  QZMolTesting::ExpectSameMolecule(inlineBefore, inlineCells);
  QZMolTesting::ExpectSameMolecule(groupedBefore, grouped);
  EXPECT_TRUE(heap.SwapContent(heap));
  QZMolTesting::ExpectSameMolecule(heapBefore, heap);
}

}  // namespace

}  // namespace qzmolswapcontent_test
