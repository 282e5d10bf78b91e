// The macrocycle layout of ring systems around a ring of 9 to 64 atoms, called directly: the gate,
// the refusals, drawings without clashes by the layout's clash score, ring double bonds drawn as
// their stereo says, and attached rings outside the macrocycle.
#include <gtest/gtest.h>

#include <cmath>   // for std::hypot, std::isfinite
#include <string>  // for std::string
#include <vector>  // for std::vector

#include "chem/depict/qzgenerate2d.h"           // for QZChem::QZGenerate2DCoordinates
#include "chem/depict/qzlayoutclashes.h"        // for QZChem::QZCountLayoutClashes
#include "chem/depict/qzlayoutwork.h"           // for QZChem::QZLayoutWork
#include "chem/depict/qzmacrocyclelayout.h"     // for QZChem::QZLayoutMacrocycle
#include "chem/depict/qzhexshape.h"             // for QZChem::QZHexShape
#include "chem/depict/qzmacrocyclerings.h"      // for QZChem::QZBranchSize, QZFindRingPath
#include "chem/depict/qzmacrocycleshapes.h"     // for QZChem::QZScoreShapeRotation
#include "chem/depict/qzstereodepiction.h"      // for QZChem::QZHasCorrectBondStereoDepiction
#include "chem/model/qzbondbase.h"              // for QZChem::QZBondBase
#include "chem/model/qzringperception.h"        // for QZChem::QZPerceiveRings
#include "tests/chem/depict/qzdepicttesting.h"  // for QZDepictTesting::FromSmiles

