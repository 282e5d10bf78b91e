// Skeleton graphs from the SMILES subset of the hetero-group dictionary: atom numbering in text
// order, branches, ring closures, element symbols, and the refusal of everything else.
#include "chem/perception/residue/qzskeletongraph.h"

#include <gtest/gtest.h>

#include <string>   // for std::string
#include <utility>  // for std::pair
#include <vector>   // for std::vector

namespace qzskeletongraph_test {

namespace {

using QZChem::QZParseSkeletonSmiles;
using QZChem::QZSkeletonGraph;

std::vector<std::pair<uint32_t, uint32_t>> BondList(const QZSkeletonGraph& graph) {
  std::vector<std::pair<uint32_t, uint32_t>> bonds;
  for (uint32_t i = 0; i < graph.NumAtoms(); ++i) {
    for (uint32_t j = i + 1; j < graph.NumAtoms(); ++j) {
      if (graph.adjacency[i] >> j & 1) bonds.emplace_back(i, j);
    }
  }
  return bonds;
}

TEST(QZParseSkeletonSmiles, NumbersAtomsInTextOrderThroughBranchesAndRings) {
  QZSkeletonGraph graph;
  // Glycerol's skeleton: nested branches return to their root atom.
  ASSERT_TRUE(QZParseSkeletonSmiles("[C]([C]([C][O])[O])[O]", graph));
  EXPECT_EQ(graph.elements, (std::vector<uint32_t>{6, 6, 6, 8, 8, 8}));
  EXPECT_EQ(BondList(graph),
            (std::vector<std::pair<uint32_t, uint32_t>>{{0, 1}, {0, 5}, {1, 2}, {1, 4}, {2, 3}}));
  EXPECT_EQ(graph.NumBonds(), 5u);

  // Ring closure digits, two on one atom, and a digit reused after it closed.
  ASSERT_TRUE(QZParseSkeletonSmiles("C1CC12CC2C1CC1", graph));
  EXPECT_EQ(BondList(graph), (std::vector<std::pair<uint32_t, uint32_t>>{
                                 {0, 1}, {0, 2}, {1, 2}, {2, 3}, {2, 4}, {3, 4}, {4, 5},
                                 {5, 6}, {5, 7}, {6, 7}}));
}

TEST(QZParseSkeletonSmiles, ReadsBracketAndBareElementSymbols) {
  const struct {
    const char* text;
    std::vector<uint32_t> elements;
  } rows[] = {
      {"F[Al](F)F", {9, 13, 9, 9}},
      {"[C][As]([C])[O]", {6, 33, 6, 8}},
      {"N[Fe]O", {7, 26, 8}},
      {"ClCBr", {17, 6, 35}},
      {"BCNOPSFI", {5, 6, 7, 8, 15, 16, 9, 53}},
      {"C-C(-O)", {6, 6, 8}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    QZSkeletonGraph graph;
    ASSERT_TRUE(QZParseSkeletonSmiles(row.text, graph));
    EXPECT_EQ(graph.elements, row.elements);
    EXPECT_EQ(graph.NumBonds(), graph.NumAtoms() - 1);
  }
}

TEST(QZParseSkeletonSmiles, RefusesTextOutsideTheSubset) {
  const char* rows[] = {
      "",        // no atom
      "C(",      // unclosed branch
      "C)",      // branch never opened
      "C()C",    // empty branch
      "(C)",     // branch without a root
      "C1CC",    // unclosed ring
      "1CC1",    // ring digit before any atom
      "C11",     // ring closing on its own atom
      "C1C1",    // second bond between the same atoms
      "c1ccccc1",  // aromatic atoms
      "C=C",     // bond orders other than single
      "C.C",     // disconnected pieces
      "[Xx]",    // no such element
      "[C",      // unterminated bracket
      "[CH4]",   // hydrogen counts
      "[13C]",   // isotopes
      "C-",      // dangling bond
      "C--C",    // doubled bond
      "X",       // not an organic-subset atom
  };
  for (const char* text : rows) {
    SCOPED_TRACE(text);
    QZSkeletonGraph graph;
    EXPECT_FALSE(QZParseSkeletonSmiles(text, graph));
  }
  QZSkeletonGraph graph;
  EXPECT_FALSE(QZParseSkeletonSmiles(nullptr, graph));
}

TEST(QZParseSkeletonSmiles, HoldsAtMostSixtyFourAtoms) {
  QZSkeletonGraph graph;
  EXPECT_TRUE(QZParseSkeletonSmiles(std::string(64, 'C').c_str(), graph));
  EXPECT_EQ(graph.NumAtoms(), 64u);
  EXPECT_FALSE(QZParseSkeletonSmiles(std::string(65, 'C').c_str(), graph));
}

TEST(QZSkeletonGraph, AddBondRefusesLoopsRepeatsAndUnknownAtoms) {
  QZSkeletonGraph graph;
  graph.AddAtom(6);
  graph.AddAtom(8);
  EXPECT_FALSE(graph.AddBond(0, 0));
  EXPECT_FALSE(graph.AddBond(0, 2));
  EXPECT_TRUE(graph.AddBond(1, 0));
  EXPECT_FALSE(graph.AddBond(0, 1));
  EXPECT_EQ(graph.NumBonds(), 1u);
  EXPECT_EQ(graph.adjacency, (std::vector<uint64_t>{2, 1}));

  // A 65th atom has no bit in the adjacency masks.
  while (graph.NumAtoms() < QZSkeletonGraph::MaxAtoms + 1) graph.AddAtom(6);
  EXPECT_TRUE(graph.AddBond(0, QZSkeletonGraph::MaxAtoms - 1));
  EXPECT_FALSE(graph.AddBond(0, QZSkeletonGraph::MaxAtoms));
  EXPECT_EQ(graph.NumBonds(), 2u);
}

}  // namespace

}  // namespace qzskeletongraph_test
