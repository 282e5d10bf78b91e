// The work-record operations of residue perception: heavy degree, residue and code fields, and the
// flood fill that stops at atoms already in a chain.
#include "chem/perception/residue/qzresiduework.h"

#include <gtest/gtest.h>

#include <cstdint>  // for uint32_t
#include <vector>   // for std::vector

#include "chem/model/qzgraphmolecule.h"     // for QZChem::QZGraphMolecule
#include "tests/chem/model/qzmoltesting.h"  // for QZMolTesting::Build

namespace qzresiduework_test {

namespace {

using QZChem::QZAtomBase;
using QZChem::QZResidueAtomWork;

std::vector<QZResidueAtomWork> ZeroedWork(const QZChem::QZMolBase& mol) {
  return std::vector<QZResidueAtomWork>(mol.GetMaxAtomIdx(), QZResidueAtomWork{});
}

TEST(QZResidueWork, HeavyDegreeIgnoresHydrogensAndZeroOrderBonds) {
  QZChem::QZGraphMolecule mol;
  // A carbon with a carbon, a double-bonded oxygen, a hydrogen and a zero-order bond to a metal.
  const std::vector<QZAtomBase*> atoms =
      QZMolTesting::Build(mol, {6, 6, 8, 1, 26}, {{0, 1, 1}, {0, 2, 2}, {0, 3, 1}, {0, 4, 0}});
  EXPECT_EQ(QZChem::QZHeavyDegree(*atoms[0]), 2u);
  EXPECT_EQ(QZChem::QZHeavyDegree(*atoms[3]), 1u);
  EXPECT_EQ(QZChem::QZHeavyDegree(*atoms[4]), 0u);
}

TEST(QZResidueWork, ResidueFieldsArePaddedAndCut) {
  QZResidueAtomWork work{};
  QZChem::QZSetWorkResidue(work, "HOHX", 7, 'B');
  EXPECT_STREQ(work.residueName, "HOH");
  EXPECT_EQ(work.residueNumber, 7);
  EXPECT_EQ(work.chain, 'B');
  QZChem::QZSetWorkResidue(work, "H", -1, ' ');
  EXPECT_STREQ(work.residueName, "H  ");
  EXPECT_EQ(work.residueNumber, -1);
  QZChem::QZSetWorkResidue(work, nullptr, 0, 0);
  EXPECT_STREQ(work.residueName, "   ");
}

TEST(QZResidueWork, AtomCodeSetsItsName) {
  QZResidueAtomWork work{};
  QZChem::QZSetWorkAtomCode(work, 2);
  EXPECT_EQ(work.code, 2u);
  EXPECT_STREQ(work.atomName, " CA ");
  for (uint32_t nameless : {0u, 49u, 100000u}) {
    SCOPED_TRACE(nameless);
    QZChem::QZSetWorkAtomCode(work, nameless);
    EXPECT_EQ(work.code, nameless);
    EXPECT_STREQ(work.atomName, "");
  }
}

TEST(QZResidueWork, FloodStopsAtAtomsWithAChainAndReachesHydrogens) {
  QZChem::QZGraphMolecule mol;
  // 0-1-2-3 in a line, 1 with a hydrogen (4) and a zero-order bond to 5; atom 2 is already in
  // chain A, so 3 lies beyond the stop.
  const std::vector<QZAtomBase*> atoms = QZMolTesting::Build(
      mol, {6, 6, 7, 6, 1, 30}, {{0, 1, 1}, {1, 2, 1}, {2, 3, 1}, {1, 4, 1}, {1, 5, 0}});
  std::vector<QZResidueAtomWork> work = ZeroedWork(mol);
  QZChem::QZSetWorkResidue(work[2], "ALA", 1, 'A');
  QZChem::QZFloodResidue(*atoms[0], work.data(), "UNL", 3, 'C');
  for (uint32_t filled : {0u, 1u, 4u, 5u}) {
    SCOPED_TRACE(filled);
    EXPECT_STREQ(work[filled].residueName, "UNL");
    EXPECT_EQ(work[filled].residueNumber, 3);
    EXPECT_EQ(work[filled].chain, 'C');
  }
  EXPECT_STREQ(work[2].residueName, "ALA");
  EXPECT_EQ(work[2].chain, 'A');
  EXPECT_EQ(work[3].residueNumber, 0);
  EXPECT_EQ(work[3].chain, 0);
}

// Hetero groups flood without a chain letter: the blank then marks the filled atoms, so a ring ends.
TEST(QZResidueWork, FloodWithoutALetterMarksWithABlankAndEndsInRings) {
  QZChem::QZGraphMolecule mol;
  const std::vector<QZAtomBase*> atoms =
      QZMolTesting::Build(mol, {6, 6, 6, 8}, {{0, 1, 1}, {1, 2, 1}, {2, 0, 1}, {2, 3, 1}});
  std::vector<QZResidueAtomWork> work = ZeroedWork(mol);
  QZChem::QZFloodResidue(*atoms[1], work.data(), "UNL", 1, 0);
  for (uint32_t index = 0; index < 4; ++index) {
    SCOPED_TRACE(index);
    EXPECT_EQ(work[index].chain, ' ');
    EXPECT_EQ(work[index].residueNumber, 1);
  }
}

TEST(QZResidueWork, FloodStartingInAChainChangesNothing) {
  QZChem::QZGraphMolecule mol;
  const std::vector<QZAtomBase*> atoms = QZMolTesting::Build(mol, {6, 6}, {{0, 1, 1}});
  std::vector<QZResidueAtomWork> work = ZeroedWork(mol);
  QZChem::QZSetWorkResidue(work[0], "GLY", 4, 'A');
  QZChem::QZFloodResidue(*atoms[0], work.data(), "UNL", 9, 'B');
  EXPECT_STREQ(work[0].residueName, "GLY");
  EXPECT_EQ(work[1].chain, 0);
}

// A polymer-sized chain: the fill keeps its own stack instead of recursing once per atom.
TEST(QZResidueWork, FloodCoversALongChainWithoutRecursion) {
  QZChem::QZGraphMolecule mol;
  constexpr uint32_t kLength = 200000;
  std::vector<QZAtomBase*> atoms;
  atoms.reserve(kLength);
  for (uint32_t i = 0; i < kLength; ++i) {
    atoms.push_back(mol.NewAtom(6));
    if (i > 0) mol.NewBond(atoms[i - 1], atoms[i], 1);
  }
  std::vector<QZResidueAtomWork> work = ZeroedWork(mol);
  QZChem::QZFloodResidue(*atoms[0], work.data(), "UNL", 1, 'A');
  uint32_t filled = 0;
  for (const QZResidueAtomWork& record : work) filled += record.chain == 'A';
  EXPECT_EQ(filled, kLength);
}

}  // namespace

}  // namespace qzresiduework_test
