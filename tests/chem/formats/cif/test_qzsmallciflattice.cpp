// Lattice expansion: atoms from sites, fragments joined across cell faces by whole lattice
// translates, the order of the joined molecule, and the translates of two boxes.
#include "chem/formats/cif/qzsmallciflattice.h"

#include <gtest/gtest.h>

#include <string>  // for std::string
#include <vector>  // for std::vector

#include "chem/formats/cif/qzsmallcifsites.h"       // for QZChem::CifFileAtomSite
#include "chem/formats/cif/qzsmallciftranslates.h"  // for QZChem::QZCifBox
#include "chem/model/qzbondbase.h"                  // for QZChem::QZBondBase
#include "chem/model/qzgraphmolecule.h"             // for QZChem::QZGraphMolecule
#include "tests/chem/formats/cif/qzciftesting.h"    // for QZCIFTesting::Atoms

namespace qzsmallciflattice_test {

using QZChem::CifFileAtomSite;
using QZChem::QZCifCellMatrix;

// Builds small cubic crystals from a few fractional sites and checks how separate pieces are
// joined into one molecule by moving them whole cell edges. Sites makes a row of atoms along x,
// Build turns them into a molecule, joins its fragments and reads back names, x coordinates and
// the bond count. Because the cell is cubic, a cartesian x is the fraction times the edge, so
// expected values can be worked out by hand: 0.6 in a cell of 14 is 8.4. The last test calls the
// translate search directly, with two boxes and no molecule.
QZCifCellMatrix Cubic(double a) { return {a, 0, 0, 0, a, 0, 0, 0, a}; }

// Sites along x at y = z = 0.5.
std::vector<CifFileAtomSite> Sites(const std::vector<std::pair<const char*, double>>& xs,
                                   int32_t element = 6) {
  std::vector<CifFileAtomSite> sites;
  for (const auto& x : xs) {
    sites.emplace_back(x.first, element, std::array<double, 3>{x.second, 0.5, 0.5});
  }
  return sites;
}

// The names and xs run in parallel, in the atom order of the joined molecule, so an index is a
// place in that order and not in the site list.
struct Built {
  std::vector<std::string> names;
  std::vector<double> xs;
  size_t bonds;
};

// Adds the sites first and joins second, since the join works on the fragments already in the
// molecule. A failed join is reported only through ok; a caller that passes none still gets the
// atoms as they stand.
Built Build(const std::vector<CifFileAtomSite>& sites, const QZCifCellMatrix& matrix,
            bool* ok = nullptr) {
  QZChem::QZGraphMolecule mol;
  QZChem::AddCifFileAtomSitesToMol(sites, mol, true, "t", matrix);
  const bool combined = QZChem::CombineFragmentsByLatticeTranslates(mol, matrix);
  if (ok) *ok = combined;
  // The bonds are counted after the join, so bonds made through a cell face are included.
  Built built{{}, {}, mol.NumBonds()};
  for (QZChem::QZAtomBase* atom : QZCIFTesting::Atoms(mol)) {
    double xyz[3];
    mol.GetCoords(atom, xyz);
    built.names.push_back(atom->GetName());
    built.xs.push_back(xyz[0]);
  }
  return built;
}

TEST(LatticeExpansion, OneFragmentKeepsSiteOrder) {
  // The sites lie at 7.0, 8.4 and 5.6: C2 is 1.4 from both others, which are 2.8 from each other,
  // hence two bonds. The order is that of the list, sorted neither by label nor by position.
  const Built built = Build(Sites({{"C2", 0.5}, {"C1", 0.6}, {"C3", 0.4}}), Cubic(14));
  EXPECT_EQ(built.names, (std::vector<std::string>{"C2", "C1", "C3"}));
  EXPECT_EQ(built.bonds, 2u);
  EXPECT_NEAR(built.xs[1], 8.4, 1e-5);
}

TEST(LatticeExpansion, AFragmentAcrossTheFaceIsShiftedByOneAxis) {
  // C1-C2 at the low face, C3-C4 at the high face: 1.4 apart through the face.
  const Built built =
      Build(Sites({{"C1", 0.05}, {"C2", 0.15}, {"C3", 0.85}, {"C4", 0.95}}), Cubic(14));
  EXPECT_EQ(built.names, (std::vector<std::string>{"C1", "C2", "C3", "C4"}));
  // Two bonds lie inside the pairs and the third, C4 to C1, comes from the join. C3 moves along
  // with C4, from 11.9 to -2.1, because a fragment is shifted as a whole.
  EXPECT_EQ(built.bonds, 3u);
  EXPECT_NEAR(built.xs[2], 0.85 * 14 - 14, 1e-5);
  EXPECT_NEAR(built.xs[3], 0.95 * 14 - 14, 1e-5);
}

TEST(LatticeExpansion, FragmentsWithoutContactStayWhereTheyAre) {
  const Built built = Build(Sites({{"A", 0.1}, {"B", 0.5}}, 11), Cubic(14));
  EXPECT_EQ(built.bonds, 0u);
  EXPECT_NEAR(built.xs[0], 1.4, 1e-5);
  EXPECT_NEAR(built.xs[1], 7.0, 1e-5);
}

TEST(LatticeExpansion, ALaterFragmentJoinsAndTheUnjoinedOneFollows) {
  // Components A (x 0.05), B (0.5) and C (0.95): only C bonds to A, through the face.
  const Built built = Build(Sites({{"A", 0.05}, {"B", 0.5}, {"C", 0.95}}), Cubic(14));
  // B, 6.3 from both A and C as listed, joins nothing and drops behind C although it was listed
  // before it. It keeps its own place at 7.0.
  EXPECT_EQ(built.names, (std::vector<std::string>{"A", "C", "B"}));
  EXPECT_EQ(built.bonds, 1u);
  EXPECT_NEAR(built.xs[1], 0.95 * 14 - 14, 1e-5);
  EXPECT_NEAR(built.xs[2], 7.0, 1e-5);
}

TEST(LatticeExpansion, ManySeparateIonsKeepTheirOrder) {
  // 1000 neon atoms 2 apart (neon has no covalent radius): 1000 fragments, none joined.
  std::vector<CifFileAtomSite> sites;
  for (int n = 0; n < 1000; ++n) {
    // The digits of n are the grid position: n = 345 gives (0.5, 0.4, 0.3), so no two atoms share
    // a place.
    const std::array<double, 3> xyz = {(n % 10) / 10.0, (n / 10 % 10) / 10.0, n / 100 / 10.0};
    sites.emplace_back(std::to_string(n), 10, xyz);
  }
  bool ok = false;
  const Built built = Build(sites, Cubic(20), &ok);
  // Finding nothing to join is a success, not a failure.
  EXPECT_TRUE(ok);
  ASSERT_EQ(built.names.size(), 1000u);
  EXPECT_EQ(built.bonds, 0u);
  for (int n = 0; n < 1000; ++n) ASSERT_EQ(built.names[n], std::to_string(n));
}

TEST(LatticeExpansion, AHydrogenOnTheFarSideJoinsItsCarbon) {
  std::vector<CifFileAtomSite> sites = Sites({{"C1", 0.03}});
  sites.emplace_back("H1", 1, std::array<double, 3>{0.97, 0.5, 0.5});
  // The sites are listed 13.44 apart: unbonded by direct distances, 0.84 through the face.
  const Built built = Build(sites, Cubic(14));
  EXPECT_EQ(built.bonds, 1u);
  // The hydrogen moves from 13.58 to -0.42, while the carbon stays at 0.42.
  EXPECT_NEAR(built.xs[1], 0.97 * 14 - 14, 1e-5);
}

TEST(LatticeExpansion, AMisorientedCellFailsTheJoin) {
  // The b axis points along negative y, which the search for translates refuses. The two sites are
  // 5.6 apart and so form two fragments, which gives the join something to try.
  const QZCifCellMatrix flipped = {14, 0, 0, 0, -14, 0, 0, 0, 14};
  QZCIFTesting::DebugRecording messages;
  // Starts as true so that the false seen below must have been written by Build.
  bool ok = true;
  Build(Sites({{"A", 0.1}, {"B", 0.5}}), flipped, &ok);
  EXPECT_FALSE(ok);
  EXPECT_TRUE(messages.Has(
      "GetLoopLimitsForLatticeTranslations...: unit cell axis-B must be in xy plane with "
      "positive y-coeff"));
  // The refusal is passed up through the callers, and each level adds its own message.
  EXPECT_TRUE(messages.Has("QZGetAllLatticeTranslatesOfABoxWithinCutoffAboutCentralBox failed!"));
  EXPECT_TRUE(messages.Has("GetCombinedMolFromCentralMolAndMolToBeTranslated failed!"));
  EXPECT_TRUE(
      messages.Has("GetCombinedMolFromCentralMolAndOneFragmentFromVecOfFragmentMols failed!"));
}

TEST(LatticeExpansion, NoSitesFail) {
  QZChem::QZGraphMolecule mol;
  EXPECT_FALSE(QZChem::CombineFragmentsByLatticeTranslates(mol, Cubic(4)));
}

TEST(LatticeTranslates, EveryOverlapOrderedByCThenBThenA) {
  const QZChem::QZCifBox unit{{0, 0, 0}, {1, 1, 1}};
  std::vector<QZChem::QZCifLatticeTranslate> translates;
  ASSERT_TRUE(QZChem::GetAllLatticeTranslatesOfABoxWithinDistanceAboutCentralBox(
      unit, unit, 1.5, Cubic(2), translates));
  // Shifts of -2, 0 and 2 along each axis overlap [-1.5, 2.5]; 27 translates.
  ASSERT_EQ(translates.size(), 27u);
  // The index k runs fastest, then j, then i, so translate (i, j, k) stands at 9(i+1) + 3(j+1) +
  // (k+1). That puts the first k = 0 at 1, the first j = 0 at 3 and the first i = 0 at 9.
  EXPECT_EQ(translates.front().i, -1);
  EXPECT_EQ(translates.front().j, -1);
  EXPECT_EQ(translates.front().k, -1);
  EXPECT_EQ(translates[1].k, 0);
  EXPECT_EQ(translates[3].j, 0);
  EXPECT_EQ(translates[9].i, 0);
  // With an edge of 2, bringing this box near the other takes a shift of about 5e8 cells, and the
  // call returns false for it.
  const QZChem::QZCifBox far{{1e9, 0, 0}, {1e9 + 1, 1, 1}};
  QZCIFTesting::DebugRecording messages;
  EXPECT_FALSE(QZChem::GetAllLatticeTranslatesOfABoxWithinDistanceAboutCentralBox(
      far, unit, 0.5, Cubic(2), translates));
}

}  // namespace qzsmallciflattice_test
