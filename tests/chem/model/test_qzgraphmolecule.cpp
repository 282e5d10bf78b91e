// The graph molecule: type identity, cells in blocks from 32, the atom list's reserve, deferred
// deletion and Sweep, reordering, title, coordinates and their growth, the flags that edits clear,
// whether an atom flag was set, and the refusals of foreign objects.
#include "chem/model/qzgraphmolecule.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "chem/model/qzmoltags.h"
#include "foundation/qzhalffloat.h"
#include "tests/chem/model/qzmoltesting.h"

namespace qzgraphmolecule_test {

using namespace QZChem;
using namespace QZMolTesting;

namespace {

// Accepts atoms (bonds) of one atomic number (order).
class HasElement final : public QZSystem::QZUnaryPredicate<QZAtomBase> {
 public:
  // The constructor is explicit, so a bare number is never taken for a predicate by accident.
  explicit HasElement(uint32_t element) : element_(element) {}
  bool operator()(const QZAtomBase& atom) const override { return atom.GetAtomicNum() == element_; }
  // The copy is made with new and keeps the concrete type, so the receiver owns it and can keep
  // using it after the original predicate is gone.
  HasElement* CreateCopy() const override { return new HasElement(*this); }

 private:
  uint32_t element_;
};

class HasOrder final : public QZSystem::QZUnaryPredicate<QZBondBase> {
 public:
  explicit HasOrder(uint32_t order) : order_(order) {}
  bool operator()(const QZBondBase& bond) const override { return bond.GetOrder() == order_; }
  HasOrder* CreateCopy() const override { return new HasOrder(*this); }

