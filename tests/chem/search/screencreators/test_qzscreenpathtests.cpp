// Element paths, rings, neighbour stars and adjacent pairs on both sides: the shapes the screen
// tables ask for, found or not in small molecules, and found in a query only when its expressions
// force them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "chem/model/qzqbond.h"
#include "chem/search/screencreators/qzscreenpathtests.h"
#include "chem/search/screencreators/qzscreenside.h"
#include "foundation/qzbitvector.h"
#include "foundation/qziterhandle.h"
#include "tests/chem/query/qzexprtesting.h"
#include "tests/chem/query/qzexprtreetesting.h"
#include "tests/chem/search/screencreators/qzscreentesting.h"

namespace qzscreenpathtests_test {

using namespace QZChem;
using QZScreenTesting::Molecule;
using QZScreenTesting::PreparedQuery;
using QZSystem::QZBitVector;

// Allowed set for the ring tests, one bit per atom index: bit idx % 32 of word idx / 32. Eight
// full words admit indices 0 to 255, far more than the small molecules here need.
const std::vector<uint32_t> AllAtoms(8, 0xffffffffu);

// Element set whose bit positions are atomic numbers, so 119 bits cover 0 to 118.
QZBitVector NitrogenOxygen() {
  QZBitVector set;
  set.Resize(119);
  set.SetBit(7);
  set.SetBit(8);
  return set;
}

// A path list alternates elements and bond orders, with the orders at the odd positions and 0 for
// an open order. In these rows a path passes when it has an open order and no triple bond: orders
// 1, 2, 0 pass, while 1, 2 lack the open one and 1, 0, 3 hold a triple bond.
TEST(ScreenPathTests, BondPatternAllowsAromaticStandIns) {
  struct Row {
    std::vector<int> path;
    bool allowed;
  };
  const std::vector<Row> rows = {
      {{6, 1, 6, 2, 6, 0, 6}, true}, {{6, 1, 6, 1, 6, 1, 6}, false}, {{6, 2, 6, 2, 6}, false},
      {{6, 1, 6, 2, 6}, false},      {{6, 1, 6, 0, 6, 3, 6}, false}, {{6, 0, 6}, true},
  };
  for (const Row& row : rows) EXPECT_EQ(QZScreenPathBondPatternAllowed(row.path), row.allowed);
}

TEST(ScreenPathTests, ChainPaths) {
  // Reads as C-C=O: elements 6, 6, 8 joined by orders 1 and 2.
  const std::vector<int> ketone = {6, 1, 6, 2, 8};
  EXPECT_TRUE(QZScreenSide::Molecule(Molecule("CC(=O)C")).HasElementPath(ketone));
  // Ethanol has the same three elements in a row, so only the order of its C-O bond turns it away.
  EXPECT_FALSE(QZScreenSide::Molecule(Molecule("CCO")).HasElementPath(ketone));
  // Open orders let an aromatic bond stand for the single one.
  EXPECT_TRUE(QZScreenSide::Molecule(Molecule("c1ccccc1N")).HasElementPath({6, 1, 6, 0, 7}));
  EXPECT_FALSE(QZScreenSide::Molecule(Molecule("CCO")).HasElementPath({6, 2, 6}));
  // A wrong-length list is no path.
  EXPECT_FALSE(QZScreenSide::Molecule(Molecule("CC(=O)C")).HasElementPath({6, 1, 6, 2}));
  EXPECT_FALSE(QZScreenSide::Molecule(Molecule("CC(=O)C")).HasElementPath({}));

  EXPECT_TRUE(QZScreenSide::Query(*PreparedQuery("C-C=O")).HasElementPath(ketone));
  // The default bond fixes no order.
  EXPECT_FALSE(QZScreenSide::Query(*PreparedQuery("CC=O")).HasElementPath(ketone));
  // The middle atom may match a nitrogen, so a hit need not contain C-C=O.
  EXPECT_FALSE(QZScreenSide::Query(*PreparedQuery("C-[C,N]=O")).HasElementPath(ketone));
  // Both alternatives contain C-C=O, so whichever one matches brings the path along. In the next
  // query the alternative C-C has no oxygen, and one such alternative is enough to lose it.
  EXPECT_TRUE(QZScreenSide::Query(*PreparedQuery("[$(C-C=O),$(C-C(=O)-C)]")).HasElementPath(ketone));
  EXPECT_FALSE(QZScreenSide::Query(*PreparedQuery("[$(C-C=O),$(C-C)]")).HasElementPath(ketone));
}

TEST(ScreenPathTests, QueryBondStandsForAnOrder) {
  using namespace QZExprTreeTesting;
  const auto query = QZExprTesting::MakeQuery(
      {Elem(6), Elem(6), Elem(6)},
      {{0, 1, Make<QZAromOrBondOrderExpr>(1, true)}, {1, 2, Order(2)}});
  // The expectations below index the bonds in the order they were listed: bonds[0] is aromatic or
  // single, bonds[1] is double.
  std::vector<const QZQBondBase*> bonds;
  for (QZSystem::QZIterHandle<QZQBondBase> bond(query->GetQBonds()); bond; ++bond) {
    bonds.push_back(*bond);
  }
  ASSERT_EQ(bonds.size(), 2u);
  // The last argument says whether aromatic bonds may stand in. Without it, a bond that may be
  // aromatic does not count as single; with it the bond counts as single, but still not as double.
  EXPECT_FALSE(QZScreenQueryPathBondMatches(bonds[0], 1, false));
  EXPECT_TRUE(QZScreenQueryPathBondMatches(bonds[0], 1, true));
  EXPECT_FALSE(QZScreenQueryPathBondMatches(bonds[0], 2, true));
  EXPECT_TRUE(QZScreenQueryPathBondMatches(bonds[1], 2, false));
  EXPECT_FALSE(QZScreenQueryPathBondMatches(bonds[1], 1, true));
  // Order 0 accepts a bond of any order, but there must be a bond: a null one fails even here.
  EXPECT_TRUE(QZScreenQueryPathBondMatches(bonds[1], 0, false));
  EXPECT_FALSE(QZScreenQueryPathBondMatches(nullptr, 0, false));
}

TEST(ScreenPathTests, RingPaths) {
  // A ring list has as many orders as elements, here six of each; the last order belongs to the
  // bond that closes the ring back to the first atom. A chain list ends on an element instead.
  const std::vector<int> sixRing = {6, 0, 6, 0, 6, 0, 6, 0, 6, 0, 6, 0};
  EXPECT_TRUE(QZScreenSide::Molecule(Molecule("c1ccccc1")).HasRingElementPath(sixRing, AllAtoms));
  EXPECT_TRUE(QZScreenSide::Molecule(Molecule("C1CCCCC1")).HasRingElementPath(sixRing, AllAtoms));
  EXPECT_FALSE(QZScreenSide::Molecule(Molecule("C1CCCC1")).HasRingElementPath(sixRing, AllAtoms));
  // Hexane has the six carbons in a row but no closing bond.
  EXPECT_FALSE(QZScreenSide::Molecule(Molecule("CCCCCC")).HasRingElementPath(sixRing, AllAtoms));
  // Leaving one ring atom out breaks the ring; so does an allowed set too short for the atoms.
  const QZGraphMolecule cyclohexane = Molecule("C1CCCCC1");
  std::vector<uint32_t> allButOne = AllAtoms;
  QZSystem::QZIterHandle<QZAtomBase> first(cyclohexane.GetAtoms());
  // Clears the bit of one ring atom: for index 0, word 0 becomes 0xfffffffe.
  allButOne[first->GetIdx() / 32] &= ~(1u << (first->GetIdx() % 32));
  EXPECT_FALSE(QZScreenSide::Molecule(cyclohexane).HasRingElementPath(sixRing, allButOne));
  EXPECT_FALSE(QZScreenSide::Molecule(cyclohexane).HasRingElementPath(sixRing, {}));
  // Orders: cyclohexene has a double bond, benzene's aromatic bonds stand in for the first one.
  const std::vector<int> ene = {6, 2, 6, 0, 6, 0, 6, 0, 6, 0, 6, 0};
  EXPECT_TRUE(QZScreenSide::Molecule(Molecule("C1=CCCCC1")).HasRingElementPath(ene, AllAtoms));
  EXPECT_TRUE(QZScreenSide::Molecule(Molecule("c1ccccc1")).HasRingElementPath(ene, AllAtoms));
  EXPECT_FALSE(QZScreenSide::Molecule(Molecule("C1CCCCC1")).HasRingElementPath(ene, AllAtoms));
  const std::vector<int> pyridine = {7, 0, 6, 0, 6, 0, 6, 0, 6, 0, 6, 0};
  EXPECT_TRUE(QZScreenSide::Molecule(Molecule("c1ccncc1")).HasRingElementPath(pyridine, AllAtoms));
  // Aniline's nitrogen hangs on the ring, and the ring path needs it as a member.
  EXPECT_FALSE(QZScreenSide::Molecule(Molecule("c1ccccc1N")).HasRingElementPath(pyridine, AllAtoms));

  // Default bonds are enough here because every order in the list is open; only the elements and
  // the ring closure must be fixed.
  EXPECT_TRUE(QZScreenSide::Query(*PreparedQuery("C1CCCCC1")).HasRingElementPath(sixRing, AllAtoms));
  EXPECT_TRUE(QZScreenSide::Query(*PreparedQuery("c1ccccc1")).HasRingElementPath(sixRing, AllAtoms));
  EXPECT_FALSE(QZScreenSide::Query(*PreparedQuery("C1CCCC1")).HasRingElementPath(sixRing, AllAtoms));
  // One member may be a nitrogen, so six ring carbons are not certain.
  EXPECT_FALSE(QZScreenSide::Query(*PreparedQuery("C1CC[C,N]CC1")).HasRingElementPath(sixRing, AllAtoms));
  EXPECT_TRUE(QZScreenSide::Query(*PreparedQuery("C1=CCCCC1")).HasRingElementPath(ene, AllAtoms));
  EXPECT_FALSE(QZScreenSide::Query(*PreparedQuery("C1~CCCCC1")).HasRingElementPath(ene, AllAtoms));
}

TEST(ScreenPathTests, NeighbourStars) {
  // A star lists order and element pairs around a centre that is passed separately: =O, ~O and ~C
  // on carbon 6.
  const std::vector<int> carboxyl = {2, 8, 0, 8, 0, 6};
  EXPECT_TRUE(QZScreenSide::Molecule(Molecule("CC(=O)O")).HasElementBondPath(6, carboxyl, false));
  EXPECT_TRUE(QZScreenSide::Molecule(Molecule("CC(=O)OC")).HasElementBondPath(6, carboxyl, false));
  EXPECT_FALSE(QZScreenSide::Molecule(Molecule("CC=O")).HasElementBondPath(6, carboxyl, false));
  // Carbonic acid has three heavy neighbours, but all are oxygens and the star needs a carbon.
  EXPECT_FALSE(QZScreenSide::Molecule(Molecule("OC(=O)O")).HasElementBondPath(6, carboxyl, false));
  // With the ring flag every neighbour must be a ring atom.
  EXPECT_FALSE(QZScreenSide::Molecule(Molecule("CC(=O)O")).HasElementBondPath(6, carboxyl, true));
  EXPECT_TRUE(QZScreenSide::Molecule(Molecule("O=C1OCCC1")).HasElementBondPath(6, carboxyl, false));

  EXPECT_TRUE(QZScreenSide::Query(*PreparedQuery("CC(=O)O")).HasElementBondPath(6, carboxyl, false));
  EXPECT_FALSE(QZScreenSide::Query(*PreparedQuery("CC(~O)O")).HasElementBondPath(6, carboxyl, false));
  EXPECT_FALSE(QZScreenSide::Query(*PreparedQuery("CC=O")).HasElementBondPath(6, carboxyl, false));
  // A third neighbour that may be hydrogen does not make the centre heavy enough.
  EXPECT_FALSE(QZScreenSide::Query(*PreparedQuery("*C(=O)O")).HasElementBondPath(6, {2, 8, 0, 8}, false));
  // With nitrogen in place of the open atom, the third neighbour is certainly heavy, although the
  // star itself names only the two oxygens.
  EXPECT_TRUE(QZScreenSide::Query(*PreparedQuery("NC(=O)O")).HasElementBondPath(6, {2, 8, 0, 8}, false));
  EXPECT_TRUE(QZScreenSide::Query(*PreparedQuery("[$(CC(=O)O),$(CC(=O)OC)]")).HasElementBondPath(6,
                                              carboxyl, false));
  // The aldehyde alternative has no second oxygen, so the star is not certain.
  EXPECT_FALSE(QZScreenSide::Query(*PreparedQuery("[$(CC(=O)O),$(CC=O)]")).HasElementBondPath(6,
                                               carboxyl, false));
}

TEST(ScreenPathTests, AdjacentPairs) {
  const QZBitVector no = NitrogenOxygen();
  EXPECT_EQ(QZScreenSide::Molecule(Molecule("NO")).AdjacentElementPairs(no, no), 1u);
  // Both ends are in both sets, yet the bond counts once, not once per direction.
  EXPECT_EQ(QZScreenSide::Molecule(Molecule("NN")).AdjacentElementPairs(no, no), 1u);
  EXPECT_EQ(QZScreenSide::Molecule(Molecule("ON(O)O")).AdjacentElementPairs(no, no), 3u);
  EXPECT_EQ(QZScreenSide::Molecule(Molecule("NCO")).AdjacentElementPairs(no, no), 0u);

  EXPECT_EQ(QZScreenSide::Query(*PreparedQuery("NO")).AdjacentElementPairs(no, no), 1u);
  // The first atom's element is open, but both choices are in the set, so the pair is certain.
  // With * in the next query it is not.
  EXPECT_EQ(QZScreenSide::Query(*PreparedQuery("[N,O]O")).AdjacentElementPairs(no, no), 1u);
  EXPECT_EQ(QZScreenSide::Query(*PreparedQuery("*O")).AdjacentElementPairs(no, no), 0u);
  // Each alternative holds one such pair, so one is certain; C-C below holds none, which brings
  // the count to 0.
  EXPECT_EQ(QZScreenSide::Query(*PreparedQuery("[$(NO),$(NN)]")).AdjacentElementPairs(no, no), 1u);
  EXPECT_EQ(QZScreenSide::Query(*PreparedQuery("[$(NO),$(CC)]")).AdjacentElementPairs(no, no), 0u);
}

}  // namespace qzscreenpathtests_test
