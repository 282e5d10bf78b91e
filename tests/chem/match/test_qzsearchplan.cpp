// The plans a search prepares: where each connected part starts, hydrogens last, the anchored
// plan on the first atom, and the element pre-filter.
#include <gtest/gtest.h>

#include <string>  // for std::string
#include <vector>  // for std::vector

#include "chem/match/qzsubsearch.h"               // for QZChem::QZSubSearch
#include "chem/match/qzsubsearchimpl.h"           // for QZChem::QZSubSearchImpl
#include "tests/chem/match/qzsubsearchtesting.h"  // for CountMatches, Target

namespace qzsearchplan_test {

namespace {

using QZChem::QZSearchPlan;
using QZChem::QZSearchStep;
using QZChem::QZSubSearch;

// A plan as text: "S0" starts at atom 0, "E0-1" extends from 0 to 1, "C2-3" closes 2-3.
std::string Describe(const QZSearchPlan* plan) {
  if (!plan) return "none";
  std::string text;
  for (const QZSearchStep& step : *plan) {
    if (!text.empty()) text += ' ';
    switch (step.kind) {
      case QZSearchStep::Start:
        text += "S" + std::to_string(step.first);
        break;
      case QZSearchStep::Extend:
        text += "E" + std::to_string(step.first) + "-" + std::to_string(step.second);
        break;
      case QZSearchStep::Close:
        text += "C" + std::to_string(step.first) + "-" + std::to_string(step.second);
        break;
    }
  }
  return text;
}

struct PlanRow {
  const char* smarts;
  const char* search;
  const char* anchored;
};

TEST(SearchPlan, StartsAtTheRarestAtomAndPutsHydrogensLast) {
  const PlanRow rows[] = {
      // Oxygen (weight 8855) is rarer than carbon (47869).
      {"CCO", "S2 E2-1 E1-0", "S0 E0-1 E1-2"},
      // All ring atoms tie: breadth-first from the first (whose ring-closure bond the parser lists
      // first), one close for the last ring bond.
      {"c1ccccc1", "S0 E0-5 E0-1 E5-4 E1-2 E4-3 C2-3", "S0 E0-5 E0-1 E5-4 E1-2 E4-3 C2-3"},
      // A terminal hydrogen waits until the end; the anchored plan starts on it all the same.
      {"[#1]C", "S1 E1-0", "S0 E0-1"},
      // Two parts: the best atom of all, the sulfur, starts; then the best of what is left.
      {"CC.CS", "S3 E3-2 S0 E0-1", "S0 E0-1 S2 E2-3"},
      {"CO.CS", "S3 E3-2 S1 E1-0", "S0 E0-1 S2 E2-3"},
      // Among parts that tie on the element, a charged atom comes before an uncharged one and of
      // two different charges each comes first: taking the atoms in query order, the start is the
      // first of the last run of one charge among the charged atoms left.
      {"O.[O+].[O-].[O-].O.[O+].[O+]", "S5 S6 S2 S3 S1 S0 S4", "S0 S1 S2 S3 S4 S5 S6"},
      {"O[O+].[O-]", "S2 S1 E1-0", "S0 E0-1 S2"},
      {"C.[O+].[O-]", "S2 S1 S0", "S0 S1 S2"},
  };
  for (const PlanRow& row : rows) {
    SCOPED_TRACE(row.smarts);
    const QZSubSearch search(row.smarts);
    EXPECT_EQ(Describe(search.GetImpl().GetSearchPlan()), row.search);
    EXPECT_EQ(Describe(search.GetImpl().GetAnchoredPlan()), row.anchored);
  }
  EXPECT_EQ(Describe(QZSubSearch("").GetImpl().GetSearchPlan()), "none");
}

TEST(SearchPlan, ElementFilterCountsUncommonElementsOnly) {
  // 19 carbons need 19 carbons in the target; 18 carbons and a sulfur need the sulfur only.
  const QZSubSearch nineteen(std::string(19, 'C').c_str());
  EXPECT_EQ(nineteen.GetImpl().GetRequiredElementCount(), 19u);
  EXPECT_EQ(nineteen.GetImpl().GetElementTable()[6], 19u);
  EXPECT_EQ(QZSubSearchTesting::CountMatches(
                nineteen, *QZSubSearchTesting::Target(std::string(18, 'C') + "O"), false),
            0u);
  EXPECT_TRUE(nineteen.SingleMatch(*QZSubSearchTesting::Target(std::string(19, 'C'))));

  const QZSubSearch withSulfur((std::string(18, 'C') + "S").c_str());
  EXPECT_EQ(withSulfur.GetImpl().GetRequiredElementCount(), 1u);
  EXPECT_EQ(withSulfur.GetImpl().GetElementTable()[16], 1u);
  // Small plain organic queries have no filter.
  EXPECT_EQ(QZSubSearch("CC(=O)O").GetImpl().GetRequiredElementCount(), 0u);
  EXPECT_EQ(QZSubSearch("OCC(=O)O").GetImpl().GetRequiredElementCount(), 3u);
}

}  // namespace

}  // namespace qzsearchplan_test
