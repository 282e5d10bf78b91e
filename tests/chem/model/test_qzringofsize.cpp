// Rings of exactly a given size: membership of atoms and bonds, the atoms of one such ring in ring
// order, and the neutral answers of requests that cannot fit.
#include <gtest/gtest.h>

#include <vector>  // for std::vector

#include "chem/model/qzgraphmolecule.h"      // for QZChem::QZGraphMolecule
#include "chem/model/qzringofsize.h"         // for QZChem::QZAtomIsInRingSize, ...
#include "chem/model/qzringperception.h"     // for QZChem::QZPerceiveRings
#include "tests/chem/model/qzmolbuilding.h"  // for QZTest::AddGraph, AddRing

namespace qzringofsize_test {

namespace {

using QZChem::QZAtomBase;
using QZChem::QZAtomGetRingOfSize;
using QZChem::QZAtomIsInRingSize;
using QZChem::QZBondIsInRingSize;
using QZChem::QZGraphMolecule;
using QZChem::QZRingSizeMemo;

// Naphthalene as carbons 0-9 with the fusion bond 9-4 last.
QZTest::Built AddNaphthalene(QZChem::QZMolBase& mol) {
  return QZTest::AddGraph(mol, std::vector<uint32_t>(10, 6),
                          {{0, 1, 1}, {1, 2, 1}, {2, 3, 1}, {3, 4, 1}, {4, 5, 1}, {5, 6, 1},
                           {6, 7, 1}, {7, 8, 1}, {8, 9, 1}, {9, 0, 1}, {9, 4, 1}});
}

TEST(QZRingOfSize, CyclopropaneBond) {
  QZGraphMolecule mol;
  const QZTest::Built ring = QZTest::AddRing(mol, 3);
  QZChem::QZPerceiveRings(mol);
  EXPECT_TRUE(QZBondIsInRingSize(ring.bonds[0], 3));
  EXPECT_FALSE(QZBondIsInRingSize(ring.bonds[0], 4));
  EXPECT_FALSE(QZBondIsInRingSize(ring.bonds[0], 2));
  EXPECT_TRUE(QZAtomIsInRingSize(ring.atoms[0], 3));
  EXPECT_FALSE(QZAtomIsInRingSize(ring.atoms[0], 2));
}

// Every simple cycle counts, not only the smallest ones: naphthalene's rim is a 10-ring.
TEST(QZRingOfSize, NaphthaleneSizesPerAtomAndBond) {
  QZGraphMolecule mol;
  const QZTest::Built n = AddNaphthalene(mol);
  QZChem::QZPerceiveRings(mol);
  struct Row {
    uint32_t size;
    bool fusionAtom, rimAtom, fusionBond, rimBond;
  };
  for (const Row& row : {Row{3, false, false, false, false}, Row{5, false, false, false, false},
                         Row{6, true, true, true, true}, Row{7, false, false, false, false},
                         Row{10, true, true, false, true}, Row{11, false, false, false, false}}) {
    SCOPED_TRACE(row.size);
    EXPECT_EQ(QZAtomIsInRingSize(n.atoms[9], row.size), row.fusionAtom);
    EXPECT_EQ(QZAtomIsInRingSize(n.atoms[1], row.size), row.rimAtom);
    EXPECT_EQ(QZBondIsInRingSize(n.bonds[10], row.size), row.fusionBond);
    EXPECT_EQ(QZBondIsInRingSize(n.bonds[1], row.size), row.rimBond);
  }
}

// Naphthalene and a 10-ring share atom indices 0-9; the memo of one gives the other nothing. Each
// question is asked twice, the second answer coming from the memo.
TEST(QZRingOfSize, MemoAnswersAsTheSearchDoes) {
  QZGraphMolecule naphthalene;
  QZGraphMolecule decane;
  const QZTest::Built n = AddNaphthalene(naphthalene);
  const QZTest::Built ring = QZTest::AddRing(decane, 10);
  QZChem::QZPerceiveRings(naphthalene);
  QZChem::QZPerceiveRings(decane);
  const auto askAll = [&] {
    std::vector<bool> answers;
    for (uint32_t size = 0; size <= 11; ++size) {
      for (uint32_t i = 0; i < 10; ++i) {
        answers.push_back(QZAtomIsInRingSize(n.atoms[i], size));
        answers.push_back(QZAtomIsInRingSize(ring.atoms[i], size));
      }
    }
    return answers;
  };
  const std::vector<bool> alone = askAll();
  const QZRingSizeMemo memo(naphthalene);
  EXPECT_EQ(askAll(), alone);
  EXPECT_EQ(askAll(), alone);
  EXPECT_TRUE(QZAtomIsInRingSize(ring.atoms[4], 10));
  EXPECT_FALSE(QZAtomIsInRingSize(ring.atoms[4], 6));
}

// Answers learnt for a size are the ones asked afterwards, for that molecule only: the memo reads
// them instead of searching (here told that naphthalene has six-rings at its atoms 0-4 alone), and
// a size it was not told is still searched.
TEST(QZRingOfSize, MemoServesLearntAnswers) {
  QZGraphMolecule naphthalene;
  const QZTest::Built n = AddNaphthalene(naphthalene);
  QZChem::QZPerceiveRings(naphthalene);
  QZGraphMolecule triangle;
  const QZTest::Built three = QZTest::AddRing(triangle, 3);
  QZChem::QZPerceiveRings(triangle);
  const QZRingSizeMemo memo(naphthalene);
  QZRingSizeMemo::Learn(naphthalene, 6, {1, 1, 1, 1, 1, 0, 0, 0, 0, 0});
  QZRingSizeMemo::Learn(triangle, 3, {0, 0, 0});
  EXPECT_TRUE(QZAtomIsInRingSize(n.atoms[4], 6));
  EXPECT_FALSE(QZAtomIsInRingSize(n.atoms[5], 6));
  EXPECT_TRUE(QZAtomIsInRingSize(n.atoms[5], 10));
  EXPECT_TRUE(QZAtomIsInRingSize(three.atoms[1], 3));
}

TEST(QZRingOfSize, ChainAndNullAreNeverInRing) {
  QZGraphMolecule mol;
  const QZTest::Built chain = QZTest::AddChain(mol, 4);
  QZChem::QZPerceiveRings(mol);
  EXPECT_FALSE(QZAtomIsInRingSize(chain.atoms[1], 3));
  EXPECT_FALSE(QZBondIsInRingSize(chain.bonds[1], 3));
  EXPECT_FALSE(QZAtomIsInRingSize(nullptr, 3));
  EXPECT_FALSE(QZBondIsInRingSize(nullptr, 3));
}

TEST(QZAtomGetRingOfSize, RingOrderFromTheFirstStartingBond) {
  QZGraphMolecule mol;
  const QZTest::Built n = AddNaphthalene(mol);
  QZChem::QZPerceiveRings(mol);
  std::vector<QZAtomBase*> ring;
  // Atom 9's bonds in order: 8-9, 9-0, 9-4; the first, towards 8, starts the search.
  ASSERT_TRUE(QZAtomGetRingOfSize(n.atoms[9], 6, ring));
  const std::vector<QZAtomBase*> six = {n.atoms[9], n.atoms[8], n.atoms[7],
                                        n.atoms[6], n.atoms[5], n.atoms[4]};
  EXPECT_EQ(ring, six);
  ASSERT_TRUE(QZAtomGetRingOfSize(n.atoms[9], 10, ring));
  const std::vector<QZAtomBase*> ten = {n.atoms[9], n.atoms[8], n.atoms[7], n.atoms[6],
                                        n.atoms[5], n.atoms[4], n.atoms[3], n.atoms[2],
                                        n.atoms[1], n.atoms[0]};
  EXPECT_EQ(ring, ten);
}

TEST(QZAtomGetRingOfSize, ImpossibleRequestsEmptyTheVector) {
  QZGraphMolecule mol;
  const QZTest::Built n = AddNaphthalene(mol);
  QZChem::QZPerceiveRings(mol);
  for (uint32_t size : {0u, 2u, 5u, 7u, 11u, 4000000000u}) {
    SCOPED_TRACE(size);
    std::vector<QZAtomBase*> ring(3, n.atoms[0]);
    EXPECT_FALSE(QZAtomGetRingOfSize(n.atoms[0], size, ring));
    EXPECT_TRUE(ring.empty());
  }
  std::vector<QZAtomBase*> ring(3, n.atoms[0]);
  EXPECT_FALSE(QZAtomGetRingOfSize(nullptr, 6, ring));
  EXPECT_TRUE(ring.empty());
}

// 20000 atoms in one ring: a path that long must live on an explicit stack.
TEST(QZRingOfSize, VeryLargeRingIsFoundWithoutRecursion) {
  QZGraphMolecule mol;
  const QZTest::Built ring = QZTest::AddRing(mol, 20000);
  QZChem::QZPerceiveRings(mol);
  EXPECT_TRUE(QZAtomIsInRingSize(ring.atoms[7], 20000));
  EXPECT_TRUE(QZBondIsInRingSize(ring.bonds[7], 20000));
  EXPECT_FALSE(QZAtomIsInRingSize(ring.atoms[7], 19999));
  std::vector<QZAtomBase*> found;
  ASSERT_TRUE(QZAtomGetRingOfSize(ring.atoms[0], 20000, found));
  EXPECT_EQ(found[1], ring.atoms[1]);
  EXPECT_EQ(found.back(), ring.atoms[19999]);
}

}  // namespace

}  // namespace qzringofsize_test
