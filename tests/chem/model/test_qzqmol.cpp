// The query molecule classes: type identity, atoms and bonds made from a molecule with their
// sources, expression stores and copies, the query iterators and copies into graph molecules.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chem/model/qzcast.h"
#include "chem/model/qzexpr.h"
#include "chem/model/qzgraphmolecule.h"
#include "chem/model/qzqmol.h"
#include "chem/query/qzexpratom.h"
#include "chem/query/qzexprbond.h"
#include "foundation/qziterhandle.h"
#include "tests/chem/model/qzmoltesting.h"

namespace qzqmol_test {

namespace {

using namespace QZChem;
using QZMolTesting::AtomicNumbers;
using QZMolTesting::Build;
using QZMolTesting::Collect;
using QZMolTesting::CoordsOf;
using QZMolTesting::Ends;
using QZMolTesting::SetXyz;

// Collect walks the iterator into a vector, typed as query atoms so that GetExpr and GetSourceAtom
// need no cast. The vector is a snapshot of pointers the molecule owns: after DeleteAtom it must
// be taken again.
std::vector<QZQAtomBase*> QAtoms(const QZQMolBase& mol) {
  return Collect(mol.GetQAtoms());
}
std::vector<QZQBondBase*> QBonds(const QZQMolBase& mol) {
  return Collect(mol.GetQBonds());
}

// Ethanol's heavy atoms C0 C1 O2, with coordinates.
class QZQueryMoleculeTest : public testing::Test {
 protected:
  // The bond triples are begin index, end index and order, so {1, 2, 1} is a single bond from C1
  // to O2. Coordinates, type and name go on atom 2 alone, and tests of copied properties therefore
  // look at that atom.
  QZQueryMoleculeTest() {
    atoms_ = Build(source_, {6, 6, 8}, {{0, 1, 1}, {1, 2, 1}});
    SetXyz(source_, atoms_[2], 1.5f, 2.0f, -0.5f);
    source_.SetTitle("ethanol");
    atoms_[2]->SetType("O.3");
    atoms_[2]->SetName("OH");
  }

  // Element tests on the atoms, a bond-order test on each bond.
  static void GiveExpressions(QZQMolBase& query) {
    // Each expression is built from the atom's own element, so the query atoms of source_ test for
    // 6, 6 and 8, and atom i must match atoms_[i]. Passing a temporary works because SetExpr
    // stores a deep copy.
    for (QZQAtomBase* atom : QAtoms(query)) {
      atom->SetExpr(QZElementExpr(static_cast<int>(atom->GetAtomicNum())));
    }
    for (QZQBondBase* bond : QBonds(query)) {
      bond->SetExpr(QZBondOrderExpr(static_cast<int>(bond->GetOrder())));
    }
  }

