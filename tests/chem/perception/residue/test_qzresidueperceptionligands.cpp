// Residue perception of drawn molecules (QZPartialResidues::OneLigand): a connected part that
// chain tracing names only in part becomes one hetero group, a single atom whose hydrogens are not
// its ion's or water's becomes "UNL", and whole residues, ions, waters and dictionary groups keep
// their names. Also the carbonyl oxygen of a C-terminus, named " O  " whichever way it is bonded.
#include "chem/perception/residue/qzresidueperceptionligands.h"

#include <gtest/gtest.h>

#include <cstdint>  // for uint32_t
#include <set>      // for std::set
#include <string>   // for std::string

#include "chem/model/qzatombase.h"                          // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"                          // for QZChem::QZBondBase
#include "chem/model/qzgraphmolecule.h"                     // for QZChem::QZGraphMolecule
#include "chem/perception/residue/qzresidue.h"              // for QZChem::QZGetAtomResidue
#include "chem/perception/residue/qzresidueperception.h"    // for QZChem::QZPerceiveResidues
#include "chem/smiles/qzsmilesparse.h"                      // for QZChem::QZParseSmiles
#include "foundation/qziterhandle.h"                        // for QZSystem::QZIterHandle
#include "tests/chem/model/qzmoltesting.h"                  // for QZMolTesting::Atoms
#include "tests/chem/perception/residue/qzresiduetesting.h"  // for QZResidueTesting::Strip

namespace qzresidueperceptionligands_test {

namespace {

using QZChem::QZAtomBase;
using QZChem::QZBondBase;
using QZChem::QZGraphMolecule;
using QZChem::QZPartialResidues;
using QZSystem::QZIterHandle;

// Every residue of the molecule as "name:number:chain".
std::set<std::string> Residues(const QZGraphMolecule& mol) {
  std::set<std::string> residues;
  for (const QZAtomBase* atom : QZMolTesting::Atoms(mol)) {
    const QZChem::QZResidue& residue = QZChem::QZGetAtomResidue(*atom);
    residues.insert(residue.Name + ":" + std::to_string(residue.ResidueNumber) + ":" +
                    residue.ChainId);
  }
  return residues;
}

// The molecule of smiles with explicit hydrogens and no names or residues, then perceived.
void Perceive(QZGraphMolecule& mol, const char* smiles, QZPartialResidues partial) {
  ASSERT_TRUE(QZChem::QZParseSmiles(mol, smiles, false, false)) << smiles;
  QZResidueTesting::AddExplicitHydrogens(mol);
  QZResidueTesting::Strip(mol);
  QZChem::QZPerceiveResidues(mol, 0, partial);
}

struct LigandCase {
  const char* name;
  const char* smiles;
  std::set<std::string> residues;
};

const LigandCase kLigandCases[] = {
    // Clorazepic acid: its amino-acid end alone fits a glycine.
    {"ClorazepicAcid", "OC(=O)C1N=C(c2ccccc2)c2cc(Cl)ccc2NC1=O", {"UNL:1: "}},
    // A dipeptide whose C-terminal oxygen carries a benzyl group.
    {"AlanylglycineBenzylEster", "CC(N)C(=O)NCC(=O)OCc1ccccc1", {"UNL:1: "}},
    // Hydrides are not the ions or elements of their heavy atom.
    {"HydrogenChloride", "Cl", {"UNL:1: "}},
    {"Ammonia", "N", {"UNL:1: "}},
    {"HydrogenSulfide", "S", {"UNL:1: "}},
    {"Hydroxide", "[OH-]", {"UNL:1: "}},
    {"Dihydrogen", "[H][H]", {"UNL:1: "}},
    // Whole ones keep their names.
    {"Methane", "C", {"CH4:1: "}},
    {"Ammonium", "[NH4+]", {"NH4:1: "}},
    {"Chloride", "[Cl-]", {" CL:1: "}},
    {"Water", "O", {"HOH:1: "}},
    {"Glycerol", "OCC(O)CO", {"GOL:1: "}},
    {"Glycine", "NCC(=O)O", {"GLY:1:A"}},
    // Each connected part on its own: the dipeptide stays, the salt's parts are judged apart.
    {"DipeptideBesideHydrogenChloride", "CC(N)C(=O)NCC(=O)O.Cl",
     {"ALA:1:A", "GLY:2:A", "UNL:1: "}},
    {"GlycineBesideSodiumChloride", "NCC(=O)O.[Na+].[Cl-]", {"GLY:1:A", " NA:1: ", " CL:2: "}},
};

class OneLigand : public testing::TestWithParam<LigandCase> {};

TEST_P(OneLigand, PartsOnlyResemblingResiduesAreOneHeteroGroup) {
  QZGraphMolecule mol;
  Perceive(mol, GetParam().smiles, QZPartialResidues::OneLigand);
  EXPECT_EQ(Residues(mol), GetParam().residues);
}

INSTANTIATE_TEST_SUITE_P(Molecules, OneLigand, testing::ValuesIn(kLigandCases),
                         [](const testing::TestParamInfo<LigandCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(KeepRecognised, ClorazepicAcidKeepsItsGlycineBesideTheRest) {
  QZGraphMolecule mol;
  Perceive(mol, "OC(=O)C1N=C(c2ccccc2)c2cc(Cl)ccc2NC1=O", QZPartialResidues::KeepRecognised);
  EXPECT_EQ(Residues(mol), (std::set<std::string>{"GLY:1:A", "UNK:1:A"}));
}

// A reader that takes a residue's bonds from its component makes C-O double and C-OXT single.
TEST(CarboxylOxygens, TheDoublyBondedOneIsO) {
  for (const char* smiles : {"NCC(=O)O", "NCC(O)=O"}) {
    SCOPED_TRACE(smiles);
    QZGraphMolecule mol;
    Perceive(mol, smiles, QZPartialResidues::KeepRecognised);
    for (const QZAtomBase* atom : QZMolTesting::Atoms(mol)) {
      if (!atom->IsOxygen()) continue;
      uint32_t carbonOrder = 0;
      for (QZIterHandle<QZBondBase> bond(atom->GetBonds()); bond; ++bond)
        if (bond->GetNbr(atom)->IsCarbon()) carbonOrder = bond->GetOrder();
      EXPECT_EQ(std::string(atom->GetName()), carbonOrder == 2 ? " O  " : " OXT");
    }
  }
}

}  // namespace

}  // namespace qzresidueperceptionligands_test
