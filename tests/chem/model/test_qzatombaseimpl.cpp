// The graph atom: its fields and tag-kept properties, counts over the bond list with deferred
// deletions, bond ordering, copies within and across atom classes, Clear and the iterators.
#include "chem/model/qzatombaseimpl.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "chem/model/qzgraphmolecule.h"
#include "chem/model/qzmoltags.h"
#include "tests/chem/model/qzmoltesting.h"

namespace qzatombaseimpl_test {

using namespace QZChem;
using namespace QZMolTesting;

namespace {

// A record with its own type name, so that an atom template built on it is a different class from
// the graph molecule's atoms although the stored fields are the same.
struct OtherRecord : QZAtomBaseImpl {
  static constexpr auto QZTypeNameText = QZSystem::QZNameText("class OtherRecord");
  using QZAtomBaseImpl::QZAtomBaseImpl;
};

// An atom of another class that, like the lean atoms, keeps the tag properties outside its
// generic data: a copy must ask its getters.
class OutsideTagsAtom final : public QZAtomTmplt<OtherRecord> {
 public:
  using QZAtomTmplt::QZAtomTmplt;
  // None of these constants is stored under a tag, so a copy that only carried over generic data
  // would miss them all.
  const char* GetName() const override { return "CA"; }
  const char* GetType() const override { return "C.3"; }
  double GetPartialCharge() const override { return -0.5; }
  int GetIntType() const override { return 12; }
  bool IsChiral() const override { return true; }
};

class IsOxygen final : public QZSystem::QZUnaryPredicate<QZAtomBase> {
 public:
  bool operator()(const QZAtomBase& atom) const override { return atom.GetAtomicNum() == 8; }
  // The copy is made through the concrete class, so code that holds only the predicate base can
  // duplicate it without knowing its type.
  IsOxygen* CreateCopy() const override { return new IsOxygen(*this); }
};

class IsDouble final : public QZSystem::QZUnaryPredicate<QZBondBase> {
 public:
  bool operator()(const QZBondBase& bond) const override { return bond.GetOrder() == 2; }
  IsDouble* CreateCopy() const override { return new IsDouble(*this); }
};

}  // namespace

TEST(QZGraphAtom, FieldsKeepTheirStoredWidths) {
  QZGraphMolecule mol;
  QZAtomBase* atom = mol.NewAtom(6);
  atom->SetFormalCharge(-3);
  EXPECT_EQ(atom->GetFormalCharge(), -3);
  // 70000 is 65536 + 4464, and 4464 is below 32768, so the signed field reads back positive. The
  // -3 above shows that the sign is kept for values that fit.
  atom->SetFormalCharge(70000);  // low 16 bits: 4464
  EXPECT_EQ(atom->GetFormalCharge(), 4464);
  atom->SetImplicitHCount(300);  // low 8 bits: 44
  EXPECT_EQ(atom->GetImplicitHCount(), 44u);
  atom->SetHyb(3);
  atom->SetMapIdx(5);
  atom->SetSymmetryClass(11);
  atom->SetIsotope(13);
  atom->SetAromatic(true);
  atom->SetInRing(true);
  EXPECT_EQ(atom->GetHyb(), 3u);
  EXPECT_EQ(atom->GetMapIdx(), 5u);
  EXPECT_EQ(atom->GetSymmetryClass(), 11u);
  EXPECT_EQ(atom->GetIsotope(), 13u);
  EXPECT_TRUE(atom->IsAromatic());
  EXPECT_TRUE(atom->IsInRing());
  // In the record, not under the ring tag of the abstract default.
  EXPECT_FALSE(atom->HasData(QZFixedTag::InRing));
}

TEST(QZGraphAtom, RarelyUsedPropertiesLiveUnderTheirFixedTags) {
  QZGraphMolecule mol;
  QZAtomBase* atom = mol.NewAtom(6);
  EXPECT_STREQ(atom->GetName(), "");
  EXPECT_STREQ(atom->GetType(), "");
  EXPECT_EQ(atom->GetPartialCharge(), 0.0);
  EXPECT_EQ(atom->GetIntType(), 0);
  atom->SetName(std::string("C12"));
  atom->SetType("C.ar");
  // 0.125 is a power of two and survives the trip through the float store unchanged, which lets
  // the getter be compared exactly; 0.1 would come back slightly different.
  atom->SetPartialCharge(0.125);
  atom->SetIntType(-4);
  EXPECT_EQ(atom->GetStringDataById(QZFixedTag::AtomName), "C12");
  EXPECT_EQ(atom->GetStringDataById(QZFixedTag::AtomType), "C.ar");
  EXPECT_EQ(atom->GetTypedData<float>(QZFixedTag::PartialCharge), 0.125f);
  EXPECT_EQ(atom->GetTypedData<int>(QZFixedTag::IntType), -4);
  EXPECT_EQ(atom->GetPartialCharge(), 0.125);
  EXPECT_EQ(atom->GetIntType(), -4);
  // The cast selects the C-string overload, since a bare nullptr could also convert to
  // std::string. A null name reads back as empty text, not as a null pointer.
  atom->SetName(static_cast<const char*>(nullptr));
  EXPECT_STREQ(atom->GetName(), "");
}

TEST(QZGraphAtom, SetTypeFailsWhenTheTypeTagHoldsAnotherType) {
  QZGraphMolecule mol;
  QZAtomBase* atom = mol.NewAtom(6);
  // The tag is occupied by an int first, so the string cannot be stored there. The name lives
  // under a tag of its own and is still accepted.
  atom->SetIntData(QZFixedTag::AtomType, 3);
  EXPECT_FALSE(atom->SetType("C.3"));
  EXPECT_TRUE(atom->SetName("kept"));
}

TEST(QZGraphAtom, CountsSeeLiveBondsAndImplicitHydrogens) {
  QZGraphMolecule mol;
  // The carbon is the begin of two bonds and the end of the third, so the counts must work from
  // either side. Bond orders 2 + 1 + 1 give explicit valence 4, and the implicit hydrogen makes it
  // 5. Three neighbours and that hydrogen give degree 4; two hydrogen atoms and that hydrogen give
  // 3 in total; only the oxygen is heavy.
  std::vector<QZAtomBase*> atoms = Build(mol, {6, 8, 1, 1}, {{0, 1, 2}, {0, 2, 1}, {3, 0, 1}});
  QZAtomBase* carbon = atoms[0];
  carbon->SetImplicitHCount(1);
  EXPECT_EQ(carbon->GetExplicitValence(), 4u);
  EXPECT_EQ(carbon->GetValence(), 5u);
  EXPECT_EQ(carbon->GetExplicitDegree(), 3u);
  EXPECT_EQ(carbon->GetDegree(), 4u);
  EXPECT_EQ(carbon->GetExplicitHCount(), 2u);
  EXPECT_EQ(carbon->GetTotalHCount(), 3u);
  EXPECT_EQ(carbon->GetHvyDegree(), 1u);
  EXPECT_TRUE(carbon->IsConnected(atoms[3]));
  EXPECT_FALSE(carbon->IsConnected(nullptr));
  EXPECT_FALSE(atoms[1]->IsConnected(atoms[2]));
  EXPECT_TRUE(atoms[2]->IsHydrogen());

  // Removing the double bond takes 2 from the valence, 4 to 2, but only 1 from the degree, 3 to 2.
  mol.DeleteBond(carbon->GetBond(atoms[1]));
  EXPECT_EQ(carbon->GetExplicitValence(), 2u);
  EXPECT_EQ(carbon->GetExplicitDegree(), 2u);
  EXPECT_FALSE(carbon->IsConnected(atoms[1]));
  EXPECT_EQ(Neighbours(*carbon), (std::vector<QZAtomBase*>{atoms[2], atoms[3]}));
}

TEST(QZGraphAtom, ADeletedBondLeavesTheListOnlyAtTheAtomsSweep) {
  QZGraphMolecule mol;
  std::vector<QZAtomBase*> atoms = Build(mol, {6, 6, 6}, {{0, 1, 1}, {0, 2, 1}});
  QZBondBase* gone = Bonds(mol)[0];
  mol.DeleteBond(gone);
  QZAtomBase* centre = atoms[0];
  EXPECT_EQ(centre->GetExplicitDegree(), 1u);
  // OrderBonds sees the raw list: the deleted bond is still in it.
  EXPECT_TRUE(centre->OrderBonds({gone}));
  // Only this atom's list is swept, not the molecule. The degree is 1 before and after because
  // counting skips deleted bonds; OrderBonds is what shows that the entry has left the list.
  EXPECT_TRUE(centre->Sweep());
  EXPECT_EQ(centre->GetExplicitDegree(), 1u);
  EXPECT_FALSE(centre->OrderBonds({gone}));
  // The molecule's iterator skips the deleted bond, so position 0 is now the bond between atoms 0
  // and 2.
  EXPECT_EQ(BondsOf(*centre), (std::vector<QZBondBase*>{Bonds(mol)[0]}));
}

TEST(QZGraphAtom, RemoveBondCountsOnlyBondsOfTheList) {
  QZGraphMolecule mol;
  std::vector<QZAtomBase*> atoms = Build(mol, {6, 6, 6}, {{0, 1, 1}});
  // This bond joins atoms 1 and 2, so it is live but not in the list of atom 0. Removing it there
  // must fail and leave the degree alone.
  QZBondBase* other = mol.NewBond(atoms[1], atoms[2], 1);
  EXPECT_FALSE(atoms[0]->RemoveBond(other));
  EXPECT_FALSE(atoms[0]->RemoveBond(nullptr));
  EXPECT_EQ(atoms[0]->GetExplicitDegree(), 1u);
  EXPECT_FALSE(atoms[0]->AddBond(nullptr));
}

TEST(QZGraphAtom, OrderBondsPutsTheListedBondsFirst) {
  QZGraphMolecule mol;
  std::vector<QZAtomBase*> atoms = Build(mol, {6, 1, 1, 1, 1}, {{0, 1, 1}, {0, 2, 1}, {0, 3, 1}});
  std::vector<QZBondBase*> bonds = BondsOf(*atoms[0]);
  // Listed bonds move to the front in the given order and the rest follow: naming 2 and 0 turns 0,
  // 1, 2 into 2, 0, 1. An empty list changes nothing.
  EXPECT_TRUE(atoms[0]->OrderBonds({bonds[2], bonds[0]}));
  EXPECT_EQ(BondsOf(*atoms[0]), (std::vector<QZBondBase*>{bonds[2], bonds[0], bonds[1]}));
  EXPECT_TRUE(atoms[0]->OrderBonds({}));
  EXPECT_EQ(BondsOf(*atoms[0]), (std::vector<QZBondBase*>{bonds[2], bonds[0], bonds[1]}));

  // A bond of another atom, a repeated bond or null: refused, order kept.
  QZBondBase* elsewhere = mol.NewBond(atoms[1], atoms[4], 1);
  // The first bond here is valid and only the second is refused, so the order check further down
  // also shows that a failed call does not leave the list partly reordered.
  EXPECT_FALSE(atoms[0]->OrderBonds({bonds[1], elsewhere}));
  EXPECT_FALSE(atoms[0]->OrderBonds({bonds[1], bonds[1]}));
  EXPECT_FALSE(atoms[0]->OrderBonds({nullptr}));
  EXPECT_EQ(BondsOf(*atoms[0]), (std::vector<QZBondBase*>{bonds[2], bonds[0], bonds[1]}));
  EXPECT_FALSE(atoms[4]->OrderBonds({bonds[0]}));
}

TEST(QZGraphAtom, ClearResetsPropertiesBondsAndDataButKeepsIndexAndParent) {
  QZGraphMolecule mol;
  std::vector<QZAtomBase*> atoms = Build(mol, {6, 7}, {{0, 1, 1}});
  // The second atom is used because its index is 1: a Clear that reset the index to 0 would go
  // unnoticed on the first.
  QZAtomBase* atom = atoms[1];
  atom->SetFormalCharge(2);
  atom->SetName("N");
  atom->SetAromatic(true);
  atom->Clear();
  EXPECT_EQ(atom->GetAtomicNum(), 0u);
  EXPECT_EQ(atom->GetFormalCharge(), 0);
  EXPECT_FALSE(atom->IsAromatic());
  EXPECT_STREQ(atom->GetName(), "");
  EXPECT_EQ(atom->GetExplicitDegree(), 0u);
  EXPECT_EQ(atom->GetIdx(), 1u);
  EXPECT_EQ(atom->GetParent(), &mol);
}

TEST(QZGraphAtom, CreateCopyIsAFreeStandingAtomWithTheSameData) {
  QZGraphMolecule mol;
  std::vector<QZAtomBase*> atoms = Build(mol, {8, 6}, {{0, 1, 2}});
  atoms[0]->SetName("O1");
  atoms[0]->SetFormalCharge(-1);
  atoms[0]->SetStringData(4000, "extra");
  // The copy belongs to the caller. It still names the molecule as its parent, but the molecule
  // does not count it and it lists no bonds, while the original keeps its own.
  std::unique_ptr<QZAtomBase> copy(atoms[0]->CreateCopy());
  EXPECT_EQ(copy->GetDataType(), atoms[0]->GetDataType());
  EXPECT_EQ(copy->GetParent(), &mol);
  EXPECT_EQ(copy->GetIdx(), 0u);
  EXPECT_EQ(copy->GetAtomicNum(), 8u);
  EXPECT_EQ(copy->GetFormalCharge(), -1);
  EXPECT_STREQ(copy->GetName(), "O1");
  EXPECT_EQ(copy->GetStringDataById(4000), "extra");
  EXPECT_EQ(copy->GetExplicitDegree(), 0u);
  EXPECT_EQ(mol.NumAtoms(), 2u);
  EXPECT_EQ(atoms[0]->GetExplicitDegree(), 1u);
}

TEST(QZGraphAtom, CopyPropertiesFromAnotherClassAsksItsGetters) {
  QZGraphMolecule mol;
  QZAtomBase* atom = mol.NewAtom(1);
  // The source has no parent and index 7, so the last checks show that copying properties leaves
  // the target's own index and parent in place.
  OutsideTagsAtom source(nullptr, 7);
  source.SetAtomicNum(6);
  source.SetIsotope(13);
  source.SetHyb(3);
  EXPECT_TRUE(atom->CopyProperties(source));
  EXPECT_STREQ(atom->GetName(), "CA");
  EXPECT_STREQ(atom->GetType(), "C.3");
  EXPECT_EQ(atom->GetPartialCharge(), -0.5);
  EXPECT_EQ(atom->GetIntType(), 12);
  EXPECT_TRUE(atom->IsChiral());
  EXPECT_EQ(atom->GetAtomicNum(), 6u);
  EXPECT_EQ(atom->GetIsotope(), 13u);
  EXPECT_EQ(atom->GetHyb(), 3u);
  EXPECT_EQ(atom->GetIdx(), 0u);
  EXPECT_EQ(atom->GetParent(), &mol);
}

TEST(QZGraphAtom, CopyPropertiesWithinTheClassCopiesTheDataAndKeepsTheBonds) {
  QZGraphMolecule mol;
  std::vector<QZAtomBase*> atoms = Build(mol, {6, 7, 8}, {{0, 2, 1}});
  atoms[1]->SetName("N");
  atoms[1]->SetChiral(true);
  atoms[1]->SetFormalCharge(1);
  atoms[0]->SetIntData(4001, 1);
  // The generic data is replaced, not merged: entry 4001 exists only on the target and is gone
  // afterwards.
  EXPECT_TRUE(atoms[0]->CopyProperties(*atoms[1]));
  EXPECT_STREQ(atoms[0]->GetName(), "N");
  EXPECT_TRUE(atoms[0]->IsChiral());
  EXPECT_EQ(atoms[0]->GetFormalCharge(), 1);
  EXPECT_FALSE(atoms[0]->HasData(4001));
  // Its bond still names it as an end, so the atom keeps listing the bond.
  EXPECT_EQ(atoms[0]->GetExplicitDegree(), 1u);
  EXPECT_TRUE(mol.DeleteBond(Bonds(mol)[0]));
  EXPECT_EQ(atoms[0]->GetExplicitDegree(), 0u);

  // Copying an atom onto itself must keep its data; clearing the target before reading the source
  // would lose the name.
  EXPECT_TRUE(atoms[1]->CopyProperties(*atoms[1]));
  EXPECT_STREQ(atoms[1]->GetName(), "N");
}

TEST(QZGraphAtom, IteratorsWalkLiveNeighboursAndBondsWithAndWithoutPredicates) {
  QZGraphMolecule mol;
  // The centre is the end of the second bond, so the neighbour iterator has to pick the opposite
  // atom whichever end the centre is. Neighbours come in the order of the bond list.
  std::vector<QZAtomBase*> atoms = Build(mol, {6, 8, 7, 8}, {{0, 1, 2}, {2, 0, 1}, {0, 3, 1}});
  QZAtomBase* centre = atoms[0];
  std::vector<QZBondBase*> bonds = BondsOf(*centre);
  EXPECT_EQ(Neighbours(*centre), (std::vector<QZAtomBase*>{atoms[1], atoms[2], atoms[3]}));
  EXPECT_EQ(Collect(centre->GetAtoms(IsOxygen())), (std::vector<QZAtomBase*>{atoms[1], atoms[3]}));
  EXPECT_EQ(Collect(centre->GetBonds(IsDouble())), (std::vector<QZBondBase*>{bonds[0]}));

  // Atom 1 itself stays in the molecule; it drops out of the walk because the bond leading to it
  // is deleted, and no double bond is left for the predicate to find.
  mol.DeleteBond(bonds[0]);
  EXPECT_EQ(Neighbours(*centre), (std::vector<QZAtomBase*>{atoms[2], atoms[3]}));
  EXPECT_EQ(BondsOf(*centre), (std::vector<QZBondBase*>{bonds[1], bonds[2]}));
  EXPECT_EQ(Collect(centre->GetAtoms(IsOxygen())), (std::vector<QZAtomBase*>{atoms[3]}));
  EXPECT_TRUE(Collect(centre->GetBonds(IsDouble())).empty());

  // Copies of the iterators walk on their own.
  QZSystem::QZIterHandle<QZAtomBase> walk(centre->GetAtoms());
  // The copy is taken while the walk stands on atom 2. Advancing the walk to atom 3 must leave the
  // copy where it was.
  std::unique_ptr<QZSystem::QZIterBase<QZAtomBase>> copy(walk.Get()->CreateCopy());
  ++walk;
  EXPECT_EQ(**copy, atoms[2]);
  EXPECT_EQ(*walk, atoms[3]);
}

}  // namespace qzatombaseimpl_test
