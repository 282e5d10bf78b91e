// The element, charge and bond counters, molecule and query side: small molecules counted by hand,
// the recursive-SMARTS rules (smallest over alternatives, largest over conjuncts) and the cases in
// which a query fixes nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "chem/match/qzsubsearch.h"
#include "chem/model/qzbondbase.h"
#include "chem/search/screencreators/qzscreenelementcounters.h"
#include "chem/search/screencreators/qzscreenside.h"
#include "foundation/qzbitvector.h"
#include "foundation/qziterhandle.h"
#include "tests/chem/query/qzexprtesting.h"
#include "tests/chem/query/qzexprtreetesting.h"
#include "tests/chem/search/screencreators/qzscreentesting.h"

namespace qzscreenelementcounters_test {

using namespace QZChem;
using QZScreenTesting::Molecule;
using QZScreenTesting::PreparedQuery;
using QZSystem::QZBitVector;

// Builds the element set that the set counters take: bit n stands for atomic number n, so {7, 8}
// sets bits 7 and 8 and the counter then asks for nitrogen or oxygen. Listing an element twice
// changes nothing, and the order of the list does not matter.
QZBitVector ElementBits(std::initializer_list<uint32_t> elements) {
  QZBitVector set;
  // The size has to be set before any bit is. 119 bits give the indices 0 to 118, so an atomic
  // number is its own index without a shift; bit 0 stays clear unless a caller lists 0, and a
  // number above 118 has no place here.
  set.Resize(119);
  for (uint32_t element : elements) set.SetBit(element);
  return set;
}

// One hand count: the molecule is read from the SMILES, handed to the function, and the result
// must equal the expected number exactly, so a counter that is too generous fails just as one that
// misses atoms does.
struct MoleculeRow {
  const char* smiles;
  // Goes into the failure trace and nowhere else. Several rows share a SMILES, so this text is
  // what tells them apart when one fails.
  std::string what;
  // The counters differ in name and in number of arguments; wrapping each call in a function of
  // the molecule alone lets one table and one loop serve them all. Each function builds its own
  // side, so no row depends on an earlier one.
  std::function<uint32_t(const QZMolBase&)> count;
  uint32_t expected;
};

// The rows check counters against each other as well as by hand. Pyrrole's nitrogen has degree 2
// but three connections, since connections include its hydrogen. Toluene has five CH and one CH3,
// which together give the six carbons with at least one hydrogen. Its single carbon with an order
// sum of 4 is the substituted one: the ring contributes 3 and the methyl bond 1, while the other
// ring carbons stop at 3.
TEST(ScreenElementCounters, PyrrolePiperazineToluene) {
  // A zero does not mean the same in each position. As an element or a bond order it leaves the
  // filter open, so AliphaticBonds(0, 0, 0) on toluene counts the methyl bond and leaves out the
  // six aromatic ones. As a charge it asks for neutral atoms: ammonium acetate has five heavy
  // atoms, two charged, so ChargedAtoms(0, 0) gives 3, which also shows that implicit hydrogens
  // are not counted as atoms.
  const std::vector<MoleculeRow> rows = {
      {"c1cc[nH]c1", "carbons", [](const QZMolBase& m) { return QZScreenSide::Molecule(m).Element(6); }, 4},
      {"c1cc[nH]c1", "aromatic nitrogens", [](const QZMolBase& m) { return QZScreenSide::Molecule(m).AromaticElement(7); }, 1},
      {"c1cc[nH]c1", "aliphatic carbons", [](const QZMolBase& m) { return QZScreenSide::Molecule(m).AliphaticElement(6); }, 0},
      {"c1cc[nH]c1", "ring nitrogens", [](const QZMolBase& m) { return QZScreenSide::Molecule(m).RingElement(7); }, 1},
      {"c1cc[nH]c1", "NH", [](const QZMolBase& m) { return QZScreenSide::Molecule(m).ElementHCount(7, 1); }, 1},
      {"c1cc[nH]c1", "N with three connections", [](const QZMolBase& m) { return QZScreenSide::Molecule(m).ElementConnections(7, 3); }, 1},
      {"c1cc[nH]c1", "N of degree 2", [](const QZMolBase& m) { return QZScreenSide::Molecule(m).ElementDegree(7, 2); }, 1},
      {"c1cc[nH]c1", "ring CH", [](const QZMolBase& m) { return QZScreenSide::Molecule(m).RingAtomsWithHydrogens(6, 1); }, 4},
      {"c1cc[nH]c1", "non-aromatic bonds", [](const QZMolBase& m) { return QZScreenSide::Molecule(m).AliphaticBonds(0, 0, 0); }, 0},
      {"C1CNCCN1", "carbons", [](const QZMolBase& m) { return QZScreenSide::Molecule(m).Element(6); }, 4},
      {"C1CNCCN1", "ring nitrogens", [](const QZMolBase& m) { return QZScreenSide::Molecule(m).RingElement(7); }, 2},
      {"C1CNCCN1", "NH", [](const QZMolBase& m) { return QZScreenSide::Molecule(m).ElementHCount(7, 1); }, 2},
      {"C1CNCCN1", "CH2", [](const QZMolBase& m) { return QZScreenSide::Molecule(m).ElementHCount(6, 2); }, 4},
      {"C1CNCCN1", "single C-N bonds", [](const QZMolBase& m) { return QZScreenSide::Molecule(m).AliphaticBonds(1, 6, 7); }, 4},
      {"C1CNCCN1", "single C-C bonds", [](const QZMolBase& m) { return QZScreenSide::Molecule(m).AliphaticBonds(1, 6, 6); }, 2},
      {"C1CNCCN1", "chain bonds", [](const QZMolBase& m) { return QZScreenSide::Molecule(m).ChainBonds(0, 0, 0); }, 0},
      {"C1CNCCN1", "N with two heavy bonds", [](const QZMolBase& m) { return QZScreenSide::Molecule(m).ElementMinHvyValence(7, 2); }, 2},
      {"C1CNCCN1", "N or O", [](const QZMolBase& m) { return QZScreenSide::Molecule(m).ElementSet(ElementBits({7, 8})); }, 2},
      {"Cc1ccccc1", "carbons", [](const QZMolBase& m) { return QZScreenSide::Molecule(m).Element(6); }, 7},
      {"Cc1ccccc1", "aromatic carbons", [](const QZMolBase& m) { return QZScreenSide::Molecule(m).AromaticElement(6); }, 6},
      {"Cc1ccccc1", "aliphatic carbons", [](const QZMolBase& m) { return QZScreenSide::Molecule(m).AliphaticElement(6); }, 1},
      {"Cc1ccccc1", "ring carbons", [](const QZMolBase& m) { return QZScreenSide::Molecule(m).RingElement(6); }, 6},
      {"Cc1ccccc1", "methyl", [](const QZMolBase& m) { return QZScreenSide::Molecule(m).ElementHCount(6, 3); }, 1},
      {"Cc1ccccc1", "CH", [](const QZMolBase& m) { return QZScreenSide::Molecule(m).ElementHCount(6, 1); }, 5},
      {"Cc1ccccc1", "C with at least one H", [](const QZMolBase& m) { return QZScreenSide::Molecule(m).ElementMinHCount(6, 1); }, 6},
      {"Cc1ccccc1", "carbons with three heavy neighbours' orders", [](const QZMolBase& m) { return QZScreenSide::Molecule(m).ElementMinHvyValence(6, 4); }, 1},
      {"Cc1ccccc1", "chain bonds", [](const QZMolBase& m) { return QZScreenSide::Molecule(m).ChainBonds(0, 6, 0); }, 1},
      {"Cc1ccccc1", "non-aromatic bonds", [](const QZMolBase& m) { return QZScreenSide::Molecule(m).AliphaticBonds(0, 0, 0); }, 1},
      {"CC#N", "triple bonds", [](const QZMolBase& m) { return QZScreenSide::Molecule(m).TripleBonds(); }, 1},
      {"CC#N", "N with a triple bond", [](const QZMolBase& m) { return QZScreenSide::Molecule(m).ElementBondOrder(7, 3, 1); }, 1},
      {"CC#N", "C or N with a triple bond", [](const QZMolBase& m) { return QZScreenSide::Molecule(m).ElementSetBondOrder(ElementBits({6, 7}), 3, 1); }, 2},
      {"CC=O", "C with H and a double bond", [](const QZMolBase& m) { return QZScreenSide::Molecule(m).ElementWithHydrogensAndBondOrder(6, 2, 1); }, 1},
      {"[NH4+].[O-]C(=O)C", "charged", [](const QZMolBase& m) { return QZScreenSide::Molecule(m).AnyChargedAtoms(); }, 2},
      {"[NH4+].[O-]C(=O)C", "cations", [](const QZMolBase& m) { return QZScreenSide::Molecule(m).ChargedAtoms(1, 0); }, 1},
      {"[NH4+].[O-]C(=O)C", "uncharged atoms of any element", [](const QZMolBase& m) { return QZScreenSide::Molecule(m).ChargedAtoms(0, 0); }, 3},
      {"[NH4+].[O-]C(=O)C", "anionic oxygen", [](const QZMolBase& m) { return QZScreenSide::Molecule(m).ChargedAtoms(-1, 8); }, 1},
      {"FC(Cl)Br", "halides", [](const QZMolBase& m) { return QZScreenSide::Molecule(m).Halides(); }, 3},
      // Two implicit hydrogens and one explicit one.
      {"[H]N", "NH3", [](const QZMolBase& m) { return QZScreenSide::Molecule(m).ElementHCount(7, 3); }, 1},
  };
  for (const MoleculeRow& row : rows) {
    SCOPED_TRACE(std::string(row.smiles) + ": " + row.what);
    // The temporary molecule lives until the whole expression is done, and the function returns a
    // plain number, so nothing outlives it. A mismatch is recorded and the loop goes on to the
    // remaining rows.
    EXPECT_EQ(row.count(Molecule(row.smiles)), row.expected);
  }
}

// The molecule side's bond counts take the wanted ends in either orientation, 0 standing for any.
TEST(ScreenElementCounters, BondEnds) {
  struct Row {
    const char* smiles;
    // Atomic numbers wanted at the two ends.
    uint32_t a, b;
    // A yes or no is enough because each molecule in the table has two heavy atoms and a single
    // bond between them, so the count can be 1 or 0.
    bool expected;
  };
  // CN is asked as 7,6 and as 6,7 to show that orientation does not matter. CC with 6,7 fails
  // because one carbon cannot stand in for the missing nitrogen, and CN with 8,0 because an open
  // end does not make up for the absent oxygen. NN with 7,7 fits in both orientations and must
  // still count once, not twice.
  const std::vector<Row> rows = {
      {"CN", 7, 6, true}, {"CN", 6, 7, true}, {"CC", 6, 7, false}, {"CN", 0, 7, true},
      {"CN", 8, 0, false}, {"CC", 0, 0, true}, {"NN", 7, 7, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.smiles) + " " + std::to_string(row.a) + "," + std::to_string(row.b));
    // Kept in a named variable declared before the side, so that it outlives the side, which is
    // asked twice below.
    const QZGraphMolecule mol = Molecule(row.smiles);
    const QZScreenSide side = QZScreenSide::Molecule(mol);
    // Order 0 accepts any order; the bond qualifies by not being aromatic.
    EXPECT_EQ(side.AliphaticBonds(0, row.a, row.b), row.expected ? 1u : 0u);
    // The same bond is outside any ring and single, so asking for order 1 among chain bonds must
    // give the same answer as the line above.
    EXPECT_EQ(side.ChainBonds(1, row.a, row.b), row.expected ? 1u : 0u);
  }
}

