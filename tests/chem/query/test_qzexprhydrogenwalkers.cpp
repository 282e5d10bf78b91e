// The walkers the search preparation asks: explicit hydrogens and hydrogen counts asked for, stereo
// leaves, the kinds a query uses, and the ring-size flag rewrite.
#include <gtest/gtest.h>

#include <memory>  // for std::unique_ptr
#include <set>     // for std::set
#include <string>  // for std::string
#include <vector>  // for std::vector

#include "chem/match/qzsubsearch.h"          // for QZChem::QZSubSearch
#include "chem/model/qzexpr.h"               // for QZChem::QZAndExpr, QZChem::QZOrExpr
#include "chem/model/qzqatom.h"              // for QZChem::QZQAtomBase
#include "chem/model/qzqmolbase.h"           // for QZChem::QZQMolBase
#include "chem/query/qzexpratom.h"           // for the atom leaves
#include "chem/query/qzexprbond.h"           // for QZChem::QZStereoExpr, QZChem::QZAromaticExpr
#include "chem/query/qzexprrecurs.h"         // for QZChem::QZRecursExpr
#include "chem/query/qzexprwalkers.h"        // for the walkers
#include "foundation/qziterhandle.h"         // for QZSystem::QZIterHandle
#include "tests/chem/query/qzexprtesting.h"  // for QZExprTesting::MakeQuery

