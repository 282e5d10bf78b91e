// Every leaf kind on the atoms and bonds of one small fixture molecule, with the rules that take
// more than a comparison (unset hydrogen bounds, negative masses, ring sizes, ring-bond counts).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "chem/model/qzexpr.h"
#include "chem/model/qzgraphmolecule.h"
#include "chem/model/qzringperception.h"
#include "chem/query/qzexpratom.h"
#include "chem/query/qzexprbond.h"
#include "chem/query/qzexprchange.h"
#include "chem/query/qzexprfused.h"
#include "foundation/qzerrorhandlerimpl.h"
#include "tests/foundation/qzerrortesting.h"

namespace qzexprleaves_test {

namespace {

using namespace QZChem;
using Expr = std::shared_ptr<const QZExprBase>;

// Cyclopropane C0 C1 C2 with C3 on C0; C3 carries =O4 and Cl5; H9 is an explicit hydrogen on C2.
// Na6, a dummy atom 7 and Fr8 stand alone. C1=C2 is a double bond flagged aromatic.
class QZExprLeaves : public testing::Test {
 protected:
  // Sets up the one molecule all the tests share. The values are spread so that most rules find
  // both an atom or bond that fits and one that does not.
  QZExprLeaves() {
    for (uint32_t element : {6u, 6u, 6u, 6u, 8u, 17u, 11u, 0u, 87u, 1u}) {
      // The order of the element list gives the indices used in the test rows, so a new atom
      // belongs at the end; inserting one would shift every later index.
      atoms_.push_back(mol_.NewAtom(element));
    }
    // Each entry is begin, end and order. The first three close the ring and the other four are
    // chain bonds, so bonds 0 to 2 are ring bonds and 3 to 6 are not.
    const std::vector<std::array<uint32_t, 3>> bonds = {{0, 1, 1}, {1, 2, 2}, {2, 0, 1}, {0, 3, 1},
                                                        {3, 4, 2}, {3, 5, 1}, {2, 9, 1}};
    for (const auto& bond : bonds) {
      bonds_.push_back(mol_.NewBond(atoms_[bond[0]], atoms_[bond[1]], bond[2]));
    }
    // Has to follow the bonds, since the rings are worked out from them; the ring, ring-size and
    // ring-bond rows depend on it.
    QZPerceiveRings(mol_);
    atoms_[0]->SetImplicitHCount(1);
    atoms_[1]->SetImplicitHCount(1);
    // C2 gets no implicit hydrogen but is bonded to H9, so a hydrogen count of one on it can only
    // come from the explicit atom.
    atoms_[2]->SetImplicitHCount(0);
    // Isotope 12 here, 13 on C3 and none on C0 give the three cases the negative mass rule tells
    // apart: other, same and unset.
    atoms_[1]->SetIsotope(12);
    atoms_[3]->SetIsotope(13);
    atoms_[6]->SetFormalCharge(1);
    atoms_[3]->SetHyb(2);
    atoms_[0]->SetIntType(7);
    atoms_[0]->SetType("C.3");
    atoms_[0]->SetSymmetryClass(5);
    // Only C1 is flagged, not its partner C2, so C0 and C1 differ in aromaticity while both are
    // ring carbons.
    atoms_[1]->SetAromatic(true);
    // The bond keeps order 2 beside the flag, which allows a leaf to ask for an aromatic bond of
    // order 2 and sets it apart from the plain double bond 4.
    bonds_[1]->SetAromatic(true);
    bonds_[0]->SetIntType(3);
    bonds_[0]->SetType("ar");
  }