// The query counterpart of the molecule rows. Here the count is what the pattern guarantees in
// whatever it matches, not how many atoms are drawn in it.
struct QueryRow {
  const char* smarts;
  std::string what;
  std::function<uint32_t(const QZQMolBase&)> count;
  // 0 means that nothing is guaranteed, not that the element is excluded: [C,N] can match a
  // carbon, yet it gives 0 for carbon and 0 for nitrogen, and 1 for the set of both.
  uint32_t expected;
};

// Alternatives take the smallest count because a match may use any one of them: [$(CC),$(CN)]
// gives min(2, 1) = 1 carbon. Conjuncts all hold at once but may lie over the same atoms, so their
// counts are not added: [$(CC);$(CCC)] gives max(2, 3) = 3, not 5. Ring elements follow the first
// rule, min(3, 4) = 3, but not the second, so a conjunct that is a three-ring still gives 0.
TEST(ScreenElementCounters, QueriesAndRecursivePatterns) {
  // Order sums add only what a bond and its neighbour guarantee. In C=C(C)C the middle carbon gets
  // 2 + 1 + 1 = 4, each default bond being worth at least 1. In C(*)C the open neighbour might be
  // a hydrogen and adds nothing, leaving 1, below the 2 asked for; [C,N] in its place rules
  // hydrogen out and brings the sum to 2.
  const std::vector<QueryRow> rows = {
      {"[$(CC),$(N)]", "carbons: smallest over alternatives", [](const QZQMolBase& q) { return QZScreenSide::Query(q).Element(6); }, 0},
      {"[$(CC),$(N)]", "nitrogens", [](const QZQMolBase& q) { return QZScreenSide::Query(q).Element(7); }, 0},
      {"[$(CC),$(CN)]", "carbons in both alternatives", [](const QZQMolBase& q) { return QZScreenSide::Query(q).Element(6); }, 1},
      {"[$(CC);$(CCC)]", "carbons: largest over conjuncts", [](const QZQMolBase& q) { return QZScreenSide::Query(q).Element(6); }, 3},
      {"[$(CC);!$(N);$(CCC)]", "NOT conjuncts are passed over", [](const QZQMolBase& q) { return QZScreenSide::Query(q).Element(6); }, 3},
      {"[C,N]", "an OR fixes no element: carbon", [](const QZQMolBase& q) { return QZScreenSide::Query(q).Element(6); }, 0},
      {"[C,N]", "nitrogen", [](const QZQMolBase& q) { return QZScreenSide::Query(q).Element(7); }, 0},
      {"[C,N]", "but it keeps the element in {C, N}", [](const QZQMolBase& q) { return QZScreenSide::Query(q).ElementSet(ElementBits({6, 7})); }, 1},
      {"[C;+]", "cationic carbon", [](const QZQMolBase& q) { return QZScreenSide::Query(q).ChargedAtoms(1, 6); }, 1},
      {"[C;+]", "cationic nitrogen", [](const QZQMolBase& q) { return QZScreenSide::Query(q).ChargedAtoms(1, 7); }, 0},
      {"[C;+]", "any charge", [](const QZQMolBase& q) { return QZScreenSide::Query(q).AnyChargedAtoms(); }, 1},
      {"[$([N+]),$([O+])]", "the element filter applies in every alternative", [](const QZQMolBase& q) { return QZScreenSide::Query(q).ChargedAtoms(1, 7); }, 0},
      {"[$([N+]),$([O+])]", "a cation in every alternative", [](const QZQMolBase& q) { return QZScreenSide::Query(q).ChargedAtoms(1, 0); }, 1},
      {"c1ccccc1C", "aromatic carbons", [](const QZQMolBase& q) { return QZScreenSide::Query(q).AromaticElement(6); }, 6},
      {"c1ccccc1C", "aliphatic carbons", [](const QZQMolBase& q) { return QZScreenSide::Query(q).AliphaticElement(6); }, 1},
      {"c1ccccc1C", "ring carbons of the query graph", [](const QZQMolBase& q) { return QZScreenSide::Query(q).RingElement(6); }, 6},
      {"[$(C1CC1);$(CCCC)]", "ring elements take no maximum over conjuncts", [](const QZQMolBase& q) { return QZScreenSide::Query(q).RingElement(6); }, 0},
      {"[$(C1CC1),$(C1CCC1)]", "ring elements: smallest over alternatives", [](const QZQMolBase& q) { return QZScreenSide::Query(q).RingElement(6); }, 3},
      {"C#N", "triple bonds", [](const QZQMolBase& q) { return QZScreenSide::Query(q).TripleBonds(); }, 1},
      {"C#N", "N with a triple bond", [](const QZQMolBase& q) { return QZScreenSide::Query(q).ElementBondOrder(7, 3, 1); }, 1},
      {"C#N", "C or N with a triple bond", [](const QZQMolBase& q) { return QZScreenSide::Query(q).ElementSetBondOrder(ElementBits({6, 7}), 3, 1); }, 2},
      // The default bond is single or aromatic: no order, no aromaticity fixed.
      {"CC", "default bond is never aliphatic", [](const QZQMolBase& q) { return QZScreenSide::Query(q).AliphaticBonds(0, 0, 0); }, 0},
      {"CC", "default bond adds 1 to the order sum", [](const QZQMolBase& q) { return QZScreenSide::Query(q).ElementMinHvyValence(6, 1); }, 2},
      {"C-C", "explicit single bond", [](const QZQMolBase& q) { return QZScreenSide::Query(q).AliphaticBonds(1, 6, 6); }, 1},
      {"C=O", "double C=O", [](const QZQMolBase& q) { return QZScreenSide::Query(q).AliphaticBonds(2, 8, 6); }, 1},
      {"C=O", "wrong ends", [](const QZQMolBase& q) { return QZScreenSide::Query(q).AliphaticBonds(2, 7, 6); }, 0},
      {"*=*", "no end fixes an element", [](const QZQMolBase& q) { return QZScreenSide::Query(q).AliphaticBonds(2, 6, 0); }, 0},
      {"*=*", "no ends asked for", [](const QZQMolBase& q) { return QZScreenSide::Query(q).AliphaticBonds(2, 0, 0); }, 1},
      {"C!@C", "chain bond", [](const QZQMolBase& q) { return QZScreenSide::Query(q).ChainBonds(0, 6, 0); }, 1},
      {"C-C", "a bond not fixed as chain", [](const QZQMolBase& q) { return QZScreenSide::Query(q).ChainBonds(0, 6, 0); }, 0},
      {"C=C(C)C", "C with orders summing to 4", [](const QZQMolBase& q) { return QZScreenSide::Query(q).ElementMinHvyValence(6, 4); }, 1},
      // A neighbour that may be a hydrogen adds nothing: the molecule side leaves hydrogens out.
      {"C([#1])([#1])C", "hydrogen neighbours", [](const QZQMolBase& q) { return QZScreenSide::Query(q).ElementMinHvyValence(6, 2); }, 0},
      {"C(*)C", "any-atom neighbour", [](const QZQMolBase& q) { return QZScreenSide::Query(q).ElementMinHvyValence(6, 2); }, 0},
      {"C([C,N])C", "neighbour kept off hydrogen", [](const QZQMolBase& q) { return QZScreenSide::Query(q).ElementMinHvyValence(6, 2); }, 1},
      {"C([C,N])C", "the same over an element set", [](const QZQMolBase& q) { return QZScreenSide::Query(q).ElementSetMinHvyValence(ElementBits({6}), 2); }, 1},
      {"[CH2]", "CH2", [](const QZQMolBase& q) { return QZScreenSide::Query(q).ElementHCount(6, 2); }, 1},
      {"[CH]", "a bare H is one hydrogen", [](const QZQMolBase& q) { return QZScreenSide::Query(q).ElementHCount(6, 1); }, 1},
      {"[CH{1,3}]", "a range fixes no count", [](const QZQMolBase& q) { return QZScreenSide::Query(q).ElementHCount(6, 1); }, 0},
      {"[C;+;H{2,}]", "nor does an open range", [](const QZQMolBase& q) { return QZScreenSide::Query(q).ElementHCount(6, 2); }, 0},
      {"[CH2]", "an exact count is no minimum", [](const QZQMolBase& q) { return QZScreenSide::Query(q).ElementMinHCount(6, 2); }, 0},
      {"[NX3]", "N with three connections", [](const QZQMolBase& q) { return QZScreenSide::Query(q).ElementConnections(7, 3); }, 1},
      {"[ND2]", "N of degree 2", [](const QZQMolBase& q) { return QZScreenSide::Query(q).ElementDegree(7, 2); }, 1},
      {"ClCCBr", "halides", [](const QZQMolBase& q) { return QZScreenSide::Query(q).Halides(); }, 2},
      {"[F,Cl]C", "an OR of halogens", [](const QZQMolBase& q) { return QZScreenSide::Query(q).Halides(); }, 1},
      // A whole-atom recursive SMARTS answers with its pattern's count, atoms before it dropped.
      {"Cl[$(C(F)F)]", "halides of a recursive atom", [](const QZQMolBase& q) { return QZScreenSide::Query(q).Halides(); }, 2},
      // A recursive leaf speaks for its first atom only, not for the neighbours in its pattern.
      {"[$(CO)][$(CO)]", "oxygens of recursive atoms", [](const QZQMolBase& q) { return QZScreenSide::Query(q).ElementSet(ElementBits({8})); }, 0},
      {"[$(OC)]C", "anchored on oxygen", [](const QZQMolBase& q) { return QZScreenSide::Query(q).ElementSet(ElementBits({8})); }, 1},
  };
  for (const QueryRow& row : rows) {
    SCOPED_TRACE(std::string(row.smarts) + ": " + row.what);
    // The prepared query is a temporary that lasts through the call, as the molecule does in the
    // table above.
    EXPECT_EQ(row.count(*PreparedQuery(row.smarts)), row.expected);
  }
}

