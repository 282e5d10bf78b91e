// The clash score of built coordinates and the search that flips bonds until a drawing scores 0.
#include <gtest/gtest.h>

#include <vector>  // for std::vector

#include "chem/depict/qzgenerate2d.h"           // for QZChem::QZLayoutComponent
#include "chem/depict/qzlayoutbonds.h"          // for QZChem::QZAssignLayoutGroups
#include "chem/depict/qzlayoutclashes.h"        // for QZChem::QZCountLayoutClashes
#include "chem/depict/qzlayoutwork.h"           // for QZChem::QZLayoutWork
#include "chem/model/qzringperception.h"        // for QZChem::QZPerceiveRings
#include "tests/chem/depict/qzdepicttesting.h"  // for QZDepictTesting::FromSmiles

namespace qzlayoutclashes_test {

namespace {

using QZDepictTesting::FromSmiles;

// Atoms of [H]CC[H] far apart, then two of them moved to a given distance.
uint32_t ScoreOfPair(uint32_t a, uint32_t b, float distance) {
  auto mol = FromSmiles("[H]CC[H]");
  QZChem::QZPerceiveRings(*mol);
  QZChem::QZLayoutWork work(*mol);
  QZChem::QZAssignLayoutGroups(work);
  for (uint32_t idx = 0; idx < 4; ++idx) {
    work.atoms[idx].x = 10.0f * idx;
    work.atoms[idx].y = 0.0f;
  }
  work.atoms[b].x = work.atoms[a].x + distance;
  return QZChem::QZCountLayoutClashes(work);
}

struct ClashCase {
  const char* what;
  uint32_t a;
  uint32_t b;
  float distance;
  uint32_t score;
};

class LayoutClashScore : public testing::TestWithParam<ClashCase> {};

TEST_P(LayoutClashScore, Rows) {
  const ClashCase& row = GetParam();
  SCOPED_TRACE(row.what);
  EXPECT_EQ(ScoreOfPair(row.a, row.b, row.distance), row.score);
}

// [H]CC[H]: atoms 0 and 3 are the hydrogens, 1 and 2 the carbons.
INSTANTIATE_TEST_SUITE_P(
    Rows, LayoutClashScore,
    testing::Values(ClashCase{"hydrogens of neighbouring atoms 0.7 apart", 0, 3, 0.7f, 1},
                    ClashCase{"hydrogens 1.0 apart", 0, 3, 1.0f, 0},
                    ClashCase{"heavy atoms on top of each other", 1, 2, 0.0f, 1000},
                    ClashCase{"bonded carbon and hydrogen at 0.75", 0, 1, 0.75f, 0},
                    ClashCase{"bonded carbon and hydrogen at 0.7", 0, 1, 0.7f, 10},
                    ClashCase{"heavy atoms 0.8 apart", 1, 2, 0.8f, 10},
                    ClashCase{"heavy atoms 0.9 apart", 1, 2, 0.9f, 1},
                    ClashCase{"heavy atoms 0.5 apart", 1, 2, 0.5f, 100}));

TEST(LayoutClashes, AtomsOfOneRingSystemNeverClash) {
  auto mol = FromSmiles("C1CC1");
  QZChem::QZPerceiveRings(*mol);
  QZChem::QZLayoutWork work(*mol);
  QZChem::QZAssignLayoutGroups(work);
  EXPECT_EQ(QZChem::QZCountLayoutClashes(work), 0u);  // all three at the origin
}

// Without removal the substituents of these crowded molecules would overlap.
TEST(LayoutClashes, CrowdedMoleculesEndWithoutClashes) {
  for (const char* smiles : {"CC(C)(C)c1cc(C(C)(C)C)cc(C(C)(C)C)c1", "OC(=O)CCCCCCCCCC(=O)O",
                             "CC(C)CC(C)CC(C)CC(C)CC(C)C", "c1ccc(-c2ccccc2-c2ccccc2)cc1"}) {
    SCOPED_TRACE(smiles);
    auto mol = FromSmiles(smiles);
    QZChem::QZLayoutComponent(*mol);
    QZChem::QZLayoutWork work(*mol);
    QZChem::QZAssignLayoutGroups(work);
    for (uint32_t idx = 0; idx < mol->GetMaxAtomIdx(); ++idx) {
      const QZDepictTesting::Point p = QZDepictTesting::PointOf(*mol, idx);
      work.atoms[idx].x = static_cast<float>(p.x);
      work.atoms[idx].y = static_cast<float>(p.y);
    }
    EXPECT_EQ(QZChem::QZCountLayoutClashes(work), 0u);
  }
}

}  // namespace

}  // namespace qzlayoutclashes_test
