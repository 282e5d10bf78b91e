// The residue predicates: atoms of one residue, bonds inside one residue, and membership in a set
// of atoms.
#include "chem/perception/residue/qzresiduepredicates.h"

#include <gtest/gtest.h>

#include <memory>  // for std::unique_ptr

#include "chem/model/qzgraphmolecule.h"  // for QZChem::QZGraphMolecule
#include "foundation/qzismemberptr.h"    // for QZSystem::QZIsMemberPtr

namespace qzresiduepredicates_test {

namespace {

// Only the name and number are set, so two records made with the same arguments agree in their
// other fields too.
QZChem::QZResidue Residue(const char* name, int number) {
  QZChem::QZResidue record;
  record.Name = name;
  record.ResidueNumber = number;
  return record;
}

}  // namespace

// An atom without residue data is in no residue, not even the default-constructed one, so missing
// data is kept apart from an empty record.
TEST(QZAtomIsInResidue, AtomsWithoutResidueDataAreInNone) {
  QZChem::QZGraphMolecule mol;
  QZChem::QZAtomBase* bare = mol.NewAtom(6);
  QZChem::QZAtomBase* ala = mol.NewAtom(6);
  QZChem::QZSetAtomResidue(*ala, Residue("ALA", 1));
  EXPECT_FALSE(QZChem::QZAtomIsInResidue(QZChem::QZResidue())(*bare));
  const QZChem::QZAtomIsInResidue inAla(Residue("ALA", 1));
  EXPECT_TRUE(inAla(*ala));
  EXPECT_FALSE(QZChem::QZAtomIsInResidue(Residue("ALA", 2))(*ala));
  // CreateCopy hands over a heap object that the caller owns; the copy must carry the residue it
  // matches as well.
  const std::unique_ptr<QZChem::QZAtomIsInResidue> copy(inAla.CreateCopy());
  EXPECT_TRUE((*copy)(*ala));
}

// Atoms a and b differ in serial number, occupancy and B-factor yet share a residue, while number
// 1 against 2 separates b from c. Two atoms without records also count as one residue, unlike in
// QZAtomIsInResidue.
TEST(QZIsIntraResidueBond, OnlyTheResidueOrderingCounts) {
  QZChem::QZGraphMolecule mol;
  QZChem::QZResidue first = Residue("GLY", 1);
  QZChem::QZResidue other = first;
  other.SerialNumber = 7;
  other.Occupancy = 0.5f;
  other.BFactor = 3.0f;
  QZChem::QZAtomBase* a = mol.NewAtom(6);
  QZChem::QZAtomBase* b = mol.NewAtom(6);
  QZChem::QZAtomBase* c = mol.NewAtom(6);
  QZChem::QZAtomBase* bareA = mol.NewAtom(6);
  QZChem::QZAtomBase* bareB = mol.NewAtom(6);
  QZChem::QZSetAtomResidue(*a, first);
  QZChem::QZSetAtomResidue(*b, other);
  QZChem::QZSetAtomResidue(*c, Residue("GLY", 2));
  const QZChem::QZIsIntraResidueBond intra;
  EXPECT_TRUE(intra(*mol.NewBond(a, b, 1)));
  EXPECT_FALSE(intra(*mol.NewBond(b, c, 1)));
  EXPECT_TRUE(intra(*mol.NewBond(bareA, bareB, 1)));
}

// The copy is taken between the two inserts, so a set shared between copies would show up as b
// being found in both.
TEST(QZIsMemberPtr, CopiesKeepTheirOwnSet) {
  QZChem::QZGraphMolecule mol;
  QZChem::QZAtomBase* a = mol.NewAtom(6);
  QZChem::QZAtomBase* b = mol.NewAtom(7);
  QZSystem::QZIsMemberPtr<QZChem::QZAtomBase> members;
  members.Insert(a);
  const std::unique_ptr<QZSystem::QZIsMemberPtr<QZChem::QZAtomBase>> copy(members.CreateCopy());
  members.Insert(b);
  EXPECT_TRUE(members(*b));
  EXPECT_TRUE((*copy)(*a));
  EXPECT_FALSE((*copy)(*b));
}

}  // namespace qzresiduepredicates_test
