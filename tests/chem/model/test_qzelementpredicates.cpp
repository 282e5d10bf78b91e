// The element predicates: they answer through the atom's own element tests, filter neighbour
// iterators, and copy themselves.
#include "chem/model/qzelementpredicates.h"

#include <gtest/gtest.h>

#include <memory>  // for std::unique_ptr

#include "chem/model/qzgraphmolecule.h"     // for QZChem::QZGraphMolecule
#include "foundation/qzcountiterator.h"     // for QZSystem::QZCountIterator
#include "tests/chem/model/qzmoltesting.h"  // for QZMolTesting::Build

namespace qzelementpredicates_test {

namespace {

TEST(QZElementPredicates, PickCarbonsAndNitrogens) {
  QZChem::QZGraphMolecule mol;
  // A carbon bonded to two nitrogens, one oxygen and a second carbon.
  const auto atoms =
      QZMolTesting::Build(mol, {6, 7, 7, 8, 6}, {{0, 1, 1}, {0, 2, 1}, {0, 3, 1}, {0, 4, 1}});
  EXPECT_EQ(QZSystem::QZCountIterator(atoms[0]->GetAtoms(QZChem::QZIsNitrogen())), 2u);
  EXPECT_EQ(QZSystem::QZCountIterator(atoms[0]->GetAtoms(QZChem::QZIsCarbon())), 1u);
  EXPECT_EQ(QZSystem::QZCountIterator(mol.GetAtoms(QZChem::QZIsCarbon())), 2u);

  const QZChem::QZIsNitrogen isNitrogen;
  std::unique_ptr<QZSystem::QZUnaryPredicate<QZChem::QZAtomBase>> copy(isNitrogen.CreateCopy());
  EXPECT_TRUE((*copy)(*atoms[1]));
  EXPECT_FALSE((*copy)(*atoms[3]));
}

}  // namespace

}  // namespace qzelementpredicates_test
