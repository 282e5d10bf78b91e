// The lean molecule in uncompressed mode and across Compress/UnCompress: refused graph edits,
// compaction with coordinates, bond-list order, Sweep, groups, coordinate reads and writes, the
// perceived flags, copies and the not-implemented operations.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "chem/model/qzgraphmolecule.h"
#include "chem/model/qzgroup.h"
#include "chem/model/qzgrouplist.h"
#include "chem/model/qzminimol.h"
#include "chem/model/qzmoltags.h"
#include "chem/model/qztagdata.h"
#include "foundation/qztags.h"
#include "tests/chem/model/qzmoltesting.h"
#include "tests/foundation/qzerrortesting.h"

namespace qzminimol_test {

using namespace QZChem;
using namespace QZMolTesting;
using QZErrorTesting::Message;
using QZErrorTesting::RecordingHandler;
using QZErrorTesting::ScopedHandler;
namespace QZErrorLevel = QZSystem::QZErrorLevel;

namespace {

using Xyz = std::array<float, 3>;

// Atoms 0-4 in a chain 0-1-2-3-4 with a branch 2-4 and coordinates (i, 10 i, -i).
struct Chain {
  QZMiniMol mol;
  std::vector<QZAtomBase*> atoms;
  // Bond indices follow the list: 0 is 0-1, 1 is 1-2, 2 is 2-3, 3 is 3-4 and 4 is 2-4, so atoms 2,
  // 3 and 4 form a ring. The atoms vector holds the pointers as first built; after Compress or
  // Sweep the tests fetch them again with Atoms(mol).
  Chain() {
    atoms = Build(mol, {6, 7, 8, 9, 16}, {{0, 1, 1}, {1, 2, 2}, {2, 3, 1}, {3, 4, 1}, {2, 4, 1}});
    for (uint32_t i = 0; i < 5; ++i) SetXyz(mol, atoms[i], float(i), float(10 * i), -float(i));
    mol.SetTitle("chain");
  }
};

TEST(QZMiniMol, CompressedModeRefusesGraphEditsUntilUnCompress) {
  Chain chain;
  QZMiniMol& mol = chain.mol;
  ASSERT_TRUE(mol.Compress());
  ASSERT_TRUE(mol.IsCompressed());
  EXPECT_TRUE(mol.HasPerceived(QZMiniMol::CompressedBit));
  // Both handles are fetched after Compress, so they refer to the compressed storage.
  QZAtomBase* first = Atoms(mol)[0];
  QZBondBase* bond = Bonds(mol)[0];
  RecordingHandler recorder;
  {
    ScopedHandler scoped(recorder);
    EXPECT_EQ(nullptr, mol.NewAtom(6));
    EXPECT_EQ(nullptr, mol.NewAtom(*first));
    EXPECT_EQ(nullptr, mol.NewBond(first, Atoms(mol)[4], 1));
    EXPECT_FALSE(mol.DeleteAtom(first));
    EXPECT_FALSE(mol.DeleteBond(bond));
    // Sweep is the exception among these calls: it returns true and adds no message, so six calls
    // give five texts.
    EXPECT_TRUE(mol.Sweep());
  }
  const std::string tail = " method is not allowed in compressed mode!";
  EXPECT_EQ((std::vector<std::string>{
                "QZMiniMol::NewAtom(unsigned int)" + tail,
                "QZMiniMol::NewAtom(const QZAtomBase&)" + tail, "QZMiniMol::NewBond()" + tail,
                "QZMiniMol::DeleteAtom()" + tail, "QZMiniMol::DeleteBond()" + tail}),
            recorder.Texts());
  for (const Message& message : recorder.Messages())
    EXPECT_EQ(QZErrorLevel::Warning, message.level);
  EXPECT_EQ(5u, mol.NumAtoms());
  EXPECT_EQ(5u, mol.NumBonds());
  // Properties and coordinates stay editable.
  EXPECT_TRUE(first->SetFormalCharge(-1));
  // Refused graph edits do not make the molecule read-only: the stored values of an existing atom
  // can still be changed in place.
  EXPECT_TRUE(SetXyz(mol, first, 7, 8, 9));
  EXPECT_EQ((Xyz{7, 8, 9}), CoordsOf(mol, first));

  ASSERT_TRUE(mol.UnCompress());
  EXPECT_FALSE(mol.IsCompressed());
  EXPECT_NE(nullptr, mol.NewAtom(6));
  EXPECT_TRUE(mol.DeleteBond(Bonds(mol)[0]));
  // The charge was set while compressed, so UnCompress must have carried it over.
  EXPECT_EQ(-1, Atoms(mol)[0]->GetFormalCharge());
}

TEST(QZMiniMol, CompressOfAnEmptyMoleculeIsQuiet) {
  RecordingHandler recorder;
  // The handler covers the whole test, so a warning from either conversion or from the reads
  // between them would be caught by the last check.
  ScopedHandler scoped(recorder);
  QZMiniMol mol;
  EXPECT_TRUE(mol.Compress());
  EXPECT_TRUE(mol.IsCompressed());
  EXPECT_EQ(0u, mol.NumAtoms());
  EXPECT_TRUE(Atoms(mol).empty());
  EXPECT_TRUE(Bonds(mol).empty());
  EXPECT_TRUE(mol.UnCompress());
  EXPECT_TRUE(recorder.Messages().empty());
}

TEST(QZMiniMol, CompressDropsADeletedAtomAndShiftsTheCoordinates) {
  Chain chain;
  QZMiniMol& mol = chain.mol;
  // Deleting atom 2 takes its bonds 1, 2 and 4 with it and leaves bonds 0 and 3. The atom's slot
  // still counts in GetMaxAtomIdx until Compress closes the gap.
  ASSERT_TRUE(mol.DeleteAtom(chain.atoms[2]));
  EXPECT_EQ(5u, mol.GetMaxAtomIdx());
  EXPECT_EQ(2u, mol.NumBonds());
  ASSERT_TRUE(mol.Compress());
  const std::vector<QZAtomBase*> atoms = Atoms(mol);
  EXPECT_EQ((std::vector<uint32_t>{0, 1, 2, 3}), Indices(atoms));
  EXPECT_EQ(4u, mol.GetMaxAtomIdx());
  EXPECT_EQ((std::vector<uint32_t>{6, 7, 9, 16}), AtomicNumbers(mol));
  // Old atoms 3 and 4 move down to indices 2 and 3 and their coordinates must move with them.
  // Without the shift, index 2 would still read the deleted atom's (2, 20, -2).
  EXPECT_EQ((Xyz{3, 30, -3}), CoordsOf(mol, atoms[2]));
  EXPECT_EQ((Xyz{4, 40, -4}), CoordsOf(mol, atoms[3]));
  EXPECT_EQ((Xyz{1, 10, -1}), CoordsOf(mol, atoms[1]));
  // Bonds 0-1 and 3-4 remain, renumbered.
  EXPECT_EQ((std::vector<std::pair<uint32_t, uint32_t>>{{0, 1}, {2, 3}}), Ends(mol));
  EXPECT_EQ((std::vector<uint32_t>{0, 1}), Indices(Bonds(mol)));
  EXPECT_EQ(1u, atoms[2]->GetExplicitDegree());
  // The neighbour is compared by pointer, so the renumbered bond must lead to the atom object the
  // molecule now lists at index 3.
  EXPECT_EQ(atoms[3], Neighbours(*atoms[2])[0]);
}

TEST(QZMiniMol, CompressAndUnCompressKeepEverythingAndListBondsByFallingIndex) {
  Chain chain;
  QZMiniMol& mol = chain.mol;
  chain.atoms[2]->SetName("O2");
  chain.atoms[3]->SetIsotope(19);
  Bonds(mol)[1]->SetAromatic(true);
  const std::vector<std::pair<uint32_t, uint32_t>> ends = Ends(mol);
  // The second round starts from lists that have already been rebuilt once, so it shows that
  // repeating the conversion changes neither the content nor the order.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(mol.Compress());
    ASSERT_TRUE(mol.UnCompress());
    EXPECT_EQ(ends, Ends(mol));
    EXPECT_EQ((std::vector<uint32_t>{6, 7, 8, 9, 16}), AtomicNumbers(mol));
    const std::vector<QZAtomBase*> atoms = Atoms(mol);
    EXPECT_STREQ("O2", atoms[2]->GetName());
    EXPECT_EQ(19u, atoms[3]->GetIsotope());
    EXPECT_TRUE(Bonds(mol)[1]->IsAromatic());
    EXPECT_EQ((Xyz{4, 40, -4}), CoordsOf(mol, atoms[4]));
    // Atom 2 has bonds 1, 2 and 4.
    EXPECT_EQ((std::vector<uint32_t>{4, 2, 1}), Indices(BondsOf(*atoms[2])));
    EXPECT_EQ((std::vector<uint32_t>{4, 3}), Indices(BondsOf(*atoms[4])));
  }
}

TEST(QZMiniMol, SweepAfterABondDeletionKeepsEveryAtomsRemainingBonds) {
  Chain chain;
  QZMiniMol& mol = chain.mol;
  // Removing bond 2 leaves a gap, so Sweep moves bond 3 (3-4) to index 2 and bond 4 (2-4) to index
  // 3.
  ASSERT_TRUE(mol.DeleteBond(Bonds(mol)[2]));  // 2-3
  ASSERT_TRUE(mol.Sweep());
  EXPECT_EQ((std::vector<std::pair<uint32_t, uint32_t>>{{0, 1}, {1, 2}, {3, 4}, {2, 4}}),
            Ends(mol));
  EXPECT_EQ((std::vector<uint32_t>{0, 1, 2, 3}), Indices(Bonds(mol)));
  const std::vector<QZAtomBase*> atoms = Atoms(mol);
  // Atom 2 had bonds 1, 2 and 4. Bond 2 is gone and bond 4 is now 3, which leaves 3 and 1. A list
  // that kept the old numbers would point to the wrong bond or past the end.
  EXPECT_EQ((std::vector<uint32_t>{3, 1}), Indices(BondsOf(*atoms[2])));
  EXPECT_EQ((std::vector<uint32_t>{2}), Indices(BondsOf(*atoms[3])));
  EXPECT_EQ((std::vector<uint32_t>{3, 2}), Indices(BondsOf(*atoms[4])));
  EXPECT_EQ((std::vector<uint32_t>{0}), Indices(BondsOf(*atoms[0])));
}

TEST(QZMiniMol, SweepAfterAnAtomDeletionRenumbersAtomsBondsAndCoordinates) {
  Chain chain;
  QZMiniMol& mol = chain.mol;
  ASSERT_TRUE(mol.DeleteAtom(chain.atoms[1]));
  // Deleting the same atom again is refused. Before Sweep the old pointer can still be asked
  // whether its atom is deleted.
  EXPECT_FALSE(mol.DeleteAtom(chain.atoms[1]));
  EXPECT_TRUE(mol.IsDeleted(chain.atoms[1]));
  ASSERT_TRUE(mol.Sweep());
  EXPECT_EQ(4u, mol.GetMaxAtomIdx());
  EXPECT_EQ(3u, mol.GetMaxBondIdx());
  // Bonds 0-1 and 1-2 went with atom 1. Old atoms 2, 3 and 4 are now 1, 2 and 3, so 2-3, 3-4 and
  // 2-4 read as 1-2, 2-3 and 1-3.
  EXPECT_EQ((std::vector<std::pair<uint32_t, uint32_t>>{{1, 2}, {2, 3}, {1, 3}}), Ends(mol));
  const std::vector<QZAtomBase*> atoms = Atoms(mol);
  EXPECT_EQ((Xyz{2, 20, -2}), CoordsOf(mol, atoms[1]));
  // Old atom 2 keeps its bonds to old atoms 3 and 4, now numbered 0 and 2. Atom 0 has lost its
  // only bond and must end with an empty list.
  EXPECT_EQ((std::vector<uint32_t>{2, 0}), Indices(BondsOf(*atoms[1])));
  EXPECT_TRUE(BondsOf(*atoms[0]).empty());
}

TEST(QZMiniMol, CompressKeepsOnlyEnhancedStereoGroupsAndTheirAtoms) {
  Chain chain;
  QZMiniMol& mol = chain.mol;
  // The group of type 4 is dropped by Compress, while the one of type 1 is kept without its bond.
  // Each loss has its own warning, and both warnings end with the molecule's title.
  mol.NewGroup(4, std::vector<QZAtomBase*>{chain.atoms[0], chain.atoms[1]});
  mol.NewGroup(1, std::vector<QZAtomBase*>{chain.atoms[3], chain.atoms[4]},
               std::vector<QZBondBase*>{Bonds(mol)[3]});
  // This deletion makes the kept group's atoms move from indices 3 and 4 to 2 and 3, so its
  // members have to be mapped and not just copied.
  mol.DeleteAtom(chain.atoms[2]);
  RecordingHandler recorder;
  {
    ScopedHandler scoped(recorder);
    ASSERT_TRUE(mol.Compress());
  }
  EXPECT_EQ((std::vector<std::string>{"QZGroup information will be lost: chain",
                                      "QZGroup bond information will be lost: chain"}),
            recorder.Texts());
  const std::vector<QZGroupBase*> groups = QZGetLiveGroups(mol);
  ASSERT_EQ(1u, groups.size());
  EXPECT_EQ(1u, groups[0]->GetGroupType());
  EXPECT_EQ((std::vector<uint32_t>{2, 3}), Indices(Collect(groups[0]->GetAtoms())));
  EXPECT_EQ(0u, groups[0]->NumBonds());
  // Comparing pointers, not just indices, shows that the group refers to the molecule's present
  // atoms. The same is checked again after UnCompress.
  EXPECT_EQ(Atoms(mol)[2], Collect(groups[0]->GetAtoms())[0]);
  ASSERT_TRUE(mol.UnCompress());
  const std::vector<QZGroupBase*> after = QZGetLiveGroups(mol);
  ASSERT_EQ(1u, after.size());
  EXPECT_EQ(Atoms(mol)[3], Collect(after[0]->GetAtoms())[1]);
}

// Freed atoms must not stay in a group: reading it would touch released storage.
TEST(QZMiniMol, CompressWithEveryAtomDeletedDropsItsGroupsAndCoordinates) {
  Chain chain;
  QZMiniMol& mol = chain.mol;
  // Type 1 is a kind that Compress keeps, so here the group can only go because none of its atoms
  // is left.
  mol.NewGroup(1, std::vector<QZAtomBase*>{chain.atoms[0]});
  for (QZAtomBase* atom : chain.atoms) mol.DeleteAtom(atom);
  ASSERT_TRUE(mol.Compress());
  EXPECT_EQ(0u, mol.NumGroups());
  EXPECT_TRUE(QZGetLiveGroups(mol).empty());
  ASSERT_TRUE(mol.UnCompress());
  QZAtomBase* atom = mol.NewAtom(6);
  EXPECT_EQ((Xyz{0, 0, 0}), CoordsOf(mol, atom));
}

TEST(QZMiniMol, CoordinateReadsWithoutStoredValuesGiveZeros) {
  QZMiniMol mol;
  std::vector<QZAtomBase*> atoms = Build(mol, {6, 6, 6});
  // The buffer is filled with 5 first, so the zeros prove that GetCoords writes its output even
  // when it returns false.
  std::vector<float> all(9, 5.0f);
  EXPECT_FALSE(mol.GetCoords(all.data()));
  EXPECT_EQ(std::vector<float>(9, 0.0f), all);
  EXPECT_FALSE(mol.GetCoords(atoms[0], all.data()));
  // One write is enough to create storage for the whole molecule: atoms 0 and 2 read as zeros, and
  // the read of the full array now returns true.
  EXPECT_TRUE(SetXyz(mol, atoms[1], 1, 2, 3));
  EXPECT_EQ((Xyz{0, 0, 0}), CoordsOf(mol, atoms[0]));
  EXPECT_EQ((Xyz{0, 0, 0}), CoordsOf(mol, atoms[2]));
  EXPECT_EQ((Xyz{1, 2, 3}), CoordsOf(mol, atoms[1]));
  EXPECT_TRUE(mol.GetCoords(all.data()));
  EXPECT_EQ((std::vector<float>{0, 0, 0, 1, 2, 3, 0, 0, 0}), all);
}

// The stored array was set for two atoms; the third has no values in it, so reading them would
// run past the array.
TEST(QZMiniMol, ReadsOfAnAtomBeyondTheStoredArrayAreRefused) {
  QZMiniMol mol;
  std::vector<QZAtomBase*> atoms = Build(mol, {6, 6});
  const double coords[6] = {1, 2, 3, 4, 5, 6};
  ASSERT_TRUE(mol.SetCoords(coords));
  // This atom has index 2, so its values would be elements 6 to 8 of an array that holds six.
  QZAtomBase* late = mol.NewAtom(8);
  double xyz[3] = {9, 9, 9};
  EXPECT_FALSE(mol.GetCoords(late, xyz));
  EXPECT_EQ(0.0, xyz[0]);
  std::vector<long double> all(9, 7.0L);
  // The full read returns true because an array is stored, and it fills the part for the late atom
  // with zeros. The read of that atom alone returned false.
  EXPECT_TRUE(mol.GetCoords(all.data()));
  EXPECT_EQ((std::vector<long double>{1, 2, 3, 4, 5, 6, 0, 0, 0}), all);

  // Writing an older atom keeps the others and grows the array to the atom vector.
  EXPECT_TRUE(SetXyz(mol, atoms[0], -1, -2, -3));
  EXPECT_EQ((Xyz{4, 5, 6}), CoordsOf(mol, atoms[1]));
  EXPECT_EQ((Xyz{-1, -2, -3}), CoordsOf(mol, atoms[0]));
  // The write above grew the array to three atoms, so the same read now succeeds, though the late
  // atom's values are still zeros.
  EXPECT_TRUE(mol.GetCoords(late, xyz));
  EXPECT_EQ(0.0, xyz[2]);
}

TEST(QZMiniMol, CoordinatesOfAnotherMoleculesAtomAreRefused) {
  Chain chain;
  QZMiniMol other;
  // This atom has index 6, past the chain's five atoms, so an index check alone would be enough to
  // refuse it.
  QZAtomBase* foreign = Build(other, {6, 6, 6, 6, 6, 6, 6})[6];
  EXPECT_FALSE(SetXyz(chain.mol, foreign, 1, 1, 1));
  EXPECT_FALSE(SetXyz(chain.mol, nullptr, 1, 1, 1));
  EXPECT_EQ((Xyz{0, 0, 0}), CoordsOf(chain.mol, foreign));
  // Build adds to the existing molecule and returns the new atoms, so this one gets index 7.
  QZAtomBase* sameIndex = Build(other, {6})[0];
  ASSERT_EQ(7u, sameIndex->GetIdx());
  // Index 1 exists in the chain too, where atom 1 is at (1, 10, -1). Reading zeros shows that the
  // atom's owner is checked and not only its index.
  EXPECT_EQ((Xyz{0, 0, 0}), CoordsOf(chain.mol, Atoms(other)[1]));
}

TEST(QZMiniMol, CoordinateEditsClearOnlyTheStereoFlags) {
  Chain chain;
  QZMiniMol& mol = chain.mol;
  // Rings does not depend on coordinates and must survive the write below; the two stereo flags
  // must not.
  mol.SetPerceived(QZPerceived::Rings | QZPerceived::AtomStereo | QZPerceived::BondStereo, true);
  SetXyz(mol, chain.atoms[0], 1, 1, 1);
  EXPECT_TRUE(mol.HasPerceived(QZPerceived::Rings));
  EXPECT_FALSE(mol.HasPerceived(QZPerceived::AtomStereo | QZPerceived::BondStereo));
  mol.SetDimension(3);
  // Clearing the coordinates also sets the dimension back to 0, and later reads report that
  // nothing is stored.
  EXPECT_TRUE(mol.ClearCoords());
  EXPECT_EQ(0u, mol.GetDimension());
  std::vector<float> all(15);
  EXPECT_FALSE(mol.GetCoords(all.data()));
}

TEST(QZMiniMol, PerceivedFlagsAndTheModeBitAreKeptApart) {
  Chain chain;
  QZMiniMol& mol = chain.mol;
  mol.SetPerceived(QZPerceived::Rings, true);
  // A new atom made from an atomic number has no bonds and leaves the ring flag set. Copying an
  // atom or adding a bond clears it, so the flag is set again before NewBond is tried.
  mol.NewAtom(6);
  EXPECT_TRUE(mol.HasPerceived(QZPerceived::Rings));
  mol.NewAtom(*chain.atoms[0]);
  EXPECT_FALSE(mol.HasPerceived(QZPerceived::Rings));
  mol.SetPerceived(QZPerceived::Rings, true);
  mol.NewBond(chain.atoms[0], chain.atoms[3], 1);
  EXPECT_FALSE(mol.HasPerceived(QZPerceived::Rings));

  // A caller's mask with the mode bit must not switch how the storage is read.
  mol.SetPerceived(0xFFFFFFFF, true);
  EXPECT_FALSE(mol.IsCompressed());
  mol.Compress();
  // The opposite case: clearing with a full mask must not make compressed storage be read as
  // uncompressed. ClearPerceived below has to keep the mode bit as well.
  mol.SetPerceived(0xFFFFFFFF, false);
  EXPECT_TRUE(mol.IsCompressed());
  mol.SetPerceived(QZPerceived::Aromaticity, true);
  mol.ClearPerceived();
  EXPECT_TRUE(mol.IsCompressed());
  EXPECT_FALSE(mol.HasPerceived(QZPerceived::Aromaticity));
  // The five chain atoms plus the two added above are still counted, so the storage is read in the
  // right mode.
  EXPECT_EQ(7u, mol.NumAtoms());
}

TEST(QZMiniMol, ReorderingIsNotImplemented) {
  RecordingHandler recorder;
  ScopedHandler scoped(recorder);
  QZErrorTesting::ScopedErrorsNotFatal notFatal;
  Chain chain;
  EXPECT_FALSE(chain.mol.OrderAtoms(chain.atoms));
  EXPECT_FALSE(chain.mol.OrderBonds({}));
  EXPECT_EQ((std::vector<std::string>{"QZMiniMol::OrderAtoms() method is not implemented yet!",
                                      "QZMiniMol::OrderBonds() method is not implemented yet!"}),
            recorder.Texts());
}

TEST(QZMiniMol, CopyFromWarnsAboutCisTransItCannotPlace) {
  QZGraphMolecule graph;
  // C-C=C with the far end bare: the double bond has no reference atom at its end.
  std::vector<QZAtomBase*> atoms = Build(graph, {6, 6, 6}, {{0, 1, 1}, {1, 2, 2}});
  // The value is written as plain tag data, because SetStereo takes reference atoms and this bond
  // has none to give at its far end.
  Bonds(graph)[1]->SetUIntData(QZFixedTag::BondStereo, QZStereo::Cis);
  RecordingHandler recorder;
  // The handler has to be in place before mol is built, since the copy constructor itself gives
  // the warning.
  ScopedHandler scoped(recorder);
  QZMiniMol mol(graph);
  EXPECT_EQ(std::vector<std::string>{"failed to set bond stereochem in QZMiniMol"},
            recorder.Texts());
  // The failure costs only the stereo mark: the atoms are still copied and the bond is left
  // without stereo.
  EXPECT_EQ(3u, mol.NumAtoms());
  EXPECT_FALSE(Bonds(mol)[1]->HasStereoSpecified(QZStereo::Any));
}

TEST(QZMiniMol, CopyFromCarriesAtomAndBondStereo) {
  QZGraphMolecule graph;
  // F/C=C/F and a tetrahedral carbon with four different neighbours.
  std::vector<QZAtomBase*> atoms =
      Build(graph, {9, 6, 6, 9, 6, 1, 17, 35, 8},
            {{0, 1, 1}, {1, 2, 2}, {2, 3, 1}, {4, 5, 1}, {4, 6, 1}, {4, 7, 1}, {4, 8, 1}});
  ASSERT_TRUE(
      Bonds(graph)[1]->SetStereo({atoms[0], atoms[3]}, QZStereo::CisTrans, QZStereo::Trans));
  // Atom 4 has neighbours 5 to 8. Naming three of them fixes the arrangement, with atom 5 as the
  // one left over.
  const std::vector<QZAtomBase*> refs = {atoms[6], atoms[7], atoms[8]};
  ASSERT_TRUE(atoms[4]->SetStereo(refs, QZStereo::Tetrahedral, QZStereo::Left));
  QZMiniMol mol(graph);
  const std::vector<QZAtomBase*> copies = Atoms(mol);
  EXPECT_EQ(QZStereo::Trans, Bonds(mol)[1]->GetStereo({copies[0], copies[3]}, QZStereo::CisTrans));
  EXPECT_EQ(QZStereo::Left,
            copies[4]->GetStereo({copies[6], copies[7], copies[8]}, QZStereo::Tetrahedral));
  // Swapping two reference atoms turns Left into Right, so the copy holds a real arrangement tied
  // to its atoms and not just a stored label.
  EXPECT_EQ(QZStereo::Right,
            copies[4]->GetStereo({copies[7], copies[6], copies[8]}, QZStereo::Tetrahedral));
}

TEST(QZMiniMol, CopyOfACompressedMoleculeIsCompressedAndIndependent) {
  // The chain lives on the heap so that it can be destroyed before the copy is read. Anything the
  // copy still shared with its source would then be gone.
  auto chain = std::make_unique<Chain>();
  chain->mol.SetEnergy(-2.5);
  chain->mol.SetDimension(3);
  // Group type 2 is also kept by Compress, so the copy should have exactly one group.
  chain->mol.NewGroup(2, std::vector<QZAtomBase*>{chain->atoms[1]});
  ASSERT_TRUE(chain->mol.Compress());
  std::unique_ptr<QZMolBase> copy(chain->mol.CreateCopy());
  chain.reset();
  auto* lean = dynamic_cast<QZMiniMol*>(copy.get());
  ASSERT_NE(nullptr, lean);
  EXPECT_TRUE(lean->IsCompressed());
  EXPECT_EQ(5u, lean->NumAtoms());
  EXPECT_EQ(5u, lean->NumBonds());
  EXPECT_STREQ("chain", lean->GetTitle());
  EXPECT_EQ(-2.5, lean->GetEnergy());
  EXPECT_EQ(3u, lean->GetDimension());
  const std::vector<QZAtomBase*> atoms = Atoms(*lean);
  EXPECT_EQ((Xyz{4, 40, -4}), CoordsOf(*lean, atoms[4]));
  EXPECT_EQ((std::vector<uint32_t>{4, 2, 1}), Indices(BondsOf(*atoms[2])));
  // Atoms must name the copy as their parent, not the destroyed source. The group's member is
  // likewise compared with the copy's own atom below.
  EXPECT_EQ(lean, atoms[2]->GetParent());
  const std::vector<QZGroupBase*> groups = QZGetLiveGroups(*lean);
  ASSERT_EQ(1u, groups.size());
  EXPECT_EQ(atoms[1], Collect(groups[0]->GetAtoms())[0]);
}

TEST(QZMiniMol, CopyOfAnUncompressedMoleculeIsCompacted) {
  Chain chain;
  // Deleting atom 0 also removes bond 0. Old atoms 1 to 4 become 0 to 3 in the copy, so bonds 1-2,
  // 2-3, 3-4 and 2-4 read as 0-1, 1-2, 2-3 and 1-3. The copy closes the gap yet stays in
  // uncompressed mode.
  chain.mol.DeleteAtom(chain.atoms[0]);
  QZMiniMol copy(chain.mol);
  EXPECT_FALSE(copy.IsCompressed());
  EXPECT_EQ(4u, copy.GetMaxAtomIdx());
  EXPECT_EQ((Xyz{1, 10, -1}), CoordsOf(copy, Atoms(copy)[0]));
  EXPECT_EQ((std::vector<std::pair<uint32_t, uint32_t>>{{0, 1}, {1, 2}, {2, 3}, {1, 3}}),
            Ends(copy));
}

// The copied generic data holds the source's array, laid out by its old indices: with the live
// atoms all at the origin nothing overwrites it, and the deleted atom's values would show through.
TEST(QZMiniMol, CopyDoesNotReadCoordinatesLaidOutByTheSourcesIndices) {
  QZMiniMol source;
  std::vector<QZAtomBase*> atoms = Build(source, {6, 7, 8});
  // Only the atom about to be deleted gets a position other than the origin. The copy's atom 0 is
  // the source's atom 1, so reading 5, 5, 5 there would mean the old layout was used.
  SetXyz(source, atoms[0], 5, 5, 5);
  source.DeleteAtom(atoms[0]);
  QZMiniMol copy(source);
  EXPECT_EQ((Xyz{0, 0, 0}), CoordsOf(copy, Atoms(copy)[0]));
  // The same check with a graph molecule in between, which must not pass the old layout on to the
  // second lean copy.
  QZGraphMolecule graph;
  graph.CopyFrom(source);
  QZMiniMol fromGraph(graph);
  EXPECT_EQ((Xyz{0, 0, 0}), CoordsOf(fromGraph, Atoms(fromGraph)[0]));
}

TEST(QZMiniMol, CopyFromItselfKeepsTheContent) {
  Chain chain;
  EXPECT_TRUE(chain.mol.CopyFrom(chain.mol));
  EXPECT_EQ(5u, chain.mol.NumAtoms());
  // The pointers are compared, so copying a molecule onto itself must leave its atoms in place,
  // not clear and rebuild them.
  EXPECT_EQ(chain.atoms, Atoms(chain.mol));
}

TEST(QZMiniMol, ScalarsCountsAndLookups) {
  Chain chain;
  QZMiniMol& mol = chain.mol;
  EXPECT_EQ(0.0, mol.GetEnergy());
  EXPECT_TRUE(mol.SetEnergy(1.25f));
  // 1.25 is exact in binary, so the value set as a float can be compared with a double without a
  // tolerance.
  EXPECT_EQ(1.25, mol.GetEnergy());
  EXPECT_TRUE(mol.SetDimension(2));
  EXPECT_EQ(2u, mol.GetDimension());
  // Energy and dimension have both been set by now, and there must still be a single holder under
  // this tag.
  EXPECT_EQ(1u, QZGetTagDataHolders(mol, QZSystem::QZGetTag("MiniMolTagDataTag")).size());
  // The cast gives the null pointer the type const char*. A null title reads back as an empty
  // string, not as a null pointer.
  EXPECT_TRUE(mol.SetTitle(static_cast<const char*>(nullptr)));
  EXPECT_STREQ("", mol.GetTitle());
  EXPECT_EQ(5u, mol.Count(QZCountKind::Atoms));
  EXPECT_EQ(5u, mol.Count(QZCountKind::Bonds));
  // The chain has coordinates, but they do not count as a conformer here.
  EXPECT_EQ(0u, mol.Count(QZCountKind::Conformers));
  // Bond 2 was made as 2-3 and is asked for as 3-2, so the lookup must not depend on the order of
  // the ends.
  EXPECT_EQ(Bonds(mol)[2], mol.GetBond(chain.atoms[3], chain.atoms[2]));
  EXPECT_EQ(nullptr, mol.GetBond(chain.atoms[0], chain.atoms[4]));
  EXPECT_EQ(nullptr, mol.GetBond(nullptr, nullptr));
  EXPECT_EQ(QZSystem::QZTypeId<QZMiniMol>, mol.GetDataType());
  EXPECT_TRUE(mol.IsDataType(QZSystem::QZTypeId<QZMolBase>));
  mol.Clear();
  EXPECT_EQ(0u, mol.NumAtoms());
  EXPECT_EQ(0u, mol.GetMaxBondIdx());
  EXPECT_EQ(0.0, mol.GetEnergy());
  // This holds both when Clear leaves no data object and when it leaves one without entries.
  EXPECT_FALSE(mol.GetImpl() && mol.GetImpl()->GetEntries().size() > 0);
}

TEST(QZMiniMol, RotorCountUsesTheRotatableBondTest) {
  QZMiniMol mol;
  // Butane: only the middle bond turns.
  Build(mol, {6, 6, 6, 6}, {{0, 1, 1}, {1, 2, 1}, {2, 3, 1}});
  EXPECT_EQ(1u, mol.Count(QZCountKind::Rotors));
  // The count is repeated after Compress because the bonds are then read from the other storage
  // form and must give the same answer.
  mol.Compress();
  EXPECT_EQ(1u, mol.Count(QZCountKind::Rotors));
}

}  // namespace

}  // namespace qzminimol_test