namespace qzexprhydrogenwalkers_test {

namespace {

using namespace QZChem;
using QZExprTesting::MakeQuery;
using QZExprTesting::SharedExpr;

// These helpers return bare pointers from new, to be nested into trees. The caller has to put the
// root into a smart pointer or SharedExpr.
QZExprBase* Elem(int element) { return new QZElementExpr(element); }
QZExprBase* Not(QZExprBase* operand) { return new QZNotExpr(operand); }
QZExprBase* Or(QZExprBase* a, QZExprBase* b) { return new QZOrExpr(a, b); }
QZExprBase* And(QZExprBase* a, QZExprBase* b) { return new QZAndExpr(a, b); }
QZExprBase* Recursive(QZExprBase* subAtom) {
  // Makes subAtom the only atom of a temporary query, builds a search from that query and passes
  // the search on to the recursive leaf through a unique_ptr.
  return new QZRecursExpr(std::make_unique<QZSubSearch>(*MakeQuery({SharedExpr(subAtom)})));
}

// Each row owns its tree through the shared_ptr; the walkers are handed the bare pointer.
struct WalkRow {
  std::string name;
  std::shared_ptr<QZExprBase> tree;
  bool expected;
};

TEST(HydrogenWalkers, RequiresHydrogenIgnoresNegatedElements) {
  // One hydrogen element outside a negation is enough, even in "C and H", which no atom can
  // satisfy: the walker looks at leaves and does not reason about the logic. A NOT hides the
  // elements below it, also through an OR. It does not reach into a recursive pattern, so a
  // negated recursive hydrogen still counts.
  const WalkRow rows[] = {
      {"hydrogen", std::shared_ptr<QZExprBase>(Elem(1)), true},
      {"carbon", std::shared_ptr<QZExprBase>(Elem(6)), false},
      {"not hydrogen", std::shared_ptr<QZExprBase>(Not(Elem(1))), false},
      {"not (H or C) as two negations", std::shared_ptr<QZExprBase>(Or(Not(Elem(1)), Not(Elem(6)))),
       false},
      {"not of an OR of two elements", std::shared_ptr<QZExprBase>(Not(Or(Elem(1), Elem(6)))),
       false},
      {"C and H", std::shared_ptr<QZExprBase>(And(Elem(6), Elem(1))), true},
      {"not of a recursive hydrogen", std::shared_ptr<QZExprBase>(Not(Recursive(Elem(1)))), true},
  };
  for (const WalkRow& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(QZExprRequiresHydrogen(row.tree.get()), row.expected);
  }
}

TEST(HydrogenWalkers, RequiresHCountAsksForALowerBound) {
  // An exact count of 2 does not qualify, but a minimum of 1 with the maximum unset (-1) does. For
  // implicit hydrogens, 0 asks for nothing and 1 does. Unlike the element walker above, this one
  // looks through a NOT.
  const WalkRow rows[] = {
      {"H2 exactly", std::shared_ptr<QZExprBase>(new QZHCountExpr(2, 2)), false},
      {"at least 1", std::shared_ptr<QZExprBase>(new QZHCountExpr(1, -1)), true},
      {"min count", std::shared_ptr<QZExprBase>(new QZMinHCountExpr(1)), true},
      {"implicit 0", std::shared_ptr<QZExprBase>(new QZImplicitExpr(0)), false},
      {"implicit 1", std::shared_ptr<QZExprBase>(new QZImplicitExpr(1)), true},
      {"negated", std::shared_ptr<QZExprBase>(Not(new QZMinHCountExpr(1))), true},
      {"recursive", std::shared_ptr<QZExprBase>(Recursive(new QZMinHCountExpr(2))), true},
  };
  for (const WalkRow& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(QZExprRequiresHCount(row.tree.get()), row.expected);
  }
}

TEST(HydrogenWalkers, StereoLeavesAreFoundThroughEveryOperand) {
  const std::unique_ptr<QZExprBase> zero(new QZStereoExpr(0));
  EXPECT_FALSE(QZExprHasStereo(zero.get()));
  // The left leaf holds 0, which does not count as stereo, so the walker must go on to the right
  // operand to find the 3.
  const std::unique_ptr<QZExprBase> both(And(new QZStereoExpr(0), new QZStereoExpr(3)));
  EXPECT_TRUE(QZExprHasStereo(both.get()));
  EXPECT_TRUE(QZExprHasBondStereo(both.get()));
  const std::unique_ptr<QZExprBase> tetrahedral(new QZStereoExpr(2));
  EXPECT_TRUE(QZExprHasStereo(tetrahedral.get()));
  // Value 2 is stereo but not bond stereo, while the 3 above is both.
  EXPECT_FALSE(QZExprHasBondStereo(tetrahedral.get()));
  // The leaf sits under a NOT in the left operand, so the walker has to descend through both
  // operators.
  const std::unique_ptr<QZExprBase> hidden(And(Not(new QZHybExpr(3)), Elem(6)));
  EXPECT_TRUE(QZExprHasHybridization(hidden.get()));
}

TEST(HydrogenWalkers, CollectKindsCountsOperatorsAndSubPatterns) {
  std::set<uint32_t> kinds;
  const auto query = MakeQuery({SharedExpr(And(Elem(6), new QZAromaticExpr(true)))});
  // The operator counts as a kind of its own: And, Element and Aromatic make 3, which is also the
  // size of the set.
  EXPECT_EQ(QZQueryCollectAtomKinds(*query, kinds), 3u);
  EXPECT_EQ(kinds,
            (std::set<uint32_t>{QZExprKind::And, QZExprKind::Element, QZExprKind::Aromatic}));
  // A second, empty set is needed because the whole content is compared below.
  std::set<uint32_t> nested;
  const auto withRecursion = MakeQuery({SharedExpr(Recursive(new QZChargeExpr(1)))});
  // The recursive leaf is one kind and the charge leaf inside its pattern the other, giving 2.
  EXPECT_EQ(QZQueryCollectAtomKinds(*withRecursion, nested), 2u);
  EXPECT_EQ(nested, (std::set<uint32_t>{QZExprKind::Recurs, QZExprKind::Charge}));
}

TEST(HydrogenWalkers, ClearSizeExprFlagsAsksForAnyRingOfTheSize) {
  const auto query = MakeQuery({SharedExpr(And(Elem(6), new QZSizeExpr(6, true)))});
  // Rewrites the leaf in place, inside the query's own expression tree; nothing is returned.
  QZClearSizeExprFlags(*query);
  QZSystem::QZIterHandle<QZQAtomBase> atom(query->GetQAtoms());
  // The casts are unchecked and rely on the tree built above: an AND at the root, with the
  // ring-size leaf as its right operand.
  const auto* tree = static_cast<const QZOperatorExpr*>(atom->GetExpr());
  EXPECT_FALSE(static_cast<const QZSizeExpr*>(tree->GetRight())->GetSmallest());
}

}  // namespace

}  // namespace qzexprhydrogenwalkers_test
