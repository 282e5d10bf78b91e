// Groups without a molecule: the type codes and their texts, the type identity of the group
// classes (a group answers for its own identifier), the group predicates and their copies.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "chem/model/qzatombase.h"
#include "chem/model/qzbondbase.h"
#include "chem/model/qzgroup.h"
#include "chem/model/qzmoltags.h"
#include "foundation/qztypeid.h"

namespace qzgroup_test {

using namespace QZChem;
using QZSystem::QZTypeId;

namespace {

// With a null parent and an empty atom list, the type code is the only thing that varies between
// these groups, so no molecule has to be built or kept alive.
QZGroupImpl MemberlessGroup(uint32_t type) {
  return QZGroupImpl(nullptr, type, std::vector<QZAtomBase*>{});
}

}  // namespace

TEST(QZGroupType, TextsOfTheCodesAndBack) {
  const struct {
    uint32_t type;
    const char* text;
  } rows[] = {{QZGroupType::None, ""},   {QZGroupType::Abs, "abs"},   {QZGroupType::Or, "or"},
              {QZGroupType::And, "and"}, {QZGroupType::Comp, "comp"}, {QZGroupType::User, "user"}};
  // Each row is checked in both directions, so a code and its text must stay a matching pair.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_STREQ(QZGetGroupTypeName(row.type), row.text);
    EXPECT_EQ(QZGetGroupTypeFromName(row.text), row.type);
  }
  // 6 and 0xFFFFFFFF belong to no row; the lookup must still return a string for them, since
  // EXPECT_STREQ fails when one side is null.
  EXPECT_STREQ(QZGetGroupTypeName(6), "");
  EXPECT_STREQ(QZGetGroupTypeName(0xFFFFFFFF), "");
}

TEST(QZGroupType, NamesAreMatchedExactly) {
  // Near misses: other case, a blank before or after, a letter short or a letter too many.
  // Comparing only a prefix would let "an" or "users" through.
  for (const char* name : {"Abs", "ABS", "abs ", " or", "an", "users", "x"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(QZGetGroupTypeFromName(name), 0u);
  }
  EXPECT_EQ(QZGetGroupTypeFromName(nullptr), 0u);
}

TEST(QZGroupImpl, AnswersForItsOwnIdentifierItsBaseAndQZBase) {
  EXPECT_EQ(QZSystem::QZTypeName<QZGroupImpl>::text.View(), "class QZChem::QZGroupImpl");
  EXPECT_EQ(QZSystem::QZTypeName<QZGroupBase>::text.View(), "class QZChem::QZGroupBase");
  const QZGroupImpl group = MemberlessGroup(QZGroupType::Abs);
  EXPECT_EQ(group.GetDataType(), QZTypeId<QZGroupImpl>);
  // Its own identifier is among those it answers for.
  EXPECT_TRUE(group.IsDataType(group.GetDataType()));
  // The answer follows the inheritance chain upwards, so code holding only a base reference can
  // test for any level of it. The atom class below is off that chain and guards against a test
  // that accepts everything.
  EXPECT_TRUE(group.IsDataType(QZTypeId<QZGroupBase>));
  EXPECT_TRUE(group.IsDataType(QZTypeId<QZSystem::QZBase>));
  EXPECT_FALSE(group.IsDataType(QZTypeId<QZAtomBase>));
}

TEST(QZGroupImpl, AGroupWithoutMembersIsEmptyAndCountsAsDeleted) {
  QZGroupImpl group = MemberlessGroup(QZGroupType::Or);
  EXPECT_EQ(group.GetParent(), nullptr);
  EXPECT_EQ(group.NumAtoms(), 0u);
  EXPECT_EQ(group.NumBonds(), 0u);
  EXPECT_TRUE(group.IsEmpty());
  EXPECT_TRUE(group.IsDeleted());
  QZAtomBondSet members;
  // The role is set beforehand to show that GetMembers empties the set it is given even when it
  // returns false, so earlier contents don't survive the call.
  members.AddRole(7);
  EXPECT_FALSE(group.GetMembers(members));
  EXPECT_FALSE(members.HasRole(7));
  // The caller owns the iterator. A group without atoms still gives an iterator object, one that
  // is invalid from the start, so loops need no null check.
  std::unique_ptr<QZSystem::QZIterBase<QZAtomBase>> atoms(group.GetAtoms());
  EXPECT_FALSE(atoms->IsValid());
  // Null members are refused.
  EXPECT_FALSE(group.AddAtom(nullptr));
  EXPECT_FALSE(group.AddBond(nullptr));
  EXPECT_FALSE(group.RemoveAtom(nullptr));
}

TEST(QZGroupImpl, ClearResetsTheTypeButKeepsGenericDataAndCopiesKeepEverything) {
  QZGroupImpl group = MemberlessGroup(QZGroupType::Comp);
  group.SetIntData(QZFixedTag::IntType, 12);
  // Taken before the changes below, so the last check shows that neither SetGroupType nor Clear on
  // the original reaches the copy.
  std::unique_ptr<QZGroupImpl> copy(group.CreateCopy());
  EXPECT_EQ(copy->GetGroupType(), QZGroupType::Comp);
  EXPECT_EQ(copy->GetTypedData<int>(QZFixedTag::IntType), 12);

  EXPECT_TRUE(group.SetGroupType(QZGroupType::User));
  EXPECT_EQ(group.GetGroupType(), QZGroupType::User);
  group.Clear();
  EXPECT_EQ(group.GetGroupType(), QZGroupType::None);
  EXPECT_EQ(group.GetTypedData<int>(QZFixedTag::IntType), 12);
  EXPECT_EQ(copy->GetGroupType(), QZGroupType::Comp);
}

TEST(QZGroupPredicates, TypeAndStereoGroupTestsWithTheirCopies) {
  const QZHasGroupType isOr(QZGroupType::Or);
  std::unique_ptr<QZSystem::QZUnaryPredicate<QZGroupBase>> isOrCopy(isOr.CreateCopy());
  const QZIsMDLStereoGroup isStereo;
  std::unique_ptr<QZSystem::QZUnaryPredicate<QZGroupBase>> isStereoCopy(isStereo.CreateCopy());
  // Codes 1, 2 and 3 (abs, or, and) are the stereo groups. Only code 2 satisfies both predicates,
  // and 6 shows that a code without a name matches neither.
  const struct {
    uint32_t type;
    bool isOr;
    bool isStereo;
  } rows[] = {{0, false, false}, {1, false, true},  {2, true, true},  {3, false, true},
              {4, false, false}, {5, false, false}, {6, false, false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.type);
    const QZGroupImpl group = MemberlessGroup(row.type);
    EXPECT_EQ(isOr(group), row.isOr);
    EXPECT_EQ((*isOrCopy)(group), row.isOr);
    EXPECT_EQ(isStereo(group), row.isStereo);
    EXPECT_EQ((*isStereoCopy)(group), row.isStereo);
  }
}

}  // namespace qzgroup_test
