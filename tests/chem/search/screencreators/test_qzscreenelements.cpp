// Element masks, the collectors that see through one-atom recursive queries, the fixed-element
// tests of screen pattern matches and the high-degree ring-atom predicate.
#include <gtest/gtest.h>

#include <algorithm>  // for std::sort
#include <memory>     // for std::unique_ptr
#include <string>  // for std::string
#include <vector>  // for std::vector

#include "chem/match/qzmatch.h"                                // for QZChem::QZMatchBase
#include "chem/match/qzsubsearch.h"                            // for QZChem::QZSubSearch
#include "chem/model/qzgraphmolecule.h"                        // for QZChem::QZGraphMolecule
#include "chem/model/qzqatom.h"                                // for QZChem::QZQAtomBase
#include "chem/model/qzqmol.h"                                 // for QZChem::QZQueryMolecule
#include "chem/query/qzexpranalysis.h"  // for QZChem::QZExprDeterminesElement
#include "chem/search/screencreators/qzhighdegreeringatom.h"
#include "chem/search/screencreators/qzscreencollectors.h"
#include "chem/search/screencreators/qzscreenelementmasks.h"
#include "foundation/qziterhandle.h"                           // for QZSystem::QZIterHandle
#include "tests/chem/search/screencreators/qzscreentesting.h"  // for QZScreenTesting::Query

