// Component and ring-system numbering: numbers follow the atom order of each part's first atom.
#include <gtest/gtest.h>

#include <vector>  // for std::vector

#include "chem/model/qzcomponents.h"         // for QZChem::QZDetermineComponents, ...RingSystems
#include "chem/model/qzgraphmolecule.h"      // for QZChem::QZGraphMolecule
#include "chem/model/qzringperception.h"     // for QZChem::QZPerceiveRings
#include "tests/chem/model/qzmolbuilding.h"  // for QZTest::AddGraph, AddRing

namespace qzcomponents_test {

namespace {

using QZChem::QZGraphMolecule;

// Biphenyl: atoms 0-5 and 6-11 are the two rings, bond 3-6 joins them.
const std::vector<QZTest::BondSpec> BiphenylBonds = {
    {0, 1, 2}, {1, 2, 1}, {2, 3, 2}, {3, 4, 1}, {4, 5, 2}, {5, 0, 1}, {3, 6, 1},
    {6, 7, 2}, {7, 8, 1}, {8, 9, 2}, {9, 10, 1}, {10, 11, 2}, {11, 6, 1}};

TEST(QZDetermineComponents, NumbersFollowFirstAtoms) {
  QZGraphMolecule mol;
  // Atom order: ethanol C, water O, ethanol C and O, a lone sodium.
  QZTest::AddGraph(mol, {6, 8, 6, 8, 11}, {{0, 2, 1}, {2, 3, 1}});
  std::vector<uint32_t> labels(mol.GetMaxAtomIdx(), 99);
  EXPECT_EQ(QZChem::QZDetermineComponents(mol, labels.data()), 3u);
  EXPECT_EQ(labels, (std::vector<uint32_t>{1, 2, 1, 1, 3}));
}

TEST(QZDetermineComponents, DeletedAtomKeepsZero) {
  QZGraphMolecule mol;
  const QZTest::Built built = QZTest::AddGraph(mol, {6, 6, 6}, {{0, 1, 1}, {1, 2, 1}});
  mol.DeleteAtom(built.atoms[1]);
  std::vector<uint32_t> labels(mol.GetMaxAtomIdx(), 99);
  EXPECT_EQ(QZChem::QZDetermineComponents(mol, labels.data()), 2u);
  EXPECT_EQ(labels, (std::vector<uint32_t>{1, 0, 2}));
}

TEST(QZDetermineComponents, EmptyMolecule) {
  QZGraphMolecule mol;
  EXPECT_EQ(QZChem::QZDetermineComponents(mol, nullptr), 0u);
}

TEST(QZDetermineRingSystems, BiphenylHasTwoNumberedInAtomOrder) {
  QZGraphMolecule mol;
  QZTest::AddGraph(mol, std::vector<uint32_t>(12, 6), BiphenylBonds);
  QZChem::QZPerceiveRings(mol);
  std::vector<uint32_t> labels(mol.GetMaxAtomIdx(), 99);
  EXPECT_EQ(QZChem::QZDetermineRingSystems(mol, labels.data()), 2u);
  EXPECT_EQ(labels, (std::vector<uint32_t>{1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2}));
}

TEST(QZDetermineRingSystems, FusedAndSpiroRingsAreOneSystemChainAtomsZero) {
  QZGraphMolecule mol;
  // Naphthalene (atoms 0-9, fused at 4-9), a methyl on atom 0 (atom 10), and a spiro[2.2]pentane
  // (atoms 11-15, spiro atom 11) as a second component.
  QZTest::AddGraph(mol, std::vector<uint32_t>(16, 6),
                   {{0, 1, 1}, {1, 2, 1}, {2, 3, 1}, {3, 4, 1}, {4, 5, 1}, {5, 6, 1},
                    {6, 7, 1}, {7, 8, 1}, {8, 9, 1}, {9, 0, 1}, {9, 4, 1}, {0, 10, 1},
                    {11, 12, 1}, {12, 13, 1}, {13, 11, 1}, {11, 14, 1}, {14, 15, 1},
                    {15, 11, 1}});
  QZChem::QZPerceiveRings(mol);
  std::vector<uint32_t> labels(mol.GetMaxAtomIdx(), 99);
  EXPECT_EQ(QZChem::QZDetermineRingSystems(mol, labels.data()), 2u);
  EXPECT_EQ(labels, (std::vector<uint32_t>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 2, 2, 2, 2, 2}));
}

}  // namespace

}  // namespace qzcomponents_test
