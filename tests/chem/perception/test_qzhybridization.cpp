// Hybridization codes: the rule table row by row on small molecules from SMILES, the aromaticity
// that assignment perceives first, and the perceived bit that makes a second assignment a no-op.
#include "chem/perception/qzhybridization.h"

#include <gtest/gtest.h>

#include <cstdint>  // for uint32_t
#include <vector>   // for std::vector

#include "chem/model/qzatombase.h"                      // for QZChem::QZAtomBase
#include "chem/model/qzgraphmolecule.h"                 // for QZChem::QZGraphMolecule
#include "chem/model/qzmoltags.h"                       // for QZChem::QZPerceived
#include "chem/perception/qzaromaticity.h"              // for QZChem::QZGetAromaticModel
#include "chem/perception/qzaromodel.h"                 // for QZChem::QZAroModel
#include "chem/smiles/qzsmilesparse.h"                  // for QZChem::QZParseSmiles
#include "foundation/qziterhandle.h"                    // for QZSystem::QZIterHandle
#include "tests/chem/perception/qzperceptiontesting.h"  // for QZPerceptionTesting::Ring

namespace qzhybridization_test {

namespace {

using QZChem::QZAtomBase;
using QZChem::QZGraphMolecule;

std::vector<QZAtomBase*> AtomsOf(const QZChem::QZMolBase& mol) {
  std::vector<QZAtomBase*> atoms;
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    atoms.push_back(*atom);
  }
  return atoms;
}

struct HybRow {
  const char* name;
  const char* smiles;
  uint32_t atom;  // index in SMILES order of the atom asked about
  uint32_t code;
};

const HybRow Rows[] = {
    {"methane C", "C", 0, 3},
    {"ethylene C", "C=C", 0, 2},
    {"acetylene C", "C#C", 0, 1},
    {"carbon dioxide C", "O=C=O", 1, 1},
    {"benzene C (aromatic)", "c1ccccc1", 0, 2},
    {"thiophene S (aromatic, v 2 D 2)", "s1cccc1", 0, 2},
    {"pyridine N (aromatic)", "n1ccccc1", 0, 2},
    {"methyl anion", "[CH3-]", 0, 3},
    {"carbon monoxide C-", "[C-]#[O+]", 0, 1},
    {"carbon monoxide O+", "[C-]#[O+]", 1, 1},
    {"methyl cation", "[CH3+]", 0, 2},
    {"carbene C (v 2): no row", "[CH2]", 0, 0},
    {"silene Si", "C=[SiH2]", 1, 2},
    {"trimethylborane B", "B(C)(C)C", 0, 2},
    {"borinium B+ (v 2)", "C[B+]C", 1, 1},
    {"trimethylamine N", "N(C)(C)C", 0, 3},
    {"acetamide N (conjugated)", "NC(C)=O", 0, 2},
    {"ethylamine N", "NCC", 0, 3},
    {"nitrile N", "C#N", 1, 1},
    {"imine N", "C=NC", 1, 2},
    {"amide anion N- (not conjugated)", "[NH2-]", 0, 3},
    {"amidate N- (conjugated)", "CC(=O)[NH-]", 3, 2},
    {"enamine anion N- (one pi bond away: not conjugated)", "C=C[NH-]", 2, 3},
    {"nitro N+", "C[N+](=O)[O-]", 1, 2},
    {"ammonium N+ (D 4)", "[NH4+]", 0, 3},
    {"phosphine P", "P(C)(C)C", 0, 3},
    {"phosphate P (D 4)", "OP(=O)(O)O", 1, 3},
    {"PCl5 P (D 5)", "ClP(Cl)(Cl)(Cl)Cl", 1, 3},
    {"carbonyl O", "O=CC", 0, 2},
    {"ether O", "COC", 1, 3},
    {"water O", "O", 0, 3},
    {"hydroxide O (v 1)", "[OH-]", 0, 0},
    {"oxonium O+", "[OH3+]", 0, 3},
    {"carbonyl-oxonium O+", "C=[OH+]", 1, 2},
    {"thione S", "S=C(C)C", 0, 2},
    {"thioether S", "CSC", 1, 3},
    {"sulfoxide S", "CS(=O)C", 1, 3},
    {"sulfate S (D 4)", "OS(=O)(=O)O", 1, 3},
    {"sulfonium S+", "C[S+](C)C", 1, 3},
    {"selenoether Se", "C[Se]C", 1, 3},
    {"SF6 S (D 6)", "FS(F)(F)(F)(F)F", 1, 3},
    {"ClF3 Cl", "FCl(F)F", 1, 4},
    {"BrF5 Br", "FBr(F)(F)(F)F", 1, 4},
    {"IF7 I", "FI(F)(F)(F)(F)(F)F", 1, 5},
    {"perchloric acid Cl (charge 0, v 7, D 4)", "OCl(=O)(=O)=O", 1, 5},
    {"dichloroiodate I-", "Cl[I-]Cl", 1, 4},
    {"chloronium Cl+", "C[Cl+]C", 1, 3},
    {"AtF4 At (D 4 reaches the halogen rows; v 4 has none)", "F[At](F)(F)F", 1, 0},
    {"CF4 F (v 1)", "FC(F)(F)F", 0, 0},
    {"hydrogen atom", "[H]", 0, 0},
    {"chloride ion", "[Cl-]", 0, 0},
    {"isolated sodium", "[Na]", 0, 0},
    {"trimethylaluminium Al: no rules", "C[Al](C)C", 1, 0},
    {"iron with four bonds", "C[Fe](C)(C)C", 1, 0},
    {"gadolinium", "C[Gd](C)C", 1, 0},
};

TEST(HybridizationTest, RuleTableRows) {
  for (const HybRow& row : Rows) {
    SCOPED_TRACE(row.name);
    QZGraphMolecule mol;
    ASSERT_TRUE(QZChem::QZParseSmiles(mol, row.smiles, false, false));
    ASSERT_TRUE(QZChem::QZAssignHybridization(mol));
    const std::vector<QZAtomBase*> atoms = AtomsOf(mol);
    ASSERT_LT(row.atom, atoms.size());
    EXPECT_EQ(row.code, atoms[row.atom]->GetHyb());
    EXPECT_EQ(row.code, QZChem::QZGetHybridization(*atoms[row.atom]));
  }
}

// Benzene as alternating single and double bonds without any aromatic flag: assignment perceives
// aromaticity under the default model first, so every ring carbon is sp2 through the aromatic
// rule and the perceived bits of both steps are set.
TEST(HybridizationTest, PerceivesAromaticityFirst) {
  QZGraphMolecule mol;
  QZPerceptionTesting::AddStructure(
      mol, QZPerceptionTesting::Ring({{6, 0, 0, 1}, {6, 0, 0, 1}, {6, 0, 0, 1}, {6, 0, 0, 1},
                                      {6, 0, 0, 1}, {6, 0, 0, 1}},
                                     {1, 2, 1, 2, 1, 2}));
  ASSERT_FALSE(mol.HasPerceived(QZChem::QZPerceived::Aromaticity));
  EXPECT_TRUE(QZChem::QZAssignHybridization(mol));
  EXPECT_TRUE(mol.HasPerceived(QZChem::QZPerceived::Aromaticity));
  EXPECT_TRUE(mol.HasPerceived(QZChem::QZPerceived::Hybridization));
  EXPECT_EQ(QZChem::QZAroModel::Quorvane, QZChem::QZGetAromaticModel(mol));
  for (QZAtomBase* atom : AtomsOf(mol)) {
    EXPECT_TRUE(atom->IsAromatic());
    EXPECT_EQ(2u, atom->GetHyb());
  }
}

// With the bit set, a second assignment leaves stored codes alone; once the molecule's perceived
// flags are cleared it computes them again.
TEST(HybridizationTest, PerceivedBitSkipsRecomputation) {
  QZGraphMolecule mol;
  ASSERT_TRUE(QZChem::QZParseSmiles(mol, "CC=O", false, false));
  ASSERT_TRUE(QZChem::QZAssignHybridization(mol));
  QZAtomBase* methyl = AtomsOf(mol)[0];
  ASSERT_EQ(3u, methyl->GetHyb());
  methyl->SetHyb(5);
  EXPECT_TRUE(QZChem::QZAssignHybridization(mol));
  EXPECT_EQ(5u, methyl->GetHyb());
  mol.ClearPerceived();
  EXPECT_TRUE(QZChem::QZAssignHybridization(mol));
  EXPECT_EQ(3u, methyl->GetHyb());
}

// The single-atom query stores nothing.
TEST(HybridizationTest, GetHybridizationChangesNothing) {
  QZGraphMolecule mol;
  ASSERT_TRUE(QZChem::QZParseSmiles(mol, "C=C", false, false));
  QZAtomBase* carbon = AtomsOf(mol)[0];
  EXPECT_EQ(2u, QZChem::QZGetHybridization(*carbon));
  EXPECT_EQ(0u, carbon->GetHyb());
  EXPECT_FALSE(mol.HasPerceived(QZChem::QZPerceived::Hybridization));
}

// An empty molecule succeeds and is marked.
TEST(HybridizationTest, EmptyMolecule) {
  QZGraphMolecule mol;
  EXPECT_TRUE(QZChem::QZAssignHybridization(mol));
  EXPECT_TRUE(mol.HasPerceived(QZChem::QZPerceived::Hybridization));
}

}  // namespace

}  // namespace qzhybridization_test
