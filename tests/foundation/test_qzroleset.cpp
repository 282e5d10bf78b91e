// QZRoleSet: when the set of role codes is allocated, copied, emptied and freed.
#include "foundation/qzroleset.h"

#include <cstdint>
#include <set>

#include <gtest/gtest.h>

namespace qzroleset_test {

using QZSystem::QZRoleSet;

namespace {

// Adds the roles one at a time. An empty list never calls AddRole, so the result has no set
// allocated at all.
QZRoleSet WithRoles(std::initializer_list<uint32_t> roles) {
  QZRoleSet set;
  for (uint32_t role : roles) set.AddRole(role);
  return set;
}

}  // namespace

// A null GetRoles() means that no set was ever needed. Copying or assigning that state carries it
// over instead of creating an empty set.
TEST(QZRoleSet, CopyOfRoleSetWithoutSetAllocatesNothing) {
  const QZRoleSet none;
  EXPECT_EQ(none.GetRoles(), nullptr);
  const QZRoleSet copy(none);
  EXPECT_EQ(copy.GetRoles(), nullptr);
  QZRoleSet assigned = WithRoles({1});
  assigned = none;
  EXPECT_EQ(assigned.GetRoles(), nullptr);  // the target's set is freed
}

TEST(QZRoleSet, CopiesAreDeepAndOrdered) {
  // The repeated 7 is stored once, and 0xFFFFFFFF is an ordinary code that sorts last because
  // codes are unsigned.
  const QZRoleSet source = WithRoles({30, 7, 0xFFFFFFFF, 7});
  QZRoleSet copy(source);
  ASSERT_NE(copy.GetRoles(), nullptr);
  EXPECT_NE(copy.GetRoles(), source.GetRoles());
  EXPECT_EQ(*copy.GetRoles(), (std::set<uint32_t>{7, 30, 0xFFFFFFFF}));
  // AddRole returns whether the code was new, so the copied 30 gives false.
  EXPECT_FALSE(copy.AddRole(30));
  EXPECT_TRUE(copy.AddRole(1));
  EXPECT_FALSE(source.HasRole(1));
  EXPECT_TRUE(copy.HasRole(1));
}

TEST(QZRoleSet, AssignmentReplacesContentsAndKeepsTheTargetsSet) {
  struct Row { std::initializer_list<uint32_t> target; const char* why; };
  const QZRoleSet source = WithRoles({2, 4});
  for (const Row& row : {Row{{}, "target without a set"}, Row{{9}, "target with other codes"},
                         Row{{2, 4, 8}, "target with more codes"}}) {
    SCOPED_TRACE(row.why);
    QZRoleSet target = WithRoles(row.target);
    // Null for the first row, which is why the identity check further down is conditional.
    const std::set<uint32_t>* targetSet = target.GetRoles();
    target = source;
    ASSERT_NE(target.GetRoles(), nullptr);
    EXPECT_EQ(*target.GetRoles(), (std::set<uint32_t>{2, 4}));
    if (targetSet) {
      // An existing set is refilled, not replaced, so a pointer obtained earlier stays valid. Old
      // codes go: {2, 4, 8} loses its 8.
      EXPECT_EQ(target.GetRoles(), targetSet);
    }
    EXPECT_NE(target.GetRoles(), source.GetRoles());
  }
}

// Emptying the target before copying would lose both codes here, as source and target are the same
// set.
TEST(QZRoleSet, SelfAssignmentKeepsTheCodes) {
  QZRoleSet set = WithRoles({5, 3});
  const std::set<uint32_t>* before = set.GetRoles();
  QZRoleSet& alias = set;
  set = alias;
  EXPECT_EQ(set.GetRoles(), before);
  EXPECT_EQ(*set.GetRoles(), (std::set<uint32_t>{3, 5}));
}

// No set and an empty set are distinct states. Clear empties an allocated set without freeing it
// and allocates nothing where there is none; a copy preserves the difference.
TEST(QZRoleSet, ClearKeepsAnEmptySetThatCopiesCarryOn) {
  QZRoleSet none;
  none.Clear();
  EXPECT_EQ(none.GetRoles(), nullptr);

  QZRoleSet set = WithRoles({11});
  set.Clear();
  ASSERT_NE(set.GetRoles(), nullptr);
  EXPECT_TRUE(set.GetRoles()->empty());
  EXPECT_FALSE(set.HasRole(11));
  const QZRoleSet copy(set);
  ASSERT_NE(copy.GetRoles(), nullptr);
  EXPECT_TRUE(copy.GetRoles()->empty());
}

// Derived classes are destroyed through the base; the set must go with them.
TEST(QZRoleSet, DestroysItsSetThroughTheBase) {
  struct Derived : QZRoleSet {
    // Gives the derived part heap memory of its own, so skipping its destructor would leak as
    // well.
    std::set<uint32_t> own{1, 2};
  };
  QZRoleSet* set = new Derived;
  set->AddRole(3);
  delete set;  // the sanitizer build reports a leak if the set or the derived part survives
}

}  // namespace qzroleset_test
