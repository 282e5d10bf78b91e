// Ring perception: bridges are the only non-ring bonds, the perceived flag guards reruns, and long
// chains and rings need no call-stack depth. The ring-bond list gives the same verdict without
// reading or writing the flags.
#include <gtest/gtest.h>

#include <cstdint>  // for uint8_t, uint32_t, uint64_t
#include <random>   // for std::mt19937
#include <utility>  // for std::pair
#include <vector>   // for std::vector

#include "chem/model/qzgraphmolecule.h"      // for QZChem::QZGraphMolecule
#include "chem/model/qzmoltags.h"            // for QZChem::QZPerceived
#include "chem/model/qzringperception.h"     // for QZChem::QZPerceiveRings
#include "tests/chem/model/qzmolbuilding.h"  // for QZTest::AddGraph, AddChain, AddRing

namespace qzringperception_test {

namespace {

using QZChem::QZFindRingBonds;
using QZChem::QZGraphMolecule;
using QZChem::QZPerceiveRings;
using QZChem::QZPerceived::Rings;

TEST(QZPerceiveRings, IsolatedAtomAndChainAreNotInRing) {
  QZGraphMolecule mol;
  QZChem::QZAtomBase* lone = mol.NewAtom(8);
  const QZTest::Built chain = QZTest::AddChain(mol, 5);
  QZPerceiveRings(mol);
  EXPECT_TRUE(mol.HasPerceived(Rings));
  EXPECT_FALSE(lone->IsInRing());
  for (auto* atom : chain.atoms) EXPECT_FALSE(atom->IsInRing());
  for (auto* bond : chain.bonds) EXPECT_FALSE(bond->IsInRing());
}

TEST(QZPerceiveRings, CyclohexaneIsAllRing) {
  QZGraphMolecule mol;
  const QZTest::Built ring = QZTest::AddRing(mol, 6);
  QZPerceiveRings(mol);
  for (auto* atom : ring.atoms) EXPECT_TRUE(atom->IsInRing());
  for (auto* bond : ring.bonds) EXPECT_TRUE(bond->IsInRing());
}

// Two benzene rings joined by one bond: only the joining bond is a bridge.
TEST(QZPerceiveRings, BiphenylJoiningBondIsABridge) {
  QZGraphMolecule mol;
  const QZTest::Built built = QZTest::AddGraph(
      mol, std::vector<uint32_t>(12, 6),
      {{0, 1, 2}, {1, 2, 1}, {2, 3, 2}, {3, 4, 1}, {4, 5, 2}, {5, 0, 1}, {3, 6, 1},
       {6, 7, 2}, {7, 8, 1}, {8, 9, 2}, {9, 10, 1}, {10, 11, 2}, {11, 6, 1}});
  QZPerceiveRings(mol);
  for (size_t i = 0; i < built.bonds.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(built.bonds[i]->IsInRing(), i != 6);
  }
  for (auto* atom : built.atoms) EXPECT_TRUE(atom->IsInRing());
}

// A second bond to the same neighbour closes a two-atom cycle, so neither bond is a bridge.
TEST(QZPerceiveRings, TwoBondsBetweenTheSameAtomsAreInRing) {
  QZGraphMolecule mol;
  const QZTest::Built built = QZTest::AddGraph(mol, {6, 6, 8}, {{0, 1, 1}, {0, 1, 1}, {1, 2, 1}});
  QZPerceiveRings(mol);
  EXPECT_TRUE(built.bonds[0]->IsInRing());
  EXPECT_TRUE(built.bonds[1]->IsInRing());
  EXPECT_FALSE(built.bonds[2]->IsInRing());
  EXPECT_FALSE(built.atoms[2]->IsInRing());
}

TEST(QZPerceiveRings, SetFlagKeepsStaleFlagsUntilAnEdit) {
  QZGraphMolecule mol;
  const QZTest::Built chain = QZTest::AddChain(mol, 4);
  QZPerceiveRings(mol);
  chain.atoms[0]->SetInRing(true);
  QZPerceiveRings(mol);
  EXPECT_TRUE(chain.atoms[0]->IsInRing()) << "a set flag means no rerun";

  QZChem::QZBondBase* closure = mol.NewBond(chain.atoms[3], chain.atoms[0], 1);
  EXPECT_FALSE(mol.HasPerceived(Rings));
  QZPerceiveRings(mol);
  EXPECT_TRUE(closure->IsInRing());
  for (auto* bond : chain.bonds) EXPECT_TRUE(bond->IsInRing());
}

// 100000 atoms in one chain and in one ring: a recursive search would overflow the call stack.
TEST(QZPerceiveRings, VeryLongChainAndRing) {
  QZGraphMolecule chainMol;
  const QZTest::Built chain = QZTest::AddChain(chainMol, 100000);
  QZPerceiveRings(chainMol);
  EXPECT_FALSE(chain.atoms[50000]->IsInRing());
  EXPECT_FALSE(chain.bonds[50000]->IsInRing());

  QZGraphMolecule ringMol;
  const QZTest::Built ring = QZTest::AddRing(ringMol, 100000);
  QZPerceiveRings(ringMol);
  for (auto* atom : ring.atoms) ASSERT_TRUE(atom->IsInRing());
  for (auto* bond : ring.bonds) ASSERT_TRUE(bond->IsInRing());
}

TEST(QZPerceiveRings, DeletedAtomsAndBondsAreSkipped) {
  QZGraphMolecule mol;
  const QZTest::Built ring = QZTest::AddRing(mol, 5);
  mol.DeleteBond(ring.bonds[2]);
  QZPerceiveRings(mol);
  for (auto* atom : ring.atoms) EXPECT_FALSE(atom->IsInRing());
}

// A ring and a chain among many atoms without bonds, as a protein file read without connectivity
// gives, first or after them: stale ring flags on atoms without bonds and on a chain bond are
// cleared, and the ring and chain get the verdicts they get alone, from both calls.
TEST(QZPerceiveRings, FewBondedAtomsAmongManyWithout) {
  for (const bool ringFirst : {true, false}) {
    SCOPED_TRACE(testing::Message() << "ring first " << ringFirst);
    QZGraphMolecule mol;
    std::vector<QZChem::QZAtomBase*> loose;
    auto addLoose = [&] {
      for (int k = 0; k < 40; ++k) loose.push_back(mol.NewAtom(8));
    };
    if (!ringFirst) addLoose();
    const QZTest::Built ring = QZTest::AddRing(mol, 6);
    addLoose();
    const QZTest::Built chain = QZTest::AddChain(mol, 3);
    addLoose();
    for (size_t k = 0; k < loose.size(); k += 4) loose[k]->SetInRing(true);
    chain.bonds[0]->SetInRing(true);
    chain.atoms[1]->SetInRing(true);
    const std::vector<uint8_t> ringBonds = QZFindRingBonds(mol);
    QZPerceiveRings(mol);
    for (auto* atom : loose) EXPECT_FALSE(atom->IsInRing());
    for (auto* atom : ring.atoms) EXPECT_TRUE(atom->IsInRing());
    for (auto* atom : chain.atoms) EXPECT_FALSE(atom->IsInRing());
    for (auto* bond : ring.bonds) {
      EXPECT_TRUE(bond->IsInRing());
      EXPECT_EQ(ringBonds[bond->GetIdx()], 1);
    }
    for (auto* bond : chain.bonds) {
      EXPECT_FALSE(bond->IsInRing());
      EXPECT_EQ(ringBonds[bond->GetIdx()], 0);
    }
  }
}

// Whether end is reachable from begin without bond skipped: a bond is a ring bond exactly when
// its ends stay joined without it.
bool JoinedWithout(const std::vector<QZTest::BondSpec>& bonds, size_t skipped, uint32_t atoms) {
  std::vector<uint8_t> seen(atoms, 0);
  std::vector<uint32_t> queue{bonds[skipped].begin};
  seen[bonds[skipped].begin] = 1;
  for (size_t head = 0; head < queue.size(); ++head) {
    for (size_t k = 0; k < bonds.size(); ++k) {
      if (k == skipped) continue;
      for (const auto& [from, to] : {std::pair{bonds[k].begin, bonds[k].end},
                                     std::pair{bonds[k].end, bonds[k].begin}}) {
        if (from == queue[head] && !seen[to]) {
          seen[to] = 1;
          queue.push_back(to);
        }
      }
    }
  }
  return seen[bonds[skipped].end] != 0;
}

// Random graphs of a few components, with repeated bonds between the same atoms and atoms
// without bonds, against the definition itself, bond by bond and atom by atom, from both calls.
TEST(QZPerceiveRings, RandomGraphsAgreeWithTheDefinition) {
  std::mt19937 random(20261218);
  for (int trial = 0; trial < 200; ++trial) {
    SCOPED_TRACE(testing::Message() << "trial " << trial);
    const uint32_t atoms = 5 + random() % 40;
    const uint32_t bondCount = random() % (atoms + atoms / 2);
    std::vector<QZTest::BondSpec> bonds;
    for (uint32_t k = 0; k < bondCount; ++k) {
      const uint32_t begin = random() % atoms;
      const uint32_t end = (begin + 1 + random() % (atoms - 1)) % atoms;
      bonds.push_back({begin, end, 1});
    }
    QZGraphMolecule mol;
    const QZTest::Built built = QZTest::AddGraph(mol, std::vector<uint32_t>(atoms, 6), bonds);
    const std::vector<uint8_t> ringBonds = QZFindRingBonds(mol);
    QZPerceiveRings(mol);
    std::vector<bool> ringAtom(atoms, false);
    for (size_t k = 0; k < bonds.size(); ++k) {
      const bool ring = JoinedWithout(bonds, k, atoms);
      EXPECT_EQ(built.bonds[k]->IsInRing(), ring) << "bond " << k;
      EXPECT_EQ(ringBonds[built.bonds[k]->GetIdx()] != 0, ring) << "bond " << k;
      if (ring) ringAtom[bonds[k].begin] = ringAtom[bonds[k].end] = true;
    }
    for (uint32_t k = 0; k < atoms; ++k) {
      EXPECT_EQ(built.atoms[k]->IsInRing(), ringAtom[k]) << "atom " << k;
    }
  }
}

// A search that kept what it learnt under the stamp read before sees a new one, as after a
// setter call on every atom, even where every flag held its verdict already.
TEST(QZPerceiveRings, MovesTheChangeStampWhenNoFlagChanges) {
  QZGraphMolecule mol;
  for (int k = 0; k < 10; ++k) mol.NewAtom(8);
  const uint64_t before = mol.GetChangeStamp();
  QZPerceiveRings(mol);
  EXPECT_NE(mol.GetChangeStamp(), before);
}

// Methylbiphenyl, whose joint and methyl bonds are the bridges: the list agrees with the flags bond
// for bond, and asking for it sets no flag and no perceived bit.
TEST(QZFindRingBonds, AgreesWithTheFlagsAndLeavesThemAlone) {
  QZGraphMolecule mol;
  const QZTest::Built built = QZTest::AddGraph(
      mol, std::vector<uint32_t>(13, 6),
      {{0, 1, 2}, {1, 2, 1}, {2, 3, 2}, {3, 4, 1}, {4, 5, 2}, {5, 0, 1}, {3, 6, 1},
       {6, 7, 2}, {7, 8, 1}, {8, 9, 2}, {9, 10, 1}, {10, 11, 2}, {11, 6, 1}, {11, 12, 1}});
  const std::vector<uint8_t> ringBonds = QZFindRingBonds(mol);
  EXPECT_FALSE(mol.HasPerceived(Rings));
  for (auto* bond : built.bonds) EXPECT_FALSE(bond->IsInRing());
  QZPerceiveRings(mol);
  ASSERT_EQ(ringBonds.size(), mol.GetMaxBondIdx());
  for (size_t i = 0; i < built.bonds.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ringBonds[built.bonds[i]->GetIdx()] != 0, built.bonds[i]->IsInRing());
    EXPECT_EQ(built.bonds[i]->IsInRing(), i != 6 && i != 13);
  }
}

// Stale flags do not mislead it: a chain whose atoms and bonds claim to be in a ring has none.
TEST(QZFindRingBonds, IgnoresStaleFlags) {
  QZGraphMolecule mol;
  const QZTest::Built chain = QZTest::AddChain(mol, 4);
  for (auto* bond : chain.bonds) bond->SetInRing(true);
  for (const uint8_t ring : QZFindRingBonds(mol)) EXPECT_EQ(ring, 0);
}

}  // namespace

}  // namespace qzringperception_test
