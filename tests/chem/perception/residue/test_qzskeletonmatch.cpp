// Skeleton isomorphism: renumbered copies match with elements and bonds kept, look-alikes with the
// same counts do not, and symmetric positions go to the lower target indices first.
#include "chem/perception/residue/qzskeletonmatch.h"

#include <gtest/gtest.h>

#include <vector>  // for std::vector

#include "chem/perception/residue/qzskeletongraph.h"  // for QZChem::QZSkeletonGraph

namespace qzskeletonmatch_test {

namespace {

using QZChem::QZMatchSkeleton;
using QZChem::QZParseSkeletonSmiles;
using QZChem::QZSkeletonGraph;

QZSkeletonGraph Parsed(const char* text) {
  QZSkeletonGraph graph;
  EXPECT_TRUE(QZParseSkeletonSmiles(text, graph)) << text;
  return graph;
}

// pattern with its atom i moved to position order[i].
QZSkeletonGraph Renumbered(const QZSkeletonGraph& pattern, const std::vector<uint32_t>& order) {
  QZSkeletonGraph graph;
  std::vector<uint32_t> elements(pattern.NumAtoms());
  for (uint32_t i = 0; i < pattern.NumAtoms(); ++i) elements[order[i]] = pattern.elements[i];
  for (uint32_t element : elements) graph.AddAtom(element);
  for (uint32_t i = 0; i < pattern.NumAtoms(); ++i) {
    for (uint32_t j = i + 1; j < pattern.NumAtoms(); ++j) {
      if (pattern.adjacency[i] >> j & 1) graph.AddBond(order[i], order[j]);
    }
  }
  return graph;
}

bool IsIsomorphism(const QZSkeletonGraph& pattern, const QZSkeletonGraph& target,
                   const std::vector<uint32_t>& mapping) {
  for (uint32_t i = 0; i < pattern.NumAtoms(); ++i) {
    if (pattern.elements[i] != target.elements[mapping[i]]) return false;
    for (uint32_t j = 0; j < pattern.NumAtoms(); ++j) {
      if ((pattern.adjacency[i] >> j & 1) != (target.adjacency[mapping[i]] >> mapping[j] & 1)) {
        return false;
      }
    }
  }
  return true;
}

TEST(QZMatchSkeleton, FindsRenumberedCopies) {
  const char* rows[] = {
      "[C]([C]([C][O])[O])[O]",
      "[C][C]([N][C]1[C]O[C]([C]([C]1[O])[O])[C][O])[O]",
      "C1CC2CCC1C2",  // a bridged ring system
  };
  for (const char* text : rows) {
    SCOPED_TRACE(text);
    const QZSkeletonGraph pattern = Parsed(text);
    const uint32_t n = pattern.NumAtoms();
    std::vector<uint32_t> order(n);
    for (uint32_t i = 0; i < n; ++i) order[i] = (i * 5 + 3) % n;  // n is not a multiple of 5
    const QZSkeletonGraph target = Renumbered(pattern, order);
    std::vector<uint32_t> mapping;
    ASSERT_TRUE(QZMatchSkeleton(pattern, target, mapping));
    EXPECT_TRUE(IsIsomorphism(pattern, target, mapping));
  }
}

TEST(QZMatchSkeleton, RejectsLookAlikesWithTheSameCounts) {
  const struct {
    const char* pattern;
    const char* target;
    const char* shows;
  } rows[] = {
      {"[C][S]([C])[O]", "[C][S]([C])[N]", "one element differs"},
      {"[C][C][C][O]", "[C][C]([C])[O]", "same atoms, another branching"},
      {"[C][C][C][O]", "[C][C][O][C]", "the oxygen moved inward"},
      {"C1CCCCC1C", "C1CCCC1CC", "same elements and degrees, another ring size"},
      {"[O]S([O])([O])[O]", "[O]S([O])[O]", "one atom fewer"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.shows);
    std::vector<uint32_t> mapping;
    EXPECT_FALSE(QZMatchSkeleton(Parsed(row.pattern), Parsed(row.target), mapping));
  }
}

// Two triangles and a hexagon have identical atom classes; only the search tells them apart.
TEST(QZMatchSkeleton, TellsAHexagonFromTwoTriangles) {
  QZSkeletonGraph triangles;
  for (int i = 0; i < 6; ++i) triangles.AddAtom(6);
  for (uint32_t base : {0u, 3u}) {
    triangles.AddBond(base, base + 1);
    triangles.AddBond(base + 1, base + 2);
    triangles.AddBond(base + 2, base);
  }
  const QZSkeletonGraph hexagon = Parsed("C1CCCCC1");
  std::vector<uint32_t> mapping;
  EXPECT_FALSE(QZMatchSkeleton(hexagon, triangles, mapping));
  EXPECT_FALSE(QZMatchSkeleton(triangles, hexagon, mapping));
  ASSERT_TRUE(QZMatchSkeleton(triangles, triangles, mapping));
  EXPECT_EQ(mapping, (std::vector<uint32_t>{0, 1, 2, 3, 4, 5}));
}

TEST(QZMatchSkeleton, GivesSymmetricPositionsTheLowestTargetAtoms) {
  // Sulfate with the sulfur in the middle of the target's numbering.
  QZSkeletonGraph target;
  for (uint32_t element : {8u, 8u, 16u, 8u, 8u}) target.AddAtom(element);
  for (uint32_t oxygen : {0u, 1u, 3u, 4u}) target.AddBond(2, oxygen);
  std::vector<uint32_t> mapping;
  ASSERT_TRUE(QZMatchSkeleton(Parsed("[O]S([O])([O])[O]"), target, mapping));
  EXPECT_EQ(mapping, (std::vector<uint32_t>{0, 2, 1, 3, 4}));

  // Ethylene glycol: pattern atom 0 is a carbon; the lower-numbered carbon takes it, and each
  // oxygen follows its carbon.
  QZSkeletonGraph glycol;
  for (uint32_t element : {8u, 6u, 8u, 6u}) glycol.AddAtom(element);
  glycol.AddBond(0, 3);
  glycol.AddBond(3, 1);
  glycol.AddBond(1, 2);
  ASSERT_TRUE(QZMatchSkeleton(Parsed("[C]([C][O])[O]"), glycol, mapping));
  EXPECT_EQ(mapping, (std::vector<uint32_t>{1, 3, 0, 2}));
}

TEST(QZMatchSkeleton, EmptyGraphsMatchNothing) {
  std::vector<uint32_t> mapping;
  EXPECT_FALSE(QZMatchSkeleton(QZSkeletonGraph(), QZSkeletonGraph(), mapping));
}

}  // namespace

}  // namespace qzskeletonmatch_test
