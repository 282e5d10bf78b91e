// The candidate tests of the plan steps against the expressions they stand for: on every atom and
// bond of a set of targets, a failed test means a false expression, an exact test is the
// expression's whole answer, a test never reads past a recursive leaf that would run first, and
// what is left of an expression to decide a passing candidate answers as the whole does.
#include <gtest/gtest.h>

#include <memory>  // for std::unique_ptr
#include <string>  // for std::string
#include <vector>  // for std::vector

#include "chem/match/qzcandidatetest.h"           // for QZChem::QZCandidateTest
#include "chem/match/qzsubsearch.h"               // for QZChem::QZSubSearch
#include "chem/match/qzsubsearchimpl.h"           // for QZChem::QZSearchStep
#include "chem/model/qzatombase.h"                // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"                // for QZChem::QZBondBase
#include "chem/model/qzexpr.h"                    // for QZChem::QZExprBase
#include "chem/model/qzgraphmolecule.h"           // for QZChem::QZGraphMolecule
#include "chem/model/qzringperception.h"          // for QZChem::QZPerceiveRings
#include "foundation/qziterhandle.h"              // for QZSystem::QZIterHandle
#include "tests/chem/match/qzsubsearchtesting.h"  // for QZSubSearchTesting::Target

namespace qzcandidatetest_test {

namespace {

using QZChem::QZAtomBase;
using QZChem::QZBondBase;
using QZChem::QZCandidateTest;
using QZChem::QZSearchStep;
using QZSystem::QZIterHandle;

// Elements, charges, aromatic and plain rings of 3 to 8 atoms, chains, single to triple bonds.
const char* const Targets[] = {
    "c1ccc2c(c1)CCN2C(=O)[O-]", "C1CC1C#CBr",   "[NH4+].[Cl-]",     "c1ccsc1C1CCCCCCC1",
    "O=S(=O)(N)c1ccncc1",       "C1=CC=CC=C1F", "[2H]C([13CH3])=O",
};

struct Row {
  const char* smarts;
  bool exact;  // whether the test is the whole answer
  bool reads;  // whether the test reads the word at all
};

// The step whose test a row checks: the first atom's start, or the bond of a two-atom pattern.
const QZSearchStep& CheckedStep(const QZChem::QZSubSearch& search, bool bond) {
  const QZChem::QZSearchPlan& plan = *search.GetImpl().GetSearchPlan();
  for (const QZSearchStep& step : plan) {
    if (!bond || step.kind == QZSearchStep::Extend) return step;
  }
  return plan.front();
}

void ExpectSound(const QZCandidateTest& test, const QZChem::QZTriState& answer, uint32_t word,
                 const std::string& where) {
  if (!test.Passes(word)) {
    EXPECT_TRUE(answer.IsFalse()) << where;
  }
  if (test.exact) {
    EXPECT_TRUE(answer.IsTrue() || answer.IsFalse()) << where;
    EXPECT_EQ(test.Passes(word), answer.IsTrue()) << where;
  }
}

// Calls check(item, word, where) for every bond (or atom) of the targets, with its test word and
// a text naming it.
template <class Check>
void ForEachTargetItem(bool bond, const Check& check) {
  for (const char* smiles : Targets) {
    const std::unique_ptr<QZChem::QZGraphMolecule> target = QZSubSearchTesting::Target(smiles);
    QZChem::QZPerceiveRings(*target);
    if (bond) {
      for (QZIterHandle<QZBondBase> at(target->GetBonds()); at; ++at) {
        check(*at, QZChem::QZBondTestWord(**at),
              std::string(smiles) + " bond " + std::to_string(at->GetIdx()));
      }
    } else {
      for (QZIterHandle<QZAtomBase> at(target->GetAtoms()); at; ++at) {
        check(*at, QZChem::QZAtomTestWord(**at),
              std::string(smiles) + " atom " + std::to_string(at->GetIdx()));
      }
    }
  }
}

void CheckRow(const Row& row, bool bond) {
  SCOPED_TRACE(row.smarts);
  const QZChem::QZSubSearch search(row.smarts);
  ASSERT_NE(search.GetImpl().GetSearchPlan(), nullptr);
  const QZSearchStep& step = CheckedStep(search, bond);
  const QZCandidateTest& test = bond ? step.bondTest : step.atomTest;
  EXPECT_EQ(test.exact, row.exact);
  EXPECT_EQ(test.mask != 0, row.reads);
  const QZChem::QZExprBase* expr = bond ? step.bondExpr : step.atomExpr;
  ForEachTargetItem(bond, [&](const auto* item, uint32_t word, const std::string& where) {
    ExpectSound(test, expr->IsEquivalent(item), word, where);
  });
}

TEST(CandidateTest, AtomTestsAgreeWithTheirExpressions) {
  const Row rows[] = {
      {"*", true, false},
      {"[#6]", true, true},
      {"c", true, true},
      {"[C;R]", true, true},
      {"[#7;!R]", true, true},
      {"[R]", true, true},
      {"[!R]", true, true},
      {"[a]", true, true},
      {"[!a]", true, true},
      {"[r0]", true, true},
      {"[!r0]", true, true},
      // Ring sizes above 2 need a ring search; the test only asks for a ring.
      {"[r6]", false, true},
      {"[r3,r4,r7,r8]", false, true},
      // Elements that differ in more than one bit: only the bits they share are asked.
      {"[#9,#17,#35,#53]", false, true},
      {"[C,O]", false, true},
      {"[c,o;R]", false, true},
      // Carbon (6) and nitrogen (7) differ in one bit: the test without it is their union.
      {"[C,N;R]", true, true},
      {"[c,n]", true, true},
      // Counts and charges are left to the expression.
      {"[#6;X4]", false, true},
      {"[O-]", false, true},
      {"[CH3]", false, true},
      {"[!#6]", false, false},
      // The nested search runs first, so nothing after it may reject a candidate.
      {"[$(C=O);#6]", false, false},
      {"[#6;$(C=O)]", false, true},
  };
  for (const Row& row : rows) CheckRow(row, false);
}

TEST(CandidateTest, BondTestsAgreeWithTheirExpressions) {
  const Row rows[] = {
      {"C~C", true, false},
      {"C-C", true, true},
      {"C=C", true, true},
      {"C#C", true, true},
      {"c:c", true, true},
      {"CC", true, true},
      {"C@C", true, true},
      {"C!@C", true, true},
      // '-' and '=' also ask for a bond that is not aromatic, '#' does not; orders 1 and 2 differ
      // in two bits. Neither union is one mask.
      {"C=,#C", false, true},
      {"C-,=C", false, true},
      {"C-,:C", false, false},
      {"C!-C", false, false},
  };
  for (const Row& row : rows) CheckRow(row, true);
}

struct UndecidedRow {
  const char* smarts;
  bool bond;    // whether the row checks the bond of a two-atom pattern
  bool strips;  // whether exact operands lead the expression, so that less than all of it is left
};

// The matcher evaluates only the undecided rest of an expression on a candidate that passes the
// test, so on every such atom or bond of the targets that rest must answer as the whole does.
TEST(CandidateTest, UndecidedRestsAnswerAsTheirWholeExpressions) {
  const UndecidedRow rows[] = {
      {"[#6;X4]", false, true},
      {"[C;R;X3]", false, true},
      {"[c;r6]", false, true},
      {"[C,N;H1]", false, true},
      {"[#6;$(C=O)]", false, true},
      // An inexact operand first is evaluated as before, and so is what follows it.
      {"[X4;#6]", false, false},
      {"[$(C=O);#6]", false, false},
      {"[C,O;X2]", false, false},
      {"[r6]", false, false},
      {"C@;!-C", true, true},
      {"C!-;@C", true, false},
  };
  for (const UndecidedRow& row : rows) {
    SCOPED_TRACE(row.smarts);
    const QZChem::QZSubSearch search(row.smarts);
    ASSERT_NE(search.GetImpl().GetSearchPlan(), nullptr);
    const QZSearchStep& step = CheckedStep(search, row.bond);
    const QZCandidateTest& test = row.bond ? step.bondTest : step.atomTest;
    const QZChem::QZExprBase* whole = row.bond ? step.bondExpr : step.atomExpr;
    const QZChem::QZExprBase* rest = row.bond ? step.bondUndecided : step.atomUndecided;
    ASSERT_NE(rest, nullptr);
    EXPECT_FALSE(test.exact);
    EXPECT_EQ(rest != whole, row.strips);
    ForEachTargetItem(row.bond, [&](const auto* item, uint32_t word, const std::string& where) {
      if (!test.Passes(word)) return;
      const QZChem::QZTriState& all = whole->IsEquivalent(item);
      const QZChem::QZTriState& left = rest->IsEquivalent(item);
      EXPECT_EQ(all.IsTrue(), left.IsTrue()) << where;
      EXPECT_EQ(all.IsFalse(), left.IsFalse()) << where;
    });
  }
}

}  // namespace

}  // namespace qzcandidatetest_test
