// Test helper: whether two molecules of any classes hold the same content: atoms in order with
// their properties, bonds, coordinates, title, energy, dimension, generic data per tag and the
// groups' member indices. Each difference is reported as a test failure naming what differs.
#ifndef QZ_TESTS_CHEM_MODEL_QZMOLEQUALITY_H
#define QZ_TESTS_CHEM_MODEL_QZMOLEQUALITY_H

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "chem/model/qzgroup.h"
#include "chem/model/qzgrouplist.h"
#include "chem/model/qzmolbase.h"
#include "foundation/qziterhandle.h"
#include "foundation/qztags.h"
#include "tests/chem/model/qzmoltesting.h"

namespace QZMolTesting {

// The number of the molecule's own generic-data entries per tag, leaving out the stores in which
// a molecule class keeps fields (the lean record) and the group list, which are compared through
// their own accessors.
inline std::map<uint32_t, uint32_t> DataCountsByTag(const QZMolBase& mol) {
  const uint32_t internalTags[] = {QZSystem::QZGetTag("MiniMolTagDataTag"),
                                   QZChem::QZGetGroupTag()};
  std::map<uint32_t, uint32_t> counts;
  for (QZSystem::QZIterHandle<QZSystem::QZBaseData> entry(mol.GetAllDataIter()); entry; ++entry) {
    const uint32_t tag = entry->GetTag();
    // Only the number of entries is kept, so two molecules whose entries under a tag differ in
    // value still agree here. A new key starts at zero and a tag without entries gets no key:
    // entries under tags 5, 5 and 9 give {5: 2, 9: 1}.
    if (tag != internalTags[0] && tag != internalTags[1]) ++counts[tag];
  }
  return counts;
}

// Members are held as indices, not pointers, so that groups of two different molecules can be
// compared. The vectors compare element by element: atoms {1, 2} and {2, 1} count as different.
struct GroupContent {
  uint32_t type;
  std::vector<uint32_t> atoms;
  std::vector<uint32_t> bonds;
  bool operator==(const GroupContent& other) const {
    return type == other.type && atoms == other.atoms && bonds == other.bonds;
  }
};

// The result follows the order of the live-group list and is compared position by position, so the
// same groups in another order are reported as a difference.
inline std::vector<GroupContent> GroupsOf(const QZMolBase& mol) {
  std::vector<GroupContent> groups;
  for (const QZChem::QZGroupBase* group : QZChem::QZGetLiveGroups(mol)) {
    groups.push_back({group->GetGroupType(), Indices(Collect(group->GetAtoms())),
                      Indices(Collect(group->GetBonds()))});
  }
  return groups;
}

// The checks are non-fatal, so one call reports every listed property that differs; the caller's
// trace tells which atom it was.
inline void ExpectSameAtom(const QZAtomBase& expected, const QZAtomBase& actual) {
  EXPECT_EQ(expected.GetIdx(), actual.GetIdx());
  EXPECT_EQ(expected.GetAtomicNum(), actual.GetAtomicNum());
  EXPECT_EQ(expected.GetFormalCharge(), actual.GetFormalCharge());
  // A graph atom keeps its partial charge as a float under a tag. Narrowing both sides keeps a
  // class that answers in double precision from failing over digits a float cannot hold.
  EXPECT_FLOAT_EQ(static_cast<float>(expected.GetPartialCharge()),
                  static_cast<float>(actual.GetPartialCharge()));
  EXPECT_EQ(expected.GetIsotope(), actual.GetIsotope());
  EXPECT_EQ(expected.GetImplicitHCount(), actual.GetImplicitHCount());
  EXPECT_EQ(expected.GetHyb(), actual.GetHyb());
  EXPECT_EQ(expected.GetMapIdx(), actual.GetMapIdx());
  EXPECT_EQ(expected.GetSymmetryClass(), actual.GetSymmetryClass());
  EXPECT_EQ(expected.GetIntType(), actual.GetIntType());
  EXPECT_STREQ(expected.GetType(), actual.GetType());
  EXPECT_STREQ(expected.GetName(), actual.GetName());
  EXPECT_EQ(expected.IsAromatic(), actual.IsAromatic());
  EXPECT_EQ(expected.IsInRing(), actual.IsInRing());
  EXPECT_EQ(expected.IsChiral(), actual.IsChiral());
  EXPECT_EQ(expected.GetExplicitDegree(), actual.GetExplicitDegree());
  // Bond lists may be threaded in another order; the sets of bonds must agree.
  std::vector<uint32_t> expectedBonds = Indices(BondsOf(expected));
  std::vector<uint32_t> actualBonds = Indices(BondsOf(actual));
  std::sort(expectedBonds.begin(), expectedBonds.end());
  std::sort(actualBonds.begin(), actualBonds.end());
  EXPECT_EQ(expectedBonds, actualBonds);
}

// Begin and end are compared separately, so a bond stored as 0-1 does not match one stored as 1-0.
inline void ExpectSameBond(const QZBondBase& expected, const QZBondBase& actual) {
  EXPECT_EQ(expected.GetIdx(), actual.GetIdx());
  EXPECT_EQ(expected.GetBgnIdx(), actual.GetBgnIdx());
  EXPECT_EQ(expected.GetEndIdx(), actual.GetEndIdx());
  EXPECT_EQ(expected.GetOrder(), actual.GetOrder());
  EXPECT_EQ(expected.GetIntType(), actual.GetIntType());
  EXPECT_STREQ(expected.GetType(), actual.GetType());
  EXPECT_EQ(expected.IsAromatic(), actual.IsAromatic());
  EXPECT_EQ(expected.IsInRing(), actual.IsInRing());
  EXPECT_EQ(expected.IsChiral(), actual.IsChiral());
}

inline void ExpectSameMolecule(const QZMolBase& expected, const QZMolBase& actual) {
  EXPECT_STREQ(expected.GetTitle(), actual.GetTitle());
  // Both energies are rounded to float before the double comparison. Neighbouring floats lie much
  // further apart than the few double steps the macro tolerates, so the rounded values must be
  // equal.
  EXPECT_DOUBLE_EQ(static_cast<float>(expected.GetEnergy()),
                   static_cast<float>(actual.GetEnergy()));
  EXPECT_EQ(expected.GetDimension(), actual.GetDimension());
  EXPECT_EQ(DataCountsByTag(expected), DataCountsByTag(actual));
  EXPECT_EQ(GroupsOf(expected), GroupsOf(actual));

  const std::vector<QZAtomBase*> expectedAtoms = Atoms(expected);
  const std::vector<QZAtomBase*> actualAtoms = Atoms(actual);
  // Atoms are paired by position, and the loop below indexes both lists by the length of the
  // first. The fatal check returns from this function on unequal lengths, so the bonds are then
  // not compared either.
  ASSERT_EQ(expectedAtoms.size(), actualAtoms.size());
  EXPECT_EQ(expected.NumAtoms(), actual.NumAtoms());
  for (size_t i = 0; i < expectedAtoms.size(); ++i) {
    SCOPED_TRACE("atom " + std::to_string(i));
    ExpectSameAtom(*expectedAtoms[i], *actualAtoms[i]);
    // The floats are compared exactly. CoordsOf starts from -1 in each slot, so a slot that
    // GetCoords leaves unwritten compares as -1.
    EXPECT_EQ(CoordsOf(expected, expectedAtoms[i]), CoordsOf(actual, actualAtoms[i]));
  }

  const std::vector<QZBondBase*> expectedBonds = Bonds(expected);
  const std::vector<QZBondBase*> actualBonds = Bonds(actual);
  ASSERT_EQ(expectedBonds.size(), actualBonds.size());
  EXPECT_EQ(expected.NumBonds(), actual.NumBonds());
  for (size_t i = 0; i < expectedBonds.size(); ++i) {
    SCOPED_TRACE("bond " + std::to_string(i));
    ExpectSameBond(*expectedBonds[i], *actualBonds[i]);
  }
}

}  // namespace QZMolTesting

#endif