  // As a fixture member it outlives the queries made in a test body, whose atoms and bonds point
  // back to it as their source.
  QZGraphMolecule source_;
  // Pointers into source_ in the order of building, not owned here. Index i is the expected
  // partner of query atom i throughout the tests.
  std::vector<QZAtomBase*> atoms_;
};

// The names are compared to the last character, including each "class" prefix and the space in ">
// >", so a changed base or template argument fails here. The identifiers are then checked in both
// directions: GetDataType gives only the object's own type, while IsDataType also accepts its
// bases.
TEST_F(QZQueryMoleculeTest, TypeIdentifiersSpellTheTemplateNamesOut) {
  EXPECT_EQ(std::string(QZSystem::QZTypeName<QZQueryMolecule>::text.View()),
            "class QZChem::QZQMolTmplt<class QZChem::QZMolBaseImpl<class "
            "QZChem::QZQAtomTmplt<class QZChem::QZAtomBaseImpl>,class QZChem::QZQBondTmplt<class "
            "QZChem::QZBondBaseImpl> > >");
  EXPECT_EQ(std::string(QZSystem::QZTypeName<QZQAtom>::text.View()),
            "class QZChem::QZQAtomTmplt<class QZChem::QZAtomBaseImpl>");
  EXPECT_EQ(std::string(QZSystem::QZTypeName<QZQBond>::text.View()),
            "class QZChem::QZQBondTmplt<class QZChem::QZBondBaseImpl>");
  QZQueryMolecule query(source_);
  EXPECT_EQ(query.GetDataType(), QZSystem::QZTypeId<QZQueryMolecule>);
  for (uint64_t id : {QZSystem::QZTypeId<QZQueryMolecule>, QZSystem::QZTypeId<QZQMolBase>,
                      QZSystem::QZTypeId<QZMolBase>, QZSystem::QZTypeId<QZSystem::QZBase>}) {
    EXPECT_TRUE(query.IsDataType(id));
  }
  // Query and graph molecules share QZMolBase but are siblings. If one answered to the other's
  // identifier, a type check before a static_cast would let the wrong class through.
  EXPECT_FALSE(query.IsDataType(QZSystem::QZTypeId<QZGraphMolecule>));
  QZQAtomBase* atom = QAtoms(query)[0];
  QZQBondBase* bond = QBonds(query)[0];
  EXPECT_EQ(atom->GetDataType(), QZSystem::QZTypeId<QZQAtom>);
  EXPECT_TRUE(atom->IsDataType(QZSystem::QZTypeId<QZQAtomBase>));
  EXPECT_TRUE(atom->IsDataType(QZSystem::QZTypeId<QZAtomBase>));
  EXPECT_FALSE(atom->IsDataType(QZSystem::QZTypeId<QZGraphAtom>));
  EXPECT_EQ(bond->GetDataType(), QZSystem::QZTypeId<QZQBond>);
  EXPECT_TRUE(bond->IsDataType(QZSystem::QZTypeId<QZQBondBase>));
  EXPECT_TRUE(bond->IsDataType(QZSystem::QZTypeId<QZBondBase>));
  EXPECT_FALSE(bond->IsDataType(QZSystem::QZTypeId<QZGraphBond>));
}

TEST_F(QZQueryMoleculeTest, AQueryMadeFromAMoleculeHasNoExpressionsAndNamesItsSources) {
  QZQueryMolecule query(source_);
  EXPECT_EQ(AtomicNumbers(query), AtomicNumbers(source_));
  EXPECT_EQ(Ends(query), Ends(source_));
  EXPECT_STREQ(query.GetTitle(), "ethanol");
  EXPECT_EQ(CoordsOf(query, QAtoms(query)[2]), CoordsOf(source_, atoms_[2]));
  EXPECT_STREQ(QAtoms(query)[2]->GetType(), "O.3");
  EXPECT_STREQ(QAtoms(query)[2]->GetName(), "OH");
  const std::vector<QZQAtomBase*> atoms = QAtoms(query);
  ASSERT_EQ(atoms.size(), 3u);
  // Pairing by index also checks that the copy keeps the order of the atoms; the same holds for
  // the bonds below.
  for (size_t i = 0; i < atoms.size(); ++i) {
    EXPECT_EQ(atoms[i]->GetExpr(), nullptr);
    EXPECT_EQ(atoms[i]->GetSourceAtom(), atoms_[i]);
  }
  const std::vector<QZBondBase*> sourceBonds = QZMolTesting::Bonds(source_);
  const std::vector<QZQBondBase*> bonds = QBonds(query);
  ASSERT_EQ(bonds.size(), 2u);
  for (size_t i = 0; i < bonds.size(); ++i) {
    EXPECT_EQ(bonds[i]->GetExpr(), nullptr);
    EXPECT_EQ(bonds[i]->GetSourceBond(), sourceBonds[i]);
  }
}

TEST_F(QZQueryMoleculeTest, NewAtomsRecordTheAtomTheyAreMadeFrom) {
  QZQueryMolecule query;
  // NewAtom returns the general atom type. The cast down holds because a query molecule makes its
  // atoms as query atoms.
  auto* fresh = static_cast<QZQAtomBase*>(query.NewAtom(6));
  EXPECT_EQ(fresh->GetExpr(), nullptr);
  EXPECT_EQ(fresh->GetSourceAtom(), nullptr);
  EXPECT_EQ(fresh->GetAtomicNum(), 6u);
  // Given an atom instead of a number, NewAtom copies its properties (here the 8 of oxygen) and
  // records it as the source.
  auto* made = static_cast<QZQAtomBase*>(query.NewAtom(*atoms_[2]));
  EXPECT_EQ(made->GetSourceAtom(), atoms_[2]);
  EXPECT_EQ(made->GetAtomicNum(), 8u);
  EXPECT_EQ(made->GetExpr(), nullptr);
  // A bond made from two ends and an order has no source, even though one of its ends has one.
  auto* bond = static_cast<QZQBondBase*>(query.NewBond(fresh, made, 1));
  EXPECT_EQ(bond->GetExpr(), nullptr);
  EXPECT_EQ(bond->GetSourceBond(), nullptr);
}

TEST_F(QZQueryMoleculeTest, SetExprStoresADeepCopyAndNullRemovesIt) {
  QZQueryMolecule query(source_);
  QZQAtomBase* atom = QAtoms(query)[0];
  QZElementExpr carbon(6);
  EXPECT_TRUE(atom->SetExpr(carbon));
  ASSERT_NE(atom->GetExpr(), nullptr);
  EXPECT_NE(atom->GetExpr(), &carbon);
  EXPECT_EQ(atom->GetExpr()->GetKind(), QZExprKind::Element);
  // The cast selects the pointer overload. False here means that no expression is held any longer,
  // not that the call was refused: the carbon test is gone afterwards.
  EXPECT_FALSE(atom->SetExpr(static_cast<const QZExprBase*>(nullptr)));
  EXPECT_EQ(atom->GetExpr(), nullptr);
  QZQBondBase* bond = QBonds(query)[0];
  // An element test is accepted on a bond, so SetExpr does not check whether the kind of
  // expression suits its holder.
  EXPECT_TRUE(bond->SetExpr(&carbon));
  EXPECT_FALSE(bond->SetExpr(static_cast<const QZExprBase*>(nullptr)));
  EXPECT_EQ(static_cast<const QZQBondBase*>(bond)->GetExpr(), nullptr);
}

// Storing the held expression (or a part of it) again must copy it before the old one goes; the
// sanitizer build reports a read of freed memory otherwise.
TEST_F(QZQueryMoleculeTest, StoringTheHeldExpressionAgainKeepsIt) {
  QZQueryMolecule query(source_);
  QZQAtomBase* atom = QAtoms(query)[0];
  // For the first carbon the element test is true and the ring test false; Not turns the latter
  // into true, so the And gives QZTriTrue below. The nested operands make a shallow or late copy
  // show up.
  atom->SetExpr(QZAndExpr(new QZElementExpr(6), new QZNotExpr(new QZRingExpr(true))));
  // The reference and the pointer overload are each given the expression the atom already holds.
  EXPECT_TRUE(atom->SetExpr(*atom->GetExpr()));
  EXPECT_TRUE(atom->SetExpr(atom->GetExpr()));
  EXPECT_EQ(atom->GetExpr()->IsEquivalent(atoms_[0]), QZTriTrue);
  // The cast relies on the top node still being the And. The right operand lives inside the
  // expression about to be replaced, so held must not be used after the next SetExpr.
  const auto* held = static_cast<const QZOperatorExpr*>(atom->GetExpr());
  EXPECT_TRUE(atom->SetExpr(held->GetRight()));
  EXPECT_EQ(atom->GetExpr()->GetKind(), QZExprKind::Not);
  QZQBondBase* bond = QBonds(query)[0];
  bond->SetExpr(QZBondOrderExpr(1));
  EXPECT_TRUE(bond->SetExpr(*bond->GetExpr()));
  EXPECT_EQ(bond->GetExpr()->IsEquivalent(QZMolTesting::Bonds(source_)[0]), QZTriTrue);
}

TEST_F(QZQueryMoleculeTest, ClearAndCopyPropertiesLeaveTheExpressionAlone) {
  QZQueryMolecule query(source_);
  QZQAtomBase* atom = QAtoms(query)[0];
  atom->SetExpr(QZElementExpr(6));
  // The atom now carries oxygen's number 8 and source while its expression still tests for 6:
  // properties and expression can disagree after this call.
  atom->CopyProperties(*atoms_[2]);
  EXPECT_EQ(atom->GetSourceAtom(), atoms_[2]);
  EXPECT_EQ(atom->GetAtomicNum(), 8u);
  ASSERT_NE(atom->GetExpr(), nullptr);
  // Clear resets the atomic number to 0 but keeps the expression; removing that takes a SetExpr
  // with null.
  atom->Clear();
  EXPECT_EQ(atom->GetAtomicNum(), 0u);
  EXPECT_NE(atom->GetExpr(), nullptr);
}

TEST_F(QZQueryMoleculeTest, CreateQMolCopyCopiesEveryExpressionIntoDistinctObjects) {
  auto query = std::make_unique<QZQueryMolecule>(source_);
  GiveExpressions(*query);
  query->SetIntDataByName("weight", 7);
  std::unique_ptr<QZQMolBase> copy(query->CreateQMolCopy());
  EXPECT_EQ(copy->GetDataType(), QZSystem::QZTypeId<QZQueryMolecule>);
  EXPECT_EQ(AtomicNumbers(*copy), AtomicNumbers(source_));
  EXPECT_EQ(Ends(*copy), Ends(source_));
  EXPECT_TRUE(copy->HasDataByName("weight"));
  const std::vector<QZQAtomBase*> originalAtoms = QAtoms(*query);
  const std::vector<QZQAtomBase*> copiedAtoms = QAtoms(*copy);
  for (size_t i = 0; i < copiedAtoms.size(); ++i) {
    ASSERT_NE(copiedAtoms[i]->GetExpr(), nullptr);
    EXPECT_NE(copiedAtoms[i]->GetExpr(), originalAtoms[i]->GetExpr());
  }
  // The original goes before the copied expressions are evaluated, so one still shared with it
  // would be read after being freed.
  query.reset();
  for (size_t i = 0; i < copiedAtoms.size(); ++i) {
    EXPECT_EQ(copiedAtoms[i]->GetExpr()->IsEquivalent(atoms_[i]), QZTriTrue);
  }
  for (QZQBondBase* bond : QBonds(*copy)) {
    ASSERT_NE(bond->GetExpr(), nullptr);
    EXPECT_EQ(bond->GetExpr()->GetKind(), QZExprKind::BondOrder);
  }
}

TEST_F(QZQueryMoleculeTest, CreateBaseCopyOfAQueryIsAQueryCopy) {
  QZQueryMolecule query(source_);
  GiveExpressions(query);
  // The call goes through the base reference, and the type check below must hold before the result
  // is cast to a query molecule.
  const QZQMolBase& base = query;
  std::unique_ptr<QZSystem::QZBase> copy(base.CreateBaseCopy());
  EXPECT_EQ(copy->GetDataType(), QZSystem::QZTypeId<QZQueryMolecule>);
  EXPECT_NE(QAtoms(static_cast<QZQMolBase&>(*copy))[0]->GetExpr(), nullptr);
}

TEST_F(QZQueryMoleculeTest, CreateCopyGivesAGraphMoleculeOfTheSameStructure) {
  QZQueryMolecule query(source_);
  GiveExpressions(query);
  // Unlike CreateQMolCopy and CreateBaseCopy, CreateCopy leaves the query classes, so it is not
  // the call to use where expressions must survive.
  std::unique_ptr<QZMolBase> copy(query.CreateCopy());
  EXPECT_EQ(copy->GetDataType(), QZSystem::QZTypeId<QZGraphMolecule>);
  EXPECT_EQ(AtomicNumbers(*copy), AtomicNumbers(source_));
  EXPECT_EQ(Ends(*copy), Ends(source_));
  EXPECT_STREQ(copy->GetTitle(), "ethanol");
  EXPECT_EQ(CoordsOf(*copy, QZMolTesting::Atoms(*copy)[2]), CoordsOf(source_, atoms_[2]));
  EXPECT_STREQ(QZMolTesting::Atoms(*copy)[2]->GetType(), "O.3");
  // A graph molecule made from the query directly keeps the structure as well.
  QZGraphMolecule graph(query);
  EXPECT_EQ(Ends(graph), Ends(source_));
  // The predicate accepts any atom; the one returned shows that the atoms were made anew as graph
  // atoms.
  EXPECT_EQ(graph.GetAtom(QZSystem::QZIsTrue<QZAtomBase>())->GetDataType(),
            QZSystem::QZTypeId<QZGraphAtom>);
}

TEST_F(QZQueryMoleculeTest, InitCopiesStructureAndExpressions) {
  QZQueryMolecule query(source_);
  GiveExpressions(query);
  QZQueryMolecule target;
  // This atom must vanish: if Init appended instead of replacing, the numbers would read 53, 6, 6,
  // 8.
  target.NewAtom(53);
  ASSERT_TRUE(target.Init(query));
  EXPECT_EQ(AtomicNumbers(target), AtomicNumbers(source_));
  const std::vector<QZQAtomBase*> atoms = QAtoms(target);
  for (size_t i = 0; i < atoms.size(); ++i) {
    ASSERT_NE(atoms[i]->GetExpr(), nullptr);
    EXPECT_EQ(atoms[i]->GetExpr()->IsEquivalent(atoms_[i]), QZTriTrue);
    // The source is the atom of query, one step back, not the atom of source_ that query itself
    // was made from. It is a plain pointer into query.
    EXPECT_EQ(atoms[i]->GetSourceAtom(), QAtoms(query)[i]);
  }
}

TEST_F(QZQueryMoleculeTest, InitWithAnEmptyQueryFails) {
  QZQueryMolecule empty;
  QZQueryMolecule target(source_);
  // False does not mean unchanged: the target had three atoms and is left with none.
  EXPECT_FALSE(target.Init(empty));
  EXPECT_EQ(target.NumAtoms(), 0u);
}

TEST_F(QZQueryMoleculeTest, InitFromItselfKeepsTheExpressions) {
  QZQueryMolecule query(source_);
  GiveExpressions(query);
  // Init normally discards the target's content first, which here would destroy what is to be
  // copied. All three atoms and the oxygen test must survive.
  EXPECT_TRUE(query.Init(query));
  EXPECT_EQ(query.NumAtoms(), 3u);
  EXPECT_EQ(QAtoms(query)[2]->GetExpr()->IsEquivalent(atoms_[2]), QZTriTrue);
}

TEST_F(QZQueryMoleculeTest, ExpressionCopyKeepsExpressionsWhereTheSourceHasNone) {
  QZQueryMolecule query(source_);
  // Only the first atom gets an expression, while the target below starts with one on each atom,
  // so the two cases can be told apart after Init.
  QAtoms(query)[0]->SetExpr(QZElementExpr(6));
  QZQueryMolecule target(source_);
  GiveExpressions(target);
  // Init replaces the structure, so the target's own expressions go; only the copied one stays.
  ASSERT_TRUE(target.Init(query));
  EXPECT_NE(QAtoms(target)[0]->GetExpr(), nullptr);
  EXPECT_EQ(QAtoms(target)[1]->GetExpr(), nullptr);
}

// A loose copy names the element it was copied from, as CopyProperties and Init do, for atoms and
// bonds alike (the bond once passed on its original's source bond instead).
TEST_F(QZQueryMoleculeTest, CreateCopyOfAtomsAndBondsNamesTheOriginal) {
  QZQueryMolecule query(source_);
  GiveExpressions(query);
  QZQAtomBase* atom = QAtoms(query)[1];
  std::unique_ptr<QZQAtomBase> looseAtom(static_cast<QZQAtomBase*>(atom->CreateCopy()));
  // The expected source is the query's own atom, although that atom has a source in source_ as
  // well.
  EXPECT_EQ(looseAtom->GetSourceAtom(), atom);
  EXPECT_EQ(looseAtom->GetAtomicNum(), 6u);
  EXPECT_NE(looseAtom->GetExpr(), atom->GetExpr());
  EXPECT_EQ(looseAtom->GetExpr()->GetKind(), QZExprKind::Element);
  QZQBondBase* bond = QBonds(query)[1];
  std::unique_ptr<QZQBondBase> looseBond(static_cast<QZQBondBase*>(bond->CreateCopy()));
  EXPECT_EQ(looseBond->GetSourceBond(), bond);
  // The original bond has a different source from its copy, so the check above would notice a
  // source that was merely passed on.
  EXPECT_EQ(bond->GetSourceBond(), QZMolTesting::Bonds(source_)[1]);
  EXPECT_NE(looseBond->GetExpr(), bond->GetExpr());
  EXPECT_EQ(looseBond->GetOrder(), 1u);
}

TEST_F(QZQueryMoleculeTest, QueryIteratorsFollowTheVectorsAndSkipDeletedEntries) {
  QZQueryMolecule query(source_);
  QZQAtomBase* middle = QAtoms(query)[1];
  EXPECT_EQ(Collect(middle->GetQAtoms()).size(), 2u);
  EXPECT_EQ(Collect(middle->GetQBonds()).size(), 2u);
  // Deleting C0 also takes its bond to the middle atom. Sweep is not called, so the iterators
  // themselves have to pass over the deleted entries: two atoms and one bond remain.
  ASSERT_TRUE(query.DeleteAtom(QAtoms(query)[0]));
  const std::vector<QZQAtomBase*> atoms = QAtoms(query);
  ASSERT_EQ(atoms.size(), 2u);
  EXPECT_EQ(atoms[0], middle);
  EXPECT_EQ(QBonds(query).size(), 1u);
  EXPECT_EQ(Collect(middle->GetQAtoms()).size(), 1u);
  QZSystem::QZIsTrue<QZAtomBase> all;
  QZSystem::QZIsFalse<QZAtomBase> none;
  EXPECT_EQ(Collect(query.GetQAtoms(all)).size(), 2u);
  EXPECT_TRUE(Collect(query.GetQAtoms(none)).empty());
  EXPECT_EQ(Collect(query.GetQBonds(QZSystem::QZIsTrue<QZBondBase>())).size(), 1u);
  EXPECT_EQ(Collect(middle->GetQAtoms(none)).size(), 0u);
  EXPECT_EQ(Collect(middle->GetQBonds(QZSystem::QZIsTrue<QZBondBase>())).size(), 1u);
  // Concatenation and copies of the wrapper walk the same atoms.
  QZSystem::QZIterHandle<QZQAtomBase> both(*query.GetQAtoms() + query.GetQAtoms());
  std::unique_ptr<QZSystem::QZIterBase<QZQAtomBase>> copy(both.Get()->CreateCopy());
  EXPECT_EQ(Collect(copy.release()).size(), 4u);
}

TEST_F(QZQueryMoleculeTest, QueriesOfMoreThanOneBlockKeepTheirAtomsInCells) {
  QZGraphMolecule chain;
  std::vector<uint32_t> elements(40, 6);
  std::vector<QZMolTesting::BondSpec> bonds;
  // The loop stops at i = 38, giving 39 bonds for 40 atoms.
  for (uint32_t i = 0; i + 1 < 40; ++i) bonds.push_back({i, i + 1, 1});
  Build(chain, elements, bonds);
  QZQueryMolecule query(chain);
  GiveExpressions(query);
  // With 32 inline cells, 8 atoms and 7 bonds are left over, and each kind fits in one extra
  // block.
  EXPECT_EQ(query.Record().ExtraAtomBlocks(), 1u);
  EXPECT_EQ(query.Record().ExtraBondBlocks(), 1u);
  std::unique_ptr<QZQMolBase> copy(query.CreateQMolCopy());
  // Atom 39 lies beyond the inline cells, so this shows that copying expressions reaches the extra
  // block too.
  EXPECT_EQ(QAtoms(*copy)[39]->GetExpr()->GetKind(), QZExprKind::Element);
}

TEST_F(QZQueryMoleculeTest, CopyFromAnotherQueryTakesNoExpressions) {
  QZQueryMolecule query(source_);
  GiveExpressions(query);
  QZQueryMolecule target;
  // CopyFrom takes the structure only, even from another query; Init is the call that brings the
  // expressions along.
  ASSERT_TRUE(target.CopyFrom(query));
  EXPECT_EQ(AtomicNumbers(target), AtomicNumbers(source_));
  for (QZQAtomBase* atom : QAtoms(target)) EXPECT_EQ(atom->GetExpr(), nullptr);
}

TEST(QZCast, ConvertsPointersAndKeepsNull) {
  QZQueryMolecule query;
  QZAtomBase* atom = query.NewAtom(7);
  Cast<QZAtomBase*, QZQAtomBase*> cast;
  EXPECT_EQ(cast(atom), static_cast<QZQAtomBase*>(atom));
  EXPECT_EQ(cast(nullptr), nullptr);
  // The copy is held and called through the general function type, as code that knows only the
  // interface would do, and must still convert the pointer.
  std::unique_ptr<QZSystem::QZUnaryFunction<QZAtomBase*, QZQAtomBase*>> copy(cast.CreateCopy());
  EXPECT_EQ((*copy)(atom)->GetAtomicNum(), 7u);
}

}  // namespace

}  // namespace qzqmol_test
