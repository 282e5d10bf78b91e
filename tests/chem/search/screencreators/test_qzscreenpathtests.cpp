// Element paths, rings, neighbour stars and adjacent pairs on both sides: the shapes the screen
// tables ask for, found or not in small molecules, and found in a query only when its expressions
// force them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "chem/model/qzqbond.h"
#include "chem/search/screencreators/qzscreenpathtests.h"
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

const std::vector<uint32_t> AllAtoms(8, 0xffffffffu);

QZBitVector NitrogenOxygen() {
  QZBitVector set;
  set.Resize(119);
  set.SetBit(7);
  set.SetBit(8);
  return set;
}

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
  const std::vector<int> ketone = {6, 1, 6, 2, 8};
  EXPECT_TRUE(QZScreenHasElementPath(Molecule("CC(=O)C"), ketone));
  EXPECT_FALSE(QZScreenHasElementPath(Molecule("CCO"), ketone));
  // Open orders let an aromatic bond stand for the single one.
  EXPECT_TRUE(QZScreenHasElementPath(Molecule("c1ccccc1N"), {6, 1, 6, 0, 7}));
  EXPECT_FALSE(QZScreenHasElementPath(Molecule("CCO"), {6, 2, 6}));
  // A wrong-length list is no path.
  EXPECT_FALSE(QZScreenHasElementPath(Molecule("CC(=O)C"), {6, 1, 6, 2}));
  EXPECT_FALSE(QZScreenHasElementPath(Molecule("CC(=O)C"), {}));

  EXPECT_TRUE(QZScreenQueryHasElementPath(*PreparedQuery("C-C=O"), ketone));
  // The default bond fixes no order.
  EXPECT_FALSE(QZScreenQueryHasElementPath(*PreparedQuery("CC=O"), ketone));
  EXPECT_FALSE(QZScreenQueryHasElementPath(*PreparedQuery("C-[C,N]=O"), ketone));
  EXPECT_TRUE(QZScreenQueryHasElementPath(*PreparedQuery("[$(C-C=O),$(C-C(=O)-C)]"), ketone));
  EXPECT_FALSE(QZScreenQueryHasElementPath(*PreparedQuery("[$(C-C=O),$(C-C)]"), ketone));
}

TEST(ScreenPathTests, QueryBondStandsForAnOrder) {
  using namespace QZExprTreeTesting;
  const auto query = QZExprTesting::MakeQuery(
      {Elem(6), Elem(6), Elem(6)},
      {{0, 1, Make<QZAromOrBondOrderExpr>(1, true)}, {1, 2, Order(2)}});
  std::vector<const QZQBondBase*> bonds;
  for (QZSystem::QZIterHandle<QZQBondBase> bond(query->GetQBonds()); bond; ++bond) {
    bonds.push_back(*bond);
  }
  ASSERT_EQ(bonds.size(), 2u);
  EXPECT_FALSE(QZScreenQueryPathBondMatches(bonds[0], 1, false));
  EXPECT_TRUE(QZScreenQueryPathBondMatches(bonds[0], 1, true));
  EXPECT_FALSE(QZScreenQueryPathBondMatches(bonds[0], 2, true));
  EXPECT_TRUE(QZScreenQueryPathBondMatches(bonds[1], 2, false));
  EXPECT_FALSE(QZScreenQueryPathBondMatches(bonds[1], 1, true));
  EXPECT_TRUE(QZScreenQueryPathBondMatches(bonds[1], 0, false));
  EXPECT_FALSE(QZScreenQueryPathBondMatches(nullptr, 0, false));
}

TEST(ScreenPathTests, RingPaths) {
  const std::vector<int> sixRing = {6, 0, 6, 0, 6, 0, 6, 0, 6, 0, 6, 0};
  EXPECT_TRUE(QZScreenHasRingElementPath(Molecule("c1ccccc1"), sixRing, AllAtoms));
  EXPECT_TRUE(QZScreenHasRingElementPath(Molecule("C1CCCCC1"), sixRing, AllAtoms));
  EXPECT_FALSE(QZScreenHasRingElementPath(Molecule("C1CCCC1"), sixRing, AllAtoms));
  EXPECT_FALSE(QZScreenHasRingElementPath(Molecule("CCCCCC"), sixRing, AllAtoms));
  // Leaving one ring atom out breaks the ring; so does an allowed set too short for the atoms.
  const QZGraphMolecule cyclohexane = Molecule("C1CCCCC1");
  std::vector<uint32_t> allButOne = AllAtoms;
  QZSystem::QZIterHandle<QZAtomBase> first(cyclohexane.GetAtoms());
  allButOne[first->GetIdx() / 32] &= ~(1u << (first->GetIdx() % 32));
  EXPECT_FALSE(QZScreenHasRingElementPath(cyclohexane, sixRing, allButOne));
  EXPECT_FALSE(QZScreenHasRingElementPath(cyclohexane, sixRing, {}));
  // Orders: cyclohexene has a double bond, benzene's aromatic bonds stand in for the first one.
  const std::vector<int> ene = {6, 2, 6, 0, 6, 0, 6, 0, 6, 0, 6, 0};
  EXPECT_TRUE(QZScreenHasRingElementPath(Molecule("C1=CCCCC1"), ene, AllAtoms));
  EXPECT_TRUE(QZScreenHasRingElementPath(Molecule("c1ccccc1"), ene, AllAtoms));
  EXPECT_FALSE(QZScreenHasRingElementPath(Molecule("C1CCCCC1"), ene, AllAtoms));
  const std::vector<int> pyridine = {7, 0, 6, 0, 6, 0, 6, 0, 6, 0, 6, 0};
  EXPECT_TRUE(QZScreenHasRingElementPath(Molecule("c1ccncc1"), pyridine, AllAtoms));
  EXPECT_FALSE(QZScreenHasRingElementPath(Molecule("c1ccccc1N"), pyridine, AllAtoms));

  EXPECT_TRUE(QZScreenQueryHasRingElementPath(*PreparedQuery("C1CCCCC1"), sixRing, AllAtoms));
  EXPECT_TRUE(QZScreenQueryHasRingElementPath(*PreparedQuery("c1ccccc1"), sixRing, AllAtoms));
  EXPECT_FALSE(QZScreenQueryHasRingElementPath(*PreparedQuery("C1CCCC1"), sixRing, AllAtoms));
  EXPECT_FALSE(QZScreenQueryHasRingElementPath(*PreparedQuery("C1CC[C,N]CC1"), sixRing, AllAtoms));
  EXPECT_TRUE(QZScreenQueryHasRingElementPath(*PreparedQuery("C1=CCCCC1"), ene, AllAtoms));
  EXPECT_FALSE(QZScreenQueryHasRingElementPath(*PreparedQuery("C1~CCCCC1"), ene, AllAtoms));
}

