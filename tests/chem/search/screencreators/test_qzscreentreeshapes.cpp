// Tree patterns: the texts read as trees (and as one-atom patterns rooting one of several trees)
// with a walk order per root and the elements they name, and the ones refused.
#include <gtest/gtest.h>

#include <cstddef>  // for size_t
#include <cstdint>  // for uint32_t
#include <string>   // for std::string
#include <utility>  // for std::pair
#include <vector>   // for std::vector

#include "chem/search/screencreators/qzscreentreeshapes.h"  // for QZScreenReadTreeShape

namespace qzscreentreeshapes_test {

namespace {

using namespace QZChem;

struct TreeRow {
  const char* smarts;
  size_t trees;  // 0: no tree shape
  size_t atoms;  // of the first tree
  bool rootsOnly;
  const char* why;
};

TEST(ScreenTreeShapes, ReadsTreesAndRootedAlternatives) {
  const TreeRow rows[] = {
      {"[#6]~[#6]~[#6](~[#6])~[#6]", 1, 5, false, "a branched chain"},
      {"*(~*)(~*)~*", 1, 4, false, "a generic branch point"},
      {"*~*", 1, 2, false, "one bond"},
      {"[#7]", 1, 1, false, "one atom"},
      {"[#6]~[#7]-[#6]", 1, 3, false, "an explicit single bond"},
      {"C(=O)Cl", 1, 3, false, "organic atoms, a double bond"},
      {"c:n", 1, 2, false, "aromatic atoms by an aromatic bond"},
      {"[#6]#[#7]", 0, 0, false, "a triple bond"},
      {"[C]~[#6]", 0, 0, false, "a bracket atom other than [#n]"},
      {"[$([#6]~[#6]~[#7]~[#6]),$([#6]~[#6]~[#6]~[#7])]", 2, 4, true, "rooted alternatives"},
      {"[$([#6]~[#6](~[#7])~[#6])]", 1, 4, true, "one alternative with a branch"},
      {"[$([#6]~[#6]),[#7]]", 0, 0, false, "an alternative that is no tree"},
      {"[$(c1ccccc1)]", 0, 0, false, "an aromatic ring inside"},
      {"*1~*~*~1", 0, 0, false, "a ring"},
      {"[#6]~[#6]~[#6]~[#6]~[#6]~[#6]~[#6]~[#6]~[#6]~[#6]~[#6]~[#6]~[#6]~[#6]~[#6]~[#6]~[#6]", 0,
       0, false, "more atoms than a walk takes"},
  };
  for (const TreeRow& row : rows) {
    SCOPED_TRACE(std::string(row.smarts) + ": " + row.why);
    const auto shape = QZScreenReadTreeShape(row.smarts);
    if (row.trees == 0) {
      EXPECT_FALSE(shape.has_value());
      continue;
    }
    ASSERT_TRUE(shape.has_value());
    EXPECT_EQ(shape->trees.size(), row.trees);
    EXPECT_EQ(shape->rootsOnly, row.rootsOnly);
    ASSERT_FALSE(shape->trees[0].rootings.empty());
    EXPECT_EQ(shape->trees[0].rootings.size(), row.atoms);
    for (const auto& steps : shape->trees[0].rootings) {
      ASSERT_EQ(steps.size(), row.atoms);
      for (size_t k = 1; k < steps.size(); ++k) EXPECT_LT(steps[k].parent, k);
    }
  }
}

// A molecule with fewer atoms of an element than the tree names has no match, whatever its graph.
TEST(ScreenTreeShapes, CountTheElementsTheyName) {
  using Needs = std::vector<std::pair<uint32_t, uint32_t>>;
  const auto branch = QZScreenReadTreeShape("[#6]~[#7](~[#6])~[#6]");
  ASSERT_TRUE(branch.has_value());
  EXPECT_EQ(branch->trees[0].elementNeeds, (Needs{{6, 3}, {7, 1}}));
  const auto open = QZScreenReadTreeShape("*(~*)~C");
  ASSERT_TRUE(open.has_value());
  EXPECT_EQ(open->trees[0].elementNeeds, (Needs{{6, 1}}));
}

}  // namespace

}  // namespace qzscreentreeshapes_test