namespace qzmacrocyclelayout_test {

namespace {

using QZDepictTesting::FromSmiles;

std::unique_ptr<QZChem::QZGraphMolecule> RingSystem(const std::string& smiles) {
  auto mol = FromSmiles(smiles);
  QZChem::QZPerceiveRings(*mol);
  return mol;
}

std::string Ring(uint32_t n) { return "C1" + std::string(n - 1, 'C') + "1"; }

// The clash score of the drawing with every atom a layout group of its own, so that atoms of the
// ring system are scored against each other.
uint32_t ClashScore(QZChem::QZMolBase& mol) {
  QZChem::QZLayoutWork work(mol);
  int32_t group = 1;
  for (const uint32_t atom : work.AtomOrder()) {
    const QZDepictTesting::Point p = QZDepictTesting::PointOf(mol, atom);
    work.atoms[atom].x = static_cast<float>(p.x);
    work.atoms[atom].y = static_cast<float>(p.y);
    work.atoms[atom].group = group++;
  }
  return QZChem::QZCountLayoutClashes(work);
}

// The bond lengths of the drawing, shortest and longest.
std::pair<double, double> BondLengthRange(const QZChem::QZMolBase& mol) {
  double shortest = 1e9;
  double longest = 0.0;
  for (QZSystem::QZIterHandle<QZChem::QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    const double d = QZDepictTesting::Distance(mol, bond->GetBgnIdx(), bond->GetEndIdx());
    shortest = std::min(shortest, d);
    longest = std::max(longest, d);
  }
  return {shortest, longest};
}

TEST(QZMacrocycleLayout, Gate) {
  EXPECT_TRUE(QZChem::QZHasLargeRing(*RingSystem(Ring(12)), 9));
  EXPECT_FALSE(QZChem::QZHasLargeRing(*RingSystem(Ring(8)), 9));
  EXPECT_FALSE(QZChem::QZHasLargeRing(*RingSystem("c1ccc2ccccc2c1"), 9));
  // Four single bonds in the large ring, or one aromatic bond.
  EXPECT_TRUE(QZChem::QZHasLargeRing(*RingSystem("C1CCC=CC=CC=CCCC1"), 9));
  EXPECT_TRUE(QZChem::QZHasLargeRing(*RingSystem("c1ccccccccccccccccc1"), 9));
  // The small rings of a fused system are no large ring, whatever its atom count.
  EXPECT_FALSE(QZChem::QZHasLargeRing(*RingSystem("C1CCC2CC3CC4CCCCC4CC3CC2C1"), 9));
}

TEST(QZMacrocycleLayout, Refusals) {
  const struct {
    const char* what;
    std::string smiles;
  } rows[] = {
      {"eight atoms", Ring(8)},
      {"a ring of 65 atoms", Ring(65)},
      {"two 12-rings sharing a bond", "C12CCCCCCCCCCC1CCCCCCCCCC2"},
      {"a spiro ring that no bond can carry", "C1CCCCCCCCCC12CCC2"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    auto mol = RingSystem(row.smiles);
    EXPECT_FALSE(QZChem::QZLayoutMacrocycle(*mol));
  }
}

TEST(QZMacrocycleLayout, CyclononaneOnTwoCells) {
  auto mol = RingSystem(Ring(9));
  ASSERT_TRUE(QZChem::QZLayoutMacrocycle(*mol));
  // Eight bonds on the lattice; the ninth spans the dropped vertex, sqrt(3) long.
  uint32_t unit = 0;
  for (QZSystem::QZIterHandle<QZChem::QZBondBase> bond(mol->GetBonds()); bond; ++bond) {
    const double d = QZDepictTesting::Distance(*mol, bond->GetBgnIdx(), bond->GetEndIdx());
    if (std::fabs(d - 1.0) < 1e-3) ++unit;
  }
  EXPECT_EQ(unit, 8u);
  EXPECT_EQ(ClashScore(*mol), 0u);
}

// Every size from 9 to 64 atoms, and rings with hetero atoms, substituted fusion atoms and attached
// rings: every atom placed, no clashes, bonds about one long.
TEST(QZMacrocycleLayout, NoClashesFromNineToSixtyFour) {
  std::vector<std::string> inputs;
  for (uint32_t n = 9; n <= 64; ++n) inputs.push_back(Ring(n));
  const std::vector<std::string> others = {
      "C1COCCOCCOCCO1",                                     // 12-crown-4
      "C1COCCOCCOCCOCCOCCO1",                               // 18-crown-6
      "c1ccc2c(c1)CCCCCCCCCC2",                             // benzo-fused 12-ring
      "C1COCCOc2ccccc2OCCOCCOc2ccccc2OC1",                  // dibenzo-18-crown-6
      "C1CCCCCC2CCCCC2CCCCCC1",                             // cyclohexane fused to a 16-ring
      "C1CCCCCCCCCCCCCCN1",                                 // an azacycle of 16
      "c1cc2cc(c1)CCCCCCCCCC2",                             // a meta-bridged benzene
  };
  inputs.insert(inputs.end(), others.begin(), others.end());
  for (const std::string& smiles : inputs) {
    SCOPED_TRACE(smiles);
    auto mol = RingSystem(smiles);
    ASSERT_TRUE(QZChem::QZLayoutMacrocycle(*mol));
    EXPECT_EQ(ClashScore(*mol), 0u);
    const auto [shortest, longest] = BondLengthRange(*mol);
    EXPECT_GT(shortest, 0.9);
    EXPECT_LT(longest, 1.8);
  }
}

TEST(QZMacrocycleLayout, RingDoubleBondsKeepTheirStereo) {
  for (const char* smiles :
       {"C1CCCC/C=C/CCCCC1", "C1CCCC/C=C\\CCCCC1", "C1CC/C=C/CCCC/C=C\\CCCCC1",
        "C1CCCCCCC/C=C/C=C/CCCCCC1", "C1CCC/C=C\\CCCCCCCC/C=C/CCCCCC1"}) {
    SCOPED_TRACE(smiles);
    auto mol = RingSystem(smiles);
    ASSERT_TRUE(QZChem::QZLayoutMacrocycle(*mol));
    mol->SetDimension(2);
    EXPECT_TRUE(QZChem::QZHasCorrectBondStereoDepiction(*mol));
    EXPECT_EQ(ClashScore(*mol), 0u);
  }
}

// The positions of the boundary vertices with the given cell count.
std::vector<int32_t> PositionsWithCount(const std::vector<uint32_t>& counts, uint32_t count) {
  std::vector<int32_t> positions;
  for (size_t i = 0; i < counts.size(); ++i) {
    if (counts[i] == count) positions.push_back(static_cast<int32_t>(i));
  }
  return positions;
}

TEST(QZMacrocycleLayout, RotationScores) {
  // Three cells around one vertex: the three inner boundary vertices all point at that vertex.
  QZChem::QZHexShape triangle;
  for (const QZChem::QZHexCell& cell : {QZChem::QZHexCell{0, 0}, {1, 0}, {1, -1}}) {
    triangle.AddCell(cell);
  }
  const std::vector<QZChem::QZHexVertex> b = triangle.Boundary();
  const std::vector<uint32_t> c = QZChem::QZVertexCellCounts(triangle, b);
  const std::vector<int32_t> convex = PositionsWithCount(c, 1);
  const std::vector<int32_t> inner = PositionsWithCount(c, 2);
  ASSERT_EQ(inner.size(), 3u);
  const auto score = [&](const QZChem::QZMacrocycleSites& sites) {
    return QZChem::QZScoreShapeRotation(sites, triangle, b, c, 0);
  };
  EXPECT_EQ(score({{convex[0]}, {}}), -1);                       // hetero atom on a corner
  EXPECT_EQ(score({{inner[0]}, {}}), 0);                         // hetero atom in a notch
  EXPECT_EQ(score({{}, {{convex[0], 5}}}), 0);                   // site pointing out
  EXPECT_EQ(score({{}, {{inner[0], 3}}}), -30);                  // site pointing in
  EXPECT_EQ(score({{}, {{inner[0], 1}, {inner[1], 2}}}), -230);  // two at one inner vertex
  // Two cells: the inner vertices point at each other, both on the boundary.
  QZChem::QZHexShape pair;
  pair.AddCell({0, 0});
  pair.AddCell({1, 0});
  const std::vector<QZChem::QZHexVertex> pb = pair.Boundary();
  const std::vector<uint32_t> pc = QZChem::QZVertexCellCounts(pair, pb);
  const int32_t notch = PositionsWithCount(pc, 2).front();
  EXPECT_EQ(QZChem::QZScoreShapeRotation({{}, {{notch, 1}}}, pair, pb, pc, 0), -410);
  // An attached ring leaving at a notch does not fit; at two neighbouring corners it does.
  int32_t edge = 0;  // the first of two neighbouring corners
  while (!(pc[edge] == 1 && pc[edge + 1] == 1)) ++edge;
  EXPECT_FALSE(QZChem::QZFusedRingsFit({{notch, 0, true}}, pair, pb, pc, 0));
  EXPECT_TRUE(QZChem::QZFusedRingsFit({{edge, 0, true}, {edge + 1, 0, true}}, pair, pb, pc, 0));
}

// The searches keep their own stacks: a branch of 10^5 atoms is counted without deep recursion.
TEST(QZMacrocycleLayout, BranchOfAHundredThousandAtoms) {
  auto mol = RingSystem("C1CCCCCCCC1" + std::string(100000, 'C'));
  QZChem::QZAtomBase* ringAtom = QZDepictTesting::AtomAt(*mol, 8);
  QZChem::QZAtomBase* branch = QZDepictTesting::AtomAt(*mol, 9);
  EXPECT_EQ(QZChem::QZBranchSize(branch, ringAtom), 100000);
  EXPECT_EQ(QZChem::QZBranchSize(ringAtom, branch), 9);
  EXPECT_EQ(QZChem::QZBranchSize(nullptr, ringAtom), 0);
  QZChem::QZAtomPath path;
  ASSERT_TRUE(QZChem::QZFindRingPath(ringAtom, 9, path));
  EXPECT_EQ(path.size(), 9u);
  EXPECT_EQ(path.front(), ringAtom);
  EXPECT_FALSE(QZChem::QZFindRingPath(ringAtom, 10, path));
  EXPECT_TRUE(path.empty());
}

// Through the layout of a whole molecule: the macrocycle is drawn on the lattice (every ring angle
// 120 degrees) only when asked for, and its failure fails the layout.
TEST(QZMacrocycleLayout, LayoutOfWholeMolecules) {
  for (const bool macrocycle : {true, false}) {
    SCOPED_TRACE(macrocycle);
    auto mol = FromSmiles("CC1CCCCCCCCCCC1");  // atoms 1 to 12 form the ring
    ASSERT_TRUE(QZChem::QZGenerate2DCoordinates(*mol, macrocycle));
    const double angle = QZDepictTesting::AngleAt(*mol, 12, 1, 2);
    EXPECT_NEAR(angle, macrocycle ? 120.0 : 150.0, 0.5);
  }
  auto spiro = FromSmiles("C1CCCCCCCCCCC12CCC2");
  EXPECT_FALSE(QZChem::QZGenerate2DCoordinates(*spiro, true));
  EXPECT_NE(spiro->GetDimension(), 2u);
  EXPECT_TRUE(QZChem::QZGenerate2DCoordinates(*spiro, false));
}

// Rings beyond the largest macrocycle are no macrocycle the lattice draws: with the option on,
// the ordinary layout draws them, in time about linear in their size.
TEST(QZMacrocycleLayout, RingsBeyondTheLargestMacrocycleTakeTheOrdinaryLayout) {
  const struct {
    const char* what;
    std::string smiles;
  } rows[] = {
      {"a ring of 65 atoms", Ring(65)},
      {"a ring of 10^4 atoms", Ring(10000)},
      {"a ring of 70 atoms fused to a cyclohexane", "C1CC2CCCCC2" + std::string(68, 'C') + "1"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    auto mol = FromSmiles(row.smiles);
    ASSERT_TRUE(QZChem::QZGenerate2DCoordinates(*mol, true));
    EXPECT_EQ(mol->GetDimension(), 2u);
    uint32_t finite = 0;
    for (QZSystem::QZIterHandle<QZChem::QZAtomBase> atom(mol->GetAtoms()); atom; ++atom) {
      double xyz[3];
      mol->GetCoords(atom.operator->(), xyz);
      if (std::isfinite(xyz[0]) && std::isfinite(xyz[1])) ++finite;
    }
    EXPECT_EQ(finite, mol->NumAtoms());
  }
}

}  // namespace

}  // namespace qzmacrocyclelayout_test