  QZGraphMolecule mol_;
  // Pointers to the atoms and bonds of mol_, held in creation order and used by index in the rows.
  std::vector<QZAtomBase*> atoms_;
  std::vector<QZBondBase*> bonds_;
};

struct AtomRow {
  std::string name;
  Expr expr;
  uint32_t atom;
  bool expected;
};

TEST_F(QZExprLeaves, AtomLeavesFollowTheirRules) {
  // Wraps the bare pointer at once, so each row owns its leaf.
  auto e = [](QZExprBase* expr) { return Expr(expr); };
  // Negative arguments mean different things by leaf. Mass -13 accepts isotope 13 or no isotope,
  // but not 12. Hydrogen bounds (-1, -1) ask for at least one hydrogen; with one bound set, the
  // other is open. A negative minimum of hydrogens or degree matches nothing. Ring size -1 means
  // any ring, 0 means no ring, and 1 and 2 never fit. On C0, three bonds and one implicit hydrogen
  // give connect 4 but degree 3. A hydrogen change from base 0 by 1 fits the one hydrogen of C0;
  // from base 1 it would need two.
  const AtomRow rows[] = {
      {"const", e(new QZConstExpr), 7, true},
      {"element", e(new QZElementExpr(6)), 0, true},
      {"element other", e(new QZElementExpr(8)), 0, false},
      {"element negative", e(new QZElementExpr(-1)), 0, false},
      {"aromatic element", e(new QZAromElemExpr(true, 6)), 1, true},
      {"aromatic element, aliphatic atom", e(new QZAromElemExpr(true, 6)), 0, false},
      {"aromatic flag", e(new QZAromaticExpr(false)), 0, true},
      {"mass", e(new QZMassExpr(13)), 3, true},
      {"mass, atom without isotope", e(new QZMassExpr(13)), 0, false},
      {"negative mass, same isotope", e(new QZMassExpr(-13)), 3, true},
      {"negative mass, no isotope", e(new QZMassExpr(-13)), 0, true},
      {"negative mass, other isotope", e(new QZMassExpr(-13)), 1, false},
      {"hydrogens unset bounds, one", e(new QZHCountExpr(-1, -1)), 0, true},
      {"hydrogens unset bounds, none", e(new QZHCountExpr(-1, -1)), 3, false},
      {"hydrogens unset bounds, explicit one", e(new QZHCountExpr(-1, -1)), 2, true},
      {"hydrogens minimum", e(new QZHCountExpr(1, -1)), 0, true},
      {"hydrogens minimum missed", e(new QZHCountExpr(2, -1)), 0, false},
      {"hydrogens maximum", e(new QZHCountExpr(-1, 0)), 3, true},
      {"hydrogens maximum missed", e(new QZHCountExpr(-1, 0)), 0, false},
      {"hydrogens range", e(new QZHCountExpr(1, 2)), 0, true},
      {"minimum hydrogens", e(new QZMinHCountExpr(1)), 2, true},
      {"minimum hydrogens negative", e(new QZMinHCountExpr(-1)), 2, false},
      {"charge", e(new QZChargeExpr(1)), 6, true},
      {"charge zero on a cation", e(new QZChargeExpr(0)), 6, false},
      {"connections count implicit hydrogens", e(new QZConnectExpr(4)), 0, true},
      {"explicit degree", e(new QZDegreeExpr(3)), 0, true},
      {"explicit degree counts no implicit hydrogen", e(new QZDegreeExpr(4)), 0, false},
      {"heavy degree skips the hydrogen", e(new QZHvyDegreeExpr(2)), 2, true},
      {"explicit degree counts the hydrogen", e(new QZDegreeExpr(3)), 2, true},
      {"minimum degree", e(new QZMinDegreeExpr(3)), 0, true},
      {"minimum degree missed", e(new QZMinDegreeExpr(3)), 1, false},
      {"minimum degree negative", e(new QZMinDegreeExpr(-2)), 0, false},
      {"implicit hydrogens", e(new QZImplicitExpr(1)), 1, true},
      {"in ring", e(new QZRingExpr(true)), 0, true},
      {"not in ring", e(new QZRingExpr(true)), 3, false},
      {"size -1 on a ring atom", e(new QZSizeExpr(-1, false)), 1, true},
      {"size -1 off rings", e(new QZSizeExpr(-1, false)), 3, false},
      {"size 0 off rings", e(new QZSizeExpr(0, false)), 3, true},
      {"size 0 on a ring atom", e(new QZSizeExpr(0, false)), 0, false},
      {"size 1", e(new QZSizeExpr(1, false)), 0, false},
      {"size 2", e(new QZSizeExpr(2, true)), 0, false},
      {"size 3 smallest", e(new QZSizeExpr(3, true)), 0, true},
      {"size 3 any", e(new QZSizeExpr(3, false)), 0, true},
      {"size 4 any", e(new QZSizeExpr(4, false)), 0, false},
      {"ring bond count 0 off rings", e(new QZRingBondCountExpr(0)), 3, true},
      {"ring bond count 0 on a ring atom", e(new QZRingBondCountExpr(0)), 0, false},
      {"ring bond count 2", e(new QZRingBondCountExpr(2)), 0, true},
      {"ring bond count 1, two ring bonds", e(new QZRingBondCountExpr(1)), 0, false},
      {"ring bond count 3, two ring bonds", e(new QZRingBondCountExpr(3)), 0, false},
      {"valence", e(new QZValenceExpr(4)), 3, true},
      {"hybridisation", e(new QZHybExpr(2)), 3, true},
      {"metal sodium", e(new QZMetalExpr), 6, true},
      {"metal dummy", e(new QZMetalExpr), 7, false},
      {"metal francium", e(new QZMetalExpr), 8, true},
      {"metal carbon", e(new QZMetalExpr), 0, false},
      {"metal hydrogen", e(new QZMetalExpr), 9, false},
      {"halogen chlorine", e(new QZHalogenExpr), 5, true},
      {"halogen carbon", e(new QZHalogenExpr), 0, false},
      {"integer type", e(new QZIntTypeExpr(7)), 0, true},
      {"integer type other", e(new QZIntTypeExpr(7)), 1, false},
      {"type text", e(new QZStringTypeExpr("C.3")), 0, true},
      {"type text prefix", e(new QZStringTypeExpr("C.")), 0, false},
      {"type text longer", e(new QZStringTypeExpr("C.3x")), 0, false},
      {"symmetry class", e(new QZSymClassExpr(5)), 0, true},
      {"ring element", e(new QZRingElemExpr(6, true)), 0, true},
      {"ring element off rings", e(new QZRingElemExpr(6, true)), 3, false},
      {"aromatic ring element", e(new QZAromRingElemExpr(6, true, true)), 1, true},
      {"aromatic ring element, aliphatic", e(new QZAromRingElemExpr(6, true, true)), 0, false},
      {"element minimum hydrogens", e(new QZElemMinHCountExpr(6, 1)), 0, true},
      {"element minimum hydrogens missed", e(new QZElemMinHCountExpr(6, 1)), 3, false},
      {"element charge", e(new QZElemChargeExpr(11, 1)), 6, true},
      {"element minimum degree", e(new QZElemMinDegreeExpr(6, 3)), 3, true},
      {"element minimum degree negative", e(new QZElemMinDegreeExpr(6, -1)), 3, false},
      {"aromatic element minimum degree", e(new QZAromElemMinDegreeExpr(6, true, 2)), 1, true},
      {"hydrogen change without base", e(new QZHCountChangeExpr(-1, 3)), 3, true},
      {"hydrogen change", e(new QZHCountChangeExpr(0, 1)), 0, true},
      {"hydrogen change missed", e(new QZHCountChangeExpr(1, 1)), 0, false},
      {"charge change", e(new QZFormalChargeChangeExpr(2)), 0, true},
      {"parity change", e(new QZAtomParityChangeExpr(3)), 0, true},
  };
  for (const AtomRow& row : rows) {
    SCOPED_TRACE(row.name);
    // QZTriOf turns the bool into a definite answer, so a leaf that replies maybe fails the row
    // whichever way it is expected to go.
    EXPECT_EQ(row.expr->IsEquivalent(atoms_[row.atom]), QZTriOf(row.expected));
  }
}

struct BondRow {
  std::string name;
  Expr expr;
  uint32_t bond;
  bool expected;
};

TEST_F(QZExprLeaves, BondLeavesFollowTheirRules) {
  auto e = [](QZExprBase* expr) { return Expr(expr); };
  // The default edge takes a single bond or an aromatic one: bond 3 fits by its order, bond 1 fits
  // by its flag despite order 2, and bond 4 has neither. The ring form with false rejects the ring
  // single bond 0 but still accepts bond 1, so an aromatic bond passes whatever the ring argument
  // says. The aromatic ring order leaf is stricter: on the same bond, a ring argument of false
  // makes it fail.
  const BondRow rows[] = {
      {"const", e(new QZConstExpr), 4, true},
      {"aromatic", e(new QZAromaticExpr(true)), 1, true},
      {"aromatic on an aliphatic bond", e(new QZAromaticExpr(true)), 0, false},
      {"ring", e(new QZRingExpr(true)), 0, true},
      {"ring on a chain bond", e(new QZRingExpr(true)), 3, false},
      {"default edge single", e(new QZDefaultEdgeExpr), 3, true},
      {"default edge double", e(new QZDefaultEdgeExpr), 4, false},
      {"default edge aromatic double", e(new QZDefaultEdgeExpr), 1, true},
      {"order", e(new QZBondOrderExpr(2)), 4, true},
      {"order other", e(new QZBondOrderExpr(2)), 0, false},
      {"integer type", e(new QZIntTypeExpr(3)), 0, true},
      {"integer type other", e(new QZIntTypeExpr(3)), 3, false},
      {"type text", e(new QZStringTypeExpr("ar")), 0, true},
      {"ring order", e(new QZRingBondOrderExpr(1, true)), 0, true},
      {"ring order on a chain bond", e(new QZRingBondOrderExpr(1, true)), 3, false},
      {"aromatic order", e(new QZAromBondOrderExpr(2, true)), 1, true},
      {"aromatic order, aliphatic double", e(new QZAromBondOrderExpr(2, true)), 4, false},
      {"ring default edge, chain single", e(new QZRingDefaultEdgeExpr(false)), 3, true},
      {"ring default edge, ring single", e(new QZRingDefaultEdgeExpr(false)), 0, false},
      {"ring default edge, aromatic ring bond", e(new QZRingDefaultEdgeExpr(false)), 1, true},
      {"ring default edge in ring", e(new QZRingDefaultEdgeExpr(true)), 0, true},
      {"ring default edge, chain double", e(new QZRingDefaultEdgeExpr(false)), 4, false},
      {"aromatic ring order", e(new QZAromRingBondOrderExpr(2, true, true)), 1, true},
      {"aromatic ring order off ring", e(new QZAromRingBondOrderExpr(2, true, false)), 1, false},
  };
  for (const BondRow& row : rows) {
    SCOPED_TRACE(row.name);
    // As in the atom table, a reply of maybe would fail the row.
    EXPECT_EQ(row.expr->IsEquivalent(bonds_[row.bond]), QZTriOf(row.expected));
  }
}

// A leaf that has no meaning for the kind of object it is asked about has to answer a firm false.
// Under a NOT, for example, a false is turned round while a maybe would stay undecided.
TEST_F(QZExprLeaves, AtomOnlyLeavesAreFalseOnBondsAndBondOnlyLeavesOnAtoms) {
  // Many of the values are ones that are easily met, such as a minimum of 0, a charge of 0 or ring
  // size 0. A leaf that merely read a missing value as zero would then answer true and be caught.
  // The symmetry class leaf is not in this list because it also sends a warning; it has its own
  // test at the end.
  const std::vector<Expr> atomOnly = {Expr(new QZElementExpr(6)),
                                      Expr(new QZAromElemExpr(false, 6)),
                                      Expr(new QZMassExpr(-13)),
                                      Expr(new QZHCountExpr(-1, -1)),
                                      Expr(new QZMinHCountExpr(0)),
                                      Expr(new QZChargeExpr(0)),
                                      Expr(new QZConnectExpr(2)),
                                      Expr(new QZDegreeExpr(2)),
                                      Expr(new QZHvyDegreeExpr(2)),
                                      Expr(new QZMinDegreeExpr(0)),
                                      Expr(new QZImplicitExpr(0)),
                                      Expr(new QZSizeExpr(0, false)),
                                      Expr(new QZRingBondCountExpr(0)),
                                      Expr(new QZValenceExpr(0)),
                                      Expr(new QZHybExpr(0)),
                                      Expr(new QZMetalExpr),
                                      Expr(new QZHalogenExpr),
                                      Expr(new QZRingElemExpr(6, false)),
                                      Expr(new QZAromRingElemExpr(6, false, false)),
                                      Expr(new QZElemMinHCountExpr(6, 0)),
                                      Expr(new QZElemChargeExpr(6, 0)),
                                      Expr(new QZElemMinDegreeExpr(6, 0)),
                                      Expr(new QZAromElemMinDegreeExpr(6, false, 0)),
                                      Expr(new QZHCountChangeExpr(-1, 0)),
                                      Expr(new QZFormalChargeChangeExpr(0)),
                                      Expr(new QZAtomParityChangeExpr(2))};
  for (const Expr& expr : atomOnly) {
    // The kind number is what identifies the leaf when a check in this loop fails.
    SCOPED_TRACE(expr->GetKind());
    for (const QZBondBase* bond : bonds_) EXPECT_EQ(expr->IsEquivalent(bond), QZTriFalse);
    // The cast picks the overload for atoms; a bare nullptr would fit the one for bonds just as
    // well and not compile. A null atom has to give false too, even for leaves that ask for a
    // minimum of 0.
    EXPECT_EQ(expr->IsEquivalent(static_cast<const QZAtomBase*>(nullptr)), QZTriFalse);
  }
  // Several of these would fit bond 0, a single ring bond that is not aromatic, so the false they
  // give for atoms comes from the kind of object and not from the values.
  const std::vector<Expr> bondOnly = {Expr(new QZDefaultEdgeExpr),
                                      Expr(new QZBondOrderExpr(1)),
                                      Expr(new QZRingBondOrderExpr(1, true)),
                                      Expr(new QZAromBondOrderExpr(1, false)),
                                      Expr(new QZRingDefaultEdgeExpr(true)),
                                      Expr(new QZAromRingBondOrderExpr(1, false, true))};
  for (const Expr& expr : bondOnly) {
    SCOPED_TRACE(expr->GetKind());
    // The loop includes the dummy atom and the unbonded ones, not just the carbons.
    for (const QZAtomBase* atom : atoms_) EXPECT_EQ(expr->IsEquivalent(atom), QZTriFalse);
  }
}

TEST_F(QZExprLeaves, StereoIsMaybeEverywhere) {
  QZStereoExpr stereo(4);
  // A single atom or bond cannot settle a stereo question, so the leaf neither accepts nor
  // rejects. Code that combines results must be ready for this third answer.
  EXPECT_EQ(stereo.IsEquivalent(atoms_[0]), QZTriMaybe);
  EXPECT_EQ(stereo.IsEquivalent(bonds_[4]), QZTriMaybe);
  EXPECT_EQ(stereo.GetStereo(), 4);
}

TEST_F(QZExprLeaves, KindNumbersAreTheStoredOnes) {
  // The numbers must stay as they are, because a changed one would give stored kinds another
  // meaning. They are not contiguous: 21 and 52, for example, have no row. The plain and the heavy
  // degree leaf share 13, so the kind alone does not tell those two apart.
  const std::vector<std::pair<Expr, uint32_t>> rows = {
      {Expr(new QZConstExpr), 4},
      {Expr(new QZElementExpr(6)), 5},
      {Expr(new QZAromElemExpr(true, 6)), 6},
      {Expr(new QZAromaticExpr(true)), 7},
      {Expr(new QZMassExpr(1)), 8},
      {Expr(new QZHCountExpr(1, 1)), 9},
      {Expr(new QZMinHCountExpr(1)), 10},
      {Expr(new QZChargeExpr(1)), 11},
      {Expr(new QZConnectExpr(1)), 12},
      {Expr(new QZDegreeExpr(1)), 13},
      {Expr(new QZHvyDegreeExpr(1)), 13},
      {Expr(new QZMinDegreeExpr(1)), 14},
      {Expr(new QZImplicitExpr(1)), 15},
      {Expr(new QZRingExpr(true)), 16},
      {Expr(new QZSizeExpr(5, true)), 17},
      {Expr(new QZRingBondCountExpr(1)), 18},
      {Expr(new QZValenceExpr(1)), 19},
      {Expr(new QZHybExpr(1)), 20},
      {Expr(new QZStereoExpr(1)), 22},
      {Expr(new QZDefaultEdgeExpr), 23},
      {Expr(new QZBondOrderExpr(1)), 24},
      {Expr(new QZMetalExpr), 25},
      {Expr(new QZHalogenExpr), 26},
      {Expr(new QZIntTypeExpr(1)), 27},
      {Expr(new QZStringTypeExpr("x")), 28},
      {Expr(new QZSymClassExpr(1)), 29},
      {Expr(new QZRingElemExpr(6, true)), 40},
      {Expr(new QZAromRingElemExpr(6, true, true)), 41},
      {Expr(new QZElemMinHCountExpr(6, 1)), 42},
      {Expr(new QZElemChargeExpr(6, 1)), 43},
      {Expr(new QZElemMinDegreeExpr(6, 1)), 44},
      {Expr(new QZAromElemMinDegreeExpr(6, true, 1)), 45},
      {Expr(new QZRingBondOrderExpr(1, true)), 50},
      {Expr(new QZAromBondOrderExpr(1, true)), 51},
      {Expr(new QZRingDefaultEdgeExpr(true)), 53},
      {Expr(new QZAromRingBondOrderExpr(1, true, true)), 54},
      {Expr(new QZHCountChangeExpr(-1, 1)), 55},
      {Expr(new QZFormalChargeChangeExpr(1)), 56},
      {Expr(new QZAtomParityChangeExpr(2)), 57}};
  for (const auto& [expr, kind] : rows) {
    EXPECT_EQ(expr->GetKind(), kind);
    // CreateCopy hands over a new object that the caller has to free, hence the unique_ptr.
    std::unique_ptr<QZExprBase> copy(expr->CreateCopy());
    EXPECT_EQ(copy->GetKind(), kind);
    // A copy must be a separate object; returning the same pointer would have it freed twice, by
    // expr and by copy.
    EXPECT_NE(copy.get(), expr.get());
  }
}

TEST_F(QZExprLeaves, ACopiedLeafKeepsItsValues) {
  QZStringTypeExpr text("N.am");
  std::unique_ptr<QZExprBase> copy(text.CreateCopy());
  // The copy comes back as the base type, so the cast is needed to reach the value. It is
  // unchecked and relies on the copy having the type of its source.
  EXPECT_EQ(static_cast<const QZStringTypeExpr&>(*copy).GetType(), "N.am");
  // The two flags differ, so a copy that swapped them would fail below; with equal flags the
  // mix-up would go unseen.
  QZAromRingBondOrderExpr fused(2, true, false);
  std::unique_ptr<QZExprBase> fusedCopy(fused.CreateCopy());
  const auto& typed = static_cast<const QZAromRingBondOrderExpr&>(*fusedCopy);
  EXPECT_EQ(typed.GetOrder(), 2);
  EXPECT_TRUE(typed.GetAromatic());
  EXPECT_FALSE(typed.GetInRing());
}

TEST_F(QZExprLeaves, TheSymmetryClassLeafWarnsWhenAskedAboutABond) {
  QZErrorTesting::RecordingHandler recorder;
  // From here to the end of the test, messages go to recorder, which has to exist longer than this
  // guard and is therefore declared first.
  QZErrorTesting::ScopedHandler scoped(recorder);
  QZSymClassExpr expr(5);
  // The answer is the same firm false the other atom leaves give for a bond; the warning comes on
  // top of it.
  EXPECT_EQ(expr.IsEquivalent(bonds_[0]), QZTriFalse);
  // Compares level, text and number of messages, so rewording the warning or sending it twice for
  // one call fails here.
  EXPECT_EQ(recorder.Messages(), (std::vector<QZErrorTesting::Message>{
                                     {QZSystem::QZErrorLevel::Warning,
                                      "QZSymClassExpr::IsEquivalent(const QZBondBase*) called"}}));
}

}  // namespace

}  // namespace qzexprleaves_test
