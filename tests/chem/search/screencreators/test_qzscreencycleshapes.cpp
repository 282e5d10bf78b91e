// Ring patterns with pendant atoms: the texts read as shapes and the ones refused.
#include <gtest/gtest.h>

#include <cstddef>  // for size_t
#include <cstdint>  // for uint32_t
#include <string>   // for std::string

#include "chem/search/screencreators/qzscreencycleshapes.h"  // for QZScreenReadCycleShape

namespace qzscreencycleshapes_test {

namespace {

using namespace QZChem;

struct ShapeRow {
  const char* smarts;
  uint32_t ringSize;  // 0: no shape
  uint32_t pendants;
  const char* why;
};

TEST(ScreenCycleShapes, ReadsRingsWithPendantAtoms) {
  const ShapeRow rows[] = {
      {"*1~*~*(~*)~*(~*)~*~1", 5, 2, "ortho pair on a five-ring"},
      {"[#7]1~[#6]~[#6]~[#6]~[#6]~1", 5, 0, "elements around the ring"},
      {"*~1*~*~[#7]~*~1~[#6]", 5, 1, "a pendant after the closure, one bond left out"},
      {"*1~*~*~*~*~*~1", 6, 0, "the generic six-ring"},
      {"*1~*~*~*~*~1-C", 5, 1, "an aliphatic carbon by a single bond"},
      {"c1ccccc1", 6, 0, "aromatic atoms, bonds left out"},
      {"*1~*~*~*~*~1#C", 0, 0, "a triple bond is no shape bond"},
      {"*1~*~*~*~*~1-[CH3]", 0, 0, "a bracket atom other than [#n]"},
      {"*1~*~*~*~*~1:b", 0, 0, "no aromatic boron in the organic subset"},
      {"*-1~*~*~*~*:1", 0, 0, "a ring bond given as two different bonds"},
      {"*1~*~1", 0, 0, "two atoms make no ring"},
      {"*~*~*", 0, 0, "a chain has no ring"},
      {"*1~*~*~*~1.*", 0, 0, "a second component"},
      {"*1~*~*~*~1~", 0, 0, "a bond to nothing"},
      {"*1~*~*~*", 0, 0, "an unclosed ring"},
      {"[#0]1~*~*~1", 0, 0, "element 0"},
  };
  for (const ShapeRow& row : rows) {
    SCOPED_TRACE(std::string(row.smarts) + ": " + row.why);
    const auto shape = QZScreenReadCycleShape(row.smarts);
    if (row.ringSize == 0) {
      EXPECT_FALSE(shape.has_value());
      continue;
    }
    ASSERT_TRUE(shape.has_value());
    EXPECT_EQ(shape->atoms.size(), row.ringSize);
    EXPECT_EQ(shape->bonds.size(), row.ringSize);
    EXPECT_EQ(shape->pendants.size(), row.pendants);
  }
}

// The readings that take more than single atoms: ring membership and element lists on ring and
// pendants (the cycle tables hold no ring sizes), trees hanging off the ring, and a bridge,
// where the two shortest of a two-ring text's three paths make the ring and the third the
// bridge.
TEST(ScreenCycleShapes, ReadAtomKindsTreesAndBridges) {
  struct ReadingRow {
    const char* smarts;
    uint32_t ringSize;  // 0: no shape
    uint32_t pendants;
    bool trees;       // some pendant hangs off another
    uint32_t across;  // 0: no bridge
    size_t bridgeAtoms;
    const char* why;
  };
  const ReadingRow rows[] = {
      {"[R]1~*~*~*~*~1", 5, 0, false, 0, 0, "a ring atom"},
      {"*1~*~*~*~*~1~[#9,#17,#35,#53]", 5, 1, false, 0, 0, "a halogen list pendant"},
      {"*1~*~*~*~*~1~[!r0]", 5, 1, false, 0, 0, "a pendant on some ring"},
      {"*1~*~[r5]~*~*~1", 0, 0, false, 0, 0, "a ring size"},
      {"*1~*~*~*~*~1~[r3,r4]", 0, 0, false, 0, 0, "a ring size on a pendant"},
      {"*1~*~*~*~*~1~*~*~*~*~[#7]", 5, 5, true, 0, 0, "a chain of five"},
      {"*1~*~*(~*~*)~*~1", 4, 2, true, 0, 0, "a pendant of two atoms"},
      {"*1~*~*~*~*~*~1~*(~*)~[#8]", 6, 3, true, 0, 0, "a branched pendant"},
      {"*1~*~*~*~*~1~*~[r5]", 0, 0, false, 0, 0, "a ring size in the tree"},
      {"*1~*~*~*2~*~1~*~*~*~*~2", 5, 0, false, 1, 4, "five- and six-ring"},
      {"*1~*~*~*~*2~*~1~*~*~*~*~2", 6, 0, false, 1, 4, "two six-rings"},
      {"*1~*2~*~*(~*~2)~*~*1", 4, 0, false, 2, 3, "a bridged four-ring"},
      {"*1~*~*~2~*~*~1~2", 3, 0, false, 1, 2, "two closures on one atom: a three-ring, bridged"},
      {"*1~*~*~2~*~*~*~*~2~*~1~[#8]", 5, 1, false, 1, 3, "two five-rings, a pendant on the ring"},
      {"*1~*~*~2~*~*(~C)~*~*~2~*~1", 0, 0, false, 0, 0, "a tree on the bridge"},
      {"*1~*~*2~*~*~*3~*~*~*~2~*~3~1", 0, 0, false, 0, 0, "three rings"},
      {"*1~*~*~*~*~*~1~*~*~*1~*~*~*~*~1", 0, 0, false, 0, 0, "two rings joined by a chain"},
  };
  for (const ReadingRow& row : rows) {
    SCOPED_TRACE(std::string(row.smarts) + ": " + row.why);
    const auto shape = QZScreenReadCycleShape(row.smarts);
    ASSERT_EQ(shape.has_value(), row.ringSize != 0);
    if (!shape) continue;
    EXPECT_EQ(shape->atoms.size(), row.ringSize);
    EXPECT_EQ(shape->bonds.size(), row.ringSize);
    ASSERT_EQ(shape->pendants.size(), row.pendants);
    for (size_t k = 0; k < shape->pendants.size(); ++k) {
      const uint32_t parent = shape->pendants[k].parent;
      if (parent != QZScreenCycleShape::OnRing) {
        EXPECT_LT(parent, k);
      }
    }
    EXPECT_EQ(shape->hasTrees, row.trees);
    EXPECT_EQ(shape->bridge.across, row.across);
    EXPECT_EQ(shape->bridge.atoms.size(), row.bridgeAtoms);
    EXPECT_EQ(shape->bridge.bonds.size(), row.across != 0 ? row.bridgeAtoms + 1 : 0);
  }
}

// A laying of the ring that a symmetry of the shape turns into an earlier one finds the same
// matches, so only one laying of each such set is tried; a symmetry missed costs time, one
// wrongly taken loses matches.
TEST(ScreenCycleShapes, TryOneLayingPerSymmetry) {
  struct LayingRow {
    const char* smarts;
    size_t tried;  // of twice the ring size
    const char* why;
  };
  const LayingRow rows[] = {
      {"*1~*~*~*~*~*~1", 1, "every turn of a bare ring is a symmetry"},
      {"*1~*~*~*~*~*~1~*", 6, "a pendant leaves the mirror through it"},
      {"*1~*~*(~*)~*(~*)~*~1", 5, "an ortho pair leaves the mirror between them"},
      {"*1~*(~*)~*~*(~*)~*~1", 5, "a meta pair on a five-ring"},
      {"[#7]1~*~*~*~*~1", 5, "an element leaves the mirror through it"},
      {"[#7]1~[#6]~*~*~*~1", 10, "two elements side by side leave no symmetry"},
      {"*1-*~*~*~*~1", 5, "a bond leaves the mirror across it"},
      {"*1~*~*(~[#8])~*(~[#7])~*~1", 10, "pendants of two elements"},
      {"*1~*~*~*~*~1~*~*", 10, "a tree is taken as having no symmetry"},
      {"*1~*~*~*~*2~*~1~*~*~*~*~2", 6, "two six-rings: the mirror through the shared bond"},
      {"*1~*2~*~*(~*~2)~*~*~1", 2, "a bridged four-ring: two mirrors and a half turn"},
      {"*1~*2~*~*(~*~2)~*~*1", 4, "one bond left out: the half turn and a mirror go"},
      {"*1~*~*~*~*2~*~1~*~*~*~*~[#7]~2", 12, "a bridge that reads otherwise from its other end"},
  };
  for (const LayingRow& row : rows) {
    SCOPED_TRACE(std::string(row.smarts) + ": " + row.why);
    const auto shape = QZScreenReadCycleShape(row.smarts);
    ASSERT_TRUE(shape.has_value());
    ASSERT_EQ(shape->laysFirst.size(), 2 * shape->atoms.size());
    size_t tried = 0;
    for (const bool first : shape->laysFirst) tried += first ? 1 : 0;
    EXPECT_EQ(tried, row.tried);
  }
}

}  // namespace

}  // namespace qzscreencycleshapes_test
