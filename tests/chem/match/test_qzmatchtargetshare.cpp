// QZMatchTargetShare: a run of searches on one molecule answers as each search does alone, a
// search on another molecule meanwhile builds its own arrays, and every search keeps a budget of
// its own.
#include <gtest/gtest.h>

#include <cstdint>  // for uint32_t, uint64_t
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/match/qzmatchscope.h"              // for QZChem::QZMatchTargetShare
#include "chem/match/qzsubsearch.h"               // for QZChem::QZSubSearch
#include "tests/chem/match/qzsubsearchtesting.h"  // for CountMatches, Target
#include "tests/foundation/qzerrortesting.h"      // for RecordingHandler

namespace qzmatchtargetshare_test {
namespace {

using QZChem::QZMatchTargetShare;
using QZChem::QZSubSearch;
using QZSubSearchTesting::CountMatches;
using QZSubSearchTesting::MatchedAtoms;
using QZSubSearchTesting::Target;

// Patterns that read the view, the components, the used flags, nested searches and ring sizes.
const char* const SharedPatterns[] = {
    "c1ccccc1", "[r6]", "[r5]", "[r10]",        "C(=O)[OH]",      "[$(C=O)]O",  "(C.O)",
    "(C).(O)",  "[R2]", "*~*",  "[N;!$(NC=O)]", "c1ccc2ccccc2c1", "[#6]!@[#6]", "[x3]",
};

// Naphthalene with an acid side chain and a separate amine: rings of 5, 6 and 10 atoms through
// some atoms, two components.
const char* const SharedTarget = "OC(=O)Cc1cccc2ccccc12.NCC1CCCC1";

struct Answers {
  bool single;
  uint32_t all;
  std::vector<std::vector<uint32_t>> unique;
  bool operator==(const Answers& other) const {
    return single == other.single && all == other.all && unique == other.unique;
  }
};

Answers Ask(const QZSubSearch& search, const QZChem::QZMolBase& target) {
  return {search.SingleMatch(target), CountMatches(search, target, false),
          MatchedAtoms(search, target, true)};
}

TEST(QZMatchTargetShare, SearchesAnswerAsTheyDoAlone) {
  const auto target = Target(SharedTarget);
  std::vector<Answers> alone;
  for (const char* smarts : SharedPatterns) alone.push_back(Ask(QZSubSearch(smarts), *target));
  const QZMatchTargetShare share(*target);
  for (size_t i = 0; i < alone.size(); ++i) {
    SCOPED_TRACE(SharedPatterns[i]);
    EXPECT_TRUE(Ask(QZSubSearch(SharedPatterns[i]), *target) == alone[i]);
  }
}

// The other molecule has other atoms under the same indices: answers taken from the shared
// molecule's arrays or ring sizes would be wrong for it.
TEST(QZMatchTargetShare, AnotherMoleculeKeepsItsOwnArrays) {
  const auto shared = Target(SharedTarget);
  const auto other = Target("C1CCCCC1CCO.c1ccccc1");
  std::vector<Answers> alone;
  for (const char* smarts : SharedPatterns) alone.push_back(Ask(QZSubSearch(smarts), *other));
  const QZMatchTargetShare share(*shared);
  for (size_t i = 0; i < alone.size(); ++i) {
    SCOPED_TRACE(SharedPatterns[i]);
    const QZSubSearch search(SharedPatterns[i]);
    Ask(search, *shared);
    EXPECT_TRUE(Ask(search, *other) == alone[i]);
  }
}

// The budget is set to what one search needs: were it shared, the second search would give up.
TEST(QZMatchTargetShare, EverySearchKeepsItsOwnBudget) {
  const auto target = Target(std::string(40, 'C') + "O");
  const QZSubSearch search("CCCCCO");
  const uint64_t budget = QZChem::QZGetMatchStepBudget();
  uint64_t needed = 1;
  {
    QZErrorTesting::RecordingHandler quiet;
    QZErrorTesting::ScopedHandler scoped(quiet);
    for (;; ++needed) {
      QZChem::QZSetMatchStepBudget(needed);
      if (search.SingleMatch(*target)) break;
    }
  }
  QZErrorTesting::RecordingHandler recorder;
  QZErrorTesting::ScopedHandler scoped(recorder);
  std::vector<bool> found;
  {
    const QZMatchTargetShare share(*target);
    for (int run = 0; run < 3; ++run) found.push_back(search.SingleMatch(*target));
  }
  QZChem::QZSetMatchStepBudget(budget);
  EXPECT_GT(needed, 1u);
  EXPECT_EQ(found, std::vector<bool>(3, true));
  EXPECT_TRUE(recorder.Messages().empty());
}

}  // namespace
}  // namespace qzmatchtargetshare_test