// SMARTS gives no minimum hydrogen count on its own (H{2,} stays a count range); stored queries
// do, as fused element-and-minimum leaves.
TEST(ScreenElementCounters, MinimumHydrogenCounts) {
  using namespace QZExprTreeTesting;
  // A function rather than one shared leaf, so that each of the three queries below is built with
  // an expression of its own.
  auto ch2 = [] { return Make<QZElemMinHCountExpr>(6, 2); };
  // Atom 0 is a carbon with two or more hydrogens, atom 1 an oxygen, and the one bond between them
  // is fixed as double.
  const auto carbonyl = QZExprTesting::MakeQuery({ch2(), Elem(8)}, {{0, 1, Order(2)}});
  EXPECT_EQ(QZScreenSide::Query(*carbonyl).ElementMinHCount(6, 2), 1u);
  // At least two hydrogens does not promise three: a carbon with exactly two satisfies the query.
  EXPECT_EQ(QZScreenSide::Query(*carbonyl).ElementMinHCount(6, 3), 0u);
  EXPECT_EQ(QZScreenSide::Query(*carbonyl).ElementWithHydrogensAndBondOrder(6, 2, 2), 1u);
  EXPECT_EQ(QZScreenSide::Query(*carbonyl).ElementWithHydrogensAndBondOrder(6, 2, 3), 0u);
  // The hydrogens would do, since two or more covers one; it fails on the bond, as the carbon's
  // only bond is double and not single.
  EXPECT_EQ(QZScreenSide::Query(*carbonyl).ElementWithHydrogensAndBondOrder(6, 1, 1), 0u);
  // A minimum below zero admits any count.
  const auto open = QZExprTesting::MakeQuery({Make<QZElemMinHCountExpr>(6, -1)}, {});
  EXPECT_EQ(QZScreenSide::Query(*open).ElementMinHCount(6, 1), 0u);

  // A three-ring, closed by the bond from atom 2 back to atom 0. Only atom 0 says anything about
  // hydrogens.
  auto ring = QZExprTesting::MakeQuery({ch2(), Elem(6), Elem(6)},
                                       {{0, 1, Order(1)}, {1, 2, Order(1)}, {2, 0, Order(1)}});
  // The query is put together by hand, so its rings are perceived here, once all bonds are in
  // place and before the ring counter is asked.
  QZPerceiveRings(*ring);
  // All three atoms are ring carbons, but the two plain ones fix no hydrogen count, which leaves
  // one.
  EXPECT_EQ(QZScreenSide::Query(*ring).RingAtomsWithHydrogens(6, 2), 1u);
  auto chain = QZExprTesting::MakeQuery({ch2(), Elem(6)}, {{0, 1, Order(1)}});
  // Perceived here too, so that the 0 below comes from there being no ring and not from rings
  // never having been looked for.
  QZPerceiveRings(*chain);
  EXPECT_EQ(QZScreenSide::Query(*chain).RingAtomsWithHydrogens(6, 2), 0u);
}

// Two carbons that each have an oxygen neighbour may share it: oxirane matches and has one oxygen.
TEST(ScreenElementCounters, RecursiveNeighboursAreNotCountedAsTheAtom) {
  // Both carbons are bonded to each other and to the same oxygen.
  const QZGraphMolecule oxirane = Molecule("C1OC1");
  auto query = PreparedQuery("[$(CO)][$(CO)]");
  // Has to hold before the counts are compared: the query's count is bound by the molecule's only
  // where the query matches. The two query atoms fall on the two carbons, and each finds its
  // oxygen neighbour in the one shared atom.
  ASSERT_TRUE(QZSubSearch(*query).SingleMatch(oxirane));
  const QZBitVector oxygen = ElementBits({8});
  // The rule a screen rests on: a query may not ask for more than a molecule it matches has.
  // Counting the oxygen inside each recursive pattern would give 2 against the molecule's 1, and
  // this match would be screened out.
  EXPECT_LE(QZScreenSide::Query(*query).ElementSet(oxygen), QZScreenSide::Molecule(oxirane).ElementSet(oxygen));
}

}  // namespace qzscreenelementcounters_test
