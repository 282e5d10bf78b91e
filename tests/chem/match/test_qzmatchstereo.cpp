// Stereo conditions of the search: cis/trans double bonds read off the torsion of a 3D target
// (never through a linear end), or off a small ring when there are no coordinates.
#include <gtest/gtest.h>

#include <cmath>   // for std::cos, std::sin
#include <string>  // for std::string

#include "chem/match/qzsubsearch.h"               // for QZChem::QZSubSearch
#include "chem/model/qzatombase.h"                // for QZChem::QZAtomBase
#include "chem/model/qzgraphmolecule.h"           // for QZChem::QZGraphMolecule
#include "foundation/qziterhandle.h"              // for QZSystem::QZIterHandle
#include "tests/chem/match/qzsubsearchtesting.h"  // for Target

namespace qzmatchstereo_test {

namespace {

using QZChem::QZSubSearch;

// The molecule of a SMILES of four atoms placed at the given coordinates, with no recorded bond
// stereo.
std::unique_ptr<QZChem::QZGraphMolecule> PlacedFourAtoms(const char* smiles,
                                                         const float (&coords)[4][3]) {
  auto mol = QZSubSearchTesting::Target(smiles);
  int i = 0;
  for (QZSystem::QZIterHandle<QZChem::QZAtomBase> atom(mol->GetAtoms()); atom; ++atom) {
    mol->SetCoords(*atom, coords[i++]);
  }
  mol->SetDimension(3);
  return mol;
}

// But-2-ene with the C0-C1=C2-C3 torsion at the given angle.
std::unique_ptr<QZChem::QZGraphMolecule> Butene(double degrees) {
  const double angle = degrees * M_PI / 180.0;
  const float coords[4][3] = {{-0.7f, 1.2f, 0.0f},
                              {0.0f, 0.0f, 0.0f},
                              {1.34f, 0.0f, 0.0f},
                              {2.04f, static_cast<float>(1.2 * std::cos(angle)),
                               static_cast<float>(1.2 * std::sin(angle))}};
  return PlacedFourAtoms("CC=CC", coords);
}

TEST(MatchStereo, TorsionDecidesCisBelowThirtyAndTransAboveOneHundredFifty) {
  const QZSubSearch trans("C/C=C/C");
  const QZSubSearch cis("C/C=C\\C");
  struct Row {
    double degrees;
    bool cis;
    bool trans;
  };
  const Row rows[] = {{0, true, false},   {25, true, false},   {35, false, false},
                      {90, false, false}, {145, false, false}, {155, false, true},
                      {180, false, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.degrees);
    const auto mol = Butene(row.degrees);
    EXPECT_EQ(cis.SingleMatch(*mol), row.cis);
    EXPECT_EQ(trans.SingleMatch(*mol), row.trans);
  }
}

// Methyl isocyanate: the N=C=O carbon is linear, so the C-N=C-O torsion tells no cis or trans,
// also when the oxygen stands a little off the line, on the methyl's side.
TEST(MatchStereo, LinearEndDecidesNeither) {
  const QZSubSearch trans("C/N=C/O");
  const QZSubSearch cis("C/N=C\\O");
  for (float offLine : {0.0f, 0.03f}) {
    SCOPED_TRACE(offLine);
    const float coords[4][3] = {
        {-0.7f, 1.2f, 0.0f}, {0.0f, 0.0f, 0.0f}, {1.2f, 0.0f, 0.0f}, {2.4f, offLine, 0.0f}};
    const auto mol = PlacedFourAtoms("CN=C=O", coords);
    EXPECT_FALSE(cis.SingleMatch(*mol));
    EXPECT_FALSE(trans.SingleMatch(*mol));
    EXPECT_TRUE(QZSubSearch("CN=C~O").SingleMatch(*mol));
  }
}

// Without coordinates a double bond in a ring of at most seven atoms has its ring neighbours cis.
TEST(MatchStereo, SmallRingDecidesWithoutCoordinates) {
  const auto ring = QZSubSearchTesting::Target("C1CCC=CC1");
  EXPECT_TRUE(QZSubSearch("C/C=C\\C").SingleMatch(*ring));
  EXPECT_FALSE(QZSubSearch("C/C=C/C").SingleMatch(*ring));
  // An open chain without coordinates or recorded stereo decides neither.
  const auto chain = QZSubSearchTesting::Target("CC=CC");
  EXPECT_FALSE(QZSubSearch("C/C=C/C").SingleMatch(*chain));
  EXPECT_TRUE(QZSubSearch("CC=CC").SingleMatch(*chain));
}

// Tetrahedral centres: a pattern matches its own chirality in the target, in any written order,
// and not the mirror image.
TEST(MatchStereo, TetrahedralCentresMatchTheirOwnHandedness) {
  struct Row {
    const char* smarts;
    const char* smiles;
    bool expected;
  };
  const Row rows[] = {
      {"F[C@H](Cl)Br", "F[C@H](Cl)Br", true},
      {"F[C@@H](Cl)Br", "F[C@H](Cl)Br", false},
      {"F[C@@H](Cl)Br", "Br[C@H](Cl)F", true},
      {"Cl[C@@H](F)Br", "F[C@H](Cl)Br", true},
      {"FC(Cl)Br", "F[C@H](Cl)Br", true},
      {"F[C@](Cl)(Br)I", "F[C@](Cl)(Br)I", true},
      {"F[C@](Cl)(Br)I", "F[C@@](Cl)(Br)I", false},
      // Three of four neighbours in the pattern: the missing one's place decides the parity.
      {"F[C@](Cl)Br", "F[C@](Cl)(Br)I", true},
      {"F[C@@](Cl)Br", "F[C@](Cl)(Br)I", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.smarts) + " in " + row.smiles);
    EXPECT_EQ(QZSubSearch(row.smarts).SingleMatch(*QZSubSearchTesting::Target(row.smiles)),
              row.expected);
  }
}

}  // namespace

}  // namespace qzmatchstereo_test
