// Ring systems drawn from regular polygons when no template covers them: a hexagon's slots, two
// fused rings on opposite sides of their shared bond, and a spiro ring in the free sector.
#include <gtest/gtest.h>

#include <cmath>  // for std::fabs

#include "chem/depict/qzlayoutangles.h"         // for QZChem::QZAssignLayoutAngles
#include "chem/depict/qzlayoutbonds.h"          // for QZChem::QZInitLayoutBonds, ...
#include "chem/depict/qzlayoutbuild.h"          // for QZChem::QZBuildLayoutCoordinates, ...
#include "chem/depict/qzlayoutrings.h"          // for QZChem::QZPlaceLayoutRings
#include "chem/depict/qzlayoutwork.h"           // for QZChem::QZLayoutWork
#include "chem/model/qzringperception.h"        // for QZChem::QZPerceiveRings
#include "tests/chem/depict/qzdepicttesting.h"  // for QZDepictTesting::FromSmiles, ...

namespace qzlayoutrings_test {

namespace {

using namespace QZDepictTesting;

// Builds the molecule's coordinates from polygons and the angle rules alone.
std::unique_ptr<QZChem::QZGraphMolecule> DrawnFromPolygons(const char* smiles) {
  auto mol = FromSmiles(smiles);
  QZChem::QZPerceiveRings(*mol);
  QZChem::QZLayoutWork work(*mol);
  QZChem::QZInitLayoutBonds(work);
  QZChem::QZAssignLayoutGroups(work);
  QZChem::QZPlaceLayoutRings(work);
  QZChem::QZAssignLayoutAngles(work, nullptr);
  QZChem::QZBuildLayoutCoordinates(work);
  QZChem::QZStoreLayoutCoordinates(work);
  return mol;
}

TEST(LayoutRings, SixRingIsARegularHexagon) {
  auto mol = FromSmiles("C1CCCCC1");
  QZChem::QZPerceiveRings(*mol);
  QZChem::QZLayoutWork work(*mol);
  QZChem::QZPlaceLayoutRings(work);
  for (uint32_t atom = 0; atom < 6; ++atom) {
    ASSERT_EQ(work.Degree(atom), 2u);
    const double between = std::fabs(work.Slot(atom, 0) - work.Slot(atom, 1));
    EXPECT_NEAR(std::fmin(between, QZChem::QZTwoPi - between), QZChem::QZTwoPi / 3.0, 1e-5);
  }
  auto drawn = DrawnFromPolygons("C1CCCCC1");
  for (uint32_t i = 0; i < 6; ++i) {
    EXPECT_NEAR(Distance(*drawn, i, (i + 1) % 6), 1.0, 1e-5);
    EXPECT_NEAR(Distance(*drawn, i, (i + 3) % 6), 2.0, 1e-5);
  }
}

// Naphthalene's atoms 3 and 8 are the fusion atoms; the ring atoms 2 and 4 lie on opposite sides
// of the shared bond 3-8.
TEST(LayoutRings, FusedRingsLieOnOppositeSidesOfTheirSharedBond) {
  auto mol = DrawnFromPolygons("C1CCC2CCCCC2C1");
  const Point p = PointOf(*mol, 3);
  const Point q = PointOf(*mol, 8);
  const auto side = [&](uint32_t idx) {
    const Point r = PointOf(*mol, idx);
    return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
  };
  EXPECT_LT(side(2) * side(4), 0.0);
  EXPECT_LT(side(9) * side(7), 0.0);
  for (uint32_t idx : {0u, 1u, 2u, 9u}) EXPECT_GT(side(idx) * side(2), 0.0) << idx;
  EXPECT_NEAR(Distance(*mol, 3, 8), 1.0, 1e-5);
  EXPECT_GT(Distance(*mol, 0, 6), 2.0);
}

// Spiro[4.5]decane: atom 4 joins the five-ring 0-4 and the six-ring 4-9; the second ring opens one
// interior angle and points away from the first.
TEST(LayoutRings, SpiroRingSitsInTheFreeSector) {
  auto mol = DrawnFromPolygons("C1CCCC12CCCCC2");
  EXPECT_NEAR(AngleAt(*mol, 5, 4, 9), 120.0, 1e-3);
  EXPECT_NEAR(AngleAt(*mol, 0, 4, 3), 108.0, 1e-3);
  const auto bisector = [&](uint32_t a, uint32_t b) {
    const Point c = PointOf(*mol, 4);
    const Point p = PointOf(*mol, a);
    const Point q = PointOf(*mol, b);
    return Point{p.x + q.x - 2.0 * c.x, p.y + q.y - 2.0 * c.y, 0.0};
  };
  const Point five = bisector(0, 3);
  const Point six = bisector(5, 9);
  const double cosine = (five.x * six.x + five.y * six.y) /
                        (std::hypot(five.x, five.y) * std::hypot(six.x, six.y));
  EXPECT_NEAR(cosine, -1.0, 1e-4);
}

}  // namespace

}  // namespace qzlayoutrings_test
