// What the SMARTS parser writes besides the trees: the "SMARTSExpr" texts of atoms and explicit
// bonds, map indices, reaction roles and the reaction flag, "LeavingGroup", component-group
// numbers, "__query_source", the title, the reaction-change annotations of product atoms, and the
// flag passes.
#include <gtest/gtest.h>

#include <cstdint>  // for uint32_t
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/model/qzatombase.h"                   // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"                   // for QZChem::QZBondBase
#include "chem/model/qzexpr.h"                       // for QZChem::QZQuerySourceTagName
#include "chem/model/qzqmolbase.h"                   // for QZChem::QZQMolBase
#include "chem/query/qzexproptimize.h"               // for QZChem::QZOptimizeQueryExpressions
#include "chem/smiles/qzsmartsparse.h"               // for QZChem::QZGetSmartsExprTag, ...
#include "foundation/qzbase.h"                       // for QZSystem::QZBase
#include "foundation/qztags.h"                       // for QZSystem::QZGetTag
#include "tests/chem/query/qzexprtesting.h"          // for QZExprTesting::DescribeQuery
#include "tests/chem/smiles/qzsmartsparsetesting.h"  // for QZSmartsParseTesting::ParseInto, ...
#include "tests/chem/smiles/qzsmilestesting.h"       // for QZSmilesTesting::Atoms, ...

