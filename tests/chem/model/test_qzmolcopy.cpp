// The content copy of any molecule into a graph record: compaction with atom and bond maps, bond
// lists in source order, coordinates, scalar properties, the 32 perceived bits, empty sources and
// the copy of a molecule onto itself, and the groups that travel with a copy or leave at a Sweep.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "chem/model/qzgraphmolecule.h"
#include "chem/model/qzgroup.h"
#include "chem/model/qzmoltags.h"
#include "tests/chem/model/qzmoltesting.h"

namespace qzmolcopy_test {

using namespace QZChem;
using namespace QZMolTesting;

namespace {

// Five atoms, one of them (index 1) deleted but not swept, so the copy must compact. Atom 2's
// bond list is written out of index order to show that the copy follows the lists.
struct Fixture {
  QZGraphMolecule source;
  // Indexed by the positions given to Build, including the deleted atom, so atoms[4] stays the
  // hydrogen although its index in a copy is 3.
  std::vector<QZAtomBase*> atoms;

  Fixture() {
    // Each bond is begin, end, order. Bond 0 joins atoms 0 and 1 and goes with atom 1, so bonds 1,
    // 2 and 3 become 0, 1 and 2 in a copy.
    atoms = Build(source, {6, 17, 7, 8, 1}, {{0, 1, 1}, {3, 2, 2}, {0, 2, 1}, {2, 4, 1}});
    // Every atom gets a different position, atom 4 for example (4, 40, -1), so coordinates that
    // land on the wrong atom after compaction are noticed. No z is zero, which also tells copied
    // values from cleared ones.
    for (uint32_t i = 0; i < 5; ++i) SetXyz(source, atoms[i], float(i), float(10 * i), -1);
    atoms[2]->SetFormalCharge(1);
    atoms[2]->SetName("N7");
    atoms[2]->SetPartialCharge(0.25);
    atoms[3]->SetIsotope(18);
    atoms[4]->SetMapIdx(9);
    // Must come before the deletion: Bonds lists the living bonds only, so afterwards position 1
    // would be the bond between atoms 0 and 2 instead of the one between 3 and 2.
    Bonds(source)[1]->SetType("ar");
    source.DeleteAtom(atoms[1]);
    source.SetTitle("fixture");
    source.SetEnergy(-3.5);
    source.SetDimension(3);
    source.SetIntData(3000, 42);
  }
};

}  // namespace

// Checks the copy through the two maps, which lead from a source index to the new object. Both
// sides can so be compared although their indices differ after compaction.
TEST(QZMolCopy, CopyWithMapsCompactsTheIndicesAndKeepsTheStructure) {
  Fixture fixture;
  const QZGraphMolecule& source = fixture.source;
  // The maps are indexed by source index, so they need the maximum index and not the number of
  // living atoms: five atom slots for four atoms, four bond slots for three bonds. A shorter array
  // would be written past its end.
  std::vector<QZAtomBase*> atomMap(source.GetMaxAtomIdx(), nullptr);
  std::vector<QZBondBase*> bondMap(source.GetMaxBondIdx(), nullptr);
  QZGraphMolecule copy;
  // An atom already in the target must be gone afterwards; if it stayed, the count would be five
  // and 92 would show among the elements.
  copy.NewAtom(92);
  // The first flag asks for coordinates, the second for groups.
  EXPECT_TRUE(copy.Record().CopyFrom(source, true, true, atomMap.data(), bondMap.data()));

  // Entries of deleted atoms and bonds are null, so a user of the maps has to test for that before
  // following them.
  EXPECT_EQ(atomMap[1], nullptr);
  EXPECT_EQ(bondMap[0], nullptr);
  // The living atoms keep their relative order and close the gap: 0, 2, 3, 4 become 0, 1, 2, 3.
  EXPECT_EQ(Indices(std::vector<QZAtomBase*>{atomMap[0], atomMap[2], atomMap[3], atomMap[4]}),
            (std::vector<uint32_t>{0, 1, 2, 3}));
  EXPECT_EQ(copy.GetMaxAtomIdx(), 4u);
  EXPECT_EQ(copy.GetMaxBondIdx(), 3u);
  EXPECT_EQ(AtomicNumbers(copy), (std::vector<uint32_t>{6, 7, 8, 1}));

  for (const QZBondBase* bond : Bonds(source)) {
    SCOPED_TRACE(bond->GetIdx());
    const QZBondBase* mapped = bondMap[bond->GetIdx()];
    ASSERT_NE(mapped, nullptr);
    EXPECT_EQ(mapped->GetBgn(), atomMap[bond->GetBgnIdx()]);
    EXPECT_EQ(mapped->GetEnd(), atomMap[bond->GetEndIdx()]);
    EXPECT_EQ(mapped->GetOrder(), bond->GetOrder());
  }
  for (const QZAtomBase* atom : Atoms(source)) {
    SCOPED_TRACE(atom->GetIdx());
    std::vector<QZBondBase*> mappedList;
    // Translates the source atom's list bond by bond in its own order. Comparing the vectors then
    // checks the order of the copied list and not just its members.
    for (QZBondBase* bond : BondsOf(*atom)) mappedList.push_back(bondMap[bond->GetIdx()]);
    EXPECT_EQ(BondsOf(*atomMap[atom->GetIdx()]), mappedList);
    EXPECT_EQ(CoordsOf(copy, atomMap[atom->GetIdx()]), CoordsOf(source, atom));
  }

  const QZAtomBase* nitrogen = atomMap[2];
  EXPECT_EQ(nitrogen->GetFormalCharge(), 1);
  EXPECT_STREQ(nitrogen->GetName(), "N7");
  EXPECT_FLOAT_EQ(float(nitrogen->GetPartialCharge()), 0.25f);
  EXPECT_EQ(atomMap[3]->GetIsotope(), 18u);
  EXPECT_EQ(atomMap[4]->GetMapIdx(), 9u);
  // The copied atom must belong to the copy; a parent still naming the source would tie it to the
  // wrong molecule.
  EXPECT_EQ(nitrogen->GetParent(), &copy);
  EXPECT_STREQ(copy.GetTitle(), "fixture");
  EXPECT_EQ(copy.GetEnergy(), -3.5);
  EXPECT_EQ(copy.GetDimension(), 3u);
  EXPECT_EQ(copy.GetTypedData<int>(3000), 42);
}

TEST(QZMolCopy, CopyConstructorAndCopyFromGiveTheSameGraph) {
  Fixture fixture;
  // The cast selects the constructor that takes the abstract molecule instead of the class's own
  // copy constructor.
  QZGraphMolecule constructed(static_cast<const QZMolBase&>(fixture.source));
  QZGraphMolecule assigned;
  EXPECT_TRUE(assigned.CopyFrom(fixture.source));
  for (const QZGraphMolecule* copy : {&constructed, &assigned}) {
    // The source ends (3,2), (0,2), (2,4) after renumbering 2 to 1, 3 to 2 and 4 to 3. The
    // direction of each bond is kept, so the first is (2,1) and not (1,2).
    EXPECT_EQ(Ends(*copy), (std::vector<std::pair<uint32_t, uint32_t>>{{2, 1}, {0, 1}, {1, 3}}));
    EXPECT_EQ(copy->NumAtoms(), 4u);
    EXPECT_STREQ(Bonds(*copy)[0]->GetType(), "ar");
  }
}

TEST(QZMolCopy, CoordinateArrayIsSizedByTheBlockRule) {
  struct Row {
    uint32_t atoms;
    uint32_t capacity;
  };
  // The capacity is more than the atom count in each row: 40 atoms get 64 places, exactly 64 atoms
  // already get 128, and 161 atoms get twice their number.
  for (const Row& row : {Row{40, 64}, Row{64, 128}, Row{161, 322}}) {
    SCOPED_TRACE(row.atoms);
    QZGraphMolecule source;
    for (uint32_t i = 0; i < row.atoms; ++i) source.NewAtom(6);
    QZGraphMolecule copy;
    copy.CopyFrom(source);
    EXPECT_EQ(copy.Record().GetCoordCapacity(), row.capacity);
  }
}

TEST(QZMolCopy, WithoutCoordinatesTheCopyReadsZeros) {
  Fixture fixture;
  QZGraphMolecule copy;
  // With the coordinate flag off the atoms must read zeros. The fixture has z = -1 throughout, so
  // zeros cannot have come from the source.
  copy.Record().CopyFrom(fixture.source, false, false, nullptr, nullptr);
  for (const QZAtomBase* atom : Atoms(copy)) {
    EXPECT_EQ(CoordsOf(copy, atom), (std::array<float, 3>{0, 0, 0}));
  }
}

TEST(QZMolCopy, EveryOneOfTheThirtyTwoPerceivedBitsIsCopied) {
  // No bits, all bits, a mixed pattern, and only the lowest and highest bit, to catch a copy that
  // drops either end of the word.
  for (uint32_t pattern : {0u, ~0u, 0xA5A5A5A5u, 0x80000001u}) {
    SCOPED_TRACE(pattern);
    QZGraphMolecule source;
    Build(source, {6, 6}, {{0, 1, 1}});
    source.SetPerceived(pattern, true);
    QZGraphMolecule copy;
    copy.CopyFrom(source);
    for (uint32_t bit = 0; bit < 32; ++bit) {
      const uint32_t mask = uint32_t{1} << bit;
      // Compared with the source and not with the pattern, because the source may hold flags
      // besides those set here; with pattern 0 nothing is added at all.
      EXPECT_EQ(copy.HasPerceived(mask), source.HasPerceived(mask)) << "bit " << bit;
    }
  }
}

TEST(QZMolCopy, SourceWithoutAtomsGivesAnEmptyMoleculeWithItsScalarsAndData) {
  QZGraphMolecule source;
  source.SetTitle("nothing");
  source.SetEnergy(1.25f);
  source.SetDimension(2);
  source.SetStringData(3001, "note");
  QZGraphMolecule copy;
  // The target starts with atoms, a bond and a datum of its own. All of them must go even though
  // the source has no atoms to put in their place, so an empty source may not end the copy early.
  Build(copy, {6, 6}, {{0, 1, 1}});
  copy.SetIntData(3002, 1);
  EXPECT_TRUE(copy.CopyFrom(source));
  EXPECT_EQ(copy.GetMaxAtomIdx(), 0u);
  EXPECT_EQ(copy.GetMaxBondIdx(), 0u);
  EXPECT_STREQ(copy.GetTitle(), "nothing");
  EXPECT_EQ(copy.GetEnergy(), 1.25);
  EXPECT_EQ(copy.GetDimension(), 2u);
  EXPECT_EQ(copy.GetStringDataById(3001), "note");
  EXPECT_FALSE(copy.HasData(3002));
  // The flag is not set by hand anywhere in this test, so it has to come along with the energy.
  EXPECT_TRUE(copy.HasPerceived(QZPerceived::Energy));
}

TEST(QZMolCopy, TheTitleIsCopiedWhole) {
  QZGraphMolecule source;
  QZGraphMolecule copy;
  source.NewAtom(6);
  copy.CopyFrom(source);
  EXPECT_STREQ(copy.GetTitle(), "");
}

TEST(QZMolCopy, CopyingAMoleculeOntoItselfChangesNothing) {
  Fixture fixture;
  QZGraphMolecule& mol = fixture.source;
  // Taken as values before the copies, since afterwards there is no second molecule to compare
  // with.
  const auto ends = Ends(mol);
  const auto elements = AtomicNumbers(mol);
  // Both entry points must notice that source and target are the same. Clearing the target first,
  // as for any other copy, would destroy the source.
  EXPECT_TRUE(mol.CopyFrom(mol));
  EXPECT_TRUE(mol.Record().CopyFrom(mol, true, true, nullptr, nullptr));
  EXPECT_EQ(Ends(mol), ends);
  EXPECT_EQ(AtomicNumbers(mol), elements);
  // The deleted atom keeps its slot. A real copy would compact to 4, so 5 shows that nothing was
  // rebuilt, and the old atom pointers used below are still good.
  EXPECT_EQ(mol.GetMaxAtomIdx(), 5u);
  EXPECT_STREQ(mol.GetTitle(), "fixture");
  EXPECT_EQ(CoordsOf(mol, fixture.atoms[4]), (std::array<float, 3>{4, 40, -1}));
  EXPECT_EQ(mol.GetTypedData<int>(3000), 42);
}

TEST(QZMolCopy, ReplacingAnAtomsDataKeepsItsPropertiesAndBonds) {
  QZGraphMolecule mol;
  std::vector<QZAtomBase*> atoms = Build(mol, {7, 6}, {{0, 1, 1}});
  atoms[1]->SetName("C1");
  // Only the attached data is taken over. The name belongs to it and becomes C1, while the element
  // stays 7 and the bond stays in place.
  atoms[0]->ReplaceData(*atoms[1]);
  EXPECT_EQ(atoms[0]->GetAtomicNum(), 7u);
  EXPECT_EQ(atoms[0]->GetExplicitDegree(), 1u);
  EXPECT_STREQ(atoms[0]->GetName(), "C1");
}

TEST(QZMolCopy, GroupsAreRebuiltOverTheCopysOwnAtoms) {
  Fixture fixture;
  QZGraphMolecule& source = fixture.source;
  // Members 2 and 4 lie behind the deleted atom, so the copied group must list indices 1 and 3;
  // unchanged indices would name the wrong atoms.
  ASSERT_NE(source.NewGroup(1, std::vector<QZAtomBase*>{fixture.atoms[2], fixture.atoms[4]}),
            nullptr);
  QZGraphMolecule copy(static_cast<const QZMolBase&>(source));
  ASSERT_EQ(copy.NumGroups(), 1u);
  std::vector<QZGroupBase*> groups = Collect(copy.GetGroups());
  std::vector<QZAtomBase*> members = Collect(groups[0]->GetAtoms());
  EXPECT_EQ(Indices(members), (std::vector<uint32_t>{1, 3}));
  for (const QZAtomBase* member : members) EXPECT_EQ(member->GetParent(), &copy);
  EXPECT_EQ(groups[0]->GetGroupType(), 1u);
}

TEST(QZMolCopy, WithoutGroupsTheTargetEndsWithNoneEvenIfItHadSome) {
  Fixture fixture;
  fixture.source.NewGroup(1, std::vector<QZAtomBase*>{fixture.atoms[0]});
  QZGraphMolecule copy;
  std::vector<QZAtomBase*> own = Build(copy, {6, 6});
  copy.NewGroup(2, own);
  ASSERT_EQ(copy.NumGroups(), 1u);
  // Coordinates yes, groups no. The target's own group must vanish too, as the atoms it refers to
  // are replaced.
  copy.Record().CopyFrom(fixture.source, true, false, nullptr, nullptr);
  EXPECT_EQ(copy.NumGroups(), 0u);
  // Not even an empty group list may be left behind.
  EXPECT_EQ(copy.FindGroupList(), nullptr);
}

TEST(QZMolCopy, SweepDropsDeletedGroupsAndKeepsTheOthersOverTheRenumberedAtoms) {
  QZGraphMolecule mol;
  std::vector<QZAtomBase*> atoms = Build(mol, {6, 7, 8, 9});
  QZGroupBase* kept = mol.NewGroup(1, std::vector<QZAtomBase*>{atoms[1], atoms[3]});
  QZGroupBase* dropped = mol.NewGroup(2, std::vector<QZAtomBase*>{atoms[2]});
  ASSERT_NE(kept, nullptr);
  ASSERT_NE(dropped, nullptr);
  // Groups and atoms are only marked before the Sweep, which then removes both and renumbers.
  // Atoms 1 and 3 move to 0 and 2 once atom 0 is gone, and the surviving group remains the same
  // object.
  mol.DeleteGroup(dropped);
  mol.DeleteAtom(atoms[0]);
  mol.Sweep();
  std::vector<QZGroupBase*> groups = Collect(mol.GetGroups());
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0], kept);
  EXPECT_EQ(Indices(Collect(kept->GetAtoms())), (std::vector<uint32_t>{0, 2}));
}

