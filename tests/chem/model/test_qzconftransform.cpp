// Conformer transformations: one transform or a sequence in order, in place for float conformers
// and through a single-precision copy for the others, and the conformer made from a conformer and
// a sequence.
#include <array>
#include <vector>

#include <gtest/gtest.h>

#include "chem/model/qzconfbase.h"
#include "chem/model/qzmcmolecule.h"
#include "chem/model/qztransform.h"
#include "chem/model/qztransformsequence.h"
#include "tests/chem/model/qzmcmoltesting.h"
#include "tests/chem/model/qzmoltesting.h"

namespace qzconftransform_test {

using namespace QZChem;
using namespace QZMCMolTesting;

namespace {

template <class T>
class ConfTransformTest : public ::testing::Test {};
TYPED_TEST_SUITE(ConfTransformTest, CoordTypes);

// A quarter turn about z maps (x, y, z) to (-y, x, z), row by row.
constexpr double QuarterTurnZ[9] = {0, -1, 0, 1, 0, 0, 0, 0, 1};
constexpr double Offset[3] = {1, 2, 3};

TYPED_TEST(ConfTransformTest, OneTransformMovesEveryAtom) {
  QZMCMolOf<TypeParam> mol;
  const std::vector<QZAtomBase*> atoms = QZMolTesting::Build(mol, {6, 8});
  SetXyzDouble(mol, atoms[0], 1, 0, 0);
  SetXyzDouble(mol, atoms[1], 0, 2, 4);
  EXPECT_TRUE(mol.GetActive()->Transform(QZTranslation(Offset)));
  EXPECT_EQ(XyzOf(mol, atoms[0]), (std::array<double, 3>{2, 2, 3}));
  EXPECT_EQ(XyzOf(mol, atoms[1]), (std::array<double, 3>{1, 4, 7}));
}

// Order matters: translating first and turning second differs from the other way round.
TYPED_TEST(ConfTransformTest, SequenceAppliesInOrderIntoANewConformer) {
  QZMCMolOf<TypeParam> mol;
  QZAtomBase* atom = mol.NewAtom(6);
  SetXyzDouble(mol, atom, 1, 0, 0);
  QZConfBase* source = mol.GetActive();
  source->SetEnergy(2.0);
  QZTransformSequence sequence;
  sequence.Append(QZTranslation(Offset));
  sequence.Append(QZRotMatrix(QuarterTurnZ));
  QZConfBase* moved = mol.NewConf(*source, sequence);
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(mol.NumConfs(), 2u);
  EXPECT_EQ(moved->GetEnergy(), 2.0);
  EXPECT_EQ(XyzOf(*moved, atom), (std::array<double, 3>{-2, 2, 3}));
  EXPECT_EQ(XyzOf(*source, atom), (std::array<double, 3>{1, 0, 0}));
}

TEST(ConfTransform, FloatConformerTransformsItsOwnArray) {
  QZFloatMCMol mol;
  QZAtomBase* atom = mol.NewAtom(6);
  SetXyzDouble(mol, atom, 1, 0, 0);
  void* before = nullptr;
  mol.GetActive()->GetCoordsPtr(&before);
  ASSERT_TRUE(mol.GetActive()->Transform(QZRotMatrix(QuarterTurnZ)));
  void* after = nullptr;
  mol.GetActive()->GetCoordsPtr(&after);
  EXPECT_EQ(before, after);
  EXPECT_EQ(static_cast<float*>(after)[1], 1.0f);
}

// The working copy is single precision: a double conformer keeps only float digits.
TEST(ConfTransform, DoubleConformerIsTransformedInSinglePrecision) {
  QZDoubleMCMol mol;
  QZAtomBase* atom = mol.NewAtom(6);
  SetXyzDouble(mol, atom, 0.1, 0, 0);
  const double none[3] = {0, 0, 0};
  ASSERT_TRUE(mol.GetActive()->Transform(QZTranslation(none)));
  EXPECT_EQ(XyzOf(mol, atom)[0], static_cast<double>(0.1f));
}

}  // namespace

}  // namespace qzconftransform_test
