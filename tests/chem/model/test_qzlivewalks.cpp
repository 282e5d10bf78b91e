// The live walks visit what the iterators hand out, in the same order: on the graph classes, whose
// lists they read directly, before and after deletions (which the lists keep until a sweep), and
// on a class of another kind, which they walk through its iterators.
#include "chem/model/qzlivewalks.h"

#include <gtest/gtest.h>

#include <vector>  // for std::vector

#include "chem/model/qzatombase.h"           // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"           // for QZChem::QZBondBase
#include "chem/model/qzgraphmolecule.h"      // for QZChem::QZGraphMolecule
#include "chem/model/qzminimol.h"            // for QZChem::QZMiniMol
#include "tests/chem/model/qzmolbuilding.h"  // for QZTest::AddGraph
#include "tests/chem/model/qzmoltesting.h"   // for QZMolTesting::Atoms, QZMolTesting::BondsOf

namespace qzlivewalks_test {

namespace {

using QZChem::QZAtomBase;
using QZChem::QZBondBase;
using QZChem::QZMolBase;

// Methylcyclopentane with an oxygen on the methyl: ring 0-4, carbon 5 on atom 0, oxygen 6 on 5.
QZTest::Built AddRingWithArm(QZMolBase& mol) {
  return QZTest::AddGraph(mol, {6, 6, 6, 6, 6, 6, 8},
                          {{0, 1, 1}, {1, 2, 1}, {2, 3, 1}, {3, 4, 1}, {4, 0, 1}, {0, 5, 1},
                           {5, 6, 2}});
}

std::vector<QZAtomBase*> WalkedAtoms(const QZMolBase& mol) {
  std::vector<QZAtomBase*> atoms;
  QZChem::QZForEachLiveAtom(mol, [&](const QZAtomBase* atom) {
    atoms.push_back(const_cast<QZAtomBase*>(atom));
  });
  return atoms;
}

std::vector<QZBondBase*> WalkedBonds(const QZAtomBase& atom) {
  std::vector<QZBondBase*> bonds;
  QZChem::QZForEachLiveBond(atom, [&](const QZBondBase* bond) {
    bonds.push_back(const_cast<QZBondBase*>(bond));
  });
  return bonds;
}

void ExpectWalksAsIterators(const QZMolBase& mol) {
  const std::vector<QZAtomBase*> atoms = QZMolTesting::Atoms(mol);
  EXPECT_EQ(WalkedAtoms(mol), atoms);
  for (const QZAtomBase* atom : atoms) {
    SCOPED_TRACE(atom->GetIdx());
    EXPECT_EQ(WalkedBonds(*atom), QZMolTesting::BondsOf(*atom));
  }
}

TEST(QZLiveWalks, VisitAGraphMoleculeAsItsIterators) {
  QZChem::QZGraphMolecule mol;
  AddRingWithArm(mol);
  ExpectWalksAsIterators(mol);
  EXPECT_EQ(WalkedAtoms(mol).size(), 7u);
}

TEST(QZLiveWalks, SkipDeletedBondsAndAtomsBeforeASweep) {
  QZChem::QZGraphMolecule mol;
  const QZTest::Built built = AddRingWithArm(mol);
  ASSERT_TRUE(mol.DeleteBond(built.bonds[1]));
  ExpectWalksAsIterators(mol);
  EXPECT_EQ(WalkedBonds(*built.atoms[1]), std::vector<QZBondBase*>{built.bonds[0]});
  ASSERT_TRUE(mol.DeleteAtom(built.atoms[6]));
  ExpectWalksAsIterators(mol);
  EXPECT_EQ(WalkedAtoms(mol).size(), 6u);
}

TEST(QZLiveWalks, VisitAMoleculeOfAnotherClassThroughItsIterators) {
  QZChem::QZGraphMolecule graph;
  AddRingWithArm(graph);
  const QZChem::QZMiniMol mini(graph);
  ExpectWalksAsIterators(mini);
  EXPECT_EQ(WalkedAtoms(mini).size(), 7u);
}

std::vector<QZBondBase*> WalkedBonds(const QZMolBase& mol) {
  std::vector<QZBondBase*> bonds;
  QZChem::QZForEachLiveBond(mol, [&](const QZBondBase* bond) {
    bonds.push_back(const_cast<QZBondBase*>(bond));
  });
  return bonds;
}

TEST(QZLiveWalks, VisitAMoleculesBondsAsItsIteratorBeforeAndAfterADeletion) {
  QZChem::QZGraphMolecule mol;
  const QZTest::Built built = AddRingWithArm(mol);
  EXPECT_EQ(WalkedBonds(mol), QZMolTesting::Bonds(mol));
  EXPECT_EQ(WalkedBonds(mol).size(), 7u);
  ASSERT_TRUE(mol.DeleteBond(built.bonds[3]));
  EXPECT_EQ(WalkedBonds(mol), QZMolTesting::Bonds(mol));
  EXPECT_EQ(WalkedBonds(mol).size(), 6u);
  const QZChem::QZMiniMol mini(mol);
  EXPECT_EQ(WalkedBonds(mini), QZMolTesting::Bonds(mini));
}

}  // namespace

}  // namespace qzlivewalks_test