TEST(ScreenPathTests, NeighbourStars) {
  const std::vector<int> carboxyl = {2, 8, 0, 8, 0, 6};
  EXPECT_TRUE(QZScreenHasElementBondPath(Molecule("CC(=O)O"), 6, carboxyl, false));
  EXPECT_TRUE(QZScreenHasElementBondPath(Molecule("CC(=O)OC"), 6, carboxyl, false));
  EXPECT_FALSE(QZScreenHasElementBondPath(Molecule("CC=O"), 6, carboxyl, false));
  EXPECT_FALSE(QZScreenHasElementBondPath(Molecule("OC(=O)O"), 6, carboxyl, false));
  // With the ring flag every neighbour must be a ring atom.
  EXPECT_FALSE(QZScreenHasElementBondPath(Molecule("CC(=O)O"), 6, carboxyl, true));
  EXPECT_TRUE(QZScreenHasElementBondPath(Molecule("O=C1OCCC1"), 6, carboxyl, false));

  EXPECT_TRUE(QZScreenQueryHasElementBondPath(*PreparedQuery("CC(=O)O"), 6, carboxyl, false));
  EXPECT_FALSE(QZScreenQueryHasElementBondPath(*PreparedQuery("CC(~O)O"), 6, carboxyl, false));
  EXPECT_FALSE(QZScreenQueryHasElementBondPath(*PreparedQuery("CC=O"), 6, carboxyl, false));
  // A third neighbour that may be hydrogen does not make the centre heavy enough.
  EXPECT_FALSE(QZScreenQueryHasElementBondPath(*PreparedQuery("*C(=O)O"), 6, {2, 8, 0, 8}, false));
  EXPECT_TRUE(QZScreenQueryHasElementBondPath(*PreparedQuery("NC(=O)O"), 6, {2, 8, 0, 8}, false));
  EXPECT_TRUE(QZScreenQueryHasElementBondPath(*PreparedQuery("[$(CC(=O)O),$(CC(=O)OC)]"), 6,
                                              carboxyl, false));
  EXPECT_FALSE(QZScreenQueryHasElementBondPath(*PreparedQuery("[$(CC(=O)O),$(CC=O)]"), 6,
                                               carboxyl, false));
}

TEST(ScreenPathTests, AdjacentPairs) {
  const QZBitVector no = NitrogenOxygen();
  EXPECT_EQ(QZScreenCountAdjacentElementPairs(Molecule("NO"), no, no), 1u);
  EXPECT_EQ(QZScreenCountAdjacentElementPairs(Molecule("NN"), no, no), 1u);
  EXPECT_EQ(QZScreenCountAdjacentElementPairs(Molecule("ON(O)O"), no, no), 3u);
  EXPECT_EQ(QZScreenCountAdjacentElementPairs(Molecule("NCO"), no, no), 0u);

  EXPECT_EQ(QZScreenCountQueryAdjacentElementPairs(*PreparedQuery("NO"), no, no), 1u);
  EXPECT_EQ(QZScreenCountQueryAdjacentElementPairs(*PreparedQuery("[N,O]O"), no, no), 1u);
  EXPECT_EQ(QZScreenCountQueryAdjacentElementPairs(*PreparedQuery("*O"), no, no), 0u);
  EXPECT_EQ(QZScreenCountQueryAdjacentElementPairs(*PreparedQuery("[$(NO),$(NN)]"), no, no), 1u);
  EXPECT_EQ(QZScreenCountQueryAdjacentElementPairs(*PreparedQuery("[$(NO),$(CC)]"), no, no), 0u);
}

}  // namespace qzscreenpathtests_test