// Without deletions the copy reads the source's lists directly rather than through iterators:
// an atom's reordered bond list, a bond joining an atom to itself and the bond indices must come
// out as with the iterators.
TEST(QZMolCopy, WithoutDeletionsEachAtomKeepsItsBondOrderAndALoopIsListedTwice) {
  QZGraphMolecule source;
  const std::vector<QZAtomBase*> atoms =
      Build(source, {6, 7, 8, 6}, {{0, 1, 1}, {0, 2, 2}, {0, 3, 1}, {2, 3, 1}});
  const std::vector<QZBondBase*> bonds = Bonds(source);
  // Only two of the atom's three bonds are named; they move to the front and the remaining one
  // follows, giving 2, 0, 1.
  ASSERT_TRUE(atoms[0]->OrderBonds({bonds[2], bonds[0]}));
  // This loop gets bond index 4 and enters the atom's list once for each end, hence 0, 4, 4 below.
  ASSERT_NE(source.NewBond(atoms[1], atoms[1], 1), nullptr);

  const QZGraphMolecule copy(static_cast<const QZMolBase&>(source));
  EXPECT_EQ(Ends(copy), Ends(source));
  const std::vector<QZAtomBase*> copied = Atoms(copy);
  ASSERT_EQ(copied.size(), atoms.size());
  for (size_t i = 0; i < atoms.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Indices(BondsOf(*copied[i])), Indices(BondsOf(*atoms[i])));
    EXPECT_EQ(copied[i]->GetExplicitDegree(), atoms[i]->GetExplicitDegree());
  }
  EXPECT_EQ(Indices(BondsOf(*copied[0])), (std::vector<uint32_t>{2, 0, 1}));
  EXPECT_EQ(Indices(BondsOf(*copied[1])), (std::vector<uint32_t>{0, 4, 4}));
}

