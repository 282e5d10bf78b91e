// The matcher's working arrays outlive each call: a thread's searches take over the target arrays,
// neighbour lists, maps and unique-set tables that earlier searches on other molecules left. Each
// answer must be what a first search gives, whatever ran before: the counts below are RDKit's
// (GetSubstructMatches with and without uniquify, no match limit), asked in an order that moves
// between large and small targets, with unique sets past the table's first size and recursive
// leaves that list neighbours while the outer search extends.
#include <gtest/gtest.h>

#include <cstdint>  // for uint32_t
#include <memory>   // for std::unique_ptr
#include <vector>   // for std::vector

#include "chem/search/match/qzsubsearch.h"               // for QZChem::QZSubSearch
#include "tests/chem/search/match/qzsubsearchtesting.h"  // for CountMatches, Target

namespace qzmatchreuse_test {
namespace {

using QZChem::QZSubSearch;
using QZSubSearchTesting::CountMatches;
using QZSubSearchTesting::Target;

struct ReuseRow {
  const char* smarts;
  const char* smiles;
  uint32_t all;
  uint32_t unique;
};

const ReuseRow ReuseRows[] = {
    {"CC", "CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCC", 78, 39},
    {"[N]", "c1ccccc1", 0, 0},
    {"C~C~C", "C1CCCCCCCCCCCCCCCCCCC1", 40, 20},
    {"[$(C~O)]~[$(C~N)]", "OCC(N)CC(O)C(N)CO", 3, 3},
    {"c1ccccc1", "c1ccc2cc3ccccc3cc2c1", 36, 3},
    {"[#6;$(*~[#8])]-,=[#6]", "OCC(=O)CC(O)CCOC", 6, 5},
    {"[$(c1ccccc1)]-[$(C=O)]", "O=C(c1ccccc1)c1ccccc1", 2, 2},
    {"C.O", "OCCO.CCO", 12, 12},
    {"*~*~*~*", "CC(C)(C)C(C)(C)CC1CCC1", 40, 17},
};

TEST(QZMatchReuse, CountsEqualRdkitWhateverRanBefore) {
  std::vector<std::unique_ptr<QZSubSearch>> searches;
  std::vector<std::unique_ptr<QZChem::QZGraphMolecule>> targets;
  for (const ReuseRow& row : ReuseRows) {
    searches.push_back(std::make_unique<QZSubSearch>(row.smarts));
    targets.push_back(Target(row.smiles));
  }
  // Twice over, so that the second pass finds every array left by a search on another target.
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t i = 0; i < searches.size(); ++i) {
      SCOPED_TRACE(ReuseRows[i].smarts);
      EXPECT_EQ(CountMatches(*searches[i], *targets[i], false), ReuseRows[i].all);
      EXPECT_EQ(CountMatches(*searches[i], *targets[i], true), ReuseRows[i].unique);
      EXPECT_EQ(searches[i]->SingleMatch(*targets[i]), ReuseRows[i].all != 0);
    }
  }
}

}  // namespace
}  // namespace qzmatchreuse_test
