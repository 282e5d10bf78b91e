// The recursive SMARTS leaf on atoms and bonds of small molecules read from SMILES: a carboxylic
// acid pattern anchored on each atom, one-atom sub-patterns, copies that outlive their source.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chem/match/qzsubsearch.h"
#include "chem/model/qzexpr.h"
#include "chem/model/qzgraphmolecule.h"
#include "chem/model/qzqmolbase.h"
#include "chem/query/qzexpratom.h"
#include "chem/query/qzexprbond.h"
#include "chem/query/qzexprrecurs.h"
#include "chem/smiles/qzsmilesparse.h"
#include "foundation/qziterhandle.h"
#include "tests/chem/query/qzexprtesting.h"

namespace qzrecursexpr_test {

namespace {

using namespace QZChem;
using QZExprTesting::MakeQuery;
using QZExprTesting::SharedExpr;

SharedExpr Aliphatic(int element) {
  return SharedExpr(new QZAromElemExpr(false, element));
}
SharedExpr DoubleBond() {
  return SharedExpr(new QZAndExpr(new QZBondOrderExpr(2), new QZAromaticExpr(false)));
}
SharedExpr DefaultBond() {
  return SharedExpr(new QZDefaultEdgeExpr);
}

// The leaf the parser makes from "$(C(=O)O)": the carbon first, its double-bonded oxygen, then
// the single-bonded one.
std::unique_ptr<QZRecursExpr> CarboxylLeaf() {
  auto pattern = MakeQuery({Aliphatic(6), Aliphatic(8), Aliphatic(8)},
                           {{0, 1, DoubleBond()}, {0, 2, DefaultBond()}});
  return std::make_unique<QZRecursExpr>(std::make_unique<QZSubSearch>(*pattern));
}

struct Target {
  explicit Target(const std::string& smiles) {
    EXPECT_TRUE(QZParseSmiles(mol, smiles, false, false)) << smiles;
    for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
      atoms.push_back(*atom);
    }
  }
  QZGraphMolecule mol;
  std::vector<QZAtomBase*> atoms;
};

// Atom by atom, true where the pattern's first atom may sit.
std::vector<bool> Verdicts(const QZExprBase& expr, const Target& target) {
  std::vector<bool> verdicts;
  for (const QZAtomBase* atom : target.atoms) {
    const QZTriState& answer = expr.IsEquivalent(atom);
    EXPECT_NE(answer, QZTriMaybe) << "a recursive leaf never answers maybe";
    verdicts.push_back(answer.IsTrue());
  }
  return verdicts;
}

TEST(RecursExpr, CarboxylPatternHoldsOnTheAcidCarbonOnly) {
  const auto leaf = CarboxylLeaf();
  EXPECT_EQ(leaf->GetKind(), 21u);
  // Acetic acid: methyl carbon, carboxyl carbon, carbonyl oxygen, hydroxyl oxygen.
  EXPECT_EQ(Verdicts(*leaf, Target("CC(=O)O")), (std::vector<bool>{false, true, false, false}));
  // Acetone: the carbonyl carbon has no second oxygen.
  EXPECT_EQ(Verdicts(*leaf, Target("CC(=O)C")), (std::vector<bool>{false, false, false, false}));
  // Methyl acetate: the ester oxygen is an aliphatic oxygen on a default bond, so the ester carbon
  // matches; the written order of the oxygens does not matter.
  EXPECT_EQ(Verdicts(*leaf, Target("COC(=O)C")),
            (std::vector<bool>{false, false, true, false, false}));
  // Two carbonyl oxygens and no single-bonded one: each oxygen is used once only.
  EXPECT_EQ(Verdicts(*leaf, Target("O=C=O")), (std::vector<bool>{false, false, false}));
}

TEST(RecursExpr, OneAtomSubPatternAnswersItsAtomTree) {
  const Target ethanol("CCO");
  const struct {
    std::string name;
    SharedExpr tree;
    std::vector<bool> expected;
  } rows[] = {
      {"element", Aliphatic(8), {false, false, true}},
      // A stereo leaf answers maybe, which the search takes as a match.
      {"stereo", SharedExpr(new QZStereoExpr(3)), {true, true, true}},
      // AND stops at the maybe of its left operand: the oxygen test is never asked.
      {"stereo first", SharedExpr(new QZAndExpr(new QZStereoExpr(2), new QZElementExpr(8))),
       {true, true, true}},
      {"stereo second", SharedExpr(new QZAndExpr(new QZElementExpr(8), new QZStereoExpr(2))),
       {false, false, true}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    QZRecursExpr leaf(std::make_unique<QZSubSearch>(*MakeQuery({row.tree})));
    EXPECT_EQ(Verdicts(leaf, ethanol), row.expected);
  }
}

TEST(RecursExpr, ACopyOwnsItsSearchAndOutlivesTheSource) {
  const Target acid("CC(=O)O");
  auto source = std::make_unique<QZAndExpr>(CarboxylLeaf().release(), new QZElementExpr(6));
  std::unique_ptr<QZExprBase> copy(source->CreateCopy());
  EXPECT_EQ(QZExprTesting::Describe(copy.get()), QZExprTesting::Describe(source.get()));
  const auto* sourceLeaf = static_cast<const QZRecursExpr*>(source->GetLeft());
  const auto* copyLeaf = static_cast<const QZRecursExpr*>(
      static_cast<const QZOperatorExpr&>(*copy).GetLeft());
  EXPECT_NE(&copyLeaf->GetSearch(), &sourceLeaf->GetSearch());
  EXPECT_NE(&copyLeaf->GetSearch().GetPattern(), &sourceLeaf->GetSearch().GetPattern());
  const std::vector<bool> before = Verdicts(*source, acid);
  source.reset();
  EXPECT_EQ(Verdicts(*copy, acid), before);
  EXPECT_EQ(before, (std::vector<bool>{false, true, false, false}));
}

TEST(RecursExpr, IsFalseOnEveryBondAndOnNoAtom) {
  const Target acid("CC(=O)O");
  QZRecursExpr anything(std::make_unique<QZSubSearch>(*MakeQuery({SharedExpr(new QZConstExpr)})));
  for (QZSystem::QZIterHandle<QZBondBase> bond(acid.mol.GetBonds()); bond; ++bond) {
    EXPECT_EQ(anything.IsEquivalent(*bond), QZTriFalse);
  }
  EXPECT_EQ(anything.IsEquivalent(static_cast<const QZAtomBase*>(nullptr)), QZTriFalse);
  EXPECT_EQ(anything.IsEquivalent(acid.atoms[0]), QZTriTrue);
}

TEST(RecursExpr, NestedLeavesReachIntoTheSameMolecule) {
  // [C;$(C[$(C=O)])]: a carbon bonded to a carbonyl carbon.
  auto inner = MakeQuery({Aliphatic(6), Aliphatic(8)}, {{0, 1, DoubleBond()}});
  SharedExpr carbonyl(new QZRecursExpr(std::make_unique<QZSubSearch>(*inner)));
  auto outer = MakeQuery({Aliphatic(6), carbonyl}, {{0, 1, DefaultBond()}});
  QZRecursExpr leaf(std::make_unique<QZSubSearch>(*outer));
  EXPECT_EQ(Verdicts(leaf, Target("CC(=O)CC")),
            (std::vector<bool>{true, false, false, true, false}));
  EXPECT_EQ(QZExprTesting::Describe(&leaf),
            "$(aromelem(0,6), $(aromelem(0,6), aromelem(0,8); 0-1:(order(2) & arom(0))); "
            "0-1:default)");
}

}  // namespace

}  // namespace qzrecursexpr_test
