// Drawn bond lengths and the flip and stretch marks of the layout records, and the layout groups.
#include <gtest/gtest.h>

#include <cctype>  // for std::isalnum
#include <string>  // for std::string

#include "chem/depict/qzlayoutbonds.h"          // for QZChem::QZInitLayoutBonds, ...
#include "chem/depict/qzlayoutwork.h"           // for QZChem::QZLayoutWork
#include "chem/model/qzbondbase.h"              // for QZChem::QZBondBase
#include "chem/model/qzringperception.h"        // for QZChem::QZPerceiveRings
#include "tests/chem/depict/qzdepicttesting.h"  // for QZDepictTesting::FromSmiles

namespace qzlayoutbonds_test {

namespace {

using QZDepictTesting::AtomAt;
using QZDepictTesting::FromSmiles;

// One row: a molecule, two bonded atoms counted from 0 in SMILES order, and the length factor
// expected for their bond, where 1 is a plain chain bond.
struct LengthCase {
  const char* what;
  const char* smiles;
  uint32_t a;
  uint32_t b;
  float length;
};

class LayoutBondLength : public testing::TestWithParam<LengthCase> {};

TEST_P(LayoutBondLength, FollowsTheEnds) {
  const LengthCase& row = GetParam();
  auto mol = FromSmiles(row.smiles);
  QZChem::QZPerceiveRings(*mol);
  QZChem::QZLayoutWork work(*mol);
  QZChem::QZInitLayoutBonds(work);
  const QZChem::QZBondBase* bond = mol->GetBond(AtomAt(*mol, row.a), AtomAt(*mol, row.b));
  // A row that names two unbonded atoms stops here, before the null bond is dereferenced.
  ASSERT_NE(bond, nullptr);
  EXPECT_FLOAT_EQ(work.bonds[bond->GetIdx()].lengthFactor, row.length);
}

// The rows set the 0.75 of an ordinary hydrogen against its exceptions: a stereocentre's hydrogen
// and the hydrogen molecule stay at 1. The two 1.2 rows name the quaternary carbon first and then
// second, so the result cannot hang on the order of the ends.
INSTANTIATE_TEST_SUITE_P(
    Rows, LayoutBondLength,
    testing::Values(LengthCase{"carbon to hydrogen", "[H]C(C)O", 0, 1, 0.75f},
                    LengthCase{"stereocentre to its hydrogen", "[H][C@](C)(F)Cl", 0, 1, 1.0f},
                    LengthCase{"CH2 between quaternary carbons", "CC(C)(C)CC(C)(C)C", 1, 4, 1.2f},
                    LengthCase{"the other side of it", "CC(C)(C)CC(C)(C)C", 4, 5, 1.2f},
                    LengthCase{"plain chain bond", "CCCC", 1, 2, 1.0f},
                    LengthCase{"hydrogen molecule", "[H][H]", 0, 1, 1.0f}),
    [](const testing::TestParamInfo<LengthCase>& info) {
      // GoogleTest accepts only letters, digits and underscores in these names, and they must
      // differ: "plain chain bond" becomes "plain_chain_bond".
      std::string name = info.param.what;
      for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

TEST(LayoutBondMarks, RingBondsNeitherFlipNorStretch) {
  // Atoms: C0 C1 (ring 1-6) ... substituent bond 0-1 leaves the ring.
  auto mol = FromSmiles("CC1CCCCC1CC");
  QZChem::QZPerceiveRings(*mol);
  QZChem::QZLayoutWork work(*mol);
  QZChem::QZInitLayoutBonds(work);
  // Returns a copy of the bond's record; the two atoms must be bonded, as nothing checks for null
  // here.
  const auto mark = [&](uint32_t a, uint32_t b) {
    return work.bonds[mol->GetBond(AtomAt(*mol, a), AtomAt(*mol, b))->GetIdx()];
  };
  EXPECT_FALSE(mark(1, 2).flippable);
  EXPECT_FALSE(mark(1, 2).stretchable);
  EXPECT_FALSE(mark(0, 1).flippable);  // a terminal end
  EXPECT_TRUE(mark(0, 1).stretchable);
  EXPECT_TRUE(mark(6, 7).flippable);
  EXPECT_TRUE(mark(6, 7).stretchable);
  // Atom 8 is terminal like atom 0, but its neighbour 7 is a chain atom, so unlike bond 0-1 this
  // one may not stretch either.
  EXPECT_TRUE(mark(7, 8).stretchable == 0 && mark(7, 8).flippable == 0);
}

// Atoms 0-9 are the two fused rings, 10 and 11 the chain, 12-14 the three-ring. Only equality of
// group numbers is checked, not their values.
TEST(LayoutGroups, RingSystemsShareAGroupAndChainAtomsHaveTheirOwn) {
  auto mol = FromSmiles("c1ccc2ccccc2c1CCC1CC1");
  QZChem::QZPerceiveRings(*mol);
  QZChem::QZLayoutWork work(*mol);
  QZChem::QZAssignLayoutGroups(work);
  for (uint32_t idx = 1; idx < 10; ++idx) EXPECT_EQ(work.atoms[idx].group, work.atoms[0].group);
  EXPECT_NE(work.atoms[10].group, work.atoms[0].group);
  EXPECT_NE(work.atoms[11].group, work.atoms[10].group);
  EXPECT_EQ(work.atoms[13].group, work.atoms[12].group);
  EXPECT_EQ(work.atoms[14].group, work.atoms[12].group);
  EXPECT_NE(work.atoms[12].group, work.atoms[11].group);
}

}  // namespace

}  // namespace qzlayoutbonds_test
