// The dense-ring-system test on cages, fused rings and mixtures of ring systems, and the ring-size
// cap of the aromaticity search on lattices and macrocycles.
#include "chem/perception/qzdenseringsystem.h"

#include <gtest/gtest.h>

#include <vector>  // for std::vector

#include "chem/model/qzgraphmolecule.h"      // for QZChem::QZGraphMolecule
#include "chem/model/qzringperception.h"     // for QZChem::QZPerceiveRings
#include "tests/chem/model/qzmolbuilding.h"  // for QZTest::AddGraph, AddRing

namespace qzdenseringsystem_test {

namespace {

using QZTest::BondSpec;

void AddCubane(QZChem::QZMolBase& mol) {
  QZTest::AddGraph(mol, std::vector<uint32_t>(8, 6),
                   {{0, 1, 1}, {1, 2, 1}, {2, 3, 1}, {3, 0, 1}, {4, 5, 1}, {5, 6, 1}, {6, 7, 1},
                    {7, 4, 1}, {0, 4, 1}, {1, 5, 1}, {2, 6, 1}, {3, 7, 1}});
}

void AddNaphthalene(QZChem::QZMolBase& mol) {
  QZTest::AddGraph(mol, std::vector<uint32_t>(10, 6),
                   {{0, 1, 1}, {1, 2, 1}, {2, 3, 1}, {3, 4, 1}, {4, 5, 1}, {5, 0, 1}, {4, 6, 1},
                    {6, 7, 1}, {7, 8, 1}, {8, 9, 1}, {9, 5, 1}});
}

// Ten ring atoms and twelve ring bonds: a ratio of exactly 1.2.
void AddAdamantane(QZChem::QZMolBase& mol) {
  QZTest::AddGraph(mol, std::vector<uint32_t>(10, 6),
                   {{0, 1, 1}, {1, 2, 1}, {2, 3, 1}, {3, 4, 1}, {4, 5, 1}, {5, 0, 1}, {1, 6, 1},
                    {6, 7, 1}, {7, 3, 1}, {5, 8, 1}, {8, 9, 1}, {9, 7, 1}});
}

TEST(QZHasDenseRingSystem, RatioOfRingBondsToRingAtoms) {
  struct Row {
    const char* name;
    std::vector<void (*)(QZChem::QZMolBase&)> parts;
    bool expected;
  };
  const Row rows[] = {
      {"cubane: 1.5", {AddCubane}, true},
      {"naphthalene: 1.1", {AddNaphthalene}, false},
      {"adamantane: 1.2 in one system", {AddAdamantane}, false},
      {"cubane and naphthalene: 1.28, the cubane system dense", {AddCubane, AddNaphthalene}, true},
      {"two adamantanes: 1.2 in each system", {AddAdamantane, AddAdamantane}, false},
      {"no rings", {}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QZChem::QZGraphMolecule mol;
    for (auto add : row.parts) add(mol);
    QZChem::QZPerceiveRings(mol);
    EXPECT_EQ(QZChem::QZHasDenseRingSystem(mol), row.expected);
  }
}

// A ring of size atoms with a three-membered ring closed at every fourth atom by count chords.
void AddMacrocycleWithChords(QZChem::QZMolBase& mol, uint32_t size, uint32_t chords) {
  std::vector<BondSpec> bonds;
  for (uint32_t i = 0; i < size; ++i) bonds.push_back({i, (i + 1) % size, 1});
  for (uint32_t c = 0; c < chords; ++c) bonds.push_back({4 * c, 4 * c + 2, 1});
  QZTest::AddGraph(mol, std::vector<uint32_t>(size, 6), bonds);
  QZChem::QZPerceiveRings(mol);
}

TEST(QZCapAromaticRingSize, CapsOnlyLargeLimitsInMoleculesWithManyRings) {
  QZChem::QZGraphMolecule benzene;
  QZTest::AddRing(benzene, 6);
  QZChem::QZPerceiveRings(benzene);
  EXPECT_EQ(QZChem::QZCapAromaticRingSize(benzene, 49), 49u);
  EXPECT_EQ(QZChem::QZCapAromaticRingSize(benzene, 100), 6u);

  QZChem::QZGraphMolecule macrocycle;
  AddMacrocycleWithChords(macrocycle, 60, 0);
  EXPECT_EQ(QZChem::QZCapAromaticRingSize(macrocycle, 100), 60u);

  // 16 independent rings, ratio 1.25.
  QZChem::QZGraphMolecule chorded;
  AddMacrocycleWithChords(chorded, 60, 15);
  EXPECT_EQ(QZChem::QZCapAromaticRingSize(chorded, 100), 50u);

  // A 12 by 12 lattice: 121 independent rings, ratio 1.83.
  QZChem::QZGraphMolecule lattice;
  std::vector<BondSpec> bonds;
  for (uint32_t i = 0; i < 12; ++i) {
    for (uint32_t j = 0; j < 12; ++j) {
      if (j + 1 < 12) bonds.push_back({i * 12 + j, i * 12 + j + 1, 1});
      if (i + 1 < 12) bonds.push_back({i * 12 + j, (i + 1) * 12 + j, 1});
    }
  }
  QZTest::AddGraph(lattice, std::vector<uint32_t>(144, 6), bonds);
  QZChem::QZPerceiveRings(lattice);
  EXPECT_EQ(QZChem::QZCapAromaticRingSize(lattice, 144), 30u);
}

}  // namespace

}  // namespace qzdenseringsystem_test
