// What the SMARTS parser refuses and how it says so: the three-line report with its caret, the
// failures that print nothing, numbers too large for an int, the nesting limit of "$(...)", long
// patterns that must not use the call stack, and truncated text that must never be read past.
#include <gtest/gtest.h>

#include <cstdint>  // for uint32_t
#include <memory>   // for std::unique_ptr
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/match/qzsubsearch.h"                  // for QZChem::QZSubSearch
#include "chem/model/qzqatom.h"                      // for QZChem::QZQAtomBase
#include "chem/model/qzqmolbase.h"                   // for QZChem::QZQMolBase
#include "chem/query/qzexprrecurs.h"                 // for QZChem::QZRecursExpr
#include "chem/smiles/qzsmartsparse.h"               // for QZChem::QZSmartsMaxRecursionDepth
#include "tests/chem/smiles/qzsmartsparsetesting.h"  // for QZSmartsParseTesting::ParseInto, ...
#include "tests/chem/smiles/qzsmilestesting.h"       // for QZSmilesTesting::Atoms, ...

namespace qzsmartsparseerrors_test {

namespace {

using QZSmilesTesting::Atoms;
using QZSmartsParseTesting::NewQuery;
using QZSmartsParseTesting::ParseInto;
using QZSmartsParseTesting::Report;

using Texts = std::vector<std::string>;

struct ReportRow {
  const char* smarts;
  size_t caret;  // column of the caret: the character the parser stopped at
};

TEST(SmartsParse, ReportedFailures) {
  const std::vector<ReportRow> rows = {
      // Main loop.
      {"=C", 0},      // bond without a previous atom
      {"C=(=C)", 3},  // a second bond expression while one is pending
      {"1C", 0},      // ring closure without a previous atom
      {"C%1C", 1},    // '%' needs exactly two digits
      {"C)", 1},      // ')' with no branch and no component group
      {"C(C=)C", 4},  // a bond expression cannot end a branch
      {"((C))", 1},   // component groups do not nest
      {"C(C.C)", 3},  // '.' inside a branch
      {"C=.C", 2},    // '.' after a bond expression
      {"C(>C)", 2},   // '>' inside a branch
      {"C1>C1", 2},   // '>' with a ring bond open
      {"(C>C)", 2},   // '>' inside a component group
      {"C=>C", 2},    // '>' after a bond expression
      {"X", 0},       // no organic-subset atom
      {"Cc1q", 3},
      {"C11", 2},   // a ring bond from an atom to itself
      {"C1C1", 3},  // a ring bond doubling a chain bond
      {"C-,C", 3},  // an operator needs a bond primitive after it
      {"C!C", 2},
      // End of the pattern.
      {"C(C", 3},
      {"C1CC", 4},
      {"C>C", 3},  // a reaction must reach its products
      // Bracket atoms.
      {"[C", 2},
      {"[]", 1},
      {"[Q]", 1},
      {"[C)]", 2},
      {"[C,]", 3},
      {"[#]", 2},
      {"[D]", 2},
      {"[X]", 2},
      {"[C@?]", 3},
      {"[cb]", 2},  // no aromatic boron
      {"[C:]", 3},
      {"[C:1x]", 4},
      {"[C{+1}]", 2},  // change annotations belong to product atoms
      {"[C:1{LG}]", 4},
      {"[$C]", 1},
      {"[$(CO]", 1},
      {"[$()]", 1},
      {"[$( )]", 1},  // an inner pattern without atoms could never match
      // Numbers too large for an int: the caret stands just after the digit that made it so.
      {"[#99999999999]", 12},
      {"[99999999999C]", 11},
      {"[C+99999999999]", 13},
      {"[CH99999999999]", 13},
      {"[CH{2,99999999999}]", 16},
      {"[C:99999999999]", 13},
      {"C>>[C{+99999999999}]", 17},
  };
  for (const ReportRow& row : rows) {
    SCOPED_TRACE(row.smarts);
    auto query = NewQuery();
    const auto result = ParseInto(*query, row.smarts);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.warnings, Report(row.smarts, row.caret));
  }
}

// A failure inside "$(...)" is reported against the inner text.
TEST(SmartsParse, InnerFailureReportsTheInnerText) {
  auto query = NewQuery();
  const auto result = ParseInto(*query, "C[$(CQ)]");
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.warnings, Report("CQ", 1));
  EXPECT_EQ(query->NumAtoms(), 1u);
}

TEST(SmartsParse, SilentFailures) {
  for (const char* smarts :
       {"C>C>C>C", "[v]", "[Cv]", "[H{}]", "[H{,}]", "[H{3,1}]", "[CH{2", "[CH{a}]", "[CH{1,2]"}) {
    SCOPED_TRACE(smarts);
    auto query = NewQuery();
    const auto result = ParseInto(*query, smarts);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.warnings.empty());
  }
}

