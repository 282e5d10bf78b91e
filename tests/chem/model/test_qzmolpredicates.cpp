// The not-deleted tests and the neighbour functor of the molecule model.
#include "chem/model/qzmolpredicates.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "chem/model/qzgraphmolecule.h"
#include "tests/chem/model/qzmoltesting.h"

namespace qzmolpredicates_test {

using namespace QZChem;
using namespace QZMolTesting;

// Bond 1 is deleted directly and bond 0 goes with atom 0, so the predicate must reject both. Both
// spellings of the predicate are used, and so are copies called through the base class.
TEST(QZMolPredicates, NotDeletedAcceptsLiveAtomsAndBondsOnly) {
  QZGraphMolecule mol;
  std::vector<QZAtomBase*> atoms = Build(mol, {6, 6, 6}, {{0, 1, 1}, {1, 2, 1}});
  std::vector<QZBondBase*> bonds = Bonds(mol);
  mol.DeleteBond(bonds[1]);
  mol.DeleteAtom(atoms[0]);
  const NotDeleted<QZAtomBase> liveAtom;
  const QZNotDeleted<QZBondBase> liveBond;
  std::unique_ptr<QZSystem::QZUnaryPredicate<QZAtomBase>> atomCopy(liveAtom.CreateCopy());
  std::unique_ptr<QZSystem::QZUnaryPredicate<QZBondBase>> bondCopy(liveBond.CreateCopy());
  EXPECT_FALSE(liveAtom(*atoms[0]));
  EXPECT_TRUE((*atomCopy)(*atoms[1]));
  EXPECT_FALSE(liveBond(*bonds[1]));
  EXPECT_FALSE((*bondCopy)(*bonds[0]));
  EXPECT_TRUE(QZNotDeleted<QZAtomBase>()(*atoms[2]));
  // Atoms 1 and 2 are live, so they can be joined anew after their first bond was deleted, and the
  // new bond counts as live.
  EXPECT_TRUE(NotDeleted<QZBondBase>()(*mol.NewBond(atoms[1], atoms[2], 1)));
}

// Bond 0 joins atoms 0 and 1, so each gives the other. Atom 2 is at neither end and gives null, as
// does a null bond, so callers must be ready for null.
TEST(QZMolPredicates, GetNbrAtomMapsABondToTheAtomAcrossFromItsAtom) {
  QZGraphMolecule mol;
  std::vector<QZAtomBase*> atoms = Build(mol, {6, 8, 7}, {{0, 1, 2}});
  QZBondBase* bond = Bonds(mol)[0];
  const QZGetNbrAtom fromCarbon(atoms[0]);
  EXPECT_EQ(fromCarbon(bond), atoms[1]);
  EXPECT_EQ(QZGetNbrAtom(atoms[1])(bond), atoms[0]);
  EXPECT_EQ(QZGetNbrAtom(atoms[2])(bond), nullptr);
  EXPECT_EQ(fromCarbon(nullptr), nullptr);
  std::unique_ptr<QZSystem::QZUnaryFunction<QZBondBase*, QZAtomBase*>> copy(fromCarbon.CreateCopy());
  EXPECT_EQ((*copy)(bond), atoms[1]);
  // A further member that takes the functor past 16 bytes stops the build here.
  static_assert(sizeof(QZGetNbrAtom) <= 16, "copies come from the 16-byte pool");
}

}  // namespace qzmolpredicates_test
