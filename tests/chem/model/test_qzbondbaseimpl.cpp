// The graph bond: attaching ends and its refusals, the neighbour across it, copies, Clear and the
// type text kept under its fixed tag.
#include "chem/model/qzbondbaseimpl.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "chem/model/qzgraphmolecule.h"
#include "chem/model/qzmoltags.h"
#include "tests/chem/model/qzmoltesting.h"

namespace qzbondbaseimpl_test {

using namespace QZChem;
using namespace QZMolTesting;

TEST(QZGraphBond, SetBgnAndSetEndRefuseWhatWouldBreakTheGraph) {
  QZGraphMolecule mol;
  std::vector<QZAtomBase*> atoms = Build(mol, {6, 6, 6, 6});
  QZGraphMolecule other;
  QZAtomBase* foreign = other.NewAtom(6);
  // Only the begin atom is given, which leaves the end open for SetEnd to fill or refuse.
  QZBondBase* bond = mol.NewBond(atoms[0], nullptr, 1);
  mol.DeleteAtom(atoms[3]);
  // Every perception flag is set so that a refused call can be seen to do nothing: had one of them
  // touched the graph's state, the check after the refusals would find a flag missing.
  mol.SetPerceived(~0u, true);

  EXPECT_FALSE(bond->SetBgn(atoms[1]));  // begin already set
  EXPECT_FALSE(bond->SetEnd(foreign));
  EXPECT_FALSE(bond->SetEnd(nullptr));
  EXPECT_FALSE(bond->SetEnd(atoms[3]));  // deleted: destroyed at the next Sweep
  EXPECT_TRUE(mol.HasPerceived(~0u));
  EXPECT_EQ(foreign->GetExplicitDegree(), 0u);
  EXPECT_EQ(bond->GetEnd(), nullptr);

  EXPECT_TRUE(bond->SetEnd(atoms[2]));
  EXPECT_FALSE(bond->SetEnd(atoms[1]));
  // The atom lists the bond exactly once: SetEnd has to update the atom's own list as well as the
  // bond, and the refused second call must not disturb it.
  EXPECT_EQ(BondsOf(*atoms[2]), (std::vector<QZBondBase*>{bond}));
  EXPECT_EQ(bond->GetEndIdx(), 2u);
}

TEST(QZGraphBond, GetNbrAnswersOnlyForTheEnds) {
  QZGraphMolecule mol;
  std::vector<QZAtomBase*> atoms = Build(mol, {6, 8, 7}, {{0, 1, 2}});
  QZBondBase* bond = Bonds(mol)[0];
  EXPECT_EQ(bond->GetNbr(atoms[0]), atoms[1]);
  EXPECT_EQ(bond->GetNbr(atoms[1]), atoms[0]);
  EXPECT_EQ(bond->GetNbr(atoms[2]), nullptr);
  // A half-attached bond has a null end; null is still not one of its atoms.
  QZBondBase* half = mol.NewBond(atoms[2], nullptr, 1);
  EXPECT_EQ(half->GetNbr(nullptr), nullptr);
  // The atom asked about is an end, but the other side is open, so the answer is again null. A
  // null result therefore does not tell whether the atom belongs to the bond.
  EXPECT_EQ(half->GetNbr(atoms[2]), nullptr);
  EXPECT_TRUE(bond->SwapEnds());
  EXPECT_EQ(bond->GetBgn(), atoms[1]);
  EXPECT_EQ(bond->GetEnd(), atoms[0]);
}

TEST(QZGraphBond, TypeTextLivesUnderItsFixedTag) {
  QZGraphMolecule mol;
  QZBondBase* bond = mol.NewBond(nullptr, nullptr, 1);
  EXPECT_STREQ(bond->GetType(), "");
  EXPECT_TRUE(bond->SetType(std::string("am")));
  EXPECT_EQ(bond->GetStringDataById(QZFixedTag::BondType), "am");
  // The cast selects the overload for C strings. A null text empties the type, and GetType then
  // gives an empty string rather than null.
  EXPECT_TRUE(bond->SetType(static_cast<const char*>(nullptr)));
  EXPECT_STREQ(bond->GetType(), "");
  bond->SetIntType(7);
  bond->SetAromatic(true);
  bond->SetInRing(true);
  EXPECT_EQ(bond->GetIntType(), 7u);
  EXPECT_TRUE(bond->IsAromatic());
  EXPECT_TRUE(bond->IsInRing());
  // The ring flag is a field of the bond and not a data entry, so looking for it under its tag
  // finds nothing even while IsInRing is true.
  EXPECT_FALSE(bond->HasData(QZFixedTag::InRing));
  EXPECT_TRUE(bond->Sweep());
}

TEST(QZGraphBond, CreateCopyHasTheFieldsAndDataButNoAtomListsIt) {
  QZGraphMolecule mol;
  std::vector<QZAtomBase*> atoms = Build(mol, {6, 8}, {{0, 1, 2}});
  QZBondBase* bond = Bonds(mol)[0];
  bond->SetType("dbl");
  bond->SetAromatic(true);
  bond->SetIntType(3);
  // The caller owns the copy. It is declared after the molecule and so is destroyed first, while
  // the parent and the atoms it points to still exist.
  std::unique_ptr<QZBondBase> copy(bond->CreateCopy());
  EXPECT_EQ(copy->GetDataType(), bond->GetDataType());
  EXPECT_EQ(copy->GetParent(), &mol);
  EXPECT_EQ(copy->GetBgn(), atoms[0]);
  EXPECT_EQ(copy->GetEnd(), atoms[1]);
  EXPECT_EQ(copy->GetOrder(), 2u);
  EXPECT_EQ(copy->GetIntType(), 3u);
  EXPECT_TRUE(copy->IsAromatic());
  EXPECT_STREQ(copy->GetType(), "dbl");
  EXPECT_EQ(BondsOf(*atoms[0]), (std::vector<QZBondBase*>{bond}));
  // Its owner link is the copy itself: its type text is its own.
  copy->SetType("changed");
  EXPECT_STREQ(bond->GetType(), "dbl");
}

TEST(QZGraphBond, CopyPropertiesTakesTheDataAndFieldsButNotTheEnds) {
  QZGraphMolecule mol;
  std::vector<QZAtomBase*> atoms = Build(mol, {6, 8, 7}, {{0, 1, 2}, {1, 2, 1}});
  QZBondBase* source = Bonds(mol)[0];
  QZBondBase* target = Bonds(mol)[1];
  source->SetType("x");
  source->SetChiral(true);
  // The target joins atoms 1 and 2 with order 1. It takes over order 2, the text and the chiral
  // flag, but its ends and index place it in the graph and must stay its own.
  EXPECT_TRUE(target->CopyProperties(*source));
  EXPECT_EQ(target->GetOrder(), 2u);
  EXPECT_STREQ(target->GetType(), "x");
  EXPECT_TRUE(target->IsChiral());
  EXPECT_EQ(target->GetBgn(), atoms[1]);
  EXPECT_EQ(target->GetIdx(), 1u);
}

TEST(QZGraphBond, ClearDropsTheEndsAndDataButKeepsTheParent) {
  QZGraphMolecule mol;
  Build(mol, {6, 8}, {{0, 1, 2}});
  QZBondBase* bond = Bonds(mol)[0];
  bond->SetType("t");
  bond->Clear();
  EXPECT_EQ(bond->GetBgn(), nullptr);
  EXPECT_EQ(bond->GetEnd(), nullptr);
  EXPECT_EQ(bond->GetOrder(), 0u);
  // The index falls to 0 along with the order, so after Clear it no longer identifies the bond
  // within its molecule.
  EXPECT_EQ(bond->GetIdx(), 0u);
  EXPECT_STREQ(bond->GetType(), "");
  EXPECT_EQ(bond->GetParent(), &mol);
}

}  // namespace qzbondbaseimpl_test
