// The two leaves that only stored queries and the analyses know: the allowed-element set on atoms
// and the "order or aromatic" bond leaf.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "chem/model/qzexpr.h"
#include "chem/model/qzgraphmolecule.h"
#include "chem/query/qzexpratom.h"
#include "chem/query/qzexprfused.h"
#include "foundation/qzbitvector.h"
#include "tests/chem/query/qzexprtesting.h"

namespace qzexprleaves2_test {

namespace {

using namespace QZChem;
using QZSystem::QZBitVector;

// Checks two query leaves against one small molecule whose atoms and bonds are listed in creation
// order. For each leaf, a table test compares its verdicts with a row of expected booleans, and
// asks for false on the other kind of object and on a null pointer. A second test copies the leaf
// and reads the copy back through its kind and its description. This helper builds the element
// sets, where bit n stands for atomic number n.
QZBitVector Bits(std::vector<uint32_t> set, uint64_t size) {
  QZBitVector bits;
  // The size comes first so that each bit has a place to go; every listed bit must be below it, as
  // in bit 0 of size 1.
  bits.Resize(size);
  for (uint32_t bit : set) bits.SetBit(bit);
  return bits;
}

// Atoms C, O, Cl, N and a dummy atom in a chain; the bonds between them carry the order and
// aromatic flag combinations: single aromatic, double aromatic, double, single.
class ExprLeaves2 : public testing::Test {
 protected:
  ExprLeaves2() {
    for (uint32_t element : {6u, 8u, 17u, 7u, 0u}) atoms_.push_back(mol_.NewAtom(element));
    const struct {
      uint32_t order;
      bool aromatic;
    } bonds[] = {{1, true}, {2, true}, {2, false}, {1, false}};
    // Bond i joins atoms i and i + 1, so four bonds link the five atoms. Expected rows rely on
    // this order.
    for (size_t i = 0; i < 4; ++i) {
      bonds_.push_back(mol_.NewBond(atoms_[i], atoms_[i + 1], bonds[i].order));
      // The flag is set apart from the order, which is how a double bond can also be aromatic
      // here.
      bonds_.back()->SetAromatic(bonds[i].aromatic);
    }
  }
  QZGraphMolecule mol_;
  std::vector<QZAtomBase*> atoms_;
  std::vector<QZBondBase*> bonds_;
};

TEST_F(ExprLeaves2, AllowedElementsMatchTheSetBitsOnly) {
  const struct {
    std::string name;
    QZBitVector allowed;
    std::vector<bool> expected;  // per atom
  } rows[] = {
      {"carbon and oxygen", Bits({6, 8}, 119), {true, true, false, false, false}},
      {"halogens", Bits({9, 17, 35, 53}, 119), {false, false, true, false, false}},
      // Chlorine's bit lies past the end of a ten-bit set: not allowed.
      {"short set", Bits({8, 7}, 10), {false, true, false, true, false}},
      {"dummy atom", Bits({0}, 1), {false, false, false, false, true}},
      {"empty set", Bits({}, 119), std::vector<bool>(5, false)},
      {"sizeless set", QZBitVector(), std::vector<bool>(5, false)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const QZAllowedElementsExpr leaf(row.allowed);
    std::vector<bool> verdicts;
    // IsTrue turns the three-state answer into a bool, so a maybe would count as no match here.
    for (const QZAtomBase* atom : atoms_) verdicts.push_back(leaf.IsEquivalent(atom).IsTrue());
    EXPECT_EQ(verdicts, row.expected);
    for (const QZBondBase* bond : bonds_) EXPECT_EQ(leaf.IsEquivalent(bond), QZTriFalse);
    // The cast picks the atom overload; a bare nullptr would fit the bond overload equally well.
    EXPECT_EQ(leaf.IsEquivalent(static_cast<const QZAtomBase*>(nullptr)), QZTriFalse);
  }
}

TEST_F(ExprLeaves2, AllowedElementsCopyTheirSet) {
  auto source = std::make_unique<QZAllowedElementsExpr>(Bits({6, 7, 8}, 119));
  EXPECT_EQ(source->GetKind(), 31u);
  // Counts the set bits, 6, 7 and 8, not the 119 places.
  EXPECT_EQ(source->GetCount(), 3u);
  std::unique_ptr<QZExprBase> copy(source->CreateCopy());
  // The source goes away before the copy is questioned, so the copy must not depend on the
  // source's storage.
  source.reset();
  EXPECT_EQ(copy->GetKind(), 31u);
  EXPECT_EQ(QZExprTesting::Describe(copy.get()), "allowed(6,7,8)");
  EXPECT_EQ(copy->IsEquivalent(atoms_[3]), QZTriTrue);
  EXPECT_EQ(copy->IsEquivalent(atoms_[2]), QZTriFalse);
}

TEST_F(ExprLeaves2, OrderOrAromaticTakesEitherSide) {
  // Either side suffices. With order 2 or aromatic, the single aromatic bond passes by its flag,
  // the plain double bond by its order, and the plain single bond fails both. No bond here has
  // order -1, so in that row the flag alone decides.
  const struct {
    std::string name;
    int order;
    bool aromatic;
    std::vector<bool> expected;  // single aromatic, double aromatic, double, single
  } rows[] = {
      {"double or aromatic", 2, true, {true, true, true, false}},
      {"single or aliphatic", 1, false, {true, false, true, true}},
      {"triple or aromatic", 3, true, {true, true, false, false}},
      {"negative order or aliphatic", -1, false, {false, false, true, true}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const QZAromOrBondOrderExpr leaf(row.order, row.aromatic);
    std::vector<bool> verdicts;
    for (const QZBondBase* bond : bonds_) verdicts.push_back(leaf.IsEquivalent(bond).IsTrue());
    EXPECT_EQ(verdicts, row.expected);
    for (const QZAtomBase* atom : atoms_) EXPECT_EQ(leaf.IsEquivalent(atom), QZTriFalse);
    EXPECT_EQ(leaf.IsEquivalent(static_cast<const QZBondBase*>(nullptr)), QZTriFalse);
  }
}

TEST_F(ExprLeaves2, OrderOrAromaticCopiesItsValues) {
  const QZAromOrBondOrderExpr source(2, true);
  EXPECT_EQ(source.GetKind(), 52u);
  std::unique_ptr<QZExprBase> copy(source.CreateCopy());
  EXPECT_EQ(copy->GetKind(), 52u);
  // Both values must survive the copy: order 2, then the aromatic flag as 1.
  EXPECT_EQ(QZExprTesting::Describe(copy.get()), "orderorarom(2,1)");
}

}  // namespace

}  // namespace qzexprleaves2_test
