// The anchored search of QZSubSearch: placement of the first pattern atom, distinct target atoms,
// ring closures, components placed anywhere, patterns that can never match, and a pattern far
// longer than any call stack would allow if the search recursed per atom.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chem/match/qzsubsearch.h"
#include "chem/model/qzexpr.h"
#include "chem/model/qzgraphmolecule.h"
#include "chem/model/qzqatom.h"
#include "chem/model/qzqmolbase.h"
#include "chem/query/qzexpratom.h"
#include "chem/query/qzexprbond.h"
#include "chem/smiles/qzsmilesparse.h"
#include "foundation/qziterhandle.h"
#include "tests/chem/query/qzexprtesting.h"

namespace qzsubsearch_test {

namespace {

using namespace QZChem;
using QZExprTesting::MakeQuery;
using QZExprTesting::QueryBond;
using QZExprTesting::SharedExpr;

SharedExpr Element(int element) { return SharedExpr(new QZElementExpr(element)); }
SharedExpr Single() { return SharedExpr(new QZDefaultEdgeExpr); }
SharedExpr Double() { return SharedExpr(new QZBondOrderExpr(2)); }

// Atom by atom of the SMILES, whether the search holds with its first atom there.
std::vector<bool> AnchoredMatches(const QZSubSearch& search, const std::string& smiles) {
  QZGraphMolecule mol;
  EXPECT_TRUE(QZParseSmiles(mol, smiles, false, false)) << smiles;
  std::vector<bool> verdicts;
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    verdicts.push_back(search.AtomMatch(**atom));
  }
  return verdicts;
}

struct Row {
  std::string name;
  std::vector<SharedExpr> atoms;
  std::vector<QueryBond> bonds;
  std::string smiles;
  std::vector<bool> expected;
};

TEST(SubSearch, AnchoredMatchesFollowThePattern) {
  const Row rows[] = {
      // C-C-C from its end: the middle of propane has no two-step path away from itself.
      {"chain on propane",
       {Element(6), Element(6), Element(6)},
       {{0, 1, Single()}, {1, 2, Single()}},
       "CCC",
       {true, false, true}},
      {"chain needs three distinct atoms",
       {Element(6), Element(6), Element(6)},
       {{0, 1, Single()}, {1, 2, Single()}},
       "CC",
       {false, false}},
      // The third bond closes the ring: propane has the path but not the closure.
      {"three-ring on cyclopropane",
       {Element(6), Element(6), Element(6)},
       {{0, 1, Single()}, {1, 2, Single()}, {2, 0, Single()}},
       "C1CC1",
       {true, true, true}},
      {"three-ring on propane",
       {Element(6), Element(6), Element(6)},
       {{0, 1, Single()}, {1, 2, Single()}, {2, 0, Single()}},
       "CCC",
       {false, false, false}},
      // The first atom in query order is the anchored one, whatever the bonds say.
      {"oxygen first", {Element(8), Element(6)}, {{1, 0, Single()}}, "CCO", {false, false, true}},
      {"bond expression",
       {Element(6), Element(8)},
       {{0, 1, Double()}},
       "OCC=O",
       {false, false, true, false}},
      // A branch point with three carbon branches: isobutane's centre has them, butane has none.
      {"tert branch on isobutane",
       {Element(6), Element(6), Element(6), Element(6)},
       {{0, 1, Single()}, {0, 2, Single()}, {0, 3, Single()}},
       "CC(C)C",
       {false, true, false, false}},
      {"tert branch on butane",
       {Element(6), Element(6), Element(6), Element(6)},
       {{0, 1, Single()}, {0, 2, Single()}, {0, 3, Single()}},
       "CCCC",
       {false, false, false, false}},
      // The first pattern branch may only take the right target neighbour after backtracking.
      {"backtracking into the other neighbour",
       {Element(6), Element(6), Element(8)},
       {{0, 1, Single()}, {1, 2, Single()}},
       "CC(CC)CO",
       {false, true, false, false, false, false}},
      // "C.O": the oxygen is placed anywhere in the molecule, the carbon on the anchor.
      {"second component anywhere", {Element(6), Element(8)}, {}, "CCO", {true, true, false}},
      {"second component missing", {Element(6), Element(8)}, {}, "CC", {false, false}},
      // "C.C" needs two distinct carbons, also across components.
      {"components use distinct atoms", {Element(6), Element(6)}, {}, "C", {false}},
      {"components on two molecules", {Element(6), Element(6)}, {}, "C.C", {true, true}},
      {"stereo bond leaf answers maybe",
       {Element(6), Element(6)},
       {{0, 1, SharedExpr(new QZStereoExpr(2))}},
       "CC",
       {true, true}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const auto pattern = MakeQuery(row.atoms, row.bonds);
    const QZSubSearch search(*pattern);
    EXPECT_EQ(AnchoredMatches(search, row.smiles), row.expected);
  }
}

TEST(SubSearch, PatternsThatCanNeverMatchMatchNothing) {
  const Row rows[] = {
      {"no atoms", {}, {}, "C", {false}},
      {"atom without tree", {Element(6), nullptr}, {{0, 1, Single()}}, "CC", {false, false}},
      {"bond without tree", {Element(6), Element(6)}, {{0, 1, nullptr}}, "CC", {false, false}},
      {"bond with a missing end", {Element(6)}, {{0, -1, Single()}}, "CC", {false, false}},
      {"bond from an atom to itself",
       {Element(6), Element(6)},
       {{0, 1, Single()}, {1, 1, Single()}},
       "CC",
       {false, false}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const auto pattern = MakeQuery(row.atoms, row.bonds);
    const QZSubSearch search(*pattern);
    EXPECT_EQ(AnchoredMatches(search, row.smiles), row.expected);
    const QZSubSearch copy(search);
    EXPECT_EQ(AnchoredMatches(copy, row.smiles), row.expected);
  }
}

TEST(SubSearch, KeepsItsOwnCopyOfThePattern) {
  auto pattern = MakeQuery({Element(6), Element(8)}, {{0, 1, Single()}});
  const QZSubSearch search(*pattern);
  EXPECT_NE(&search.GetPattern(), pattern.get());
  EXPECT_EQ(QZExprTesting::DescribeQuery(search.GetPattern()), "#6, #8; 0-1:default");
  // Changing or destroying the caller's query leaves the search as it was.
  QZSystem::QZIterHandle<QZQAtomBase> first(pattern->GetQAtoms());
  first->SetExpr(QZElementExpr(7));
  pattern.reset();
  EXPECT_EQ(AnchoredMatches(search, "CO"), (std::vector<bool>{true, false}));
  const QZSubSearch copy(search);
  EXPECT_NE(&copy.GetPattern(), &search.GetPattern());
  EXPECT_EQ(QZExprTesting::DescribeQuery(copy.GetPattern()), "#6, #8; 0-1:default");
  EXPECT_EQ(AnchoredMatches(copy, "CO"), (std::vector<bool>{true, false}));
}

TEST(SubSearch, LongChainsNeedNoDeepCallStack) {
  constexpr int length = 5000;
  std::vector<SharedExpr> atoms(length, Element(6));
  std::vector<QueryBond> bonds;
  for (int i = 1; i < length; ++i) bonds.push_back({i - 1, i, Single()});
  const QZSubSearch search(*MakeQuery(atoms, bonds));
  QZGraphMolecule chain;
  ASSERT_TRUE(QZParseSmiles(chain, std::string(length, 'C'), false, false));
  std::vector<const QZAtomBase*> targets;
  for (QZSystem::QZIterHandle<QZAtomBase> atom(chain.GetAtoms()); atom; ++atom) {
    targets.push_back(*atom);
  }
  EXPECT_TRUE(search.AtomMatch(*targets.front()));
  EXPECT_TRUE(search.AtomMatch(*targets.back()));
  EXPECT_FALSE(search.AtomMatch(*targets[1]));
}

}  // namespace

}  // namespace qzsubsearch_test
