// The whole-molecule layout: components side by side, the cyclohexane template, zigzag chains,
// the sulfonyl cross, cis/trans double bonds drawn as specified, reaction roles and map indices
// kept, a chain long enough that a recursive walk would overflow the stack, and a ring of 10^4
// atoms that closes.
#include <gtest/gtest.h>

#include <algorithm>  // for std::min, std::max
#include <cmath>      // for std::fabs, std::isfinite
#include <string>     // for std::string
#include <vector>     // for std::vector

#include "chem/depict/qzgenerate2d.h"        // for QZChem::QZGenerate2DCoordinates
#include "chem/depict/qzstereodepiction.h"   // for QZChem::QZHasCorrectBondStereoDepiction
#include "chem/model/qzbondbase.h"           // for QZChem::QZBondBase
#include "chem/model/qzgraphmolecule.h"      // for QZChem::QZGraphMolecule
#include "tests/chem/depict/qzdepicttesting.h"  // for QZDepictTesting::FromSmiles, ...

namespace qzgenerate2d_test {

namespace {

using QZChem::QZGenerate2DCoordinates;
using namespace QZDepictTesting;

struct Box {
  double minX, maxX, minY, maxY;
};

Box BoxOf(const QZChem::QZMolBase& mol, uint32_t first, uint32_t last) {
  Box box{1e9, -1e9, 1e9, -1e9};
  for (uint32_t idx = first; idx <= last; ++idx) {
    const Point p = PointOf(mol, idx);
    box = {std::min(box.minX, p.x), std::max(box.maxX, p.x), std::min(box.minY, p.y),
           std::max(box.maxY, p.y)};
  }
  return box;
}

TEST(Generate2DCoordinates, EmptyMoleculeSucceedsUnchanged) {
  QZChem::QZGraphMolecule mol;
  EXPECT_TRUE(QZGenerate2DCoordinates(mol));
  EXPECT_EQ(mol.GetDimension(), 0u);
}

TEST(Generate2DCoordinates, CyclohexaneTakesTheTemplateWithUnitBonds) {
  auto mol = FromSmiles("C1CCCCC1");
  ASSERT_TRUE(QZGenerate2DCoordinates(*mol));
  EXPECT_EQ(mol->GetDimension(), 2u);
  for (uint32_t i = 0; i < 6; ++i) {
    EXPECT_NEAR(Distance(*mol, i, (i + 1) % 6), 1.0, 0.005) << i;
    EXPECT_NEAR(AngleAt(*mol, (i + 5) % 6, i, (i + 1) % 6), 120.0, 1.0) << i;
  }
}

TEST(Generate2DCoordinates, TwoBenzenesStandTwoApartCentredOnTheAxis) {
  auto mol = FromSmiles("c1ccccc1.c1ccccc1");
  ASSERT_TRUE(QZGenerate2DCoordinates(*mol));
  const Box left = BoxOf(*mol, 0, 5);
  const Box right = BoxOf(*mol, 6, 11);
  EXPECT_NEAR(left.minX, 0.0, 1e-5);
  EXPECT_NEAR(right.minX - left.maxX, 2.0, 1e-5);
  EXPECT_NEAR(left.minY + left.maxY, 0.0, 1e-5);
  EXPECT_NEAR(right.minY + right.maxY, 0.0, 1e-5);
}

TEST(Generate2DCoordinates, ReactionGetsAGapBeforeItsProductsAndKeepsRoles) {
  auto mol = FromSmiles("CC.O>>CCO");
  std::vector<uint32_t> roles;
  for (uint32_t idx = 0; idx < mol->NumAtoms(); ++idx) roles.push_back(AtomAt(*mol, idx)->GetRxnRole());
  ASSERT_NE(roles.front(), roles.back());
  ASSERT_TRUE(QZGenerate2DCoordinates(*mol));
  const Box ethane = BoxOf(*mol, 0, 1);
  const Box water = BoxOf(*mol, 2, 2);
  const Box ethanol = BoxOf(*mol, 3, 5);
  EXPECT_NEAR(water.minX - ethane.maxX, 2.0, 1e-5);
  EXPECT_NEAR(ethanol.minX - water.maxX, 4.0, 1e-5);
  for (uint32_t idx = 0; idx < mol->NumAtoms(); ++idx) {
    EXPECT_EQ(AtomAt(*mol, idx)->GetRxnRole(), roles[idx]) << idx;
  }
  EXPECT_TRUE(mol->IsRxn());
}

TEST(Generate2DCoordinates, MapIndicesAreAsBefore) {
  auto mol = FromSmiles("[CH3:7]C1CCCCC1.[OH2:3]");
  ASSERT_TRUE(QZGenerate2DCoordinates(*mol));
  EXPECT_EQ(AtomAt(*mol, 0)->GetMapIdx(), 7u);
  EXPECT_EQ(AtomAt(*mol, 1)->GetMapIdx(), 0u);
  EXPECT_EQ(AtomAt(*mol, 7)->GetMapIdx(), 3u);
}

TEST(Generate2DCoordinates, HexaneIsAZigzagOfUnitBonds) {
  auto mol = FromSmiles("CCCCCC");
  ASSERT_TRUE(QZGenerate2DCoordinates(*mol));
  for (uint32_t i = 0; i + 1 < 6; ++i) EXPECT_NEAR(Distance(*mol, i, i + 1), 1.0, 1e-5) << i;
  for (uint32_t i = 1; i + 1 < 6; ++i) {
    EXPECT_NEAR(std::fabs(TurnAt(*mol, i - 1, i, i + 1)), 60.0, 1e-3) << i;
    if (i > 1) {
      EXPECT_LT(TurnAt(*mol, i - 2, i - 1, i) * TurnAt(*mol, i - 1, i, i + 1), 0.0) << i;
    }
  }
}

// In CC(C)CCC the branch atom 1 carries two methyls; the chain goes on through atom 3.
TEST(Generate2DCoordinates, BranchedChainContinuesThroughTheNonTerminalNeighbour) {
  auto mol = FromSmiles("CC(C)CCC");
  ASSERT_TRUE(QZGenerate2DCoordinates(*mol));
  EXPECT_NEAR(AngleAt(*mol, 0, 1, 2), 120.0, 1e-3);
  EXPECT_NEAR(AngleAt(*mol, 0, 1, 3), 120.0, 1e-3);
  EXPECT_NEAR(AngleAt(*mol, 2, 1, 3), 120.0, 1e-3);
  const double first = TurnAt(*mol, 1, 3, 4);
  const double second = TurnAt(*mol, 3, 4, 5);
  EXPECT_NEAR(std::fabs(first), 60.0, 1e-3);
  EXPECT_LT(first * second, 0.0);
  // A methyl continues the zigzag on the far side from atom 4.
  EXPECT_LT(TurnAt(*mol, 0, 1, 3) * first, 0.0);
}

TEST(Generate2DCoordinates, SulfonylDrawsItsOxygensOppositeEachOther) {
  auto mol = FromSmiles("CS(=O)(=O)N");
  ASSERT_TRUE(QZGenerate2DCoordinates(*mol));
  EXPECT_NEAR(AngleAt(*mol, 2, 1, 3), 180.0, 1e-3);
  EXPECT_NEAR(AngleAt(*mol, 0, 1, 4), 180.0, 1e-3);
  EXPECT_NEAR(AngleAt(*mol, 0, 1, 2), 90.0, 1e-3);
}

// The triple-bonded atoms 1 and 2 of but-2-yne and the allene centre 2 of penta-2,3-diene.
TEST(Generate2DCoordinates, AlleneAndAcetyleneAtomsAreDrawnStraight) {
  auto butyne = FromSmiles("CC#CC");
  ASSERT_TRUE(QZGenerate2DCoordinates(*butyne));
  EXPECT_NEAR(AngleAt(*butyne, 0, 1, 2), 180.0, 1e-3);
  EXPECT_NEAR(AngleAt(*butyne, 1, 2, 3), 180.0, 1e-3);
  auto allene = FromSmiles("CC=C=CC");
  ASSERT_TRUE(QZGenerate2DCoordinates(*allene));
  EXPECT_NEAR(AngleAt(*allene, 1, 2, 3), 180.0, 1e-3);
  EXPECT_NEAR(AngleAt(*allene, 0, 1, 2), 120.0, 1e-3);
}

TEST(Generate2DCoordinates, CisTransDoubleBondsComeOutAsSpecified) {
  for (const char* smiles : {"C/C=C/C", "C/C=C\\C", "CC/C(C)=C(/CC)C", "F/C=C/C=C\\C=C/Cl",
                             "C/C=C/c1ccccc1"}) {
    SCOPED_TRACE(smiles);
    auto mol = FromSmiles(smiles);
    ASSERT_TRUE(QZGenerate2DCoordinates(*mol));
    EXPECT_TRUE(QZChem::QZHasCorrectBondStereoDepiction(*mol));
  }
}

// 100 000 chain atoms: every walk of the layout keeps its own stack.
TEST(Generate2DCoordinates, LongChainIsLaidOutWithoutDeepRecursion) {
  QZChem::QZGraphMolecule mol;
  constexpr uint32_t kAtoms = 100000;
  QZChem::QZAtomBase* previous = nullptr;
  for (uint32_t i = 0; i < kAtoms; ++i) {
    QZChem::QZAtomBase* atom = mol.NewAtom(i % 50 == 7 ? 8 : 6);
    if (previous) mol.NewBond(previous, atom, 1);
    previous = atom;
  }
  ASSERT_TRUE(QZGenerate2DCoordinates(mol));
  for (uint32_t i : {1u, kAtoms / 2, kAtoms - 1}) {
    EXPECT_NEAR(Distance(mol, i - 1, i), 1.0, 1e-3) << i;
  }
}

// The ring is built as a regular polygon atom by atom from relative turns: in float, the turns and
// the points a thousand bonds from the first atom were rounded by a ten-millionth and a
// ten-thousandth, the same way at every step, and the last bond came out 83 bonds long.
TEST(Generate2DCoordinates, RingOfTenThousandAtomsCloses) {
  QZChem::QZGraphMolecule mol;
  constexpr uint32_t kAtoms = 10000;
  QZChem::QZAtomBase* first = mol.NewAtom(6);
  QZChem::QZAtomBase* previous = first;
  for (uint32_t i = 1; i < kAtoms; ++i) {
    QZChem::QZAtomBase* atom = mol.NewAtom(6);
    mol.NewBond(previous, atom, 1);
    previous = atom;
  }
  mol.NewBond(previous, first, 1);
  ASSERT_TRUE(QZGenerate2DCoordinates(mol));
  for (QZSystem::QZIterHandle<QZChem::QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    double p[3], q[3];
    mol.GetCoords(bond->GetBgn(), p);
    mol.GetCoords(bond->GetEnd(), q);
    ASSERT_NEAR(std::hypot(p[0] - q[0], p[1] - q[1]), 1.0, 1e-2)
        << bond->GetBgnIdx() << "-" << bond->GetEndIdx();
  }
}

// A methacrylate chain turns by a right angle at every quaternary carbon and folds over itself:
// the clash removal stops at its work limit and the drawing is still complete.
TEST(Generate2DCoordinates, FoldedPolymerIsLaidOutWithinTheWorkLimit) {
  std::string smiles = "C";
  for (int unit = 0; unit < 5000; ++unit) smiles += "C(C)(C(=O)OC)C";
  auto mol = FromSmiles(smiles);
  ASSERT_TRUE(QZGenerate2DCoordinates(*mol));
  EXPECT_EQ(mol->GetDimension(), 2u);
  for (uint32_t idx : {1u, 20000u, mol->NumAtoms() - 1}) {
    const Point p = PointOf(*mol, idx);
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << idx;
  }
}

// One atom bonded to 10^5 others: the steps that look at an atom's neighbours do so once per
// atom, not once per bond, so the star is laid out in time linear in its size.
TEST(Generate2DCoordinates, StarOfAHundredThousandAtomsIsLaidOut) {
  QZChem::QZGraphMolecule mol;
  QZChem::QZAtomBase* centre = mol.NewAtom(6);
  for (uint32_t i = 0; i < 100000; ++i) mol.NewBond(centre, mol.NewAtom(6), 1);
  ASSERT_TRUE(QZGenerate2DCoordinates(mol));
  EXPECT_EQ(mol.GetDimension(), 2u);
  uint32_t finite = 0;
  for (QZSystem::QZIterHandle<QZChem::QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    double xyz[3];
    mol.GetCoords(atom.operator->(), xyz);
    if (std::isfinite(xyz[0]) && std::isfinite(xyz[1])) ++finite;
  }
  EXPECT_EQ(finite, mol.NumAtoms());
}

}  // namespace

}  // namespace qzgenerate2d_test
