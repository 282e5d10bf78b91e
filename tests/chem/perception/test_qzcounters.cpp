// The counters with the perception predicates: live atoms, bonds and groups only.
#include "chem/perception/qzcounters.h"

#include <gtest/gtest.h>

#include <vector>  // for std::vector

#include "chem/model/qzgraphmolecule.h"      // for QZChem::QZGraphMolecule
#include "chem/model/qzgroup.h"              // for QZChem::QZGroupBase, QZGroupType
#include "chem/model/qzringperception.h"     // for QZChem::QZPerceiveRings
#include "chem/perception/qzatomfunctors.h"  // for QZChem::QZAtomIsInRing, QZIsHeavy
#include "chem/perception/qzbondfunctors.h"  // for QZChem::QZBondIsInRing
#include "foundation/qzfunctors.h"           // for QZSystem::QZIsTrue
#include "tests/chem/model/qzmolbuilding.h"  // for QZTest::AddGraph

namespace qzcounters_test {

namespace {

// Matches on exact equality of the group type, so one instance accepts a single type. CountGroups
// uses it to tell User groups from the Comp group.
class HasGroupType final : public QZSystem::QZUnaryPredicate<QZChem::QZGroupBase> {
 public:
  explicit HasGroupType(uint32_t type) : type_(type) {}
  bool operator()(const QZChem::QZGroupBase& group) const override {
    return group.GetGroupType() == type_;
  }
  // Allocates with new and hands ownership to the caller; the copy constructor carries type_ over,
  // so the copy accepts the same groups.
  HasGroupType* CreateCopy() const override { return new HasGroupType(*this); }

 private:
  uint32_t type_;
};

// Methylcyclopropane with one explicit hydrogen on the methyl.
QZTest::Built AddMethylCyclopropane(QZChem::QZMolBase& mol) {
  // Atoms 0 to 2 form the ring, 3 is the methyl carbon and 4 its hydrogen. The tests index
  // built.atoms by these positions and count on five atoms and five bonds, so a change here shifts
  // their expected numbers.
  QZTest::Built built = QZTest::AddGraph(mol, {6, 6, 6, 6, 1},
                                         {{0, 1, 1}, {1, 2, 1}, {2, 0, 1}, {0, 3, 1}, {3, 4, 1}});
  // Must follow the building of the graph, since the ring predicates depend on perceived rings.
  QZChem::QZPerceiveRings(mol);
  return built;
}

TEST(QZCounters, CountAtomsAndBondsThatThePredicateAccepts) {
  QZChem::QZGraphMolecule mol;
  AddMethylCyclopropane(mol);
  EXPECT_EQ(QZChem::QZCountAtoms(mol, QZChem::QZAtomIsInRing()), 3u);
  // The three ring carbons plus the methyl carbon; the explicit hydrogen is left out.
  EXPECT_EQ(QZChem::QZCountAtoms(mol, QZChem::QZIsHeavy()), 4u);
  EXPECT_EQ(QZChem::QZCountBonds(mol, QZChem::QZBondIsInRing()), 3u);
  EXPECT_EQ(QZChem::QZCountBonds(mol, QZSystem::QZIsTrue<QZChem::QZBondBase>()), 5u);
}

TEST(QZCounters, DeletedObjectsDoNotCount) {
  QZChem::QZGraphMolecule mol;
  const QZTest::Built built = AddMethylCyclopropane(mol);
  // Atom 4 is the hydrogen. Its only bond, 3-4, goes with it, so atoms and bonds both drop from 5
  // to 4.
  ASSERT_TRUE(mol.DeleteAtom(built.atoms[4]));
  EXPECT_EQ(QZChem::QZCountAtoms(mol, QZSystem::QZIsTrue<QZChem::QZAtomBase>()), 4u);
  EXPECT_EQ(QZChem::QZCountBonds(mol, QZSystem::QZIsTrue<QZChem::QZBondBase>()), 4u);
}

TEST(QZCounters, CountGroups) {
  QZChem::QZGraphMolecule mol;
  const QZTest::Built built = AddMethylCyclopropane(mol);
  // The perceived ring does not count as a group.
  EXPECT_EQ(QZChem::QZCountGroups(mol, QZSystem::QZIsTrue<QZChem::QZGroupBase>()), 0u);
  mol.NewGroup(QZChem::QZGroupType::User, std::vector<QZChem::QZAtomBase*>{built.atoms[0]});
  mol.NewGroup(QZChem::QZGroupType::Comp, std::vector<QZChem::QZAtomBase*>{built.atoms[1]});
  QZChem::QZGroupBase* doomed =
      mol.NewGroup(QZChem::QZGroupType::User, std::vector<QZChem::QZAtomBase*>{built.atoms[2]});
  // Two of the three groups are User; the Comp group is passed over.
  EXPECT_EQ(QZChem::QZCountGroups(mol, HasGroupType(QZChem::QZGroupType::User)), 2u);
  ASSERT_TRUE(mol.DeleteGroup(doomed));
  EXPECT_EQ(QZChem::QZCountGroups(mol, HasGroupType(QZChem::QZGroupType::User)), 1u);
  // One User group and the Comp group remain.
  EXPECT_EQ(QZChem::QZCountGroups(mol, QZSystem::QZIsTrue<QZChem::QZGroupBase>()), 2u);
}

}  // namespace

}  // namespace qzcounters_test
