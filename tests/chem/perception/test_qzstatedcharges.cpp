// Hydrogen counts and charges that follow the charges a file states: the charged-state valences,
// the passes for molecules read with hydrogen atoms (counts, then charges for over-valent atoms
// only) and the near-neutral-pH pass that keeps the count of a charged atom's own state.
#include "chem/perception/qzstatedcharges.h"

#include <gtest/gtest.h>

#include <cstdint>  // for int16_t, uint32_t
#include <limits>   // for std::numeric_limits
#include <vector>   // for std::vector

#include "chem/model/qzbondbase.h"            // for QZChem::QZBondBase
#include "chem/model/qzgraphmolecule.h"       // for QZChem::QZGraphMolecule
#include "chem/perception/qzformalcharges.h"  // for QZChem::QZAssignFormalChargesFromValence
#include "tests/chem/model/qzmoltesting.h"    // for QZMolTesting::Build, BondSpec

namespace qzstatedcharges_test {

namespace {

using QZChem::QZAtomBase;
using QZMolTesting::BondSpec;

constexpr uint32_t H = 1, B = 5, C = 6, N = 7, O = 8, F = 9, Na = 11, P = 15, S = 16, Cl = 17,
                   Fe = 26, Se = 34, Te = 52;

// Atoms store formal charges in 16 bits.
constexpr int MostNegative = std::numeric_limits<int16_t>::min();
constexpr int MostPositive = std::numeric_limits<int16_t>::max();

struct ValenceRow {
  uint32_t element;
  int charge;
  int valence;
};

// The valence of the isoelectronic element's octet; -1 where the rule does not apply.
const ValenceRow ValenceRows[] = {
    {C, 0, 4},   {C, 1, 3},    {C, -1, 3},  {N, 0, 3},   {N, 1, 4},
    {N, -1, 2},  {O, 0, 2},    {O, 1, 3},   {O, -1, 1},  {O, -2, 0},
    {B, 0, 3},   {B, -1, 4},   {B, 1, 2},   {P, 0, 3},   {P, 1, 4},
    {S, 0, 2},   {S, 1, 3},    {S, -1, 1},  {Se, 0, 2},  {Te, 0, 2},
    {N, -4, -1},  // nine electrons: no octet
    {H, 0, -1},  {F, -1, -1},  {Cl, 0, -1}, {Na, 1, -1}, {Fe, 0, -1},
    {0, 0, -1},  {C, std::numeric_limits<int>::max(), -1},
    {C, std::numeric_limits<int>::min(), -1},
};

TEST(QZStatedCharges, ChargedStateValence) {
  for (const ValenceRow& row : ValenceRows) {
    SCOPED_TRACE(testing::Message() << "element " << row.element << " charge " << row.charge);
    EXPECT_EQ(QZChem::QZGetChargedStateValence(row.element, row.charge), row.valence);
  }
}

// A small molecule with the charges a file gives, and the implicit hydrogens and charges that the
// passes leave per atom.
struct MoleculeRow {
  const char* name;
  std::vector<uint32_t> elements;
  std::vector<BondSpec> bonds;
  std::vector<int> charges;         // as the file gives them
  std::vector<unsigned> hydrogens;  // implicit, expected
  std::vector<int> expected;        // charges afterwards
};

// Builds the row's molecule, runs pass on it and compares every atom.
template <class Pass>
void ExpectAtoms(const MoleculeRow& row, Pass pass) {
  SCOPED_TRACE(row.name);
  QZChem::QZGraphMolecule mol;
  const std::vector<QZAtomBase*> atoms = QZMolTesting::Build(mol, row.elements, row.bonds);
  ASSERT_EQ(row.charges.size(), atoms.size());
  for (size_t i = 0; i < atoms.size(); ++i) atoms[i]->SetFormalCharge(row.charges[i]);
  pass(mol);
  ASSERT_EQ(row.hydrogens.size(), atoms.size());
  ASSERT_EQ(row.expected.size(), atoms.size());
  for (size_t i = 0; i < atoms.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(atoms[i]->GetImplicitHCount(), row.hydrogens[i]);
    EXPECT_EQ(atoms[i]->GetFormalCharge(), row.expected[i]);
  }
}

void ChargedStatePasses(QZChem::QZMolBase& mol) {
  QZChem::QZAssignChargedStateImplicitHCounts(mol);
  QZChem::QZChargeOvervalentAtoms(mol);
}

// Molecules whose file wrote hydrogen atoms; the rows leave the hydrogens out where the count only
// restates the valence, so each row shows what the passes fill in.
const MoleculeRow ChargedStateRows[] = {
    {"trimethylamine: no invented hydrogen, no charge",
     {N, C, C, C}, {{0, 1, 1}, {0, 2, 1}, {0, 3, 1}}, {0, 0, 0, 0}, {0, 3, 3, 3}, {0, 0, 0, 0}},
    {"methoxide C[O-]: 1 - a", {C, O}, {{0, 1, 1}}, {0, -1}, {3, 0}, {0, -1}},
    {"methanethiolate C[S-]", {C, S}, {{0, 1, 1}}, {0, -1}, {3, 0}, {0, -1}},
    {"acetate CC(=O)[O-]",
     {C, C, O, O}, {{0, 1, 1}, {1, 2, 2}, {1, 3, 1}}, {0, 0, 0, -1}, {3, 0, 0, 0}, {0, 0, 0, -1}},
    {"acetic acid written uncharged keeps its OH",
     {C, C, O, O}, {{0, 1, 1}, {1, 2, 2}, {1, 3, 1}}, {0, 0, 0, 0}, {3, 0, 0, 1}, {0, 0, 0, 0}},
    {"methylammonium C[N+]: 4 - a", {C, N}, {{0, 1, 1}}, {0, 1}, {3, 3}, {0, 1}},
    {"tetramethylammonium written +1",
     {N, C, C, C, C}, {{0, 1, 1}, {0, 2, 1}, {0, 3, 1}, {0, 4, 1}}, {1, 0, 0, 0, 0},
     {0, 3, 3, 3, 3}, {1, 0, 0, 0, 0}},
    {"tetramethylammonium written uncharged becomes +1",
     {N, C, C, C, C}, {{0, 1, 1}, {0, 2, 1}, {0, 3, 1}, {0, 4, 1}}, {0, 0, 0, 0, 0},
     {0, 3, 3, 3, 3}, {1, 0, 0, 0, 0}},
    {"N-methylpyridinium ring nitrogen written uncharged: valence 4 becomes +1",
     {N, C, C, C, C, C, C},
     {{0, 1, 2}, {1, 2, 1}, {2, 3, 2}, {3, 4, 1}, {4, 5, 2}, {5, 0, 1}, {0, 6, 1}},
     {0, 0, 0, 0, 0, 0, 0}, {0, 1, 1, 1, 1, 1, 3}, {1, 0, 0, 0, 0, 0, 0}},
    {"tetramethylphosphonium written uncharged becomes +1",
     {P, C, C, C, C}, {{0, 1, 1}, {0, 2, 1}, {0, 3, 1}, {0, 4, 1}}, {0, 0, 0, 0, 0},
     {0, 3, 3, 3, 3}, {1, 0, 0, 0, 0}},
    {"trimethyloxonium written uncharged becomes +1",
     {O, C, C, C}, {{0, 1, 1}, {0, 2, 1}, {0, 3, 1}}, {0, 0, 0, 0}, {0, 3, 3, 3}, {1, 0, 0, 0}},
    {"trimethylsulfonium written uncharged becomes +1",
     {S, C, C, C}, {{0, 1, 1}, {0, 2, 1}, {0, 3, 1}}, {0, 0, 0, 0}, {0, 3, 3, 3}, {1, 0, 0, 0}},
    {"tetrafluoroborate written uncharged becomes -1",
     {B, F, F, F, F}, {{0, 1, 1}, {0, 2, 1}, {0, 3, 1}, {0, 4, 1}}, {0, 0, 0, 0, 0},
     {0, 0, 0, 0, 0}, {-1, 0, 0, 0, 0}},
    {"dimethylborane: boron fills valence 3", {B, C, C}, {{0, 1, 1}, {0, 2, 1}}, {0, 0, 0},
     {1, 3, 3}, {0, 0, 0}},
    {"dimethyl sulfoxide: hypervalent S keeps 0",
     {C, S, C, O}, {{0, 1, 1}, {1, 2, 1}, {1, 3, 2}}, {0, 0, 0, 0}, {3, 0, 3, 0}, {0, 0, 0, 0}},
    {"dimethyl sulfone", {C, S, C, O, O}, {{0, 1, 1}, {1, 2, 1}, {1, 3, 2}, {1, 4, 2}},
     {0, 0, 0, 0, 0}, {3, 0, 3, 0, 0}, {0, 0, 0, 0, 0}},
    {"methanesulfonate CS(=O)(=O)[O-]",
     {C, S, O, O, O}, {{0, 1, 1}, {1, 2, 2}, {1, 3, 2}, {1, 4, 1}}, {0, 0, 0, 0, -1},
     {3, 0, 0, 0, 0}, {0, 0, 0, 0, -1}},
    {"phosphoric acid: P keeps 0, each OH one hydrogen",
     {P, O, O, O, O}, {{0, 1, 2}, {0, 2, 1}, {0, 3, 1}, {0, 4, 1}}, {0, 0, 0, 0, 0},
     {0, 0, 1, 1, 1}, {0, 0, 0, 0, 0}},
    {"dimethyl selenoxide: hypervalent Se", {C, Se, C, O}, {{0, 1, 1}, {1, 2, 1}, {1, 3, 2}},
     {0, 0, 0, 0}, {3, 0, 3, 0}, {0, 0, 0, 0}},
    {"tellurium as selenium: dimethyl telluride", {C, Te, C}, {{0, 1, 1}, {1, 2, 1}}, {0, 0, 0},
     {3, 0, 3}, {0, 0, 0}},
    {"nitromethane C[N+](=O)[O-]",
     {C, N, O, O}, {{0, 1, 1}, {1, 2, 2}, {1, 3, 1}}, {0, 1, 0, -1}, {3, 0, 0, 0}, {0, 1, 0, -1}},
    {"nitro written as N(=O)=O: valence 5 is no single charge, left as written",
     {C, N, O, O}, {{0, 1, 1}, {1, 2, 2}, {1, 3, 2}}, {0, 0, 0, 0}, {3, 0, 0, 0}, {0, 0, 0, 0}},
    {"methyl isocyanide C[N+]#[C-]",
     {C, N, C}, {{0, 1, 1}, {1, 2, 3}}, {0, 1, -1}, {3, 0, 0}, {0, 1, -1}},
    {"methyl azide CN=[N+]=[N-]",
     {C, N, N, N}, {{0, 1, 1}, {1, 2, 2}, {2, 3, 2}}, {0, 0, 1, -1}, {3, 0, 0, 0}, {0, 0, 1, -1}},
    {"ethyl carbanion [CH2-]C: 3 - a", {C, C}, {{0, 1, 1}}, {-1, 0}, {2, 3}, {-1, 0}},
    {"tert-butyl cation C[C+](C)C",
     {C, C, C, C}, {{0, 1, 1}, {1, 2, 1}, {1, 3, 1}}, {0, 1, 0, 0}, {3, 0, 3, 3}, {0, 1, 0, 0}},
    {"bare ions: water O, hydroxide, ammonium, hydronium",
     {O, O, N, O}, {}, {0, -1, 1, 1}, {2, 1, 4, 3}, {0, -1, 1, 1}},
    {"bare metal and halide keep the charge the file gives, and get no hydrogen",
     {Na, Cl, Fe, Na, Cl}, {}, {0, 0, 0, 1, -1}, {0, 0, 0, 0, 0}, {0, 0, 0, 1, -1}},
    {"an over-bonded carbon: no count, no charge",
     {C, C, C, C}, {{0, 1, 3}, {0, 2, 2}, {0, 3, 1}}, {0, 0, 0, 0}, {0, 1, 2, 3}, {0, 0, 0, 0}},
    {"absurd charges (the widest an atom stores) are kept and give no hydrogens",
     {C, N}, {{0, 1, 1}}, {MostNegative, MostPositive}, {0, 0}, {MostNegative, MostPositive}},
    {"hydrogen atoms themselves get none", {H, C, H}, {{0, 1, 1}}, {0, 0, 0}, {0, 3, 0},
     {0, 0, 0}},
};

TEST(QZStatedCharges, MoleculesReadWithHydrogens) {
  for (const MoleculeRow& row : ChargedStateRows) ExpectAtoms(row, ChargedStatePasses);
}

// Hydrogen neighbours are part of the valence, not a reason for none: the polar-hydrogen file's
// carbon gets the rest.
TEST(QZStatedCharges, HydrogenNeighboursCountAsBonds) {
  QZChem::QZGraphMolecule mol;
  // methanol with one hydrogen on the carbon and the O-H written
  const auto atoms = QZMolTesting::Build(mol, {C, O, H, H}, {{0, 1, 1}, {1, 2, 1}, {0, 3, 1}});
  EXPECT_EQ(QZChem::QZGetChargedStateImplicitHCount(*atoms[0]), 2u);
  EXPECT_EQ(QZChem::QZGetChargedStateImplicitHCount(*atoms[1]), 0u);
}

// The charge pass derives charges only; it changes no bond order. Two trivalent carbons side by
// side (an ethane whose file left out two hydrogens, read without the hydrogen step) keep their
// single bond and no charge, where the pass for heavy-atom skeletons makes them a double bond.
TEST(QZStatedCharges, OvervalenceChargesChangeNoBond) {
  for (const bool charged : {true, false}) {
    SCOPED_TRACE(charged ? "charged-state pass" : "valence pass");
    QZChem::QZGraphMolecule mol;
    const auto atoms = QZMolTesting::Build(mol, {C, C}, {{0, 1, 1}});
    for (QZAtomBase* atom : atoms) atom->SetImplicitHCount(2);
    if (charged)
      QZChem::QZChargeOvervalentAtoms(mol);
    else
      QZChem::QZAssignFormalChargesFromValence(mol);
    EXPECT_EQ(QZMolTesting::Bonds(mol)[0]->GetOrder(), charged ? 1u : 2u);
    EXPECT_EQ(atoms[0]->GetFormalCharge(), 0);
    EXPECT_EQ(atoms[1]->GetFormalCharge(), 0);
  }
}

void NearNeutralPasses(QZChem::QZMolBase& mol) {
  QZChem::QZAssignNearNeutralImplicitHCounts(mol);
  QZChem::QZAssignFormalChargesFromValence(mol);
}

// Heavy-atom skeletons: uncharged atoms get the near-neutral-pH model, charged atoms the count of
// their own state.
const MoleculeRow NearNeutralRows[] = {
    {"trimethylamine uncharged: the pH model protonates it",
     {N, C, C, C}, {{0, 1, 1}, {0, 2, 1}, {0, 3, 1}}, {0, 0, 0, 0}, {1, 3, 3, 3}, {1, 0, 0, 0}},
    {"acetic acid uncharged: the pH model leaves the acid oxygen bare",
     {C, C, O, O}, {{0, 1, 1}, {1, 2, 2}, {1, 3, 1}}, {0, 0, 0, 0}, {3, 0, 0, 0}, {0, 0, 0, -1}},
    {"methoxide written -1: none, where the neutral count is one",
     {C, O}, {{0, 1, 1}}, {0, -1}, {3, 0}, {0, -1}},
    {"N,N-dimethylanilinium written +1: N+ with three bonds gets one, where the model gives none",
     {N, C, C, C, C, C, C, C, C},
     {{0, 1, 1}, {0, 2, 1}, {0, 3, 1}, {3, 4, 2}, {4, 5, 1}, {5, 6, 2}, {6, 7, 1}, {7, 8, 2},
      {8, 3, 1}},
     {1, 0, 0, 0, 0, 0, 0, 0, 0}, {1, 3, 3, 0, 1, 1, 1, 1, 1}, {1, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"pyridinium written +1: one hydrogen on the ring nitrogen",
     {N, C, C, C, C, C},
     {{0, 1, 2}, {1, 2, 1}, {2, 3, 2}, {3, 4, 1}, {4, 5, 2}, {5, 0, 1}},
     {1, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1}, {1, 0, 0, 0, 0, 0}},
    {"bare sodium and chloride uncharged still become ions", {Na, Cl}, {}, {0, 0}, {0, 0},
     {1, -1}},
};

TEST(QZStatedCharges, HeavyAtomSkeletons) {
  for (const MoleculeRow& row : NearNeutralRows) ExpectAtoms(row, NearNeutralPasses);
}

TEST(QZStatedCharges, AssignReportsWhetherAnyCountChanged) {
  QZChem::QZGraphMolecule mol;
  EXPECT_FALSE(QZChem::QZAssignChargedStateImplicitHCounts(mol));
  EXPECT_FALSE(QZChem::QZAssignNearNeutralImplicitHCounts(mol));
  QZMolTesting::Build(mol, {C, O}, {{0, 1, 1}});
  EXPECT_TRUE(QZChem::QZAssignChargedStateImplicitHCounts(mol));
  EXPECT_FALSE(QZChem::QZAssignChargedStateImplicitHCounts(mol));
  // The pH model leaves the methanol oxygen as it is, so nothing changes.
  EXPECT_FALSE(QZChem::QZAssignNearNeutralImplicitHCounts(mol));
}

}  // namespace

}  // namespace qzstatedcharges_test