// Accepted as written although unusual.
TEST(SmartsParse, AcceptedOddities) {
  for (const char* smarts : {"(C", "C=", "C=(C)C", "C>>[C{+1]", "[CH{,3}]", "C\\\\?C"}) {
    SCOPED_TRACE(smarts);
    auto query = NewQuery();
    const auto result = ParseInto(*query, smarts);
    EXPECT_TRUE(result.ok);
    EXPECT_TRUE(result.warnings.empty());
  }
}

// "[$([$( ... C ... )])]" with depth nested recursive patterns.
std::string Nested(uint32_t depth) {
  std::string text = "C";
  for (uint32_t i = 0; i < depth; ++i) text = "[$(" + text + ")]";
  return text;
}

TEST(SmartsParse, RecursionDepthLimit) {
  {
    auto query = NewQuery();
    const auto result = ParseInto(*query, Nested(QZChem::QZSmartsMaxRecursionDepth).c_str());
    EXPECT_TRUE(result.ok);
    EXPECT_TRUE(result.warnings.empty());
    // One recursive leaf per level, each holding the next level's one-atom pattern.
    const QZChem::QZQMolBase* level = query.get();
    uint32_t levels = 0;
    for (;;) {
      ASSERT_EQ(level->NumAtoms(), 1u);
      const auto* atom = dynamic_cast<QZChem::QZQAtomBase*>(Atoms(*level)[0]);
      const auto* recursive = dynamic_cast<const QZChem::QZRecursExpr*>(atom->GetExpr());
      if (!recursive) break;
      level = &recursive->GetSearch().GetPattern();
      ++levels;
    }
    EXPECT_EQ(levels, QZChem::QZSmartsMaxRecursionDepth);
  }
  for (uint32_t depth : {QZChem::QZSmartsMaxRecursionDepth + 1, 1000u}) {
    SCOPED_TRACE(depth);
    auto query = NewQuery();
    const auto result = ParseInto(*query, Nested(depth).c_str());
    EXPECT_FALSE(result.ok);
    // The level that may nest no further reports its own text, caret under its '$'.
    EXPECT_EQ(result.warnings, Report(Nested(depth - QZChem::QZSmartsMaxRecursionDepth), 1));
    EXPECT_EQ(query->NumAtoms(), 0u);
  }
}

// Long chains, deep branches, long operator runs and many rings are read with loops.
TEST(SmartsParse, LongPatterns) {
  constexpr uint32_t Count = 100000;
  std::string chain;
  std::string branches;
  std::string negations = "C[";
  std::string conjunction = "C[C";
  std::string rings;
  for (uint32_t i = 0; i < Count; ++i) {
    chain += "C";
    branches += "C(";
    negations += "!";
    conjunction += "&C";
    rings += "C1CC1";
  }
  branches += "C" + std::string(Count, ')');
  negations += "C]";
  conjunction += "]";
  struct Row {
    const std::string* smarts;
    uint32_t atoms;
  };
  for (const Row& row : {Row{&chain, Count}, Row{&branches, Count + 1}, Row{&negations, 2},
                         Row{&conjunction, 2}, Row{&rings, 3 * Count}}) {
    SCOPED_TRACE(row.smarts->substr(0, 20));
    auto query = NewQuery();
    const auto result = ParseInto(*query, row.smarts->c_str());
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(query->NumAtoms(), row.atoms);
  }
}

// Every prefix of patterns that use each look-ahead, copied into a buffer of its own length, so
// that a read past the end shows under the address sanitizer. None may crash; most fail.
TEST(SmartsParse, TruncatedTextIsNeverReadPast) {
  const std::vector<std::string> patterns = {
      "[13?C@@H{1,2}+2;!$(C=O):7]/C%12=C\\\\?CC%12",
      "Cl[Se][as]B[Br-{LG}]>>[C{-1H+2@@}:3]",
      "[D3X4v4^2R2x2r5h1#6a]-,=;!@:~$#C",
      "[$([$(C(=O)O)])]\tname",
  };
  for (const std::string& pattern : patterns) {
    for (size_t length = 0; length <= pattern.size(); ++length) {
      SCOPED_TRACE(pattern.substr(0, length));
      std::unique_ptr<char[]> text(new char[length + 1]);
      pattern.copy(text.get(), length);
      text[length] = '\0';
      auto query = NewQuery();
      ParseInto(*query, text.get(), 3);
    }
    auto query = NewQuery();
    EXPECT_TRUE(ParseInto(*query, pattern.c_str()).ok);
  }
}

}  // namespace

}  // namespace qzsmartsparseerrors_test
