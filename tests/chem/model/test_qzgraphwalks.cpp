// The atoms beyond a bond and shortest paths between atoms.
#include <gtest/gtest.h>

#include <vector>  // for std::vector

#include "chem/model/qzgraphmolecule.h"      // for QZChem::QZGraphMolecule
#include "chem/model/qzgraphwalks.h"         // for QZChem::QZGetAtomsBeyondBond, ...
#include "foundation/qzfunctors.h"           // for QZSystem::QZIsFalse
#include "tests/chem/model/qzmolbuilding.h"  // for QZTest::AddGraph
#include "tests/chem/model/qzmoltesting.h"   // for QZMolTesting::Collect

namespace qzgraphwalks_test {

namespace {

using QZChem::QZAtomBase;
using QZChem::QZBondBase;
using QZChem::QZGraphMolecule;

using QZMolTesting::Collect;

// Methylcyclohexane with a hydroxyl on the methyl: ring 0-5, methyl 6 on atom 0, oxygen 7 on 6.
QZTest::Built AddRingWithArm(QZChem::QZMolBase& mol) {
  // Tests use the list positions: bonds[0] is ring bond 0-1 and bonds[7] is 6-7, so reordering
  // this list changes which bond they exclude.
  return QZTest::AddGraph(mol, {6, 6, 6, 6, 6, 6, 6, 8},
                          {{0, 1, 1}, {1, 2, 1}, {2, 3, 1}, {3, 4, 1}, {4, 5, 1}, {5, 0, 1},
                           {0, 6, 1}, {6, 7, 1}});
}

TEST(QZGetAtomsBeyondBond, AcrossAChainBondInBreadthFirstOrder) {
  QZGraphMolecule mol;
  const QZTest::Built m = AddRingWithArm(mol);
  const auto& a = m.atoms;
  // The second atom is where the walk starts and the first is the one it may not enter. From 0 the
  // levels are {0}, {1, 5}, {2, 4}, {3}. The vectors are compared in order, so 1 must come before
  // 5.
  EXPECT_EQ(Collect(QZChem::QZGetAtomsBeyondBond(a[6], a[0])),
            (std::vector<QZAtomBase*>{a[0], a[1], a[5], a[2], a[4], a[3]}));
  EXPECT_EQ(Collect(QZChem::QZGetAtomsBeyondBond(a[0], a[6])),
            (std::vector<QZAtomBase*>{a[6], a[7]}));
}

TEST(QZGetAtomsBeyondBond, TowardsATerminalAtomGivesThatAtom) {
  QZGraphMolecule mol;
  const QZTest::Built m = AddRingWithArm(mol);
  // The only neighbour of atom 7 is the barred atom 6, so the walk ends where it starts.
  EXPECT_EQ(Collect(QZChem::QZGetAtomsBeyondBond(m.atoms[6], m.atoms[7])),
            (std::vector<QZAtomBase*>{m.atoms[7]}));
}

// Across a ring bond the walk goes round the ring to the first atom's other side, never through
// the first atom itself.
TEST(QZGetAtomsBeyondBond, AcrossARingBondGoesRoundTheRing) {
  QZGraphMolecule mol;
  const QZTest::Built m = AddRingWithArm(mol);
  const auto& a = m.atoms;
  // Atom 5 is reached last, by way of 4, because its direct bond to 0 is closed. Atoms 6 and 7
  // hang off 0, so they are missing too.
  EXPECT_EQ(Collect(QZChem::QZGetAtomsBeyondBond(a[0], a[1])),
            (std::vector<QZAtomBase*>{a[1], a[2], a[3], a[4], a[5]}));
}

TEST(QZGetAtomsBeyondBond, NullAtomsGiveNothing) {
  QZGraphMolecule mol;
  const QZTest::Built m = AddRingWithArm(mol);
  EXPECT_TRUE(Collect(QZChem::QZGetAtomsBeyondBond(nullptr, m.atoms[1])).empty());
  EXPECT_TRUE(Collect(QZChem::QZGetAtomsBeyondBond(m.atoms[0], nullptr)).empty());
}

TEST(QZAtomPathBetween, ShortestPathBothEndsIncluded) {
  QZGraphMolecule mol;
  const QZTest::Built m = AddRingWithArm(mol);
  const auto& a = m.atoms;
  // A bond is blocked when the predicate returns true, so one that is false for every bond leaves
  // the whole graph open.
  const QZSystem::QZIsFalse<QZBondBase> nothingExcluded;
  // Atom 3 lies three bonds from 0 either way round the ring. The expected list fixes the tie on
  // the side of atom 1.
  EXPECT_EQ(Collect(QZChem::QZAtomPathBetween(a[7], a[3], nothingExcluded)),
            (std::vector<QZAtomBase*>{a[7], a[6], a[0], a[1], a[2], a[3]}));
  // A path from an atom to itself is that one atom, which keeps it distinct from the empty result
  // for no path.
  EXPECT_EQ(Collect(QZChem::QZAtomPathBetween(a[2], a[2], nothingExcluded)),
            (std::vector<QZAtomBase*>{a[2]}));
}

// A bond predicate blocks bonds: with 0-1 excluded, the way from 0 to 1 goes round the ring.
class IsBond final : public QZSystem::QZUnaryPredicate<QZBondBase> {
 public:
  explicit IsBond(const QZBondBase* bond) : bond_(bond) {}
  // Matches by address, so the pointer must come from the same molecule that is searched.
  bool operator()(const QZBondBase& bond) const override { return &bond == bond_; }
  IsBond* CreateCopy() const override { return new IsBond(*this); }

 private:
  const QZBondBase* bond_;
};

TEST(QZAtomPathBetween, ExcludedBondsAreNotCrossed) {
  QZGraphMolecule mol;
  const QZTest::Built m = AddRingWithArm(mol);
  const auto& a = m.atoms;
  EXPECT_EQ(Collect(QZChem::QZAtomPathBetween(a[0], a[1], IsBond(m.bonds[0]))),
            (std::vector<QZAtomBase*>{a[0], a[5], a[4], a[3], a[2], a[1]}));
  // Bond 6-7 is the sole link to atom 7, so excluding it leaves no detour and the result is empty.
  EXPECT_TRUE(Collect(QZChem::QZAtomPathBetween(a[0], a[7], IsBond(m.bonds[7]))).empty());
}

TEST(QZAtomPathBetween, DifferentComponentsOrNullGiveAnEmptyIterator) {
  QZGraphMolecule mol;
  // Two separate pairs, 0-1 and 2-3, so no bond leads from atom 0 to atom 3.
  const QZTest::Built m = QZTest::AddGraph(mol, {6, 6, 8, 8}, {{0, 1, 1}, {2, 3, 1}});
  const QZSystem::QZIsFalse<QZBondBase> nothingExcluded;
  EXPECT_TRUE(Collect(QZChem::QZAtomPathBetween(m.atoms[0], m.atoms[3], nothingExcluded)).empty());
  EXPECT_TRUE(Collect(QZChem::QZAtomPathBetween(nullptr, m.atoms[3], nothingExcluded)).empty());
  EXPECT_TRUE(Collect(QZChem::QZAtomPathBetween(m.atoms[0], nullptr, nothingExcluded)).empty());
}

}  // namespace

}  // namespace qzgraphwalks_test
