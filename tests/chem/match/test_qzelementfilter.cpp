// The element pre-filter with a target share open reads the molecule's element counts, worked out
// once for the share: it must rule out exactly the targets that the walk over the atoms rules out.
#include <gtest/gtest.h>

#include <cstdint>  // for UINT32_MAX
#include <string>   // for std::string

#include "chem/match/qzmatchscope.h"              // for QZChem::QZMatchTargetShare
#include "chem/match/qzsubsearch.h"               // for QZChem::QZSubSearch
#include "chem/match/qzsubsearchimpl.h"           // for QZChem::QZSubSearchImpl
#include "foundation/qziterhandle.h"              // for QZSystem::QZIterHandle
#include "tests/chem/match/qzsubsearchtesting.h"  // for QZSubSearchTesting::Target

namespace qzelementfilter_test {

namespace {

// Each asks for elements the filter counts: one sulfur, three chlorines, a bromine, three
// fluorines, nineteen carbons.
const char* const Patterns[] = {
    "S(=O)(=O)N", "ClC(Cl)Cl", "Brc1ccccc1", "FC(F)F", "CCCCCCCCCCCCCCCCCCC",
};

// Targets with just enough, one too few, and none of those elements.
const char* const Targets[] = {
    "CS(=O)(=O)N",         "ClC(Cl)Cl",          "ClCCl",
    "Brc1ccccc1",          "FC(F)(F)C(F)F",      "FCF",
    "CCCCCCCCCCCCCCCCCCC", "CCCCCCCCCCCCCCCCCC", "[Na+].[Cl-]",
};

TEST(ElementFilter, AnswersAlikeWithAndWithoutATargetShare) {
  for (const char* pattern : Patterns) {
    const QZChem::QZSubSearch search(pattern);
    const QZChem::QZSubSearchImpl& impl = search.GetImpl();
    ASSERT_GT(impl.GetRequiredElementCount(), 0u) << pattern;
    int ruledOut = 0;
    for (const char* smiles : Targets) {
      SCOPED_TRACE(std::string(pattern) + " in " + smiles);
      const auto target = QZSubSearchTesting::Target(smiles);
      const bool passes = impl.PassesElementFilter(*target);
      const bool matches = search.SingleMatch(*target);
      ruledOut += passes ? 0 : 1;
      const QZChem::QZMatchTargetShare share(*target);
      EXPECT_EQ(impl.PassesElementFilter(*target), passes);
      // The second question reads the counts that the first worked out.
      EXPECT_EQ(impl.PassesElementFilter(*target), passes);
      EXPECT_EQ(search.SingleMatch(*target), matches);
    }
    EXPECT_GT(ruledOut, 0) << pattern;
  }
}

// Any number may be set as an atomic number; the share counts only those a filter can ask for, so
// a huge one costs no table reaching up to it.
TEST(ElementFilter, HugeAtomicNumberOfATargetIsCountedAsNoElement) {
  const QZChem::QZSubSearch search("ClC(Cl)Cl");
  auto target = QZSubSearchTesting::Target("ClC(Cl)(Cl)C");
  // The last carbon, outside the match.
  QZChem::QZAtomBase* carbon = nullptr;
  for (QZSystem::QZIterHandle<QZChem::QZAtomBase> atom(target->GetAtoms()); atom; ++atom) {
    carbon = *atom;
  }
  ASSERT_NE(carbon, nullptr);
  carbon->SetAtomicNum(UINT32_MAX);
  const QZChem::QZMatchTargetShare share(*target);
  EXPECT_TRUE(search.GetImpl().PassesElementFilter(*target));
  EXPECT_TRUE(search.SingleMatch(*target));
}

}  // namespace

}  // namespace qzelementfilter_test