namespace qzscreenelements_test {

namespace {

using namespace QZChem;
using QZSystem::QZBitVector;
using QZSystem::QZIterHandle;
using QZScreenTesting::PreparedQuery;
using QZScreenTesting::SetBitsOf;

TEST(ScreenElementMasks, PlainSets) {
  struct Row {
    const char* name;
    QZBitVector set;
    std::vector<uint32_t> members;
  };
  const Row rows[] = {{"NaMgZnFe", QZScreenNaMgZnFeElementSet(), {11, 12, 26, 30}},
                      {"NO", QZScreenNOElementSet(), {7, 8}},
                      {"NOS", QZScreenNOSElementSet(), {7, 8, 16}},
                      {"hetero", QZHeteroElementSet(), {7, 8, 15, 16}},
                      {"OS", QZScreenOSElementSet(), {8, 16}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.set.GetSize(), 118u);
    EXPECT_EQ(SetBitsOf(row.set), row.members);
  }
}

TEST(ScreenElementMasks, ComplementsHoldAtomicNumberZero) {
  struct Row {
    const char* name;
    QZBitVector set;
    unsigned size;
    std::vector<unsigned> excluded;
  };
  const Row rows[] = {
      {"uncommon", QZScreenUncommonElementMask(), 120, {1, 5, 6, 7, 8, 9, 15, 16, 17, 35, 53}},
      {"hetero", QZScreenHeteroElementMask(), 119, {1, 6}},
      {"non-HCNO", QZScreenNonHCNOElementMask(), 119, {1, 6, 7, 8}},
      {"non-HCNOS", QZScreenNonHCNOSElementMask(), 119, {1, 6, 7, 8, 16}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.set.GetSize(), row.size);
    EXPECT_EQ(row.set.CountBits(), row.size - row.excluded.size());
    EXPECT_TRUE(row.set.IsBitSet(0));
    for (const unsigned element : row.excluded) EXPECT_FALSE(row.set.IsBitSet(element)) << element;
  }
  EXPECT_TRUE(QZScreenUncommonElementMask().IsBitSet(119));
}

TEST(ScreenElementMasks, Metals) {
  const QZBitVector metals = QZScreenMetalElementSet();
  EXPECT_EQ(metals.GetSize(), 119u);
  EXPECT_EQ(metals.CountBits(), 118u - 22u);
  EXPECT_FALSE(metals.IsBitSet(0));
  for (const unsigned in : {3u, 11u, 26u, 32u, 51u, 84u, 118u}) EXPECT_TRUE(metals.IsBitSet(in)) << in;
  for (const unsigned out : {1u, 6u, 14u, 33u, 52u, 85u, 86u}) EXPECT_FALSE(metals.IsBitSet(out)) << out;
  const QZBitVector others = QZScreenOtherMetalElementSet();
  EXPECT_EQ(others.GetSize(), 119u);
  EXPECT_EQ(others.CountBits(), metals.CountBits() - 4);
  for (const unsigned out : {11u, 12u, 26u, 30u}) EXPECT_FALSE(others.IsBitSet(out)) << out;
  // Past the size is outside the set.
  EXPECT_FALSE(QZScreenElementInSet(QZScreenNOElementSet(), 500));
}

// The number of atoms of each collected pattern: enough to tell A, B and C apart below.
// Sorted, since the order follows the shape of the parsed tree.
std::vector<unsigned> PatternSizes(const std::vector<const QZQMolBase*>& patterns) {
  std::vector<unsigned> sizes;
  for (const QZQMolBase* pattern : patterns) sizes.push_back(pattern->NumAtoms());
  std::sort(sizes.begin(), sizes.end());
  return sizes;
}


TEST(ScreenCollectors, OrAlternativesAndAndConjuncts) {
  struct Row {
    const char* smarts;
    std::vector<unsigned> alternatives;
    std::vector<unsigned> conjuncts;
  };
  const Row rows[] = {
      {"[$(CC)]", {2}, {}},                           // a lone recursive atom: OR only
      {"[$(CC),$(CCC),$(CCCC)]", {2, 3, 4}, {}},       // an OR tree of three
      {"[$(CC),N]", {}, {}},                          // a plain primitive beside it fails
      {"[$(CC);$(CCC);!N]", {}, {2, 3}},              // the NOT operand is skipped
      {"[$(CC);C]", {}, {}},                          // a plain primitive conjunct fails
      {"[!N;!O]", {}, {}},                            // only NOT operands: nothing collected
      {"[$(CC);$(CCC)]C", {}, {}},                    // two atoms: never collected
      {"[$(CC),$(CCC);$(CCCC)]", {}, {}},             // OR nested in AND
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.smarts);
    const auto query = QZScreenTesting::Query(row.smarts);
    std::vector<const QZQMolBase*> patterns{query.get()};  // emptied by the call
    EXPECT_EQ(QZScreenCollectOrAlternatives(patterns, *query), row.alternatives.size());
    EXPECT_EQ(PatternSizes(patterns), row.alternatives);
    EXPECT_EQ(QZScreenCollectAndConjuncts(patterns, *query), row.conjuncts.size());
    EXPECT_EQ(PatternSizes(patterns), row.conjuncts);
  }
}

TEST(ScreenCollectors, UncertainElements) {
  EXPECT_FALSE(QZScreenQueryHasUncertainElement(*QZScreenTesting::Query("C[#7]O")));
  EXPECT_TRUE(QZScreenQueryHasUncertainElement(*QZScreenTesting::Query("C[#6,#7]O")));
  EXPECT_TRUE(QZScreenQueryHasUncertainElement(*QZScreenTesting::Query("C*")));
  EXPECT_FALSE(QZScreenQueryHasUncertainElement(QZQueryMolecule()));

  // The pattern C~* matched in the query C*N: over C-* the open atom makes the match uncertain.
  const auto query = PreparedQuery("C*N");
  const QZSubSearch pattern("[#6]~*");
  std::vector<bool> uncertain;
  for (QZIterHandle<QZMatchBase> match(pattern.Match(*query, true)); match; ++match) {
    uncertain.push_back(QZScreenMatchHasUncertainElement(*query, **match));
  }
  EXPECT_EQ(uncertain, std::vector<bool>{true});
  const auto fixed = PreparedQuery("CCN");
  const QZSubSearch carbonPair("[#6]~[#6]");
  QZIterHandle<QZMatchBase> match(carbonPair.Match(*fixed, true));
  ASSERT_TRUE(match);
  EXPECT_FALSE(QZScreenMatchHasUncertainElement(*fixed, **match));
}

TEST(HighDegreeRingAtom, FiveHeavyNeighboursInARing) {
  struct Row {
    const char* smiles;
    unsigned atom;
    bool accepted;
  };
  const Row rows[] = {{"C1CCC2(C1)CCCC2(C)", 3, false},   // spiro centre: four neighbours
                      {"C12(CC1)CC2", 0, false},          // four neighbours
                      {"[Si]12(CC1)(CC2)(C)C", 0, true},  // five neighbours in a ring
                      {"[Si](C)(C)(C)(C)C", 0, false}};   // five neighbours, no ring
  for (const Row& row : rows) {
    SCOPED_TRACE(row.smiles);
    const QZGraphMolecule mol = QZScreenTesting::Molecule(row.smiles);
    const QZHighDegreeRingAtom predicate;
    const std::unique_ptr<QZHighDegreeRingAtom> copy(predicate.CreateCopy());
    for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
      if (atom->GetIdx() != row.atom) continue;
      EXPECT_EQ(predicate(**atom), row.accepted);
      EXPECT_EQ((*copy)(**atom), row.accepted);
    }
  }
}

}  // namespace

}  // namespace qzscreenelements_test
