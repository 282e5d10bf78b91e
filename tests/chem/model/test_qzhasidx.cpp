// The index predicate on atoms and bonds, alone, as a copy and as the molecule's lookup filter.
#include "chem/model/qzhasidx.h"

#include <gtest/gtest.h>

#include <memory>  // for std::unique_ptr

#include "chem/model/qzatombase.h"            // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"            // for QZChem::QZBondBase
#include "chem/model/qzmolbase.h"             // for QZChem::QZMolBase
#include "tests/chem/model/qzatombuilding.h"  // for QZAtomBuilding::NewGraphMol, AddAtom, AddBonded

namespace qzhasidx_test {

namespace {

using QZChem::QZAtomBase;
using QZChem::QZBondBase;
using QZChem::QZHasIdx;
using QZChem::QZMolBase;

// The chain gives the atoms indices 0, 1 and 2. Zero is worth its own test because a predicate
// that took it for "no index set" would accept the other two atoms as well.
TEST(QZHasIdx, IndexZeroAcceptsOnlyTheFirstAtom) {
  std::unique_ptr<QZMolBase> mol = QZAtomBuilding::NewGraphMol();
  QZAtomBase* first = QZAtomBuilding::AddAtom(*mol, 6);
  QZAtomBase* second = QZAtomBuilding::AddBonded(*mol, first, 8);
  QZAtomBase* third = QZAtomBuilding::AddBonded(*mol, second, 7);
  ASSERT_EQ(0u, first->GetIdx());
  const QZHasIdx<QZAtomBase> zero(0);
  EXPECT_TRUE(zero(*first));
  EXPECT_FALSE(zero(*second));
  EXPECT_FALSE(zero(*third));
  EXPECT_EQ(first, mol->GetAtom(zero));
  EXPECT_EQ(third, mol->GetAtom(QZHasIdx<QZAtomBase>(2)));
  // With three atoms the highest index is 2, so 3 is the first that matches nothing, and the
  // lookup then returns null.
  EXPECT_EQ(nullptr, mol->GetAtom(QZHasIdx<QZAtomBase>(3)));
}

TEST(QZHasIdx, BondsAndCopiesKeepTheIndex) {
  std::unique_ptr<QZMolBase> mol = QZAtomBuilding::NewGraphMol();
  QZAtomBase* first = QZAtomBuilding::AddAtom(*mol, 6);
  QZAtomBase* second = QZAtomBuilding::AddBonded(*mol, first, 6);
  // This adds the second bond, index 1, which the lookup through the copy has to find.
  QZAtomBuilding::AddBonded(*mol, second, 6);
  QZBondBase* firstBond = mol->GetBond(first, second);
  ASSERT_NE(nullptr, firstBond);
  // The source predicate is a temporary that is gone after this statement, so the copy must hold
  // the index itself. It rejects bond 0 and finds bond 1, which a copy that fell back to zero
  // would get the wrong way round.
  const std::unique_ptr<QZHasIdx<QZBondBase>> copy(QZHasIdx<QZBondBase>(1).CreateCopy());
  EXPECT_FALSE((*copy)(*firstBond));
  QZBondBase* found = mol->GetBond(*copy);
  ASSERT_NE(nullptr, found);
  EXPECT_EQ(1u, found->GetIdx());
  EXPECT_NE(firstBond, found);
  EXPECT_EQ(firstBond, mol->GetBond(QZHasIdx<QZBondBase>(0)));
}

}  // namespace

}  // namespace qzhasidx_test
