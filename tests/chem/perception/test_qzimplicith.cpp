// Implicit hydrogen counts on heavy-atom skeletons as a 3D reader leaves them: neutral molecules
// where RDKit gives the same counts, the near-neutral-pH rows where the model adds or withholds a
// hydrogen, atoms with some of their hydrogens as atoms, and the assignment pass itself.
#include "chem/perception/qzimplicith.h"

#include <gtest/gtest.h>

#include <cstdint>  // for uint32_t
#include <vector>   // for std::vector

#include "chem/model/qzgraphmolecule.h"       // for QZChem::QZGraphMolecule
#include "chem/perception/qzformalcharges.h"  // for QZChem::QZAssignFormalChargesFromValence
#include "tests/chem/model/qzmoltesting.h"    // for QZMolTesting::Build, BondSpec

namespace qzimplicith_test {

namespace {

using QZChem::QZAtomBase;
using QZMolTesting::BondSpec;

struct HydrogenRow {
  const char* name;
  std::vector<uint32_t> elements;
  std::vector<BondSpec> bonds;
  std::vector<unsigned> hydrogens;  // expected per atom, in element order
};

void ExpectCounts(const HydrogenRow& row) {
  SCOPED_TRACE(row.name);
  QZChem::QZGraphMolecule mol;
  const std::vector<QZAtomBase*> atoms = QZMolTesting::Build(mol, row.elements, row.bonds);
  QZChem::QZAssignImplicitHCounts(mol);
  ASSERT_EQ(atoms.size(), row.hydrogens.size());
  for (size_t i = 0; i < atoms.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(atoms[i]->GetImplicitHCount(), row.hydrogens[i]);
    EXPECT_EQ(QZChem::QZGetDefaultImplicitHCount(*atoms[i]), row.hydrogens[i]);
  }
}

// Total hydrogen counts that RDKit gives for the SMILES in the comment (Kekule rings, charge-
// separated isocyanide and azide).
const HydrogenRow RDKitRows[] = {
    {"ethanol CCO", {6, 6, 8}, {{0, 1, 1}, {1, 2, 1}}, {3, 2, 1}},
    {"acetone CC(C)=O", {6, 6, 6, 8}, {{0, 1, 1}, {1, 2, 1}, {1, 3, 2}}, {3, 0, 3, 0}},
    {"methyl acetate CC(=O)OC: the ester oxygen has two bonds",
     {6, 6, 8, 8, 6},
     {{0, 1, 1}, {1, 2, 2}, {1, 3, 1}, {3, 4, 1}},
     {3, 0, 0, 0, 3}},
    {"acetonitrile CC#N", {6, 6, 7}, {{0, 1, 1}, {1, 2, 3}}, {3, 0, 0}},
    {"hydrogen cyanide C#N: the nitrogen has degree 1, so not an isocyanide",
     {6, 7},
     {{0, 1, 3}},
     {1, 0}},
    {"methyl isocyanide C[N+]#[C-]", {6, 7, 6}, {{0, 1, 1}, {1, 2, 3}}, {3, 0, 0}},
    {"methyl azide CN=[N+]=[N-]",
     {6, 7, 7, 7},
     {{0, 1, 1}, {1, 2, 2}, {2, 3, 2}},
     {3, 0, 0, 0}},
    {"pyridine C1=CC=NC=C1",
     {6, 6, 6, 7, 6, 6},
     {{0, 1, 2}, {1, 2, 1}, {2, 3, 2}, {3, 4, 1}, {4, 5, 2}, {5, 0, 1}},
     {1, 1, 1, 0, 1, 1}},
    {"aniline NC1=CC=CC=C1: the ring carbon has a double bond",
     {7, 6, 6, 6, 6, 6, 6},
     {{0, 1, 1}, {1, 2, 2}, {2, 3, 1}, {3, 4, 2}, {4, 5, 1}, {5, 6, 2}, {6, 1, 1}},
     {2, 0, 1, 1, 1, 1, 1}},
    {"acetamide CC(N)=O", {6, 6, 7, 8}, {{0, 1, 1}, {1, 2, 1}, {1, 3, 2}}, {3, 0, 2, 0}},
    {"methanimine C=N: the carbon has one neighbour, so not an amidine",
     {6, 7},
     {{0, 1, 2}},
     {2, 1}},
    {"N-methylhydroxylamine CNO: a hetero neighbour keeps the amine neutral",
     {6, 7, 8},
     {{0, 1, 1}, {1, 2, 1}},
     {3, 1, 1}},
    {"hydrazine NN", {7, 7}, {{0, 1, 1}}, {2, 2}},
    {"water O", {8}, {}, {2}},
    {"hydrogen sulfide S", {16}, {}, {2}},
    {"hydrogen selenide and telluride", {34, 52}, {}, {2, 2}},
    {"methanethiol CS", {6, 16}, {{0, 1, 1}}, {3, 1}},
    {"dimethyl sulfone CS(C)(=O)=O",
     {6, 16, 6, 8, 8},
     {{0, 1, 1}, {1, 2, 1}, {1, 3, 2}, {1, 4, 2}},
     {3, 0, 3, 0, 0}},
    {"methylphosphine CP", {6, 15}, {{0, 1, 1}}, {3, 2}},
    {"trimethyl phosphate COP(=O)(OC)OC",
     {6, 8, 15, 8, 8, 6, 8, 6},
     {{0, 1, 1}, {1, 2, 1}, {2, 3, 2}, {2, 4, 1}, {4, 5, 1}, {2, 6, 1}, {6, 7, 1}},
     {3, 0, 0, 0, 0, 3, 0, 3}},
    {"thioacetic O-acid CC(=S)O: only C=O makes an acid oxygen",
     {6, 6, 16, 8},
     {{0, 1, 1}, {1, 2, 2}, {1, 3, 1}},
     {3, 0, 0, 1}},
};

TEST(QZImplicitH, NeutralMoleculesAgreeWithRDKit) {
  for (const HydrogenRow& row : RDKitRows) ExpectCounts(row);
}

// Where a molecule near pH 7 differs from its neutral form: amines and amidine =N carry one
// hydrogen more, acid oxygens none.
const HydrogenRow NeutralPHRows[] = {
    {"ammonia as a bare N", {7}, {}, {4}},
    {"methylamine", {6, 7}, {{0, 1, 1}}, {3, 3}},
    {"trimethylamine", {7, 6, 6, 6}, {{0, 1, 1}, {0, 2, 1}, {0, 3, 1}}, {1, 3, 3, 3}},
    {"N-methylacetamide: the amide nitrogen is not protonated",
     {6, 6, 8, 7, 6},
     {{0, 1, 1}, {1, 2, 2}, {1, 3, 1}, {3, 4, 1}},
     {3, 0, 0, 1, 3}},
    {"acetic acid C(=O)-O: the single-bonded oxygen gets none",
     {6, 6, 8, 8},
     {{0, 1, 1}, {1, 2, 2}, {1, 3, 1}},
     {3, 0, 0, 0}},
    {"acetamidine CC(=N)N: the =N takes 4 - 2",
     {6, 6, 7, 7},
     {{0, 1, 1}, {1, 2, 2}, {1, 3, 1}},
     {3, 0, 2, 2}},
    {"guanidine C(=N)(N)N", {6, 7, 7, 7}, {{0, 1, 2}, {0, 2, 1}, {0, 3, 1}}, {0, 2, 2, 2}},
    {"methanesulfonic acid: acid oxygen next to S=O",
     {6, 16, 8, 8, 8},
     {{0, 1, 1}, {1, 2, 2}, {1, 3, 2}, {1, 4, 1}},
     {3, 0, 0, 0, 0}},
    {"phosphate ester P(=O)(O)(O)OC: both acid oxygens stay bare",
     {15, 8, 8, 8, 8, 6},
     {{0, 1, 2}, {0, 2, 1}, {0, 3, 1}, {0, 4, 1}, {4, 5, 1}},
     {0, 0, 0, 0, 0, 3}},
    {"nitromethane CN(=O)O", {6, 7, 8, 8}, {{0, 1, 1}, {1, 2, 2}, {1, 3, 1}}, {3, 0, 0, 0}},
    {"propargylamine: a triple bond on the carbon still counts as saturated",
     {7, 6, 6, 6},
     {{0, 1, 1}, {1, 2, 1}, {2, 3, 3}},
     {3, 2, 0, 1}},
};

TEST(QZImplicitH, NeutralPHModel) {
  for (const HydrogenRow& row : NeutralPHRows) ExpectCounts(row);
}

// Phosphorus fills valence 5 once it has a multiple bond, else 3.
const HydrogenRow PhosphorusRows[] = {
    {"phosphine as a bare P", {15}, {}, {3}},
    {"trimethylphosphine", {15, 6, 6, 6}, {{0, 1, 1}, {0, 2, 1}, {0, 3, 1}}, {0, 3, 3, 3}},
    {"methylenephosphine C=P", {6, 15}, {{0, 1, 2}}, {2, 3}},
    {"phosphaalkyne C#P", {6, 15}, {{0, 1, 3}}, {1, 2}},
};

TEST(QZImplicitH, Phosphorus) {
  for (const HydrogenRow& row : PhosphorusRows) ExpectCounts(row);
}

const HydrogenRow NoHydrogenRows[] = {
    {"boron, halogens, hydrogen and metals get none", {5, 9, 17, 35, 53, 1, 26, 11, 0},
     {}, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"an over-bonded carbon gets none, not a wrapped count",
     {6, 6, 6, 6},
     {{0, 1, 3}, {0, 2, 2}, {0, 3, 1}},
     {0, 1, 2, 3}},
    {"N with four bonds", {7, 6, 6, 6, 6}, {{0, 1, 1}, {0, 2, 1}, {0, 3, 1}, {0, 4, 1}},
     {0, 3, 3, 3, 3}},
};

TEST(QZImplicitH, ElementsAndAtomsWithoutHydrogens) {
  for (const HydrogenRow& row : NoHydrogenRows) ExpectCounts(row);
}

// Hydrogen atoms state the atom's protonation, so the pH model no longer applies, but a file that
// gives some hydrogens may leave out others: the atom is completed to the valence of its charged
// state. The first row is the N after a chain break that keeps its one backbone H; RDKit and Open
// Babel give it two hydrogens and no charge as well.
struct PartlyExplicitRow {
  const char* name;
  std::vector<uint32_t> elements;
  std::vector<BondSpec> bonds;
  int charge;                       // the formal charge of atom 0, as a file may state it
  std::vector<unsigned> hydrogens;  // expected per atom
  int derivedCharge;                // of atom 0 after the charge pass
};

const PartlyExplicitRow PartlyExplicitRows[] = {
    {"backbone N with one H at a chain break: one more, not an N-",
     {7, 1, 6}, {{0, 1, 1}, {0, 2, 1}}, 0, {1, 0, 3}, 0},
    {"amine N with two H written: NH2, not protonated by the pH model",
     {7, 1, 1, 6}, {{0, 1, 1}, {0, 2, 1}, {0, 3, 1}}, 0, {0, 0, 0, 3}, 0},
    {"ammonium N with three H written: none more (the charge pass makes it N+)",
     {7, 1, 1, 1, 6}, {{0, 1, 1}, {0, 2, 1}, {0, 3, 1}, {0, 4, 1}}, 0, {0, 0, 0, 0, 3}, 1},
    {"N+ stated with two H: the third of its ammonium",
     {7, 1, 1, 6}, {{0, 1, 1}, {0, 2, 1}, {0, 3, 1}}, 1, {1, 0, 0, 3}, 1},
    {"carbon with one of its hydrogens: the others; the hydroxyl O with its H none",
     {6, 1, 8, 1}, {{0, 1, 1}, {0, 2, 1}, {2, 3, 1}}, 0, {2, 0, 0, 0}, 0},
    {"acid oxygen of C=O written with its H: kept, none more",
     {8, 1, 6, 8}, {{0, 1, 1}, {0, 2, 1}, {2, 3, 2}}, 0, {0, 0, 1, 0}, 0},
    {"hydrogen molecule: hydrogens get none", {1, 1}, {{0, 1, 1}}, 0, {0, 0}, 0},
};

TEST(QZImplicitH, PartlyExplicitHydrogensAreCompletedWithoutThePHModel) {
  for (const PartlyExplicitRow& row : PartlyExplicitRows) {
    SCOPED_TRACE(row.name);
    QZChem::QZGraphMolecule mol;
    const std::vector<QZAtomBase*> atoms = QZMolTesting::Build(mol, row.elements, row.bonds);
    atoms[0]->SetFormalCharge(row.charge);
    ASSERT_EQ(atoms.size(), row.hydrogens.size());
    QZChem::QZAssignImplicitHCounts(mol);
    for (size_t i = 0; i < atoms.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(atoms[i]->GetImplicitHCount(), row.hydrogens[i]);
    }
    QZChem::QZAssignFormalChargesFromValence(mol);
    EXPECT_EQ(atoms[0]->GetFormalCharge(), row.derivedCharge);
  }
}

TEST(QZImplicitH, AssignReportsWhetherAnyCountChanged) {
  QZChem::QZGraphMolecule mol;
  EXPECT_FALSE(QZChem::QZAssignImplicitHCounts(mol));

  const auto atoms = QZMolTesting::Build(mol, {6, 8}, {{0, 1, 1}});
  EXPECT_TRUE(QZChem::QZAssignImplicitHCounts(mol));
  EXPECT_EQ(atoms[0]->GetImplicitHCount(), 3u);
  EXPECT_EQ(atoms[1]->GetImplicitHCount(), 1u);
  EXPECT_FALSE(QZChem::QZAssignImplicitHCounts(mol));

  // A count set by hand is replaced, even when it was too high.
  atoms[1]->SetImplicitHCount(5);
  EXPECT_TRUE(QZChem::QZAssignImplicitHCounts(mol));
  EXPECT_EQ(atoms[1]->GetImplicitHCount(), 1u);
}

}  // namespace

}  // namespace qzimplicith_test
