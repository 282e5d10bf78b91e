// Explicit hydrogens placed into an existing 2D drawing.
#include <gtest/gtest.h>

#include <vector>  // for std::vector

#include "chem/depict/qzplace2dhydrogens.h"     // for QZChem::QZPlace2DHydrogens
#include "tests/chem/depict/qzdepicttesting.h"  // for QZDepictTesting::FromSmiles, ...

namespace qzplace2dhydrogens_test {

namespace {

using namespace QZDepictTesting;

struct HydrogenCase {
  const char* what;
  const char* smiles;  // the first atom is the centre; hydrogens follow the heavy neighbours
  std::vector<double> heavy;  // x, y of the heavy neighbours, in atom order after the centre
  std::vector<double> directions;  // degrees from +x of each hydrogen, in atom order
  double length;
};

class PlaceHydrogens : public testing::TestWithParam<HydrogenCase> {};

TEST_P(PlaceHydrogens, Rows) {
  const HydrogenCase& row = GetParam();
  SCOPED_TRACE(row.what);
  auto mol = FromSmiles(row.smiles);
  const uint32_t heavy = static_cast<uint32_t>(row.heavy.size() / 2);
  for (uint32_t i = 0; i < heavy; ++i) SetPoint(*mol, 1 + i, row.heavy[2 * i], row.heavy[2 * i + 1]);
  mol->SetDimension(2);
  ASSERT_TRUE(QZChem::QZPlace2DHydrogens(*mol));
  for (uint32_t h = 0; h < row.directions.size(); ++h) {
    const uint32_t idx = 1 + heavy + h;
    EXPECT_NEAR(Distance(*mol, 0, idx), row.length, 1e-5) << h;
    double direction = DirectionOf(*mol, 0, idx);
    if (direction < -1e-6) direction += 360.0;
    EXPECT_NEAR(direction, row.directions[h], 1e-4) << h;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PlaceHydrogens,
    testing::Values(
        HydrogenCase{"methane alone", "C([H])([H])([H])[H]", {}, {0.0, 90.0, 180.0, 270.0}, 0.75},
        HydrogenCase{"water", "O([H])[H]", {}, {0.0, 120.0}, 0.75},
        HydrogenCase{"methyl on one heavy atom", "C(C)([H])([H])[H]", {1.0, 0.0},
                     {120.0, 180.0, 240.0}, 0.75},
        HydrogenCase{"hydroxyl", "O(C)[H]", {0.0, 2.0}, {270.0}, 1.5},
        HydrogenCase{"chain CH2", "C(C)(C)([H])[H]", {1.0, 0.0, 0.0, 1.0}, {255.0, 195.0},
                     0.75}));

TEST(PlaceHydrogens, RefusedWithoutTwoDimensions) {
  auto mol = FromSmiles("C([H])([H])([H])[H]");
  SetPoint(*mol, 1, 5.0, 5.0);
  EXPECT_FALSE(QZChem::QZPlace2DHydrogens(*mol));
  EXPECT_EQ(PointOf(*mol, 1).x, 5.0);
}

}  // namespace

}  // namespace qzplace2dhydrogens_test