// An atom that carries the deleted mark as plain data, without having been deleted, is copied
// with it, and as SetBgn and SetEnd refuse such an atom, no bond of the copy ends at it.
TEST(QZMolCopy, AnAtomMarkedDeletedInItsDataGetsNoBondEndsInTheCopy) {
  QZGraphMolecule source;
  const std::vector<QZAtomBase*> atoms = Build(source, {6, 7, 8}, {{0, 1, 1}, {1, 2, 1}});
  // Sets the mark without calling DeleteAtom, so the atom keeps its bonds in the source and is
  // still listed and copied.
  atoms[2]->SetBoolData(QZFixedTag::Deleted, true);

  const QZGraphMolecule copy(static_cast<const QZMolBase&>(source));
  const std::vector<QZAtomBase*> copied = Atoms(copy);
  ASSERT_EQ(copied.size(), 3u);
  EXPECT_TRUE(copied[2]->IsDeleted());
  EXPECT_TRUE(BondsOf(*copied[2]).empty());
  const std::vector<QZBondBase*> copiedBonds = Bonds(copy);
  ASSERT_EQ(copiedBonds.size(), 2u);
  EXPECT_EQ(copiedBonds[1]->GetBgn(), copied[1]);
  // The bond itself is copied and stays in the list of atom 1, but its end is null. Code that
  // walks such a copy has to allow for a bond with one end.
  EXPECT_EQ(copiedBonds[1]->GetEnd(), nullptr);
  EXPECT_EQ(Indices(BondsOf(*copied[1])), (std::vector<uint32_t>{0, 1}));
}

}  // namespace qzmolcopy_test
