// Residue entries: the atoms of a residue share its fields, keep their own, and a change of one
// atom's residue leaves the others' records as they were, in copies and across threads too.
#include "chem/perception/residue/qzresidueentry.h"

#include <gtest/gtest.h>

#include <memory>  // for std::unique_ptr
#include <thread>  // for std::thread
#include <vector>  // for std::vector

#include "chem/model/qzgraphmolecule.h"     // for QZChem::QZGraphMolecule
#include "chem/model/qzmoltags.h"           // for QZChem::QZFixedTag::Residue
#include "foundation/qzmempool.h"           // for QZSystem::QZPoolSizeClassFor
#include "tests/chem/model/qzmoltesting.h"  // for QZMolTesting::Atoms

namespace qzresidueentry_test {

namespace {

using QZChem::QZResidue;
using QZChem::QZResidueEntry;

// Half the cell a whole record per atom took.
static_assert(QZSystem::QZPoolSizeClassFor(sizeof(QZResidueEntry), alignof(QZResidueEntry)) == 40);

const QZResidueEntry& EntryOf(const QZChem::QZAtomBase& atom) {
  const QZResidueEntry* entry = QZChem::QZFindResidueEntry(atom, QZChem::QZFixedTag::Residue);
  EXPECT_NE(entry, nullptr);
  return *entry;
}

// An atom record of residue ALA 7 of chain A, with the atom's own fields made from serial.
QZResidue AtomOfAlanine(int serial) {
  QZResidue residue;
  residue.Name = "ALA";
  residue.ChainId = "A";
  residue.ResidueNumber = 7;
  residue.SerialNumber = serial;
  residue.Occupancy = 0.5f + 0.125f * serial;
  residue.BFactor = 10.0f * serial;
  residue.AlternateLocation = serial == 2 ? 'B' : ' ';
  residue.HetAtom = serial == 3;
  return residue;
}

// Three atoms of one residue, set one after another as a reader sets them.
std::vector<QZChem::QZAtomBase*> ThreeAlanineAtoms(QZChem::QZGraphMolecule& mol) {
  std::vector<QZChem::QZAtomBase*> atoms;
  for (int serial = 1; serial <= 3; ++serial) {
    atoms.push_back(mol.NewAtom(6));
    EXPECT_TRUE(QZChem::QZSetAtomResidue(*atoms.back(), AtomOfAlanine(serial)));
  }
  return atoms;
}

void ExpectRecord(const QZChem::QZAtomBase& atom, const QZResidue& expected) {
  const QZResidue got = QZChem::QZGetAtomResidue(atom);
  EXPECT_EQ(got.Name, expected.Name);
  EXPECT_EQ(got.ChainId, expected.ChainId);
  EXPECT_EQ(got.ResidueNumber, expected.ResidueNumber);
  EXPECT_EQ(got.SerialNumber, expected.SerialNumber);
  EXPECT_EQ(got.Occupancy, expected.Occupancy);
  EXPECT_EQ(got.BFactor, expected.BFactor);
  EXPECT_EQ(got.AlternateLocation, expected.AlternateLocation);
  EXPECT_EQ(got.HetAtom, expected.HetAtom);
}

TEST(QZResidueEntry, AtomsOfOneResidueShareItsFieldsAndKeepTheirOwn) {
  QZChem::QZGraphMolecule mol;
  const std::vector<QZChem::QZAtomBase*> atoms = ThreeAlanineAtoms(mol);
  for (int serial = 1; serial <= 3; ++serial) {
    SCOPED_TRACE(serial);
    ExpectRecord(*atoms[serial - 1], AtomOfAlanine(serial));
    EXPECT_TRUE(EntryOf(*atoms[serial - 1]).SharesResidueWith(EntryOf(*atoms[0])));
  }
  EXPECT_EQ(EntryOf(*atoms[1]).ResidueFields().Name, "ALA");
  EXPECT_EQ(EntryOf(*atoms[1]).ResidueFields().SerialNumber, 0);
  EXPECT_TRUE(QZChem::QZSameResidue(*atoms[0], *atoms[2]));
}

TEST(QZResidueEntry, ChangingOneAtomsResidueLeavesTheOthersRecords) {
  QZChem::QZGraphMolecule mol;
  const std::vector<QZChem::QZAtomBase*> atoms = ThreeAlanineAtoms(mol);
  QZResidue moved = AtomOfAlanine(2);
  moved.Name = "GLY";
  moved.SecondaryStructure = 5;
  ASSERT_TRUE(QZChem::QZSetAtomResidue(*atoms[1], moved));
  ExpectRecord(*atoms[0], AtomOfAlanine(1));
  ExpectRecord(*atoms[1], moved);
  ExpectRecord(*atoms[2], AtomOfAlanine(3));
  EXPECT_EQ(QZChem::QZGetAtomResidue(*atoms[1]).SecondaryStructure, 5);
  EXPECT_EQ(QZChem::QZGetAtomResidue(*atoms[2]).SecondaryStructure, 0);
  EXPECT_FALSE(EntryOf(*atoms[1]).SharesResidueWith(EntryOf(*atoms[0])));
  EXPECT_TRUE(EntryOf(*atoms[2]).SharesResidueWith(EntryOf(*atoms[0])));
  EXPECT_FALSE(QZChem::QZSameResidue(*atoms[0], *atoms[1]));

  // Set back to the residue's fields, the atom is one of the residue again.
  ASSERT_TRUE(QZChem::QZSetAtomResidue(*atoms[1], AtomOfAlanine(2)));
  ExpectRecord(*atoms[1], AtomOfAlanine(2));
  EXPECT_TRUE(QZChem::QZSameResidue(*atoms[0], *atoms[1]));
}

TEST(QZResidueEntry, CopiesShareTheRecordAndOutliveTheOriginal) {
  auto mol = std::make_unique<QZChem::QZGraphMolecule>();
  ThreeAlanineAtoms(*mol);
  QZChem::QZGraphMolecule copy;
  copy.CopyFrom(*mol);
  const std::vector<QZChem::QZAtomBase*> copied = QZMolTesting::Atoms(copy);
  ASSERT_EQ(copied.size(), 3u);
  EXPECT_TRUE(EntryOf(*copied[0]).SharesResidueWith(EntryOf(*QZMolTesting::Atoms(*mol)[0])));
  mol.reset();
  for (int serial = 1; serial <= 3; ++serial) {
    SCOPED_TRACE(serial);
    ExpectRecord(*copied[serial - 1], AtomOfAlanine(serial));
  }
}

// Copies of one molecule read and freed on several threads at once: the shares are counted
// atomically (the ThreadSanitizer build checks the counting).
TEST(QZResidueEntry, CopiesAreFreedOnSeveralThreadsAtOnce) {
  QZChem::QZGraphMolecule mol;
  ThreeAlanineAtoms(mol);
  std::vector<std::unique_ptr<QZChem::QZGraphMolecule>> copies;
  for (int i = 0; i < 4; ++i) {
    copies.push_back(std::make_unique<QZChem::QZGraphMolecule>());
    copies.back()->CopyFrom(mol);
  }
  std::vector<std::thread> threads;
  std::vector<int> serials(copies.size(), 0);
  for (size_t i = 0; i < copies.size(); ++i) {
    threads.emplace_back([&copies, &serials, i] {
      for (const QZChem::QZAtomBase* atom : QZMolTesting::Atoms(*copies[i]))
        serials[i] += QZChem::QZGetAtomResidue(*atom).SerialNumber;
      copies[i].reset();
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int sum : serials) EXPECT_EQ(sum, 6);
  ExpectRecord(*QZMolTesting::Atoms(mol)[2], AtomOfAlanine(3));
}

}  // namespace

}  // namespace qzresidueentry_test
