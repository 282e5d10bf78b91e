// Smallest ring sizes through atoms and bonds, on small cases whose answers are known by
// construction; the RDKit comparison covers the varied and the large molecules.
#include <gtest/gtest.h>

#include <vector>  // for std::vector

#include "chem/model/qzgraphmolecule.h"      // for QZChem::QZGraphMolecule
#include "chem/model/qzringperception.h"     // for QZChem::QZPerceiveRings
#include "chem/model/qzsmallestring.h"       // for QZChem::QZAtomGetSmallestRingSize, ...
#include "tests/chem/model/qzmolbuilding.h"  // for QZTest::AddGraph, AddChain, AddRing

namespace qzsmallestring_test {

namespace {

using QZChem::QZAtomGetSmallestRingSize;
using QZChem::QZBondGetSmallestRingSize;
using QZChem::QZGraphMolecule;

// A 3-ring fused to a 12-ring along bond 0-1, rings perceived: atom 12 is the 3-ring's own atom.
QZTest::Built AddFusedThreeAndTwelveRings(QZGraphMolecule& mol) {
  std::vector<QZTest::BondSpec> bonds;
  for (uint32_t i = 0; i < 12; ++i) bonds.push_back({i, (i + 1) % 12, 1});
  bonds.push_back({0, 12, 1});
  bonds.push_back({12, 1, 1});
  const QZTest::Built built = QZTest::AddGraph(mol, std::vector<uint32_t>(13, 6), bonds);
  QZChem::QZPerceiveRings(mol);
  return built;
}

TEST(QZSmallestRing, SingleRingsOfSmallAndLargeSize) {
  for (uint32_t size : {3u, 4u, 6u, 7u, 12u, 40u}) {
    SCOPED_TRACE(size);
    QZGraphMolecule mol;
    const QZTest::Built ring = QZTest::AddRing(mol, size);
    QZChem::QZPerceiveRings(mol);
    for (auto* atom : ring.atoms) EXPECT_EQ(QZAtomGetSmallestRingSize(atom), size);
    for (auto* bond : ring.bonds) EXPECT_EQ(QZBondGetSmallestRingSize(bond), size);
  }
}

TEST(QZSmallestRing, ChainAtomsAndNullGiveZero) {
  QZGraphMolecule mol;
  const QZTest::Built chain = QZTest::AddChain(mol, 3);
  QZChem::QZPerceiveRings(mol);
  EXPECT_EQ(QZAtomGetSmallestRingSize(chain.atoms[1]), 0u);
  EXPECT_EQ(QZBondGetSmallestRingSize(chain.bonds[0]), 0u);
  EXPECT_EQ(QZAtomGetSmallestRingSize(nullptr), 0u);
  EXPECT_EQ(QZBondGetSmallestRingSize(nullptr), 0u);
}

// A 3-ring fused to a 12-ring along bond 0-1: the fused atoms see 3, the far side of the 12-ring
// sees its 12-ring, larger than the bound of six that a first, cheap pass would look within.
TEST(QZSmallestRing, FusedSmallAndLargeRings) {
  QZGraphMolecule mol;
  const QZTest::Built built = AddFusedThreeAndTwelveRings(mol);
  EXPECT_EQ(QZAtomGetSmallestRingSize(built.atoms[0]), 3u);
  EXPECT_EQ(QZAtomGetSmallestRingSize(built.atoms[12]), 3u);
  EXPECT_EQ(QZAtomGetSmallestRingSize(built.atoms[6]), 12u);
  EXPECT_EQ(QZBondGetSmallestRingSize(built.bonds[0]), 3u);  // the fused bond 0-1
  EXPECT_EQ(QZBondGetSmallestRingSize(built.bonds[5]), 12u);
}

// Two bonds between the same atoms are in-ring for perception but make no ring of their own.
TEST(QZSmallestRing, ParallelBondsAloneAreNoRing) {
  QZGraphMolecule mol;
  const QZTest::Built built =
      QZTest::AddGraph(mol, {6, 6, 6, 6}, {{0, 1, 1}, {0, 1, 1}, {1, 2, 1}, {2, 3, 1}});
  QZChem::QZPerceiveRings(mol);
  ASSERT_TRUE(built.bonds[0]->IsInRing());
  // Nothing shorter closes, so the answer is the molecule's atom count.
  EXPECT_EQ(QZBondGetSmallestRingSize(built.bonds[0]), 4u);
  EXPECT_EQ(QZAtomGetSmallestRingSize(built.atoms[0]), 4u);
}

TEST(QZSmallestRing, ParallelBondBesideARingSeesTheRing) {
  QZGraphMolecule mol;
  // Cyclobutane with its bond 0-1 doubled as a second bond.
  const QZTest::Built built =
      QZTest::AddGraph(mol, {6, 6, 6, 6}, {{0, 1, 1}, {1, 2, 1}, {2, 3, 1}, {3, 0, 1}, {0, 1, 1}});
  QZChem::QZPerceiveRings(mol);
  EXPECT_EQ(QZBondGetSmallestRingSize(built.bonds[0]), 4u);
  EXPECT_EQ(QZBondGetSmallestRingSize(built.bonds[4]), 4u);
  EXPECT_EQ(QZAtomGetSmallestRingSize(built.atoms[0]), 4u);
}

// Ring flags are read as they stand: a chain atom flagged by hand has no ring bonds to close, so
// the answer is the largest possible size.
TEST(QZSmallestRing, FlagsWithoutRingBondsGiveTheAtomCount) {
  QZGraphMolecule mol;
  const QZTest::Built chain = QZTest::AddChain(mol, 5);
  QZChem::QZPerceiveRings(mol);
  chain.atoms[2]->SetInRing(true);
  chain.bonds[2]->SetInRing(true);
  EXPECT_EQ(QZAtomGetSmallestRingSize(chain.atoms[2]), 5u);
  EXPECT_EQ(QZBondGetSmallestRingSize(chain.bonds[2]), 5u);
}

// A ring of 100000 atoms: the search must not recurse and must answer the full size.
TEST(QZSmallestRing, VeryLargeRing) {
  QZGraphMolecule mol;
  const QZTest::Built ring = QZTest::AddRing(mol, 100000);
  QZChem::QZPerceiveRings(mol);
  EXPECT_EQ(QZAtomGetSmallestRingSize(ring.atoms[500]), 100000u);
  EXPECT_EQ(QZBondGetSmallestRingSize(ring.bonds[500]), 100000u);
}

// The fused 3- and 12-ring again, asked twice under one memo and once under a memo that kept the
// first memo's answers: every answer is the one worked out without a memo, and the memo of one
// molecule never answers for another's atoms of the same indices.
TEST(QZSmallestRing, MemoAnswersAsTheSearchDoes) {
  QZGraphMolecule fused;
  const QZTest::Built built = AddFusedThreeAndTwelveRings(fused);
  QZGraphMolecule other;
  const QZTest::Built ring = QZTest::AddRing(other, 13);
  QZChem::QZPerceiveRings(other);
  std::vector<uint32_t> expected;
  for (auto* atom : built.atoms) expected.push_back(QZAtomGetSmallestRingSize(atom));
  std::vector<uint32_t> kept;
  for (int memo = 0; memo < 2; ++memo) {
    const QZChem::QZSmallestRingMemo open(fused, kept);
    for (int round = 0; round < 2; ++round) {
      for (size_t i = 0; i < built.atoms.size(); ++i) {
        EXPECT_EQ(QZAtomGetSmallestRingSize(built.atoms[i]), expected[i]) << i;
        EXPECT_EQ(QZAtomGetSmallestRingSize(ring.atoms[i]), 13u) << i;
      }
    }
  }
  EXPECT_EQ(kept.size(), built.atoms.size());
}

}  // namespace

}  // namespace qzsmallestring_test
