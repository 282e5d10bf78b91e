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
      {"*1~*~*~2~*~*~1~2", 0, 0, "two ring closures"},
      {"*1~*~*(~*~*)~*~1", 0, 0, "a pendant of two atoms"},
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

// The cycle tables know ring membership and elements of their atoms, not the ring sizes through
// them: a ring-size atom leaves the pattern to the search.
TEST(ScreenCycleShapes, ReadRingAndListAtomsWithoutRingSizes) {
  const ShapeRow rows[] = {
      {"[R]1~*~*~*~*~1", 5, 0, "a ring atom"},
      {"*1~*~*~*~*~1~[#9,#17,#35,#53]", 5, 1, "a halogen list as pendant"},
      {"*1~*~*~*~*~1~[!r0]", 5, 1, "a pendant on some ring"},
      {"*1~*~[r5]~*~*~1", 0, 0, "a ring size"},
      {"*1~*~*~*~*~1~[r3,r4]", 0, 0, "a ring size on a pendant"},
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
    EXPECT_EQ(shape->pendants.size(), row.pendants);
  }
}

// Read for trees, a ring may carry chains and branches; each pendant follows the one it hangs
// off. Read for atoms, those texts stay with the search.
TEST(ScreenCycleShapes, ReadRingsWithTrees) {
  struct TreeRow {
    const char* smarts;
    uint32_t ringSize;  // 0: no shape
    uint32_t pendants;
    bool hasTrees;
    const char* why;
  };
  const TreeRow rows[] = {
      {"*1~*~*~*~*~1~*~*~*~*~[#7]", 5, 5, true, "a chain of five"},
      {"*1~*~*(~*~*)~*~1", 4, 2, true, "a pendant of two atoms"},
      {"*1~*~*~*~*~*~1~*~*~*1~*~*~*~*~1", 0, 0, false, "two rings joined by a chain"},
      {"*1~*~*~*~*~*~1~*(~*)~[#8]", 6, 3, true, "a branched pendant"},
      {"*1~*~*(~*)~*(~*)~*~1", 5, 2, false, "single atoms"},
      {"*1~*~*~2~*~*~1~2", 0, 0, false, "two ring closures"},
      {"*1~*~*~*~*~1~*~[r5]", 0, 0, false, "a ring size in the tree"},
      {"*~*~*", 0, 0, false, "a chain has no ring"},
  };
  for (const TreeRow& row : rows) {
    SCOPED_TRACE(std::string(row.smarts) + ": " + row.why);
    const auto shape = QZScreenReadCycleShape(row.smarts, QZScreenCyclePendants::Trees);
    if (row.ringSize == 0) {
      EXPECT_FALSE(shape.has_value());
      continue;
    }
    ASSERT_TRUE(shape.has_value());
    EXPECT_EQ(shape->atoms.size(), row.ringSize);
    ASSERT_EQ(shape->pendants.size(), row.pendants);
    EXPECT_EQ(shape->hasTrees, row.hasTrees);
    for (size_t k = 0; k < shape->pendants.size(); ++k) {
      const uint32_t parent = shape->pendants[k].parent;
      if (parent != QZScreenCycleShape::OnRing) {
        EXPECT_LT(parent, k);
      }
    }
    EXPECT_EQ(QZScreenReadCycleShape(row.smarts).has_value(), !row.hasTrees);
  }
}

// Read with a bridge, two rings fused on a bond or bridged lay their two shortest paths as the
// ring and the third as the bridge; a tree on the bridge, a third ring or rings joined by a chain
// stay with the search, as every bridged text does in the other readings.
TEST(ScreenCycleShapes, ReadTwoRingsAsARingWithABridge) {
  struct BridgeRow {
    const char* smarts;
    uint32_t ringSize;  // 0: no shape
    uint32_t across;
    size_t bridgeAtoms;
    uint32_t pendants;
    const char* why;
  };
  const BridgeRow rows[] = {
      {"*1~*~*~*2~*~1~*~*~*~*~2", 5, 1, 4, 0, "a five-ring fused to a six-ring"},
      {"*1~*~*~*~*2~*~1~*~*~*~*~2", 6, 1, 4, 0, "two fused six-rings"},
      {"*1~*2~*~*(~*~2)~*~*1", 4, 2, 3, 0, "a four-ring bridged by three atoms"},
      {"*1~*~*~2~*~*~*~*~2~*~1~[#8]", 5, 1, 3, 1, "two five-rings, a pendant on the ring"},
      {"*1~*~*~2~*~*(~C)~*~*~2~*~1", 0, 0, 0, 0, "a pendant on the bridge"},
      {"*1~*~*2~*~*~*3~*~*~*~2~*~3~1", 0, 0, 0, 0, "three rings"},
      {"*1~*~*~*~*~*~1~*~*~*1~*~*~*~*~1", 0, 0, 0, 0, "two rings joined by a chain"},
  };
  for (const BridgeRow& row : rows) {
    SCOPED_TRACE(std::string(row.smarts) + ": " + row.why);
    EXPECT_FALSE(QZScreenReadCycleShape(row.smarts, QZScreenCyclePendants::Trees).has_value());
    const auto shape = QZScreenReadCycleShape(row.smarts, QZScreenCyclePendants::TreesAndBridge);
    if (row.ringSize == 0) {
      EXPECT_FALSE(shape.has_value());
      continue;
    }
    ASSERT_TRUE(shape.has_value());
    EXPECT_EQ(shape->atoms.size(), row.ringSize);
    EXPECT_EQ(shape->bonds.size(), row.ringSize);
    EXPECT_EQ(shape->bridge.across, row.across);
    EXPECT_EQ(shape->bridge.atoms.size(), row.bridgeAtoms);
    EXPECT_EQ(shape->bridge.bonds.size(), row.bridgeAtoms + 1);
    EXPECT_EQ(shape->pendants.size(), row.pendants);
    EXPECT_TRUE(shape->ReadsAtoms());
  }
}

}  // namespace

}  // namespace qzscreencycleshapes_test
