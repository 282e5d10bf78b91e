// The lean atoms and bonds: the charge and flag bits, the rare properties under fixed tags, the
// bond lists threaded through the bonds (order, backward moves, ends), deletion marks, and the
// refusals that keep the lists and byte fields from being corrupted.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "chem/model/qzgraphmolecule.h"
#include "chem/model/qzminimol.h"
#include "chem/model/qzmoltags.h"
#include "foundation/qziterhandle.h"
#include "tests/chem/model/qzmoltesting.h"
#include "tests/foundation/qzerrortesting.h"

namespace qzminiatom_test {

using namespace QZChem;
using namespace QZMolTesting;
using QZErrorTesting::Message;
using QZErrorTesting::RecordingHandler;
using QZErrorTesting::ScopedHandler;
namespace QZErrorLevel = QZSystem::QZErrorLevel;

namespace {

TEST(QZMiniAtom, FormalChargeKeepsSixSignedBitsBesideTheFlags) {
  QZMiniMol mol;
  QZAtomBase* atom = mol.NewAtom(6);
  // Both flags are set before any charge is written, so a charge that spilled over its own bits
  // would show up as a changed flag in some row.
  atom->SetAromatic(true);
  atom->SetInRing(true);
  struct Row {
    int charge;
    bool accepted;
    int readBack;
  };
  // Each row starts from the previous row's state: refused values leave the charge as it was.
  const Row rows[] = {{2, true, 2},     {1, true, 1},   {32, false, 1}, {-32, false, 1},
                      {-31, true, -31}, {31, true, 31}, {0, true, 0},   {-1, true, -1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.charge);
    EXPECT_EQ(row.accepted, atom->SetFormalCharge(row.charge));
    EXPECT_EQ(row.readBack, atom->GetFormalCharge());
    EXPECT_TRUE(atom->IsAromatic());
    EXPECT_TRUE(atom->IsInRing());
  }
}

TEST(QZMiniAtom, RarePropertiesLiveInGenericDataUnderFixedTags) {
  QZMiniMol mol;
  QZAtomBase* atom = mol.NewAtom(8);
  // A new atom carries no generic data object at all; one comes into being only when a rare
  // property is set, which keeps plain atoms small.
  EXPECT_FALSE(atom->GetImpl());
  atom->SetIsotope(18);
  atom->SetHyb(3);
  atom->SetMapIdx(7);
  atom->SetSymmetryClass(4);
  atom->SetIntType(-5);
  atom->SetName("O1");
  // A null type is stored as an empty string and not ignored: the entry exists afterwards, and
  // reading it gives an empty string and never null. The cast picks the overload for C strings.
  atom->SetType(static_cast<const char*>(nullptr));
  atom->SetPartialCharge(0.1);
  EXPECT_EQ(18u, atom->GetIsotope());
  // The setter and the generic data share one value, so code that reads the tag directly sees what
  // SetIsotope stored. The same holds for the three tags after it.
  EXPECT_EQ(18u, atom->GetUIntData(QZFixedTag::Isotope));
  EXPECT_EQ(3u, atom->GetUIntData(QZFixedTag::Hybridization));
  EXPECT_EQ(7u, atom->GetUIntData(QZFixedTag::MapIdx));
  EXPECT_EQ(4u, atom->GetUIntData(QZFixedTag::SymmetryClass));
  EXPECT_EQ(3u, atom->GetHyb());
  EXPECT_EQ(7u, atom->GetMapIdx());
  EXPECT_EQ(4u, atom->GetSymmetryClass());
  EXPECT_EQ(-5, atom->GetIntType());
  EXPECT_STREQ("O1", atom->GetName());
  EXPECT_STREQ("", atom->GetType());
  EXPECT_TRUE(atom->HasData(QZFixedTag::AtomType));
  // The charge is kept in single precision: 0.1 comes back as about 0.1000000015, so comparing
  // with the double 0.1 would fail.
  EXPECT_EQ(static_cast<double>(0.1f), atom->GetPartialCharge());
}

TEST(QZMiniAtom, ByteFieldsRefuseValuesTheyCannotHold) {
  QZMiniMol mol;
  QZAtomBase* atom = mol.NewAtom(6);
  // Cut down to a byte, 256 + 6 would be 6 again, the number the atom already has. Reading it back
  // could not tell a refusal from a truncation; the false result does.
  EXPECT_FALSE(atom->SetAtomicNum(256 + 6));
  EXPECT_FALSE(atom->SetImplicitHCount(256));
  // Atom indices stop below 65536, which also limits how many atoms such a molecule can index.
  EXPECT_FALSE(atom->SetIdx(65536));
  EXPECT_EQ(6u, atom->GetAtomicNum());
  EXPECT_EQ(0u, atom->GetImplicitHCount());
  EXPECT_EQ(0u, atom->GetIdx());
  // The largest value a byte holds is still accepted, so the limit lies exactly between 255 and
  // 256.
  EXPECT_TRUE(atom->SetAtomicNum(255));
  EXPECT_EQ(255u, atom->GetAtomicNum());

  QZBondBase* bond = mol.NewBond(atom, mol.NewAtom(6), 1);
  // Bonds have tighter limits than atoms: 128 is already too large for order and integer type, and
  // 32768 for an index. The order keeps its earlier value of 1.
  EXPECT_FALSE(bond->SetOrder(128));
  EXPECT_FALSE(bond->SetIntType(128));
  EXPECT_FALSE(bond->SetIdx(32768));
  EXPECT_EQ(1u, bond->GetOrder());
}

TEST(QZMiniAtom, NewAtomHasNoBonds) {
  QZMiniMol mol;
  QZAtomBase* atom = mol.NewAtom(6);
  // The list of a new atom has to be properly ended from the start, or a walk would run into bonds
  // that belong to other atoms.
  EXPECT_TRUE(BondsOf(*atom).empty());
  EXPECT_TRUE(Neighbours(*atom).empty());
  EXPECT_EQ(0u, atom->GetExplicitDegree());
}

TEST(QZMiniAtom, BondListPutsTheNewestBondFirst) {
  QZMiniMol mol;
  std::vector<QZAtomBase*> atoms = Build(mol, {6, 7, 8}, {{0, 1, 1}, {0, 2, 2}});
  const std::vector<QZBondBase*> bonds = Bonds(mol);
  // Bond 1 was added after bond 0, so it heads atom 0's list, and the neighbours follow the same
  // order: atom 2 before atom 1. Code that needs the order of creation has to walk the molecule's
  // bonds instead.
  EXPECT_EQ((std::vector<QZBondBase*>{bonds[1], bonds[0]}), BondsOf(*atoms[0]));
  EXPECT_EQ((std::vector<QZAtomBase*>{atoms[2], atoms[1]}), Neighbours(*atoms[0]));
  EXPECT_EQ(2u, atoms[0]->GetExplicitDegree());
  // The valence sums the bond orders, 1 + 2, while the degree counts the bonds.
  EXPECT_EQ(3u, atoms[0]->GetExplicitValence());
  EXPECT_TRUE(atoms[0]->IsConnected(atoms[2]));
  EXPECT_FALSE(atoms[1]->IsConnected(atoms[2]));
  EXPECT_EQ(bonds[1], atoms[0]->GetBond(atoms[2]));

  QZSystem::QZIterHandle<QZBondBase> iter(atoms[0]->GetBonds());
  // Stepping back from the first entry leaves the iterator at no bond, and it has to be placed
  // anew with ToFirst or ToLast.
  --*iter.Get();
  EXPECT_FALSE(iter);
  iter.Get()->ToLast();
  EXPECT_EQ(bonds[0], *iter);
  // From the last entry, bond 0, one step back reaches bond 1, which heads the list.
  --*iter.Get();
  EXPECT_EQ(bonds[1], *iter);
  *iter.Get() += 5u;
  EXPECT_FALSE(iter);
  // A step of 5 in a list of two ran off its end, so the iterator is put back at the start before
  // the next step.
  iter.Get()->ToFirst();
  *iter.Get() += 1;
  EXPECT_EQ(bonds[0], *iter);
  // The copy is taken at the second entry and must stand there too, not at the head of the list.
  std::unique_ptr<QZSystem::QZIterBase<QZBondBase>> copy(iter.Get()->CreateCopy());
  EXPECT_EQ(bonds[0], **copy);
}

TEST(QZMiniBond, SetBgnOnATakenEndIsRefusedQuietly) {
  // Declared before the scoped handler so that it is destroyed after it: the handler refers to the
  // recorder for as long as it is installed.
  RecordingHandler recorder;
  ScopedHandler scoped(recorder);
  QZMiniMol mol;
  std::vector<QZAtomBase*> atoms = Build(mol, {6, 6, 6}, {{0, 1, 1}});
  QZBondBase* bond = Bonds(mol)[0];
  // The begin is already atom 0, and a set end is never replaced in place. The refusal is reported
  // by the return value alone, as is the one for null.
  EXPECT_FALSE(bond->SetBgn(atoms[2]));
  EXPECT_FALSE(bond->SetBgn(nullptr));
  EXPECT_EQ(atoms[0], bond->GetBgn());
  EXPECT_TRUE(recorder.Messages().empty());
}

TEST(QZMiniBond, SetBgnOnADeletedBondWithAStaleLinkWarns) {
  RecordingHandler recorder;
  ScopedHandler scoped(recorder);
  QZMiniMol mol;
  // Bond 0 is older, so in atom 0's list it links on to nothing; bond 1 links on to bond 0.
  std::vector<QZAtomBase*> atoms = Build(mol, {6, 6, 6}, {{0, 1, 1}, {0, 2, 1}});
  QZBondBase* newer = Bonds(mol)[1];
  // The bond is only marked, so its object and the link to bond 0 in it remain. That leftover link
  // makes the begin look taken, which is why this refusal warns where the one on a live bond is
  // silent.
  ASSERT_TRUE(mol.DeleteBond(newer));
  EXPECT_FALSE(newer->SetBgn(atoms[1]));
  EXPECT_EQ((std::vector<Message>{{QZErrorLevel::Warning, "Bond already has valid begin atom"}}),
            recorder.Messages());
}

TEST(QZMiniBond, DeletedBondHasNoAtomsAndAllOrderBits) {
  QZMiniMol mol;
  std::vector<QZAtomBase*> atoms = Build(mol, {6, 6}, {{0, 1, 2}});
  QZBondBase* bond = Bonds(mol)[0];
  ASSERT_TRUE(mol.DeleteBond(bond));
  EXPECT_TRUE(bond->IsDeleted());
  EXPECT_EQ(nullptr, bond->GetBgn());
  EXPECT_EQ(nullptr, bond->GetEnd());
  // Deletion sets all seven bits of the order, so the double bond now reads 127, and the ring flag
  // reads true for a bond that was in no ring. Callers have to ask IsDeleted before they believe
  // other properties.
  EXPECT_EQ(127u, bond->GetOrder());
  EXPECT_TRUE(bond->IsInRing());
  // A second deletion is refused, so the atoms' lists are not unlinked twice.
  EXPECT_FALSE(mol.DeleteBond(bond));
  EXPECT_EQ(0u, atoms[0]->GetExplicitDegree());
  EXPECT_TRUE(BondsOf(*atoms[1]).empty());
}

TEST(QZMiniBond, NeighbourAndSwappedEnds) {
  QZMiniMol mol;
  std::vector<QZAtomBase*> atoms = Build(mol, {6, 7, 8}, {{0, 1, 1}, {1, 2, 1}});
  QZBondBase* bond = Bonds(mol)[0];
  EXPECT_EQ(atoms[1], bond->GetNbr(atoms[0]));
  EXPECT_EQ(atoms[0], bond->GetNbr(atoms[1]));
  // An atom that is on neither end gives null, as does null itself.
  EXPECT_EQ(nullptr, bond->GetNbr(atoms[2]));
  EXPECT_EQ(nullptr, bond->GetNbr(nullptr));
  const std::vector<QZBondBase*> listOfMiddle = BondsOf(*atoms[1]);
  // Each end of a bond has its own link to the next bond of that atom, so a swap must exchange the
  // links together with the atoms. Otherwise the middle atom's walk would continue along the list
  // of atom 0 and lose bond 1.
  EXPECT_TRUE(bond->SwapEnds());
  EXPECT_EQ(atoms[1], bond->GetBgn());
  EXPECT_EQ(listOfMiddle, BondsOf(*atoms[1]));
  EXPECT_EQ(std::vector<QZBondBase*>{bond}, BondsOf(*atoms[0]));
  EXPECT_TRUE(bond->SwapEnds());
  EXPECT_EQ(atoms[0], bond->GetBgn());
  EXPECT_EQ(atoms[1], bond->GetEnd());
  EXPECT_EQ(listOfMiddle, BondsOf(*atoms[1]));
}

// A bond that is not its molecule's entry at its index, or an atom of another class or molecule,
// would thread a link naming some other bond into an atom's list.
TEST(QZMiniBond, SetBgnRefusesAtomsAndBondsOutsideTheStorage) {
  QZMiniMol mol;
  QZMiniMol other;
  std::vector<QZAtomBase*> atoms = Build(mol, {6, 6, 6});
  QZGraphMolecule graph;
  QZAtomBase* graphAtom = graph.NewAtom(6);
  // A bond may be made with its end still open, which leaves SetEnd something to refuse or accept.
  QZBondBase* half = mol.NewBond(atoms[0], nullptr, 1);
  ASSERT_NE(nullptr, half);
  // The refusals in turn: an atom of another class, an atom of another molecule, the bond's own
  // begin, and a copy that looks like atom 1 but is not in the molecule's storage.
  EXPECT_FALSE(half->SetEnd(graphAtom));
  EXPECT_FALSE(half->SetEnd(other.NewAtom(6)));
  EXPECT_FALSE(half->SetEnd(atoms[0]));
  std::unique_ptr<QZAtomBase> looseAtom(atoms[1]->CreateCopy());
  EXPECT_FALSE(half->SetEnd(looseAtom.get()));
  std::unique_ptr<QZBondBase> loose(half->CreateCopy());
  // Here the bond is the stray one: a copy shares the index of the original but is not the
  // molecule's entry there.
  EXPECT_FALSE(loose->SetBgn(atoms[1]));
  EXPECT_TRUE(BondsOf(*atoms[1]).empty());
  // The refused attempts left nothing behind: the bond still takes a valid end and is then the
  // only one in that atom's list.
  EXPECT_TRUE(half->SetEnd(atoms[2]));
  EXPECT_EQ(std::vector<QZBondBase*>{half}, BondsOf(*atoms[2]));
  // NewBond applies the same rules when both ends are given and returns null for a bond from an
  // atom to itself or to an atom of another class.
  EXPECT_EQ(nullptr, mol.NewBond(atoms[1], atoms[1], 1));
  EXPECT_EQ(nullptr, mol.NewBond(atoms[1], graphAtom, 1));
}

TEST(QZMiniAtom, AddBondIsNotImplemented) {
  RecordingHandler recorder;
  ScopedHandler scoped(recorder);
  QZErrorTesting::ScopedErrorsNotFatal notFatal;
  QZMiniMol mol;
  QZAtomBase* atom = mol.NewAtom(6);
  // Both calls answer true although they do nothing but report, so the return value cannot tell a
  // caller that no bond was added or removed.
  EXPECT_TRUE(atom->AddBond(nullptr));
  EXPECT_TRUE(atom->RemoveBond(nullptr));
  ASSERT_EQ(2u, recorder.Messages().size());
  EXPECT_EQ("QZMiniAtom::AddBond method is not implemented yet!", recorder.Messages()[0].text);
  EXPECT_EQ("QZMiniAtom::RemoveBond method is not implemented yet!", recorder.Messages()[1].text);
  EXPECT_FALSE(atom->OrderBonds({}));
}

TEST(QZMiniAtom, CopiesFromAGraphAtomAndLeavesTheBondListOut) {
  QZGraphMolecule graph;
  std::vector<QZAtomBase*> source = Build(graph, {7, 6}, {{0, 1, 1}});
  source[0]->SetFormalCharge(1);
  source[0]->SetIsotope(15);
  source[0]->SetName("N1");
  source[0]->SetAromatic(true);
  source[0]->SetImplicitHCount(2);
  QZMiniMol mol;
  // The source is of another class, so its values must travel through the common interface:
  // charge, flags and hydrogen count as well as the isotope and name that this class keeps as
  // generic data.
  QZAtomBase* copy = mol.NewAtom(*source[0]);
  EXPECT_EQ(7u, copy->GetAtomicNum());
  EXPECT_EQ(1, copy->GetFormalCharge());
  EXPECT_EQ(15u, copy->GetIsotope());
  EXPECT_STREQ("N1", copy->GetName());
  EXPECT_TRUE(copy->IsAromatic());
  EXPECT_EQ(2u, copy->GetImplicitHCount());
  // The source atom has a bond, but bonds belong to the molecule and their links would mean
  // nothing here, so the copy starts without any.
  EXPECT_EQ(0u, copy->GetExplicitDegree());

  std::vector<QZAtomBase*> atoms = Build(mol, {6}, {});
  mol.NewBond(copy, atoms[0], 1);
  std::unique_ptr<QZAtomBase> loose(copy->CreateCopy());
  EXPECT_EQ(7u, loose->GetAtomicNum());
  EXPECT_STREQ("N1", loose->GetName());
  // The copy has the same concrete class as its source, while IsDataType also accepts the base
  // class.
  EXPECT_EQ(QZSystem::QZTypeId<QZMiniAtom>, loose->GetDataType());
  EXPECT_TRUE(loose->IsDataType(QZSystem::QZTypeId<QZAtomBase>));
}

}  // namespace

}  // namespace qzminiatom_test