 private:
  uint32_t order_;
};

}  // namespace

// The type identifiers belong to these exact texts, including the word "class" and the blanks
// between closing brackets, so the names are compared character by character.
TEST(QZGraphMolecule, TypeIdentifiersSpellTheTemplateNamesOut) {
  EXPECT_EQ(QZSystem::QZTypeName<QZGraphMolecule>::text.View(),
            "class QZChem::QZMolTmplt<class QZChem::QZMolBaseImpl<class "
            "QZChem::QZAtomTmplt<class QZChem::QZAtomBaseImpl>,class QZChem::QZBondTmplt<class "
            "QZChem::QZBondBaseImpl> > >");
  EXPECT_EQ(QZSystem::QZTypeName<QZGraphAtom>::text.View(),
            "class QZChem::QZAtomTmplt<class QZChem::QZAtomBaseImpl>");
  EXPECT_EQ(QZSystem::QZTypeName<QZGraphBond>::text.View(),
            "class QZChem::QZBondTmplt<class QZChem::QZBondBaseImpl>");

  QZGraphMolecule mol;
  QZAtomBase* atom = mol.NewAtom(6);
  QZBondBase* bond = mol.NewBond(atom, mol.NewAtom(8), 2);
  EXPECT_EQ(mol.GetDataType(), QZSystem::QZTypeId<QZGraphMolecule>);
  EXPECT_EQ(atom->GetDataType(), QZSystem::QZTypeId<QZGraphAtom>);
  EXPECT_EQ(bond->GetDataType(), QZSystem::QZTypeId<QZGraphBond>);
  // An object answers to the identifier of its own class and to those of its bases, here up to
  // QZBase. Atoms and bonds do not answer to each other's.
  for (uint64_t id : {QZSystem::QZTypeId<QZGraphMolecule>, QZSystem::QZTypeId<QZMolBase>,
                      QZSystem::QZTypeId<QZSystem::QZBase>}) {
    EXPECT_TRUE(mol.IsDataType(id));
  }
  EXPECT_FALSE(mol.IsDataType(QZSystem::QZTypeId<QZAtomBase>));
  EXPECT_TRUE(atom->IsDataType(QZSystem::QZTypeId<QZAtomBase>));
  EXPECT_FALSE(atom->IsDataType(QZSystem::QZTypeId<QZBondBase>));
  EXPECT_TRUE(bond->IsDataType(QZSystem::QZTypeId<QZGraphBond>));
  EXPECT_TRUE(bond->IsDataType(QZSystem::QZTypeId<QZBondBase>));
}

TEST(QZGraphMolecule, ThirtyThreeAtomsTakeOneExtraBlockAndFreeHeapCellsAreReusedFirst) {
  QZGraphMolecule mol;
  std::vector<QZAtomBase*> first;
  for (int i = 0; i < 32; ++i) first.push_back(mol.NewAtom(6));
  // The first 32 atoms live in cells inside the molecule and need no extra block.
  EXPECT_EQ(mol.Record().ExtraAtomBlocks(), 0u);
  first.push_back(mol.NewAtom(6));
  EXPECT_EQ(mol.Record().ExtraAtomBlocks(), 1u);

  // Deleting only marks the atoms. Their cells become free in the Sweep below, and only then can
  // NewAtom hand them out again.
  for (QZAtomBase* atom : first) mol.DeleteAtom(atom);
  mol.Sweep();
  EXPECT_EQ(mol.GetMaxAtomIdx(), 0u);
  // Sweep gave the cells back in vector order: the last atom's heap cell comes first, then the
  // block's 31 cells never used, then the inline cells, last freed first.
  EXPECT_EQ(mol.NewAtom(7), first.back());
  // Takes the rest of the extra block: 32 cells less the one that was used and has just been
  // reused.
  for (int i = 0; i < 31; ++i) mol.NewAtom(7);
  for (size_t i = 1; i < first.size(); ++i) {
    SCOPED_TRACE(i);
    // For i = 1 the index is 33 - 1 - 1 = 31, the last inline cell, and for i = 32 it is 0. The
    // pointers are only compared as addresses here, since the atoms they once named are gone.
    EXPECT_EQ(mol.NewAtom(7), first[first.size() - 1 - i]);
  }
  // The 1 + 31 + 32 = 64 atoms fill the block and the inline cells exactly, so no second block was
  // needed.
  EXPECT_EQ(mol.Record().ExtraAtomBlocks(), 1u);
  EXPECT_EQ(mol.NumAtoms(), 64u);
}

TEST(QZGraphMolecule, BondCellsComeInBlocksOfThirtyTwoToo) {
  QZGraphMolecule mol;
  std::vector<QZAtomBase*> atoms = Build(mol, {6, 6});
  // All 32 bonds join the same two atoms: NewBond does not refuse a second bond between a pair,
  // and a caller that wants none has to look first.
  for (int i = 0; i < 32; ++i) mol.NewBond(atoms[0], atoms[1], 1);
  EXPECT_EQ(mol.Record().ExtraBondBlocks(), 0u);
  mol.NewBond(atoms[0], atoms[1], 1);
  EXPECT_EQ(mol.Record().ExtraBondBlocks(), 1u);
}

// After the inline 32, blocks of 32, 64 and 128 cells hold 256 atoms; the 257th takes a fourth.
TEST(QZGraphMolecule, AtomBlocksDoubleInSize) {
  QZGraphMolecule mol;
  for (int i = 0; i < 256; ++i) mol.NewAtom(6);
  EXPECT_EQ(mol.Record().ExtraAtomBlocks(), 3u);
  mol.NewAtom(6);
  EXPECT_EQ(mol.Record().ExtraAtomBlocks(), 4u);
}

// Room reserved for the atoms to come: the atom list does not move while they are made.
TEST(QZGraphMolecule, ReservedAtomsGrowTheAtomListOnce) {
  QZGraphMolecule mol;
  // The reserve concerns the list of atom pointers, not the number of atoms: no atom exists yet.
  mol.ReserveAtoms(1000);
  mol.NewAtom(6);
  // The address is taken after the first atom, when the list surely has storage. Had the list
  // grown later, it would have moved to a new block and this address would no longer match.
  const QZAtomBase* const* list = mol.Record().LiveAtomList()->data();
  for (int i = 1; i < 1000; ++i) mol.NewAtom(6);
  EXPECT_EQ(mol.Record().LiveAtomList()->data(), list);
  EXPECT_EQ(mol.NumAtoms(), 1000u);
  EXPECT_EQ(mol.GetMaxAtomIdx(), 1000u);
}

TEST(QZGraphMolecule, ClearFreesTheExtraBlocksAndStartsAgainAtTheFirstInlineCell) {
  QZGraphMolecule mol;
  QZAtomBase* firstCell = mol.NewAtom(6);
  // Together with the first one these are 41 atoms, enough to need an extra block that Clear then
  // has to give back.
  for (int i = 0; i < 40; ++i) mol.NewAtom(6);
  mol.SetTitle("t");
  mol.SetEnergy(2.0);
  mol.SetDimension(3);
  mol.SetIntData(2000, 5);
  mol.Clear();
  EXPECT_EQ(mol.Record().ExtraAtomBlocks(), 0u);
  EXPECT_EQ(mol.GetMaxAtomIdx(), 0u);
  EXPECT_STREQ(mol.GetTitle(), "");
  EXPECT_EQ(mol.GetEnergy(), 0.0);
  EXPECT_EQ(mol.GetDimension(), 0u);
  EXPECT_FALSE(mol.HasData(2000));
  EXPECT_FALSE(mol.HasPerceived(~0u));
  EXPECT_EQ(mol.Record().GetCoordCapacity(), 0u);
  // The address of the first cell is reused, so pointers to atoms kept from before a Clear may
  // name a new atom afterwards.
  EXPECT_EQ(mol.NewAtom(8), firstCell);
  EXPECT_FALSE(static_cast<bool>(QZGraphMolecule()));
  // The molecule is true again because of the atom made just above, whereas one without atoms
  // converts to false.
  EXPECT_TRUE(static_cast<bool>(mol));
}

TEST(QZGraphMolecule, DeleteAtomMarksTheAtomAndItsBondsAndKeepsTheIndexBound) {
  QZGraphMolecule mol;
  std::vector<QZAtomBase*> atoms = Build(mol, {6, 6, 8}, {{0, 1, 1}, {1, 2, 2}});
  // The bonds are fetched before the deletion, as the iteration leaves them out afterwards.
  std::vector<QZBondBase*> bonds = Bonds(mol);
  EXPECT_TRUE(mol.DeleteAtom(atoms[1]));
  EXPECT_EQ(mol.NumAtoms(), 2u);
  EXPECT_EQ(mol.NumBonds(), 0u);
  // The atom count drops at once, but the index bound stays at 3 because the last atom keeps index
  // 2 until a Sweep. Arrays indexed by atom have to be sized by the bound, not by NumAtoms.
  EXPECT_EQ(mol.GetMaxAtomIdx(), 3u);
  EXPECT_EQ(mol.GetMaxBondIdx(), 2u);
  // The pointers to the deleted atom and bonds can still be asked for their mark because their
  // cells are not reused before a Sweep.
  EXPECT_TRUE(mol.IsDeleted(atoms[1]));
  EXPECT_TRUE(mol.IsDeleted(bonds[0]));
  EXPECT_TRUE(mol.IsDeleted(bonds[1]));
  EXPECT_FALSE(mol.DeleteAtom(atoms[1]));
  // The bond was already marked together with its atom, so deleting it again is refused like
  // deleting the atom twice.
  EXPECT_FALSE(mol.DeleteBond(bonds[0]));
  EXPECT_EQ(Atoms(mol), (std::vector<QZAtomBase*>{atoms[0], atoms[2]}));
  EXPECT_TRUE(Bonds(mol).empty());
  // The neighbours lose the bond right away and need no Sweep for their degree to be right.
  EXPECT_EQ(atoms[0]->GetExplicitDegree(), 0u);
  EXPECT_EQ(mol.GetAtom(HasElement(6)), atoms[0]);
  EXPECT_EQ(mol.GetBond(HasOrder(1)), nullptr);
}

TEST(QZGraphMolecule, SweepRenumbersTheSurvivorsAndKeepsTheirCoordinates) {
  QZGraphMolecule mol;
  std::vector<QZAtomBase*> atoms = Build(mol, {6, 7, 8}, {{0, 1, 1}, {1, 2, 1}});
  const float xyz[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  mol.SetCoords(xyz);
  mol.DeleteAtom(atoms[0]);
  // Closes the gap left by the first atom: the nitrogen moves from index 1 to 0 and the oxygen
  // from 2 to 1, and their coordinate triples move along.
  EXPECT_TRUE(mol.Sweep());
  EXPECT_EQ(Indices(Atoms(mol)), (std::vector<uint32_t>{0, 1}));
  EXPECT_EQ(AtomicNumbers(mol), (std::vector<uint32_t>{7, 8}));
  EXPECT_EQ(mol.GetMaxAtomIdx(), 2u);
  EXPECT_EQ(mol.GetMaxBondIdx(), 1u);
  // The pointers of the surviving atoms stay valid through a Sweep. Only their indices change, so
  // a saved index is out of date where a saved pointer is not.
  EXPECT_EQ(CoordsOf(mol, atoms[1]), (std::array<float, 3>{4, 5, 6}));
  EXPECT_EQ(CoordsOf(mol, atoms[2]), (std::array<float, 3>{7, 8, 9}));
  // The bond between the former atoms 1 and 2 is now between 0 and 1. The other bond went with the
  // deleted atom.
  EXPECT_EQ(Ends(mol), (std::vector<std::pair<uint32_t, uint32_t>>{{0, 1}}));
  EXPECT_EQ(BondsOf(*atoms[1]).size(), 1u);
}

TEST(QZGraphMolecule, OrderAtomsThenSweepRenumbersInTheNewOrderAndMovesTheCoordinates) {
  QZGraphMolecule mol;
  std::vector<QZAtomBase*> atoms = Build(mol, {6, 7, 8});
  for (uint32_t i = 0; i < 3; ++i) SetXyz(mol, atoms[i], float(i), 0, 0);
  EXPECT_TRUE(mol.OrderAtoms({atoms[2], atoms[1], atoms[0]}));
  // Indices and coordinates stay until the Sweep.
  EXPECT_EQ(Indices(Atoms(mol)), (std::vector<uint32_t>{2, 1, 0}));
  // The coordinates are stored by index, so as long as the atom keeps its index 2 it also finds
  // its x of 2, although it now comes first in the list.
  EXPECT_EQ(CoordsOf(mol, atoms[2])[0], 2.0f);
  mol.Sweep();
  EXPECT_EQ(Indices(Atoms(mol)), (std::vector<uint32_t>{0, 1, 2}));
  EXPECT_EQ(AtomicNumbers(mol), (std::vector<uint32_t>{8, 7, 6}));
  float all[9];
  mol.GetCoords(all);
  // Every third value is an x coordinate. They are now in the new order, so the array can be
  // written out alongside the atoms.
  EXPECT_EQ((std::vector<float>{all[0], all[3], all[6]}), (std::vector<float>{2, 1, 0}));
}

TEST(QZGraphMolecule, OrderAtomsTakesEachListedAtomOfThisMoleculeOnceAndIgnoresTheRest) {
  QZGraphMolecule mol;
  QZGraphMolecule other;
  std::vector<QZAtomBase*> atoms = Build(mol, {6, 7, 8, 9});
  QZAtomBase* foreign = other.NewAtom(1);
  QZAtomBase* gone = mol.NewAtom(17);
  mol.DeleteAtom(gone);
  mol.Sweep();
  // gone's cell is free now; its address must be ignored without being read.
  EXPECT_TRUE(mol.OrderAtoms({atoms[3], nullptr, foreign, atoms[3], gone, atoms[1]}));
  // The listed atoms come first, each once and in the order of the list: 3, then 1. Those not
  // listed follow in the order they had, 0 and 2.
  EXPECT_EQ(Atoms(mol), (std::vector<QZAtomBase*>{atoms[3], atoms[1], atoms[0], atoms[2]}));
  // An empty list is accepted and keeps the present order, not the order by index.
  EXPECT_TRUE(mol.OrderAtoms({}));
  EXPECT_EQ(Atoms(mol), (std::vector<QZAtomBase*>{atoms[3], atoms[1], atoms[0], atoms[2]}));
}

TEST(QZGraphMolecule, OrderBondsRenumbersAtOnceAndIgnoresBondsOfOtherMolecules) {
  QZGraphMolecule mol;
  QZGraphMolecule other;
  Build(mol, {6, 6, 6, 6}, {{0, 1, 1}, {1, 2, 2}, {2, 3, 3}});
  Build(other, {6, 6}, {{0, 1, 1}});
  std::vector<QZBondBase*> bonds = Bonds(mol);
  // The other molecule's bond and the repeated one are skipped. What remains is 2, 0, and then the
  // unlisted bond 1 at the end.
  EXPECT_TRUE(mol.OrderBonds({bonds[2], Bonds(other)[0], bonds[2], bonds[0]}));
  EXPECT_EQ(Bonds(mol), (std::vector<QZBondBase*>{bonds[2], bonds[0], bonds[1]}));
  // Unlike atoms, bonds have no array that is stored by their index and would have to move, so
  // their new numbers can be given at once.
  EXPECT_EQ(Indices(Bonds(mol)), (std::vector<uint32_t>{0, 1, 2}));
}

TEST(QZGraphMolecule, SweepWithNothingDeletedAndIndicesInOrderChangesNothing) {
  QZGraphMolecule mol;
  std::vector<QZAtomBase*> atoms = Build(mol, {6, 7}, {{0, 1, 1}});
  SetXyz(mol, atoms[1], 1, 2, 3);
  const uint32_t capacity = mol.Record().GetCoordCapacity();
  EXPECT_TRUE(mol.Sweep());
  EXPECT_EQ(Atoms(mol), atoms);
  // A Sweep that has to remove atoms trims the coordinate array to the survivors. Here there is
  // nothing to do, and the array must keep its spare room.
  EXPECT_EQ(mol.Record().GetCoordCapacity(), capacity);
  EXPECT_EQ(CoordsOf(mol, atoms[1]), (std::array<float, 3>{1, 2, 3}));
}

TEST(QZGraphMolecule, TitleKeepsItsFirst4091Bytes) {
  QZGraphMolecule mol;
  mol.SetTitle(std::string(5000, 'x'));
  EXPECT_EQ(std::string(mol.GetTitle()), std::string(4091, 'x'));
  mol.SetTitle("short");
  EXPECT_STREQ(mol.GetTitle(), "short");
  // The cast chooses the overload for C strings. Null is taken as an empty title and replaces the
  // old one.
  mol.SetTitle(static_cast<const char*>(nullptr));
  EXPECT_STREQ(mol.GetTitle(), "");
}

TEST(QZGraphMolecule, TitleCutNeverSplitsAUtf8Character) {
  QZGraphMolecule mol;
  // A two-byte character across the cut goes whole.
  mol.SetTitle(std::string(4090, 'x') + "\xC3\xA9" + "tail");
  // The two bytes would be number 4091 and 4092, so only the first would fit. Dropping both leaves
  // 4090 bytes, one less than the limit.
  EXPECT_EQ(std::string(mol.GetTitle()), std::string(4090, 'x'));
  // Bytes that are not UTF-8 are cut at the limit, not stepped back over to an empty title.
  mol.SetTitle(std::string(5000, '\x80'));
  // The byte 0x80 is a continuation byte, so there is no start of a character to step back to
  // anywhere in the text.
  EXPECT_EQ(std::string(mol.GetTitle()), std::string(4091, '\x80'));
}

TEST(QZGraphMolecule, CoordinateCapacityGrowsByTheBlockRule) {
  struct Row {
    uint32_t atoms;
    uint32_t capacity;
  };
  // The rows with 0, 32, 64 and 160 atoms get 64 entries more than they have atoms, 33 atoms get
  // 64 in all, and 161 atoms get twice their number. The capacity therefore does not rise steadily
  // with the atoms: 32 atoms get more room than 33.
  for (const Row& row : {Row{0, 64}, Row{32, 96}, Row{33, 64}, Row{64, 128}, Row{160, 224},
                         Row{161, 322}}) {
    SCOPED_TRACE(row.atoms);
    QZGraphMolecule mol;
    for (uint32_t i = 0; i < row.atoms; ++i) mol.NewAtom(6);
    // Atoms alone take no coordinate memory. The array is made by the first write.
    EXPECT_EQ(mol.Record().GetCoordCapacity(), 0u);
    // The three values too many keep the pointer from being null for the row without atoms, as
    // SetCoords refuses a null array.
    std::vector<double> xyz(size_t{row.atoms} * 3 + 3, 1.5);
    EXPECT_TRUE(mol.SetCoords(xyz.data()));
    EXPECT_EQ(mol.Record().GetCoordCapacity(), row.capacity);
  }
}

TEST(QZGraphMolecule, GrowingForOneAtomKeepsTheOtherCoordinates) {
  QZGraphMolecule mol;
  std::vector<QZAtomBase*> atoms;
  for (int i = 0; i < 64; ++i) atoms.push_back(mol.NewAtom(6));
  SetXyz(mol, atoms[0], 1, 2, 3);
  // Writing one atom allocates for the whole molecule: 64 atoms plus 64 spare entries.
  EXPECT_EQ(mol.Record().GetCoordCapacity(), 128u);
  for (int i = 0; i < 100; ++i) atoms.push_back(mol.NewAtom(6));
  // Index 163 lies beyond the 128 entries, so this write has to enlarge the array, now to twice
  // the 164 atoms, and to carry the old values over.
  SetXyz(mol, atoms[163], 4, 5, 6);
  EXPECT_EQ(mol.Record().GetCoordCapacity(), 328u);
  EXPECT_EQ(CoordsOf(mol, atoms[0]), (std::array<float, 3>{1, 2, 3}));
  EXPECT_EQ(CoordsOf(mol, atoms[163]), (std::array<float, 3>{4, 5, 6}));
}

TEST(QZGraphMolecule, EveryPrecisionReadsAndWritesTheFloatCoordinates) {
  QZGraphMolecule mol;
  std::vector<QZAtomBase*> atoms = Build(mol, {6, 8});
  // Every value in this test can be held exactly by a float, and those passed through half
  // precision by a half float, so the comparisons can be exact.
  const long double wide[6] = {1.5L, -2.25L, 3, 4, 5, 6};
  EXPECT_TRUE(mol.SetCoords(wide));
  float narrow[6];
  mol.GetCoords(narrow);
  EXPECT_EQ(std::vector<float>(narrow, narrow + 6), (std::vector<float>{1.5f, -2.25f, 3, 4, 5, 6}));

  const QZPlatform::QZHalfFloat half[3] = {QZPlatform::QZHalfFloat::FromFloat(0.5f),
                                           QZPlatform::QZHalfFloat::FromFloat(-8),
                                           QZPlatform::QZHalfFloat::FromFloat(1024)};
  // Writes the second atom only; the reads of the first atom further down still find the values
  // set before.
  EXPECT_TRUE(mol.SetCoords(atoms[1], half));
  double exact[3];
  EXPECT_TRUE(mol.GetCoords(atoms[1], exact));
  EXPECT_EQ(std::vector<double>(exact, exact + 3), (std::vector<double>{0.5, -8, 1024}));
  QZPlatform::QZHalfFloat halfOut[6];
  mol.GetCoords(halfOut);
  // Element 1 is the first atom's y coordinate.
  EXPECT_EQ(QZPlatform::QZHalfFloat::ToFloat(halfOut[1]), -2.25f);
  long double wideOut[3];
  mol.GetCoords(atoms[0], wideOut);
  EXPECT_EQ(wideOut[0], 1.5L);
}

TEST(QZGraphMolecule, AnAtomAddedAfterTheLastCoordinateUpdateReadsZeros) {
  QZGraphMolecule mol;
  std::vector<QZAtomBase*> atoms = Build(mol, {6, 6});
  const double xyz[6] = {1, 1, 1, 2, 2, 2};
  mol.SetCoords(xyz);
  QZAtomBase* late = mol.NewAtom(8);
  // Making an atom does not touch the coordinates. Its index lies past the last one written, and
  // such an index is answered with zeros.
  EXPECT_EQ(CoordsOf(mol, late), (std::array<float, 3>{0, 0, 0}));
  float all[9];
  mol.GetCoords(all);
  // The array form reads one triple for each atom index, so the buffer must have room for the late
  // atom as well.
  EXPECT_EQ(std::vector<float>(all, all + 9), (std::vector<float>{1, 1, 1, 2, 2, 2, 0, 0, 0}));

  // Past the capacity too: the sweep below shrinks the array to the two live atoms.
  mol.DeleteAtom(late);
  mol.Sweep();
  EXPECT_EQ(mol.Record().GetCoordCapacity(), 2u);
  // The new atom gets index 2 while the array has only the entries 0 and 1. The read must notice
  // this itself, since no write has enlarged the array.
  EXPECT_EQ(CoordsOf(mol, mol.NewAtom(9)), (std::array<float, 3>{0, 0, 0}));
}

// The array is neither zero-filled when made nor when cleared: an index never written since
// must read zeros, not what an earlier write left in the block.
TEST(QZGraphMolecule, CoordinatesNotWrittenSinceTheLastClearReadZeros) {
  QZGraphMolecule mol;
  std::vector<QZAtomBase*> atoms;
  for (int i = 0; i < 200; ++i) atoms.push_back(mol.NewAtom(6));
  std::vector<double> xyz(200 * 3, 7.0);
  mol.SetCoords(xyz.data());
  mol.ClearCoords();
  // A write past a gap, then a growth that keeps the written values and none of the old ones.
  SetXyz(mol, atoms[5], 1, 2, 3);
  // Brings the molecule to 500 atoms, so that the write to atom 450 below lies well beyond the 200
  // coordinates first set.
  for (int i = 0; i < 300; ++i) atoms.push_back(mol.NewAtom(6));
  SetXyz(mol, atoms[450], 4, 5, 6);
  // Checks all atoms, as a leftover may sit anywhere: before the write to atom 5, between the two
  // writes or after the second. Any 7 found is an old value from before ClearCoords.
  for (size_t i = 0; i < atoms.size(); ++i) {
    SCOPED_TRACE(i);
    const std::array<float, 3> expected = i == 5     ? std::array<float, 3>{1, 2, 3}
                                          : i == 450 ? std::array<float, 3>{4, 5, 6}
                                                     : std::array<float, 3>{0, 0, 0};
    EXPECT_EQ(CoordsOf(mol, atoms[i]), expected);
  }
}

TEST(QZGraphMolecule, ClearCoordsOnAMoleculeWithoutAtomsOnlyResetsTheDimension) {
  QZGraphMolecule empty;
  empty.SetDimension(3);
  // With every flag set beforehand, a flag that ClearCoords cleared would show. For a molecule
  // that has atoms it does clear the stereo flags.
  empty.SetPerceived(~0u, true);
  EXPECT_TRUE(empty.ClearCoords());
  EXPECT_EQ(empty.GetDimension(), 0u);
  EXPECT_TRUE(empty.HasPerceived(QZPerceived::AtomStereo));
  EXPECT_EQ(empty.Record().GetCoordCapacity(), 0u);

  QZGraphMolecule mol;
  QZAtomBase* atom = mol.NewAtom(6);
  SetXyz(mol, atom, 1, 2, 3);
  mol.SetDimension(3);
  EXPECT_TRUE(mol.ClearCoords());
  EXPECT_EQ(mol.GetDimension(), 0u);
  EXPECT_EQ(CoordsOf(mol, atom), (std::array<float, 3>{0, 0, 0}));
}

TEST(QZGraphMolecule, ABondMadeWithoutAtomsIsAttachedLaterBySetBgnAndSetEnd) {
  QZGraphMolecule mol;
  std::vector<QZAtomBase*> atoms = Build(mol, {6, 8});
  // Either end may be null when a bond is made, so a reader can create the bond before it knows
  // the atoms. Until both are set the bond is not found by its pair of atoms.
  QZBondBase* bond = mol.NewBond(nullptr, nullptr, 2);
  ASSERT_NE(bond, nullptr);
  EXPECT_EQ(bond->GetBgn(), nullptr);
  EXPECT_EQ(bond->GetEnd(), nullptr);
  EXPECT_EQ(bond->GetOrder(), 2u);
  // SetBgn and SetEnd also enter the bond into the atom's own list, which is what the lookups and
  // the valence below depend on.
  EXPECT_TRUE(bond->SetBgn(atoms[0]));
  EXPECT_TRUE(bond->SetEnd(atoms[1]));
  EXPECT_EQ(mol.GetBond(atoms[0], atoms[1]), bond);
  EXPECT_EQ(mol.GetBond(atoms[1], atoms[0]), bond);
  EXPECT_EQ(BondsOf(*atoms[1]), (std::vector<QZBondBase*>{bond}));
  // The bond's order of 2 counts as soon as it is attached, although it was given before the atom
  // was known.
  EXPECT_EQ(atoms[0]->GetExplicitValence(), 2u);
}

// Each row starts from a molecule with every flag set and checks which flags the edit leaves.
TEST(QZGraphMolecule, EditsClearThePerceivedFlagsTheyInvalidate) {
  using Edit = std::function<void(QZGraphMolecule&, std::vector<QZAtomBase*>&, QZBondBase*,
                                  QZBondBase*)>;
  struct Row {
    const char* edit;
    Edit apply;
    // A mask of the flags the edit must clear; all other bits have to stay set. 0 means that the
    // edit leaves everything perceived as it was.
    uint32_t cleared;
  };
  constexpr uint32_t Stereo = QZPerceived::AtomStereo | QZPerceived::BondStereo;
  constexpr uint32_t All = ~0u;
  const float xyz[3] = {1, 2, 3};
  // A change of the graph clears every flag, a change of coordinates only the stereo ones. Giving
  // an atomic number to an atom that has 0, or an order to a bond that has 0, counts as filling in
  // a value and clears nothing, unlike replacing a real value. A DeleteBond that is refused clears
  // everything nonetheless, while a SetEnd refused on an attached bond clears nothing.
  const std::vector<Row> rows = {
      {"NewAtom", [](auto& m, auto&, auto, auto) { m.NewAtom(6); }, All},
      {"NewAtom(source)", [](auto& m, auto& a, auto, auto) { m.NewAtom(*a[0]); }, All},
      {"NewBond", [](auto& m, auto& a, auto, auto) { m.NewBond(a[0], a[2], 1); }, All},
      {"DeleteAtom", [](auto& m, auto& a, auto, auto) { m.DeleteAtom(a[0]); }, All},
      {"DeleteBond", [](auto& m, auto&, auto single, auto) { m.DeleteBond(single); }, All},
      {"refused DeleteBond", [](auto& m, auto&, auto, auto) { m.DeleteBond(nullptr); }, All},
      {"Clear", [](auto& m, auto&, auto, auto) { m.Clear(); }, All},
      {"SetCoords all", [&](auto& m, auto&, auto, auto) {
         const double all[9] = {};
         m.SetCoords(all);
       }, Stereo},
      {"SetCoords one", [&](auto& m, auto& a, auto, auto) { m.SetCoords(a[1], xyz); }, Stereo},
      {"ClearCoords", [](auto& m, auto&, auto, auto) { m.ClearCoords(); }, Stereo},
      {"SetAtomicNum of a carbon", [](auto&, auto& a, auto, auto) { a[0]->SetAtomicNum(7); },
       QZPerceived::Aromaticity | QZPerceived::Chirality | QZPerceived::AtomStereo},
      {"SetAtomicNum of atomic number 0", [](auto&, auto& a, auto, auto) { a[2]->SetAtomicNum(7); },
       0},
      {"SetFormalCharge", [](auto&, auto& a, auto, auto) { a[0]->SetFormalCharge(1); },
       QZPerceived::Aromaticity},
      {"SetImplicitHCount", [](auto&, auto& a, auto, auto) { a[0]->SetImplicitHCount(3); },
       QZPerceived::Aromaticity},
      {"SetOrder of a single bond", [](auto&, auto&, auto single, auto) { single->SetOrder(2); },
       QZPerceived::Aromaticity | QZPerceived::BondStereo},
      {"SetOrder of order 0", [](auto&, auto&, auto, auto loose) { loose->SetOrder(2); }, 0},
      {"SetBgn accepted", [](auto&, auto& a, auto, auto loose) { loose->SetBgn(a[2]); }, Stereo},
      {"SetEnd refused", [](auto&, auto& a, auto single, auto) { single->SetEnd(a[2]); }, 0},
      {"SetPartialCharge", [](auto&, auto& a, auto, auto) { a[0]->SetPartialCharge(0.5); }, 0},
      {"SetEnergy", [](auto& m, auto&, auto, auto) { m.SetEnergy(1.0); }, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.edit);
    QZGraphMolecule mol;
    // The third atom has atomic number 0 and no bond, as the rows on filling in a value and on
    // attaching the loose bond need it.
    std::vector<QZAtomBase*> atoms = Build(mol, {6, 6, 0});
    QZBondBase* single = mol.NewBond(atoms[0], atoms[1], 1);
    // Without atoms and with order 0, so it can take both the SetBgn row and the SetOrder row that
    // clears nothing.
    QZBondBase* loose = mol.NewBond(nullptr, nullptr, 0);
    // Must follow the building of the molecule, because every NewAtom and NewBond clears the flags
    // again.
    mol.SetPerceived(All, true);
    row.apply(mol, atoms, single, loose);
    // Each bit is checked by itself, so the message names the flag that was wrongly kept or
    // cleared. Bits without a known meaning are covered as well.
    for (uint32_t bit = 0; bit < 32; ++bit) {
      const uint32_t mask = uint32_t{1} << bit;
      EXPECT_EQ(mol.HasPerceived(mask), (row.cleared & mask) == 0) << "flag " << mask;
    }
  }
}

// A molecule may hold an atom with a ring or aromatic flag once one was made true (by a setter or
// a copy of a flagged atom), whether or not it was made false again, until Clear or
// ClearForRefill; a setter given false or a bond's flag tells nothing.
TEST(QZGraphMolecule, MayHoldFlaggedAtomsOnceAnAtomFlagWasMadeTrue) {
  // Declared outside the loop since the last row's edit captures the atom by reference and copies
  // it again for each use.
  QZGraphMolecule flaggedSource;
  QZAtomBase* aromaticSource = flaggedSource.NewAtom(6);
  aromaticSource->SetAromatic(true);
  struct Row {
    const char* what;
    std::function<void(QZGraphMolecule&, QZAtomBase&)> edit;
    // The expected mark right after the edit, which may be true while no atom holds a flag any
    // more.
    bool flagged;
  };
  const Row rows[] = {
      {"nothing", [](QZGraphMolecule&, QZAtomBase&) {}, false},
      {"flags made false", [](QZGraphMolecule&, QZAtomBase& atom) {
         atom.SetAromatic(false);
         atom.SetInRing(false);
       }, false},
      {"a bond's flags", [](QZGraphMolecule& mol, QZAtomBase& atom) {
         QZBondBase* bond = mol.NewBond(&atom, mol.NewAtom(6), 1);
         bond->SetAromatic(true);
         bond->SetInRing(true);
       }, false},
      {"aromatic", [](QZGraphMolecule&, QZAtomBase& atom) { atom.SetAromatic(true); }, true},
      {"in a ring", [](QZGraphMolecule&, QZAtomBase& atom) { atom.SetInRing(true); }, true},
      {"aromatic, then not", [](QZGraphMolecule&, QZAtomBase& atom) {
         atom.SetAromatic(true);
         atom.SetAromatic(false);
       }, true},
      {"a copy of an aromatic atom",
       [&](QZGraphMolecule& mol, QZAtomBase&) { mol.NewAtom(*aromaticSource); }, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    QZGraphMolecule mol;
    EXPECT_FALSE(mol.MayHoldFlaggedAtoms());
    // The edit gets a new atom of the molecule under test, which has no flag yet.
    row.edit(mol, *mol.NewAtom(6));
    EXPECT_EQ(mol.MayHoldFlaggedAtoms(), row.flagged);
    // A copy is marked when one of its atoms holds a flag.
    bool held = false;
    // Looks at the flags as they are now. For "aromatic, then not" this gives false although the
    // molecule itself stays marked, because its mark only ever says that a flag may be there.
    for (const QZAtomBase* atom : Atoms(mol)) held |= atom->IsAromatic() || atom->IsInRing();
    // The copy's mark is worked out from the atoms it receives, so it can be more exact than the
    // mark of the molecule it was made from.
    EXPECT_EQ(QZGraphMolecule(mol).MayHoldFlaggedAtoms(), held);
    mol.ClearForRefill();
    EXPECT_FALSE(mol.MayHoldFlaggedAtoms());
    // The edit is repeated so that Clear has a mark to remove; ClearForRefill has just removed the
    // first one. The atom passed in is a new one, since the earlier atoms are no longer part of
    // the molecule.
    row.edit(mol, *mol.NewAtom(6));
    mol.Clear();
    EXPECT_FALSE(mol.MayHoldFlaggedAtoms());
  }
}

TEST(QZGraphMolecule, SetEnergyKeepsAFloatAndSetsTheEnergyFlag) {
  QZGraphMolecule mol;
  EXPECT_FALSE(mol.HasPerceived(QZPerceived::Energy));
  EXPECT_TRUE(mol.SetEnergy(0.1));
  // The energy goes through a float: 0.1 comes back as about 0.1000000015, so a double given to
  // the setter is not always returned unchanged.
  EXPECT_EQ(mol.GetEnergy(), double(0.1f));
  // The setter itself marks the energy as known, so that a stored energy of 0 can be told from one
  // that was never set.
  EXPECT_TRUE(mol.HasPerceived(QZPerceived::Energy));
  EXPECT_TRUE(mol.IsPerceivedWithPrerequisites(QZPerceived::Energy));
}

TEST(QZGraphMolecule, CountsAtomsBondsAndRotors) {
  QZGraphMolecule mol;
  // Butane: only the middle bond has a heavy neighbour beyond each end.
  std::vector<QZAtomBase*> atoms = Build(mol, {6, 6, 6, 6, 8}, {{0, 1, 1}, {1, 2, 1}, {2, 3, 1}});
  struct Row {
    uint32_t kind;
    uint32_t count;
  };
  // The fifth atom is not bonded and shows only in the atom count. The kinds 4 and 0 are answered
  // with 0 instead of an error, so a wrong kind looks like an empty result.
  for (const Row& row : {Row{QZCountKind::Atoms, 5}, Row{QZCountKind::Bonds, 3},
                         Row{QZCountKind::Conformers, 0}, Row{QZCountKind::Rotors, 1}, Row{4, 0},
                         Row{0, 0}}) {
    SCOPED_TRACE(row.kind);
    EXPECT_EQ(mol.Count(row.kind), row.count);
  }
  // Removing an end carbon leaves one end of the middle bond without a heavy neighbour, so the
  // count falls to 0 without a Sweep.
  mol.DeleteAtom(atoms[0]);
  EXPECT_EQ(mol.Count(QZCountKind::Rotors), 0u);
  EXPECT_EQ(mol.Count(QZCountKind::Atoms), 4u);
}

TEST(QZGraphMolecule, PredicateLookupsAndIteratorsSkipDeletedEntries) {
  QZGraphMolecule mol;
  std::vector<QZAtomBase*> atoms = Build(mol, {8, 6, 8, 8}, {{0, 1, 2}, {1, 2, 2}, {2, 3, 1}});
  mol.DeleteAtom(atoms[0]);
  // The first oxygen is deleted but still in the list until a Sweep, so the lookup has to pass
  // over it.
  EXPECT_EQ(mol.GetAtom(HasElement(8)), atoms[2]);
  EXPECT_EQ(Collect(mol.GetAtoms(HasElement(8))), (std::vector<QZAtomBase*>{atoms[2], atoms[3]}));
  // Of the two double bonds the first went with its atom. The remaining one is now the first live
  // bond.
  EXPECT_EQ(mol.GetBond(HasOrder(2)), Bonds(mol)[0]);
  EXPECT_EQ(Collect(mol.GetBonds(HasOrder(2))).size(), 1u);
  EXPECT_EQ(mol.GetAtom(HasElement(16)), nullptr);

  // The same filter on a molecule without deleted entries, where nothing has to be skipped.
  QZGraphMolecule clean;
  Build(clean, {8, 6, 8});
  EXPECT_EQ(Collect(clean.GetAtoms(HasElement(8))).size(), 2u);
}

TEST(QZGraphMolecule, NewAtomFromASourceCopiesItsPropertiesAndCoordinatesButNotTheDeletedMark) {
  QZGraphMolecule source;
  QZAtomBase* original = source.NewAtom(7);
  original->SetFormalCharge(-1);
  original->SetName("N1");
  original->SetIsotope(15);
  SetXyz(source, original, 1, 2, 3);
  // The source atom is only marked, not swept, so its properties and coordinates can still be
  // read.
  source.DeleteAtom(original);

  QZGraphMolecule mol;
  // Takes index 0, so that the copy gets index 1. The original has index 0, and a copied index
  // would be noticed.
  mol.NewAtom(6);
  mol.SetPerceived(~0u, true);
  QZAtomBase* copy = mol.NewAtom(*original);
  EXPECT_EQ(copy->GetParent(), &mol);
  EXPECT_EQ(copy->GetIdx(), 1u);
  EXPECT_EQ(copy->GetAtomicNum(), 7u);
  EXPECT_EQ(copy->GetFormalCharge(), -1);
  EXPECT_EQ(copy->GetIsotope(), 15u);
  EXPECT_STREQ(copy->GetName(), "N1");
  EXPECT_FALSE(copy->IsDeleted());
  EXPECT_EQ(copy->GetExplicitDegree(), 0u);
  EXPECT_EQ(CoordsOf(mol, copy), (std::array<float, 3>{1, 2, 3}));
  // Copying an atom in is a change of the graph like any other NewAtom and clears the flags set
  // above.
  EXPECT_FALSE(mol.HasPerceived(~0u));
  EXPECT_EQ(mol.NumAtoms(), 2u);

  // An atom of the molecule itself is copied with its coordinates too.
  QZAtomBase* twin = mol.NewAtom(*copy);
  // Source and destination share one coordinate array here, so the source's values must survive
  // whatever the array goes through while the new atom is added.
  EXPECT_EQ(CoordsOf(mol, twin), (std::array<float, 3>{1, 2, 3}));
}

TEST(QZGraphMolecule, CopiesAreDeepAndOfTheSameClass) {
  QZGraphMolecule mol;
  std::vector<QZAtomBase*> atoms = Build(mol, {6, 8}, {{0, 1, 2}});
  SetXyz(mol, atoms[1], 1, 2, 3);
  mol.SetTitle("acetone-ish");
  mol.SetStringData(2001, "kept");
  // The copy is reached through the base class but has the class of the original. The caller owns
  // it.
  std::unique_ptr<QZMolBase> copy(mol.CreateCopy());
  EXPECT_EQ(copy->GetDataType(), mol.GetDataType());
  EXPECT_STREQ(copy->GetTitle(), "acetone-ish");
  EXPECT_EQ(copy->GetStringDataById(2001), "kept");
  EXPECT_EQ(AtomicNumbers(*copy), AtomicNumbers(mol));
  EXPECT_NE(Atoms(*copy)[0], atoms[0]);
  // The copied atoms must name the copy as their parent. With the old parent they would be refused
  // by the copy's own methods and would outlive their molecule's address.
  EXPECT_EQ(Atoms(*copy)[0]->GetParent(), copy.get());
  EXPECT_EQ(CoordsOf(*copy, Atoms(*copy)[1]), (std::array<float, 3>{1, 2, 3}));

  QZGraphMolecule assigned;
  // This atom is there to be replaced: after the assignment only the carbon and the oxygen may be
  // left.
  assigned.NewAtom(1);
  assigned = mol;
  EXPECT_EQ(Ends(assigned), Ends(mol));
  QZGraphMolecule& same = assigned;
  // Assigning a molecule to itself must not clear it before reading from it.
  assigned = same;
  EXPECT_EQ(AtomicNumbers(assigned), (std::vector<uint32_t>{6, 8}));
  // Goes through the base class, which is a different constructor from the copy constructor used
  // for two graph molecules.
  const QZGraphMolecule constructed(static_cast<const QZMolBase&>(mol));
  EXPECT_EQ(Ends(constructed), Ends(mol));
}

TEST(QZGraphMolecule, CoordinatesOfAnAtomOfAnotherMoleculeOrOfNoAtomAreRefused) {
  QZGraphMolecule mol;
  QZGraphMolecule big;
  QZAtomBase* own = mol.NewAtom(6);
  SetXyz(mol, own, 1, 2, 3);
  QZAtomBase* foreign = nullptr;
  // The last atom has index 499. If the index were used without checking whose atom it is, the
  // small molecule's coordinate array would have to grow, which the capacity check below would
  // show.
  for (int i = 0; i < 500; ++i) foreign = big.NewAtom(6);
  const float xyz[3] = {7, 8, 9};
  const uint32_t capacity = mol.Record().GetCoordCapacity();
  for (const QZAtomBase* atom : {static_cast<const QZAtomBase*>(foreign),
                                 static_cast<const QZAtomBase*>(nullptr)}) {
    EXPECT_FALSE(mol.SetCoords(atom, xyz));
    double out[3] = {-1, -1, -1};
    // A refused read still writes zeros over the caller's values, so the output is defined even if
    // the return value is ignored.
    EXPECT_FALSE(mol.GetCoords(atom, out));
    EXPECT_EQ(std::vector<double>(out, out + 3), (std::vector<double>{0, 0, 0}));
  }
  EXPECT_EQ(mol.Record().GetCoordCapacity(), capacity);
  EXPECT_EQ(CoordsOf(mol, own), (std::array<float, 3>{1, 2, 3}));
  // The casts pick an overload, as a plain nullptr would fit several of them.
  EXPECT_FALSE(mol.SetCoords(own, static_cast<const float*>(nullptr)));
  EXPECT_FALSE(mol.GetCoords(own, static_cast<float*>(nullptr)));
  EXPECT_FALSE(mol.SetCoords(static_cast<const double*>(nullptr)));
  EXPECT_FALSE(mol.GetCoords(static_cast<double*>(nullptr)));

  // A free-standing copy carries the original's parent and index but is not in the molecule.
  std::unique_ptr<QZAtomBase> loose(own->CreateCopy());
  // Parent and index both look right here, so membership has to be decided by whether the
  // molecule's list holds this very object.
  EXPECT_FALSE(mol.SetCoords(loose.get(), xyz));
  EXPECT_EQ(CoordsOf(mol, own), (std::array<float, 3>{1, 2, 3}));
}

TEST(QZGraphMolecule, BondsToAtomsOfAnotherMoleculeOrToDeletedAtomsAreRefused) {
  QZGraphMolecule mol;
  std::vector<QZAtomBase*> atoms = Build(mol, {6, 6, 6});
  QZGraphMolecule other;
  QZAtomBase* foreign = other.NewAtom(8);
  mol.DeleteAtom(atoms[2]);
  // Set after the deletion, which clears the flags itself.
  mol.SetPerceived(QZPerceived::Rings, true);
  EXPECT_EQ(mol.NewBond(atoms[0], foreign, 1), nullptr);
  // The deleted atom still belongs to the molecule, but a bond to it would be left without an end
  // after the next Sweep.
  EXPECT_EQ(mol.NewBond(atoms[2], atoms[0], 1), nullptr);
  // A refused bond uses up no index and, as the check further down shows, keeps the perceived
  // flags.
  EXPECT_EQ(mol.GetMaxBondIdx(), 0u);
  EXPECT_EQ(foreign->GetExplicitDegree(), 0u);
  EXPECT_EQ(atoms[0]->GetExplicitDegree(), 0u);
  EXPECT_TRUE(mol.HasPerceived(QZPerceived::Rings));
  // The deleted atom's cell is reused after the sweep; nothing may still point at it.
  mol.Sweep();
  EXPECT_EQ(atoms[0]->GetExplicitDegree(), 0u);
}

// The bonds made in one call are those that NewBond, called for each request in turn, makes: in
// request order, numbered on, listed by their atoms, with the same refusals and flags.
TEST(QZGraphMolecule, NewBondsMakesWhatNewBondWouldForEachRequestInTurn) {
  QZGraphMolecule mol;
  std::vector<QZAtomBase*> atoms = Build(mol, {6, 6, 8, 7});
  QZBondBase* first = mol.NewBond(atoms[0], atoms[1], 1);
  QZGraphMolecule other;
  QZAtomBase* foreign = other.NewAtom(8);
  mol.DeleteAtom(atoms[3]);
  mol.SetPerceived(QZPerceived::Rings, true);
  const QZBondRequest refused[] = {{atoms[0], foreign, 1}, {atoms[3], atoms[0], 1}};
  EXPECT_EQ(mol.NewBonds(refused, 2), 0u);
  // A call that makes no bond at all leaves the flags alone, as a refused NewBond does.
  EXPECT_TRUE(mol.HasPerceived(QZPerceived::Rings));
  // The middle request is refused for its foreign atom, yet the one after it is still carried out.
  // A null end is not a refusal: that bond is made with one end open.
  const QZBondRequest requests[] = {
      {atoms[1], atoms[2], 2}, {atoms[2], foreign, 1}, {atoms[2], nullptr, 3}};
  // Returns the number of bonds made, not of requests, so a smaller number tells the caller that
  // some were refused but not which.
  EXPECT_EQ(mol.NewBonds(requests, 3), 2u);
  EXPECT_FALSE(mol.HasPerceived(QZPerceived::Rings));
  // The first bond and the two new ones: the refused request leaves no gap in the numbering.
  ASSERT_EQ(mol.GetMaxBondIdx(), 3u);
  QZBondBase* bonded = mol.GetBond(atoms[1], atoms[2]);
  ASSERT_NE(bonded, nullptr);
  EXPECT_EQ(bonded->GetIdx(), 1u);
  EXPECT_EQ(bonded->GetOrder(), 2u);
  EXPECT_EQ(bonded->GetParent(), &mol);
  EXPECT_EQ(atoms[1]->GetExplicitDegree(), 2u);
  // The oxygen has the double bond and the bond with an open end, which counts for the atom it is
  // attached to.
  EXPECT_EQ(atoms[2]->GetExplicitDegree(), 2u);
  EXPECT_EQ(foreign->GetExplicitDegree(), 0u);
  std::vector<uint32_t> orders;
  for (const QZBondBase* bond : Bonds(mol)) orders.push_back(bond->GetOrder());
  EXPECT_EQ(orders, (std::vector<uint32_t>{1, 2, 3}));
  EXPECT_EQ(first->GetIdx(), 0u);
}

TEST(QZGraphMolecule, DeletionsOfObjectsThatAreNotInTheMoleculeAreRefused) {
  QZGraphMolecule mol;
  std::vector<QZAtomBase*> atoms = Build(mol, {6, 6}, {{0, 1, 1}});
  QZGraphMolecule other;
  std::vector<QZAtomBase*> foreign = Build(other, {6, 6}, {{0, 1, 1}});
  EXPECT_FALSE(mol.DeleteAtom(nullptr));
  EXPECT_FALSE(mol.DeleteBond(nullptr));
  // This atom has the same index and element as one of the molecule's own, so a deletion by index
  // alone would hit the wrong atom.
  EXPECT_FALSE(mol.DeleteAtom(foreign[0]));
  EXPECT_FALSE(mol.DeleteBond(Bonds(other)[0]));
  EXPECT_FALSE(other.IsDeleted(foreign[0]));
  EXPECT_FALSE(mol.IsDeleted(static_cast<const QZAtomBase*>(nullptr)));
  EXPECT_FALSE(mol.IsDeleted(static_cast<const QZBondBase*>(nullptr)));

  // A free-standing copy has this molecule as parent but is not one of its bonds.
  std::unique_ptr<QZBondBase> loose(Bonds(mol)[0]->CreateCopy());
  EXPECT_FALSE(mol.DeleteBond(loose.get()));
  std::unique_ptr<QZAtomBase> looseAtom(atoms[0]->CreateCopy());
  EXPECT_FALSE(mol.DeleteAtom(looseAtom.get()));
  EXPECT_EQ(mol.NumBonds(), 1u);
  EXPECT_EQ(mol.NumAtoms(), 2u);
  // A refused deletion must not have taken the bond out of its atoms' lists on the way.
  EXPECT_EQ(atoms[0]->GetExplicitDegree(), 1u);
}

TEST(QZGraphMolecule, DeletionAfterOrderAtomsFindsTheAtomAwayFromItsIndex) {
  QZGraphMolecule mol;
  std::vector<QZAtomBase*> atoms = Build(mol, {6, 7, 8}, {{0, 2, 1}});
  // The list is now 2, 0, 1 while the indices are unchanged. The atom with index 0 stands at
  // position 1, and taking its index as its position would delete the oxygen instead.
  mol.OrderAtoms({atoms[2], atoms[0], atoms[1]});
  EXPECT_TRUE(mol.DeleteAtom(atoms[0]));
  EXPECT_TRUE(SetXyz(mol, atoms[2], 1, 1, 1));
  mol.Sweep();
  // Of the order O, C, N the carbon is gone, and the Sweep numbers the other two in this order.
  EXPECT_EQ(AtomicNumbers(mol), (std::vector<uint32_t>{8, 7}));
  EXPECT_EQ(CoordsOf(mol, atoms[2]), (std::array<float, 3>{1, 1, 1}));
  EXPECT_EQ(mol.NumBonds(), 0u);
}

// A writer reads each atom's coordinates after ordering the atoms by residue: every atom, those
// made after the reordering and those of a second one included, is found away from its index;
// another molecule does not find it.
TEST(QZGraphMolecule, CoordinatesOfEveryAtomAfterReorderingsAndAppends) {
  QZGraphMolecule mol;
  std::vector<QZAtomBase*> atoms = Build(mol, {6, 7, 8, 9});
  for (uint32_t i = 0; i < 4; ++i) SetXyz(mol, atoms[i], float(i), 0, 0);
  // Gives the order 3, 1, 0, 2 with every index still as it was made.
  mol.OrderAtoms({atoms[3], atoms[1]});
  // The new atom is appended to the reordered list and gets index 4, the next free one, which here
  // equals its position again.
  atoms.push_back(mol.NewAtom(16));
  SetXyz(mol, atoms[4], 4, 0, 0);
  mol.OrderAtoms({atoms[4], atoms[0]});
  EXPECT_EQ(Atoms(mol),
            (std::vector<QZAtomBase*>{atoms[4], atoms[0], atoms[3], atoms[1], atoms[2]}));
  for (uint32_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    // Each atom's x was set to its original index, so any mix-up of position and index gives the
    // wrong number.
    EXPECT_EQ(CoordsOf(mol, atoms[i])[0], float(i));
  }
  QZGraphMolecule other;
  // The other molecule has no atoms at all and answers with zeros instead of reading its own array
  // at the foreign index.
  EXPECT_EQ(CoordsOf(other, atoms[3]), (std::array<float, 3>{0, 0, 0}));
  mol.Sweep();
  EXPECT_EQ(Indices(Atoms(mol)), (std::vector<uint32_t>{0, 1, 2, 3, 4}));
  // After the Sweep the coordinates have moved to the new indices: this atom now has index 4 and
  // still reads its x of 2.
  EXPECT_EQ(CoordsOf(mol, atoms[2])[0], 2.0f);
}

}  // namespace qzgraphmolecule_test
