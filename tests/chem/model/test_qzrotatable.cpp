// Rotatable bonds: the non-terminal atom test, the bond test with and without counting hydrogens,
// the bond's IsRotor default, the QZIsRotor predicate and the molecule's rotor count.
#include "chem/model/qzrotatable.h"

#include <gtest/gtest.h>

#include <cstdint>  // for uint32_t
#include <memory>   // for std::unique_ptr

#include "chem/model/qzatombase.h"            // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"            // for QZChem::QZBondBase
#include "chem/model/qzisrotor.h"             // for QZChem::QZIsRotor
#include "chem/model/qzmolbase.h"             // for QZChem::QZMolBase
#include "chem/model/qzmoltags.h"             // for QZChem::QZCountKind
#include "tests/chem/model/qzatombuilding.h"  // for QZAtomBuilding::NewGraphMol, AddAtom, AddBonded

namespace qzrotatable_test {

namespace {

using QZChem::QZAtomBase;
using QZChem::QZBondBase;
using QZChem::QZIsNonTerminalAtom;
using QZChem::QZIsRotatableBond;
using QZChem::QZIsRotor;
using QZChem::QZMolBase;
using QZAtomBuilding::AddAtom;
using QZAtomBuilding::AddBonded;
using QZAtomBuilding::NewGraphMol;

// One molecule with the bond under test between left and right.
struct Case {
  // The raw pointers below refer to objects in this molecule, so they are usable only while the
  // Case lives. Returning a Case by value moves the unique_ptr and leaves the molecule where it
  // is, which keeps them valid.
  std::unique_ptr<QZMolBase> mol = NewGraphMol();
  QZAtomBase* left = nullptr;
  QZAtomBase* right = nullptr;
  QZBondBase* bond = nullptr;
};

// Builds `left - right` with order, then gives each end its further neighbours.
using Decorate = void (*)(Case&);

// The bond under test is made before decorate runs, so a decorator can reach it through c.bond, as
// the ring row does. A null decorate adds nothing, as for ethane.
Case Build(uint32_t leftH, uint32_t rightH, uint32_t order, Decorate decorate) {
  Case c;
  c.left = AddAtom(*c.mol, 6, leftH);
  c.right = AddAtom(*c.mol, 6, rightH);
  c.bond = c.mol->NewBond(c.left, c.right, order);
  if (decorate) decorate(c);
  return c;
}

TEST(QZIsRotatableBond, TheChemistryCases) {
  struct Row {
    const char* what;
    uint32_t leftH, rightH, order;
    Decorate decorate;
    bool withoutH, withH;
  };
  // The last two columns are the expected answers without and with hydrogens counted. They differ
  // only where an end has nothing but hydrogens besides the bond under test.
  const Row rows[] = {
      {"each end carries one further carbon", 2, 2, 1,
       [](Case& c) {
         AddBonded(*c.mol, c.left, 6, 3);
         AddBonded(*c.mol, c.right, 6, 3);
       },
       true, true},
      {"right end has only implicit hydrogens", 2, 3, 1,
       [](Case& c) { AddBonded(*c.mol, c.left, 6, 3); }, false, true},
      {"right end has only explicit hydrogens", 2, 0, 1,
       [](Case& c) {
         AddBonded(*c.mol, c.left, 6, 3);
         // These hydrogens are graph atoms, so right has four neighbours and still fails without
         // hydrogens: the test has to look at the element, not just the number of bonds.
         for (int i = 0; i < 3; ++i) AddBonded(*c.mol, c.right, 1);
       },
       false, true},
      {"right end with one explicit hydrogen and nothing else", 2, 0, 1,
       [](Case& c) {
         AddBonded(*c.mol, c.left, 6, 3);
         AddBonded(*c.mol, c.right, 1);
       },
       false, true},
      {"right end bare", 2, 0, 1, [](Case& c) { AddBonded(*c.mol, c.left, 6, 3); }, false, false},
      {"right end also carries a triple bond", 2, 0, 1,
       [](Case& c) {
         AddBonded(*c.mol, c.left, 6, 3);
         // The nitrogen would count as a further neighbour, yet the triple bond rules the end out
         // whether or not hydrogens count.
         AddBonded(*c.mol, c.right, 7, 0, 3);
       },
       false, false},
      {"left end carries a triple bond and a hydrogen", 0, 2, 1,
       [](Case& c) {
         AddBonded(*c.mol, c.left, 6, 1, 3);
         AddBonded(*c.mol, c.right, 6, 3);
       },
       false, false},
      {"double bond between substituted ends", 1, 1, 2,
       [](Case& c) {
         // Both ends have a further carbon, so the order of 2 alone decides the answer.
         AddBonded(*c.mol, c.left, 6, 3);
         AddBonded(*c.mol, c.right, 6, 3);
       },
       false, false},
      {"ring bond", 2, 2, 1,
       [](Case& c) {
         AddBonded(*c.mol, c.left, 6, 3);
         AddBonded(*c.mol, c.right, 6, 3);
         // The graph is the same as in the first row and holds no cycle; only the flag set here
         // turns the answer to false.
         c.bond->SetInRing(true);
       },
       false, false},
      {"ethane", 3, 3, 1, nullptr, false, true},
      {"a further double bond still counts as a neighbour", 2, 1, 1,
       [](Case& c) {
         AddBonded(*c.mol, c.left, 6, 3);
         // Unlike a triple bond, this one does not rule the end out: the oxygen is the neighbour
         // that makes right non-terminal without hydrogens.
         AddBonded(*c.mol, c.right, 8, 0, 2);
       },
       true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Case c = Build(row.leftH, row.rightH, row.order, row.decorate);
    ASSERT_NE(nullptr, c.bond);
    EXPECT_EQ(row.withoutH, QZIsRotatableBond(*c.bond, false));
    EXPECT_EQ(row.withH, QZIsRotatableBond(*c.bond, true));
    // The bond's own method and a default-constructed predicate must both agree with the answer
    // that leaves hydrogens out.
    EXPECT_EQ(row.withoutH, c.bond->IsRotor());
    EXPECT_EQ(row.withoutH, QZIsRotor()(*c.bond));
    EXPECT_EQ(row.withoutH, QZIsRotor(false)(*c.bond));
    EXPECT_EQ(row.withH, QZIsRotor(true)(*c.bond));
    // Swapping the ends changes nothing.
    ASSERT_TRUE(c.bond->SwapEnds());
    // Most one-sided rows put the deciding feature on right, so asking again after the swap shows
    // that neither end is treated specially.
    EXPECT_EQ(row.withoutH, QZIsRotatableBond(*c.bond, false));
    EXPECT_EQ(row.withH, QZIsRotatableBond(*c.bond, true));
  }
}

TEST(QZIsNonTerminalAtom, CountsNeighboursAndStopsAtATripleBond) {
  std::unique_ptr<QZMolBase> mol = NewGraphMol();
  QZAtomBase* methyl = AddAtom(*mol, 6, 3);
  QZAtomBase* middle = AddBonded(*mol, methyl, 6, 2);
  QZAtomBase* lone = AddAtom(*mol, 6, 4);
  QZAtomBase* nitrile = AddBonded(*mol, middle, 6);
  AddBonded(*mol, nitrile, 7, 0, 3);
  // Methyl has middle as its one graph neighbour, which is not enough; its three implicit
  // hydrogens tip the next answer.
  EXPECT_FALSE(QZIsNonTerminalAtom(*methyl, false));
  EXPECT_TRUE(QZIsNonTerminalAtom(*methyl, true));
  EXPECT_TRUE(QZIsNonTerminalAtom(*middle, false));
  // Hydrogens that are not graph atoms alone make an atom non-terminal when counted.
  EXPECT_FALSE(QZIsNonTerminalAtom(*lone, false));
  EXPECT_TRUE(QZIsNonTerminalAtom(*lone, true));
  // Two heavy neighbours, middle and the nitrogen, would suffice as they do for middle, but the
  // triple bond overrides the count.
  EXPECT_FALSE(QZIsNonTerminalAtom(*nitrile, false));
  EXPECT_FALSE(QZIsNonTerminalAtom(*nitrile, true));
}

TEST(QZIsRotatableBond, ABondWithAMissingEndIsNotRotatable) {
  std::unique_ptr<QZMolBase> mol = NewGraphMol();
  QZAtomBase* carbon = AddAtom(*mol, 6, 2);
  AddBonded(*mol, carbon, 6, 3);
  // Carbon already has another carbon neighbour, so the null end is what makes the bond fail.
  QZBondBase* dangling = mol->NewBond(carbon, nullptr, 1);
  ASSERT_NE(nullptr, dangling);
  EXPECT_FALSE(QZIsRotatableBond(*dangling, false));
  EXPECT_FALSE(QZIsRotatableBond(*dangling, true));
  EXPECT_FALSE(dangling->IsRotor());
}

TEST(QZIsRotor, CopiesKeepTheFlagAndTheMoleculeCountsWithoutHydrogens) {
  // Propane: neither bond rotates unless hydrogens count.
  std::unique_ptr<QZMolBase> mol = NewGraphMol();
  QZAtomBase* first = AddAtom(*mol, 6, 3);
  QZAtomBase* second = AddBonded(*mol, first, 6, 2);
  AddBonded(*mol, second, 6, 3);
  QZBondBase* bond = mol->GetBond(first, second);
  ASSERT_NE(nullptr, bond);
  const QZIsRotor counting(true);
  const std::unique_ptr<QZIsRotor> countingCopy(counting.CreateCopy());
  // The temporary is destroyed at the end of this statement, so the copy must carry the flag
  // itself.
  const std::unique_ptr<QZIsRotor> plainCopy(QZIsRotor(false).CreateCopy());
  EXPECT_TRUE((*countingCopy)(*bond));
  EXPECT_FALSE((*plainCopy)(*bond));
  EXPECT_EQ(0u, mol->Count(QZChem::QZCountKind::Rotors));
  // Butane's middle bond is the one rotor.
  AddBonded(*mol, first, 6, 3);
  // First has gained a carbon, so it gives up one of its three hydrogens to stay at four bonds.
  first->SetImplicitHCount(2);
  // In the four-carbon chain only first and second have two carbon neighbours each, so just the
  // bond between them counts. The earlier count of 0 must not survive the edit.
  EXPECT_EQ(1u, mol->Count(QZChem::QZCountKind::Rotors));
  EXPECT_TRUE(bond->IsRotor());
}

}  // namespace

}  // namespace qzrotatable_test
