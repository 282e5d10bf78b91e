// Tree patterns: the texts read as trees (and as one-atom patterns rooting one of several trees)
// with a walk order per root, the elements they name and the stars among them, and the ones
// refused.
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

// Bracket atoms of ring membership, ring sizes and element lists read as the parser reads them;
// any other bracket text stays with the search.
TEST(ScreenTreeShapes, ReadRingAndListAtoms) {
  using Atom = QZScreenShapeAtom;
  struct AtomRow {
    const char* smarts;
    bool reads;
    uint32_t element;
    uint8_t kinds;
    uint64_t elements;
    uint32_t ringSizes;
  };
  const AtomRow rows[] = {
      {"[*]~C", true, 0, Atom::Either, 0, 0},
      {"[R]~C", true, 0, Atom::InRing, 0, 0},
      {"[!r0]~C", true, 0, Atom::InRing, 0, 0},
      {"[r3,r4,r7,r8]~C", true, 0, Atom::Either, 0, (1u << 3) | (1u << 4) | (1u << 7) | (1u << 8)},
      {"[r5]~C", true, 0, Atom::Either, 0, 1u << 5},
      {"[#9,#17,#35,#53]~C", true, 0, Atom::Either,
       (uint64_t{1} << 9) | (uint64_t{1} << 17) | (uint64_t{1} << 35) | (uint64_t{1} << 53), 0},
      {"[#7]~C", true, 7, Atom::Either, 0, 0},
      // r1 and r2 match nothing, r0 and R2 ask other things; an element list past the bits, a
      // mixed list and any other primitive are the search's.
      {"[r2]~C", false, 0, 0, 0, 0},
      {"[r0]~C", false, 0, 0, 0, 0},
      {"[R2]~C", false, 0, 0, 0, 0},
      {"[#6,#92]~C", false, 0, 0, 0, 0},
      {"[#6,r5]~C", false, 0, 0, 0, 0},
      {"[!R]~C", false, 0, 0, 0, 0},
      {"[r5,]~C", false, 0, 0, 0, 0},
      {"[r32]~C", false, 0, 0, 0, 0},
  };
  for (const AtomRow& row : rows) {
    SCOPED_TRACE(row.smarts);
    const auto shape = QZScreenReadTreeShape(row.smarts);
    ASSERT_EQ(shape.has_value(), row.reads);
    if (!row.reads) continue;
    const QZScreenShapeAtom& atom = shape->trees[0].rootings[0][0].atom;
    EXPECT_EQ(atom.element, row.element);
    EXPECT_EQ(atom.kinds, row.kinds);
    EXPECT_EQ(atom.elements, row.elements);
    EXPECT_EQ(atom.ringSizes, row.ringSizes);
    EXPECT_EQ(shape->trees[0].ringSizes, row.ringSizes);
  }
}

// Each step knows how many bonds the tree has at its atom, the walk's degree test.
TEST(ScreenTreeShapes, KnowTheirDegrees) {
  const auto branch = QZScreenReadTreeShape("[#6]~[#7](~[#6])~[#6]");
  ASSERT_TRUE(branch.has_value());
  const auto& fromCarbon = branch->trees[0].rootings[0];
  ASSERT_EQ(fromCarbon.size(), 4u);
  EXPECT_EQ(fromCarbon[0].degree, 1u);
  EXPECT_EQ(fromCarbon[1].degree, 3u);
  EXPECT_EQ(fromCarbon[2].degree, 1u);
  EXPECT_EQ(fromCarbon[3].degree, 1u);
  EXPECT_EQ(branch->trees[0].rootings[1][0].degree, 3u);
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

// Stars are counted at their centres instead of walked: a centre bonded by "~" to leaves that are
// all open or all of named elements, and no atom asking anything else.
TEST(ScreenTreeShapes, ReadStars) {
  using Elements = std::vector<std::pair<uint32_t, uint32_t>>;
  struct StarRow {
    const char* smarts;
    uint32_t leaves;  // 0: no star
    uint32_t centre;
    Elements leafElements;
    const char* why;
  };
  const StarRow rows[] = {
      {"[#6]~[#7]", 1, 6, {{7, 1}}, "one bond"},
      {"*~*", 1, 0, {}, "one bond of open atoms"},
      {"[#16]~[#6]~[#8]", 2, 6, {{16, 1}, {8, 1}}, "a chain of three, centred on its middle atom"},
      {"[#6](~[#7])(~[#7])~[#8]", 3, 6, {{7, 2}, {8, 1}}, "branches first"},
      {"[#6]~[#6](~[#8])~[#8]", 3, 6, {{8, 2}, {6, 1}}, "a leaf of the centre's element, last"},
      {"[#6]~[#6]", 1, 6, {{6, 1}}, "one bond of one element"},
      {"*(~*)(~*)(~*)~*", 4, 0, {}, "the generic branch point"},
      {"[#6]~[#6]~[#6]~[#6]", 0, 0, {}, "a chain of four"},
      {"[#6](~*)(~*)~*~[#7]", 0, 0, {}, "a branch point with a tail"},
      {"[#6](~*)~[#7]", 0, 0, {}, "leaves partly open"},
      {"[#6]-[#7]", 0, 0, {}, "a bond of one order"},
      {"C~N", 0, 0, {}, "aliphatic atoms"},
      {"[R]~[#6]", 0, 0, {}, "a ring atom"},
      {"[#6]", 0, 0, {}, "one atom"},
  };
  for (const StarRow& row : rows) {
    SCOPED_TRACE(std::string(row.smarts) + ": " + row.why);
    const auto shape = QZScreenReadTreeShape(row.smarts);
    ASSERT_TRUE(shape.has_value());
    const QZScreenTree::Star& star = shape->trees[0].star;
    EXPECT_EQ(star.leaves, row.leaves);
    if (row.leaves == 0) continue;
    EXPECT_EQ(star.centre, row.centre);
    EXPECT_EQ(star.leafElements, row.leafElements);
  }
}

}  // namespace

}  // namespace qzscreentreeshapes_test
