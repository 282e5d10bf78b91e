// The checks of stereo drawn in 2D, their repairs, and the depiction pass.
#include <gtest/gtest.h>

#include <cmath>   // for std::cos, std::sin
#include <string>  // for std::string

#include "chem/depict/qzstereodepiction.h"      // for QZChem::QZCheckBondStereoDepiction, ...
#include "chem/model/qzbondbase.h"              // for QZChem::QZBondBase
#include "chem/model/qzgraphmolecule.h"         // for QZChem::QZGraphMolecule
#include "foundation/qztags.h"                  // for QZSystem::QZTagRegistry
#include "tests/chem/depict/qzdepicttesting.h"  // for QZDepictTesting::FromSmiles, ...
#include "tests/foundation/qzerrortesting.h"    // for QZErrorTesting::RecordingHandler

namespace qzstereodepiction_test {

namespace {

using namespace QZDepictTesting;

// C/C=C/C (trans) or C/C=C\C (cis), or CC=CC (no stereo), with the far methyl turned by twist
// degrees out of the plane about the double bond.
std::unique_ptr<QZChem::QZGraphMolecule> TwistedButene(const char* smiles, double twist) {
  // Atoms are numbered 0 to 3 along the chain, with the double bond from atom 1 to atom 2 lying on
  // the x axis. Placing atom 0 at (-0.5, 0.866) gives a bond of length one at 120 degrees.
  auto mol = FromSmiles(smiles);
  SetPoint(*mol, 1, 0.0, 0.0);
  SetPoint(*mol, 2, 1.0, 0.0);
  SetPoint(*mol, 0, -0.5, 0.866);
  const double angle = twist * kDegree;
  // Only the cis string counts as cis, so CC=CC is laid out like the trans form and its twist is
  // measured from there.
  const bool trans = std::string(smiles) != "C/C=C\\C";
  const double y = trans ? -0.866 * std::cos(angle) : 0.866 * std::cos(angle);
  // The methyl circles the x axis at radius 0.866, so its bond to atom 2 keeps length one at any
  // twist. For the cis string, 180 degrees gives y = -0.866, which is the trans drawing.
  SetPoint(*mol, 3, 1.5, y, 0.866 * std::sin(angle));
  // The dimension is 2 even where the twist leaves a z coordinate, because the whole-molecule
  // checks reject a molecule marked as 3D before its geometry could matter.
  mol->SetDimension(2);
  return mol;
}

struct DihedralCase {
  const char* what;
  const char* smiles;
  double twist;  // degrees away from the ideal drawing
  bool passes;
};

class BondStereoDihedral : public testing::TestWithParam<DihedralCase> {};

TEST_P(BondStereoDihedral, Rows) {
  const DihedralCase& row = GetParam();
  SCOPED_TRACE(row.what);
  auto mol = TwistedButene(row.smiles, row.twist);
  const QZChem::QZBondBase* bond = mol->GetBond(AtomAt(*mol, 1), AtomAt(*mol, 2));
  EXPECT_EQ(QZChem::QZCheckBondStereoDepiction(bond), row.passes);
}

// The rows put the tolerance between 0.5 and 2 degrees: cis passes at 0.5, while a twist of 2
// fails for cis and trans alike. A bond without specified stereo passes even at 90 degrees, since
// no drawing can contradict it.
INSTANTIATE_TEST_SUITE_P(
    Rows, BondStereoDihedral,
    testing::Values(DihedralCase{"trans at 178 degrees", "C/C=C/C", 2.0, false},
                    DihedralCase{"trans at 180 degrees", "C/C=C/C", 0.0, true},
                    DihedralCase{"cis at 0.5 degrees", "C/C=C\\C", 0.5, true},
                    DihedralCase{"cis at 2 degrees", "C/C=C\\C", 2.0, false},
                    DihedralCase{"cis drawn trans", "C/C=C\\C", 180.0, false},
                    DihedralCase{"no stereo at 90 degrees", "CC=CC", 90.0, true}));

TEST(BondStereoDepiction, NullBondFails) { EXPECT_FALSE(QZChem::QZCheckBondStereoDepiction(nullptr)); }

TEST(BondStereoDepiction, RepairTurnsTheSubstituentToTheRightSide) {
  auto mol = TwistedButene("C/C=C\\C", 180.0);  // specified cis, drawn trans
  EXPECT_FALSE(QZChem::QZHasCorrectBondStereoDepiction(*mol));
  EXPECT_TRUE(QZChem::QZCheckBondStereoDepiction2(*mol));
  // The repair must leave the methyl in the drawing plane, not merely twist it towards the right
  // side.
  EXPECT_NEAR(PointOf(*mol, 3).z, 0.0, 1e-9);
}

// C[C@](F)(Cl)Br: the centre is atom 1 with neighbours 0, 2, 3, 4 in that order.
std::unique_ptr<QZChem::QZGraphMolecule> DrawnCentre() {
  auto mol = FromSmiles("C[C@](F)(Cl)Br");
  // The neighbours form a cross around the centre: atom 0 at 180 degrees, 2 at 90, 3 at 0 and 4 at
  // 270, so no two share a direction.
  SetPoint(*mol, 1, 0.0, 0.0);
  SetPoint(*mol, 0, -1.0, 0.0);
  SetPoint(*mol, 2, 0.0, 1.0);
  SetPoint(*mol, 3, 1.0, 0.0);
  SetPoint(*mol, 4, 0.0, -1.0);
  mol->SetDimension(2);
  return mol;
}

TEST(AtomStereoDepiction, SpreadNeighboursPass) {
  auto mol = DrawnCentre();
  EXPECT_TRUE(QZChem::QZCheckAtomStereoDepiction(*AtomAt(*mol, 1)));
  EXPECT_TRUE(QZChem::QZHasCorrectAtomStereoDepiction(*mol));
}

TEST(AtomStereoDepiction, TwoNeighboursInOneDirectionFailAndTheSecondTurnsBy20Degrees) {
  auto mol = DrawnCentre();
  // Both atoms now lie at 180 degrees, at distances 1 and 2; the check compares directions, so the
  // different lengths do not help.
  SetPoint(*mol, 2, -2.0, 0.0);  // fluorine behind the methyl
  EXPECT_FALSE(QZChem::QZCheckAtomStereoDepiction(*AtomAt(*mol, 1)));
  EXPECT_TRUE(QZChem::QZCheckAtomStereoDepiction2(*mol));
  const Point f = PointOf(*mol, 2);
  // A turn from 180 to 200 degrees at the unchanged distance 2 puts the fluorine near (-1.879,
  // -0.684).
  EXPECT_NEAR(f.x, 2.0 * std::cos(200.0 * kDegree), 1e-6);
  EXPECT_NEAR(f.y, 2.0 * std::sin(200.0 * kDegree), 1e-6);
  EXPECT_NEAR(PointOf(*mol, 0).x, -1.0, 1e-9);  // the first neighbour stays
}

TEST(AtomStereoDepiction, HydrogenOnTheCentreFails) {
  auto mol = FromSmiles("[H][C@](C)(F)Cl");
  // Hydrogen and centre share the point (1, 1), so their bond has no direction. The other three
  // neighbours lie at 0, 90 and 180 degrees, which leaves the hydrogen as the sole cause of
  // failure.
  SetPoint(*mol, 1, 1.0, 1.0);
  SetPoint(*mol, 0, 1.0, 1.0);
  SetPoint(*mol, 2, 2.0, 1.0);
  SetPoint(*mol, 3, 1.0, 2.0);
  SetPoint(*mol, 4, 0.0, 1.0);
  mol->SetDimension(2);
  EXPECT_FALSE(QZChem::QZCheckAtomStereoDepiction(*AtomAt(*mol, 1)));
}

TEST(StereoDepiction, EmptyMoleculeIsCorrect) {
  QZChem::QZGraphMolecule mol;
  EXPECT_TRUE(QZChem::QZHasCorrectAtomStereoDepiction(mol));
  EXPECT_TRUE(QZChem::QZHasCorrectBondStereoDepiction(mol));
}

TEST(StereoDepiction, ThreeDimensionalMoleculeFailsWithOneWarningPerCheck) {
  auto mol = DrawnCentre();
  // The coordinates stay flat and correct; the dimension alone makes both checks fail.
  mol->SetDimension(3);
  QZErrorTesting::RecordingHandler handler;
  {
    QZErrorTesting::ScopedHandler scope(handler);
    EXPECT_FALSE(QZChem::QZHasCorrectAtomStereoDepiction(*mol));
    EXPECT_FALSE(QZChem::QZHasCorrectBondStereoDepiction(*mol));
  }
  ASSERT_EQ(handler.Messages().size(), 2u);
  EXPECT_EQ(handler.Messages()[0].text,
            "QZHasCorrectAtomStereoDepiction : molecule has to have 2D coordinates!");
  EXPECT_EQ(handler.Messages()[1].text,
            "QZHasCorrectBondStereoDepiction : molecule has to have 2D coordinates!");
}

TEST(StereoDepiction, DepictionPassDrawsStereoAndRemovesOldMarks) {
  for (const char* smiles : {"C[C@H](N)C(=O)O", "[H][C@@]12CCCC[C@@]1([H])CCCC2",
                             "C/C=C/C[C@@H](F)/C=C\\CC", "O[C@H]1CC[C@@H](CC1)C(C)(C)C"}) {
    SCOPED_TRACE(smiles);
    auto mol = FromSmiles(smiles);
    for (QZSystem::QZIterHandle<QZChem::QZBondBase> bond(mol->GetBonds()); bond; ++bond) {
      // Every bond gets a mark beforehand, so one that the pass left untouched would show up in
      // the loop below.
      bond->SetUIntData(QZSystem::QZTagRegistry::BondStereoTag, 1);
    }
    EXPECT_TRUE(QZChem::QZCorrectStereoDepiction(*mol));
    EXPECT_EQ(mol->GetDimension(), 2u);
    for (QZSystem::QZIterHandle<QZChem::QZBondBase> bond(mol->GetBonds()); bond; ++bond) {
      EXPECT_FALSE(bond->HasData(QZSystem::QZTagRegistry::BondStereoTag));
    }
  }
}

}  // namespace

}  // namespace qzstereodepiction_test