namespace qzsmartsparsedata_test {

namespace {

using QZChem::QZAtomBase;
using QZChem::QZBondBase;
using QZChem::QZGetSmartsExprTag;
using QZExprTesting::Describe;
using QZExprTesting::DescribeQuery;
using QZSmilesTesting::Atoms;
using QZSmilesTesting::Bonds;
using QZSmartsParseTesting::NewQuery;
using QZSmartsParseTesting::ParseInto;

constexpr uint32_t ComponentGroupTag = 56;
const char* const NoText = "(none)";

std::string TextOf(const QZSystem::QZBase& object) {
  if (!object.HasData(QZGetSmartsExprTag())) return NoText;
  return object.GetStringDataById(QZGetSmartsExprTag());
}

uint32_t QuerySource(const QZChem::QZQMolBase& query) {
  return query.GetUIntData(QZSystem::QZGetTag(QZChem::QZQuerySourceTagName()));
}

TEST(SmartsParse, TagNames) {
  EXPECT_EQ(QZGetSmartsExprTag(), QZSystem::QZGetTag("SMARTSExpr"));
  EXPECT_STREQ(QZChem::QZGetLeavingGroupTagName(), "LeavingGroup");
}

// Every atom keeps its own text (the whole bracket, or the organic symbol); a bond keeps its text
// only when one was written, and a closing digit's bond text replaces the opening one's.
TEST(SmartsParse, ExpressionTexts) {
  struct Row {
    const char* smarts;
    std::vector<std::string> atoms;
    std::vector<std::string> bonds;
  };
  const std::vector<Row> rows = {
      {"[C;H1]C(=O)-,:[#7]", {"[C;H1]", "C", "O", "[#7]"}, {NoText, "=", "-,:"}},
      {"ClBr", {"Cl", "Br"}, {NoText}},
      {"C-1CC=1", {"C", "C", "C"}, {"=", NoText, NoText}},
      {"C!@;~[$(C=O):2]", {"C", "[$(C=O):2]"}, {"!@;~"}},
      {"C\\\\C", {"C", "C"}, {"\\\\"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.smarts);
    auto query = NewQuery();
    ASSERT_TRUE(ParseInto(*query, row.smarts).ok);
    std::vector<std::string> atoms;
    for (const QZAtomBase* atom : Atoms(*query)) atoms.push_back(TextOf(*atom));
    std::vector<std::string> bonds;
    for (const QZBondBase* bond : Bonds(*query)) bonds.push_back(TextOf(*bond));
    EXPECT_EQ(atoms, row.atoms);
    EXPECT_EQ(bonds, row.bonds);
  }
}

TEST(SmartsParse, MapIndices) {
  auto query = NewQuery();
  ASSERT_TRUE(ParseInto(*query, "[C:1][N:23]O[O:007]").ok);
  std::vector<uint32_t> maps;
  for (const QZAtomBase* atom : Atoms(*query)) maps.push_back(atom->GetMapIdx());
  EXPECT_EQ(maps, (std::vector<uint32_t>{1, 23, 0, 7}));
}

TEST(SmartsParse, MapIndexZeroWarnsAndGoesOn) {
  auto query = NewQuery();
  const auto result = ParseInto(*query, "[C:0]N");
  EXPECT_TRUE(result.ok);
  EXPECT_EQ(result.warnings, std::vector<std::string>{"invalid map index '0' used"});
  ASSERT_EQ(query->NumAtoms(), 2u);
  EXPECT_EQ(Atoms(*query)[0]->GetMapIdx(), 0u);
  EXPECT_EQ(DescribeQuery(*query), "aromelem(0,6), aromelem(0,7); 0-1:default");
}

TEST(SmartsParse, ReactionRoles) {
  struct Row {
    const char* smarts;
    std::vector<uint32_t> roles;
  };
  const std::vector<Row> rows = {
      {"C>>C", {1, 3}},
      {"CC>N>O.O", {1, 1, 2, 3, 3}},
      {"[C:1]>>[C:1]O", {1, 3, 3}},
      // The reactant section may be empty.
      {">>C", {3}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.smarts);
    auto query = NewQuery();
    ASSERT_TRUE(ParseInto(*query, row.smarts).ok);
    std::vector<uint32_t> roles;
    for (const QZAtomBase* atom : Atoms(*query)) roles.push_back(atom->GetRxnRole());
    EXPECT_EQ(roles, row.roles);
    EXPECT_TRUE(query->IsRxn());
  }
  auto plain = NewQuery();
  ASSERT_TRUE(ParseInto(*plain, "CC").ok);
  EXPECT_FALSE(plain->IsRxn());
  EXPECT_EQ(Atoms(*plain)[0]->GetRxnRole(), 0u);
}

TEST(SmartsParse, LeavingGroupMark) {
  auto query = NewQuery();
  ASSERT_TRUE(ParseInto(*query, "[C{LG}]N[O;H1{LG}:3]").ok);
  const auto atoms = Atoms(*query);
  const uint32_t tag = QZSystem::QZGetTag(QZChem::QZGetLeavingGroupTagName());
  ASSERT_EQ(atoms.size(), 3u);
  EXPECT_TRUE(atoms[0]->HasData(tag) && atoms[0]->GetBoolData(tag));
  EXPECT_FALSE(atoms[1]->HasData(tag));
  EXPECT_TRUE(atoms[2]->HasData(tag) && atoms[2]->GetBoolData(tag));
  EXPECT_EQ(atoms[2]->GetMapIdx(), 3u);
  EXPECT_EQ(TextOf(*atoms[0]), "[C{LG}]");
}

TEST(SmartsParse, ComponentGroups) {
  struct Row {
    const char* smarts;
    std::vector<uint32_t> groups;  // 0: no datum
  };
  const std::vector<Row> rows = {
      {"(C.C)", {1, 1}},
      {"(C).(C)", {1, 2}},
      {"C.(C.C).C", {0, 1, 1, 0}},
      {"(C(C)C).(N)", {1, 1, 1, 2}},
      {"(C", {1}},
      {"(C)>>(C)", {1, 2}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.smarts);
    auto query = NewQuery();
    ASSERT_TRUE(ParseInto(*query, row.smarts).ok);
    std::vector<uint32_t> groups;
    for (const QZAtomBase* atom : Atoms(*query)) {
      groups.push_back(atom->HasData(ComponentGroupTag) ? atom->GetUIntData(ComponentGroupTag) : 0);
    }
    EXPECT_EQ(groups, row.groups);
  }
}

TEST(SmartsParse, QuerySource) {
  auto good = NewQuery();
  ASSERT_TRUE(ParseInto(*good, "CC").ok);
  EXPECT_EQ(QuerySource(*good), 3u);
  // A failed parse keeps what was built and is marked all the same.
  auto bad = NewQuery();
  ASSERT_FALSE(ParseInto(*bad, "CC(C").ok);
  EXPECT_EQ(QuerySource(*bad), 3u);
  EXPECT_EQ(bad->NumAtoms(), 3u);
  EXPECT_EQ(bad->NumBonds(), 2u);
}

TEST(SmartsParse, NullAndEmptyTextLeaveTheQueryAlone) {
  for (const char* text : {static_cast<const char*>(nullptr), ""}) {
    auto query = NewQuery();
    query->NewAtom(6u);
    const auto result = ParseInto(*query, text);
    EXPECT_TRUE(result.ok);
    EXPECT_TRUE(result.warnings.empty());
    EXPECT_EQ(query->NumAtoms(), 1u);
    EXPECT_FALSE(query->HasData(QZSystem::QZGetTag(QZChem::QZQuerySourceTagName())));
  }
}

// Atoms are added to what the query holds; the first new atom has no bond to the old ones.
TEST(SmartsParse, AddsToTheQuery) {
  auto query = NewQuery();
  ASSERT_TRUE(ParseInto(*query, "CO").ok);
  ASSERT_TRUE(ParseInto(*query, "N>>S").ok);
  EXPECT_EQ(DescribeQuery(*query),
            "aromelem(0,6), aromelem(0,8), aromelem(0,7), "
            "aromelem(0,16); 0-1:default");
  std::vector<uint32_t> roles;
  for (const QZAtomBase* atom : Atoms(*query)) roles.push_back(atom->GetRxnRole());
  EXPECT_EQ(roles, (std::vector<uint32_t>{0, 0, 1, 3}));
}

TEST(SmartsParse, Title) {
  struct Row {
    const char* smarts;
    const char* title;
  };
  const std::vector<Row> rows = {
      {"CCO ethanol", "ethanol"},
      {"CCO \t name with  blanks ", "name with  blanks "},
      {"CCO", "CCO"},
      {"CCO   ", "CCO"},
      {"[$(C=O)]N\tamide", "amide"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.smarts);
    auto query = NewQuery();
    ASSERT_TRUE(ParseInto(*query, row.smarts).ok);
    EXPECT_STREQ(query->GetTitle(), row.title);
  }
}

// Product atoms may carry '{' charge change, 'H' hydrogen change, '@' or '@@' parity '}'.
TEST(SmartsParse, ReactionChangeAnnotations) {
  struct Row {
    const char* smarts;
    std::string product;  // Describe of the product atom's tree
  };
  const std::vector<Row> rows = {
      {"C>>[C{+1}]", "(aromelem(0,6) & chargechange(1))"},
      {"C>>[C{-2}]", "(aromelem(0,6) & chargechange(-2))"},
      {"C>>[C{2}]", "(aromelem(0,6) & chargechange(2))"},
      {"C>>[C{H-1}]", "(aromelem(0,6) & hchange(-1,-1))"},
      {"C>>[C{@}]", "(aromelem(0,6) & paritychange(3))"},
      {"C>>[C{@@}]", "(aromelem(0,6) & paritychange(2))"},
      {"C>>[C{-1H+2@@}:4]",
       "(((aromelem(0,6) & chargechange(-1)) & hchange(-1,2)) & paritychange(2))"},
      // Zero changes add nothing, and neither does an annotation without its '}'.
      {"C>>[C{+0H-0}]", "aromelem(0,6)"},
      {"C>>[C{+1]", "aromelem(0,6)"},
      {"C>>[C{LG}{+1}]", "(aromelem(0,6) & chargechange(1))"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.smarts);
    auto query = NewQuery();
    ASSERT_TRUE(ParseInto(*query, row.smarts).ok);
    const auto atoms = Atoms(*query);
    ASSERT_EQ(atoms.size(), 2u);
    EXPECT_EQ(Describe(dynamic_cast<QZChem::QZQAtomBase*>(atoms[1])->GetExpr()), row.product);
  }
}

// Flag bit 1 runs the optimiser, bit 0 the ring pass, each after a good parse; a recursive
// pattern is parsed with the same flags.
TEST(SmartsParse, FlagPassesRunAfterAGoodParse) {
  const char* smarts = "C1CC(C)(C)C1[$(C1CC1)]";
  auto plain = NewQuery();
  ASSERT_TRUE(ParseInto(*plain, smarts).ok);
  auto optimised = NewQuery();
  ASSERT_TRUE(ParseInto(*optimised, smarts, QZChem::QZSmartsFlag::Optimize).ok);
  auto expected = NewQuery();
  ASSERT_TRUE(ParseInto(*expected, smarts).ok);
  QZChem::QZOptimizeQueryExpressions(*expected);
  EXPECT_NE(DescribeQuery(*optimised), DescribeQuery(*plain));
  EXPECT_EQ(DescribeQuery(*optimised), DescribeQuery(*expected));

  auto ringPass = NewQuery();
  ASSERT_TRUE(ParseInto(*ringPass, "[$(C1CC1)]", QZChem::QZSmartsFlag::RingPostPass).ok);
  auto inner = NewQuery();
  ASSERT_TRUE(ParseInto(*inner, "C1CC1", QZChem::QZSmartsFlag::RingPostPass).ok);
  EXPECT_EQ(DescribeQuery(*ringPass), "$(" + DescribeQuery(*inner) + ")");
  auto innerPlain = NewQuery();
  ASSERT_TRUE(ParseInto(*innerPlain, "C1CC1").ok);
  EXPECT_NE(DescribeQuery(*inner), DescribeQuery(*innerPlain));

  // After a failure neither pass runs: the atoms keep their trees as read.
  auto failed = NewQuery();
  ASSERT_FALSE(ParseInto(*failed, "C1CC1C(", 3).ok);
  EXPECT_EQ(DescribeQuery(*failed),
            "aromelem(0,6), aromelem(0,6), aromelem(0,6), "
            "aromelem(0,6); 0-2:default, 0-1:default, 1-2:default, "
            "2-3:default");
}

}  // namespace

}  // namespace qzsmartsparsedata_test
