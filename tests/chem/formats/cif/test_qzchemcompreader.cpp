// The chemical-component reader: one residue named after the component, PDB-style names,
// coordinates, charges of either sign, bond orders and aromatic flags, refused layouts and bonds,
// and the metadata kept without the atom and bond tables.
#include "chem/formats/cif/qzchemcompreader.h"

#include <gtest/gtest.h>

#include <fstream>  // for std::ifstream
#include <sstream>  // for std::stringstream
#include <string>   // for std::string

#include "chem/formats/cif/qzcifmetadata.h"         // for QZChem::QZCIFMetadata
#include "chem/formats/cif/qzmmcifperception.h"     // for QZChem::QZMMCIFStatedChargesMark
#include "chem/formats/qzmolannotations.h"          // for QZChem::QZGetCIFBlockText
#include "chem/model/qzbondbase.h"                  // for QZChem::QZBondBase
#include "chem/model/qzgraphmolecule.h"             // for QZChem::QZGraphMolecule
#include "chem/perception/residue/qzresidue.h"      // for QZChem::QZGetAtomResidue
#include "foundation/qziterhandle.h"                // for QZSystem::QZIterHandle
#include "foundation/qzstringutil.h"                // for QZSystem::QZTrim
#include "tests/chem/formats/cif/qzciftesting.h"    // for QZCIFTesting::ReadAll
#include "tests/qzrealdata.h"                       // for QZ_SKIP_WITHOUT_REAL_DATA

namespace qzchemcompreader_test {

using QZCIFTesting::Atoms;
using QZCIFTesting::ReadAll;

const char* const kAtomHeader =
    "loop_\n_chem_comp_atom.comp_id\n_chem_comp_atom.atom_id\n_chem_comp_atom.type_symbol\n"
    "_chem_comp_atom.charge\n";
const char* const kCoordinateColumns =
    "_chem_comp_atom.model_Cartn_x\n_chem_comp_atom.model_Cartn_y\n_chem_comp_atom.model_Cartn_z\n";
const char* const kBondHeader =
    "loop_\n_chem_comp_bond.comp_id\n_chem_comp_bond.atom_id_1\n_chem_comp_bond.atom_id_2\n"
    "_chem_comp_bond.value_order\n_chem_comp_bond.pdbx_aromatic_flag\n";

std::string Component(const std::string& atoms, const std::string& bonds, bool coordinates) {
  return std::string("data_LIG\n_chem_comp.id LIG\n_chem_comp.name 'a ligand'\n") + kAtomHeader +
         (coordinates ? kCoordinateColumns : "") + atoms + kBondHeader + bonds;
}

TEST(QZReadChemCompCIF, OneResidueWithNamesOrdersAndAromaticFlags) {
  const std::string text = Component(
      "LIG C1 C 0 1.0 2.0 3.0\nLIG N1 N 1 0.0 0.0 1.4\nLIG O1 O -1 0.0 1.2 0.0\n"
      "LIG FE FE 0.5 9.0 9.0 9.0\nLIG D1 D 0 0.0 0.0 -1.0\n",
      "LIG C1 N1 SING Y\nLIG C1 O1 DOUB N\nLIG N1 D1 TRIP N\n", true);
  // The reader alone: the read loop's perception would set charges and aromaticity anew.
  QZChem::qzmolistream ims;
  QZChem::QZGraphMolecule mol;
  ASSERT_TRUE(QZChem::QZReadChemCompCIF(ims, mol, "LIG", text));
  EXPECT_EQ(std::string(mol.GetTitle()), "LIG");
  EXPECT_EQ(mol.GetDimension(), 3u);
  const auto atoms = Atoms(mol);
  ASSERT_EQ(atoms.size(), 5u);
  EXPECT_EQ(std::string(atoms[0]->GetName()), " C1 ");
  EXPECT_EQ(std::string(atoms[3]->GetName()), "FE  ");
  EXPECT_EQ(atoms[4]->GetAtomicNum(), 1u);
  for (const QZChem::QZAtomBase* atom : atoms) {
    EXPECT_EQ(QZChem::QZGetAtomResidue(*atom).Name, "LIG");
  }
  float xyz[3];
  mol.GetCoords(atoms[0], xyz);
  EXPECT_FLOAT_EQ(xyz[2], 3.0f);
  // Integral charges of either sign are formal charges; a fractional one is partial only.
  EXPECT_EQ(atoms[1]->GetFormalCharge(), 1);
  EXPECT_EQ(atoms[2]->GetFormalCharge(), -1);
  EXPECT_FLOAT_EQ(atoms[2]->GetPartialCharge(), -1.0f);
  EXPECT_EQ(atoms[3]->GetFormalCharge(), 0);
  EXPECT_FLOAT_EQ(atoms[3]->GetPartialCharge(), 0.5f);
  ASSERT_NE(mol.GetBond(atoms[0], atoms[1]), nullptr);
  EXPECT_TRUE(mol.GetBond(atoms[0], atoms[1])->IsAromatic());
  EXPECT_EQ(mol.GetBond(atoms[0], atoms[2])->GetOrder(), 2u);
  EXPECT_EQ(mol.GetBond(atoms[1], atoms[4])->GetOrder(), 3u);
}

// The bonds as "name-name:order" in molecule order, and the formal charges, of a read.
std::string Chemistry(const QZChem::QZMolBase& mol) {
  std::string text;
  for (QZSystem::QZIterHandle<QZChem::QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    text += QZSystem::QZTrim(bond->GetBgn()->GetName()) + "-" +
            QZSystem::QZTrim(bond->GetEnd()->GetName()) + ":" + std::to_string(bond->GetOrder()) +
            " ";
  }
  text += "charges";
  for (const QZChem::QZAtomBase* atom : Atoms(mol)) {
    text += " " + std::to_string(atom->GetFormalCharge());
    if (atom->GetIsotope() != 0) text += "@" + std::to_string(atom->GetIsotope());
  }
  return text;
}

// Through the read loop with its default perception, a component keeps the bonds, orders and
// charges its tables state, whatever its idealised coordinates would suggest.
TEST(QZReadChemCompCIF, TheTablesAreTheChemistry) {
  struct Case {
    const char* what;
    const char* atoms;
    const char* bonds;
    const char* chemistry;
  };
  const Case cases[] = {
      {"carbon monoxide, charged at both ends", "LIG C C -1 0 0 0\nLIG O O 1 0 0 1.13\n",
       "LIG C O TRIP N\n", "C-O:3 charges -1 1"},
      {"a metal bound to sulfur and to two chlorines closer to each other than to it",
       "LIG RH RH 0 0 0 0\nLIG S1 S 0 2.3 0 0\nLIG CL1 CL 0 0 2.3 0\nLIG CL2 CL 0 0 2.3 1.9\n"
       "LIG H1 H 0 3.0 0.9 0\n",
       "LIG RH S1 SING N\nLIG RH CL1 SING N\nLIG RH CL2 SING N\nLIG S1 H1 SING N\n",
       "RH-S1:1 RH-CL1:1 RH-CL2:1 S1-H1:1 charges 0 0 0 0 0"},
      {"a hydrogen the table bonds to the farther carbon",
       "LIG CA C 0 0 0 0\nLIG CB C 0 1.5 0 0\nLIG HB H 0 0.7 0.6 0\n",
       "LIG CA CB SING N\nLIG CB HB SING N\n", "CA-CB:1 CB-HB:1 charges 0 0 0"},
      {"deuterium", "LIG O O 1 0 0 0\nLIG D1 D 0 0.96 0 0\nLIG D2 D 0 -0.3 0.9 0\n",
       "LIG O D1 SING N\nLIG O D2 SING N\n", "O-D1:1 O-D2:1 charges 1 0@2 0@2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto mols = ReadAll(Component(c.atoms, c.bonds, true));
    ASSERT_EQ(mols.size(), 1u);
    EXPECT_EQ(Chemistry(*mols[0]), c.chemistry);
    EXPECT_FALSE(mols[0]->HasDataByName(QZChem::QZChemCompReadMark));
  }
}

// The charge column states each atom's charged state, so the hydrogens only complete it: the pH
// model would protonate the tertiary amine of trimethylamine, written by us or in the dictionary.
TEST(QZReadChemCompCIF, StatedChargesDecideTheHydrogens) {
  std::string hydrogens;
  std::string hydrogenBonds;
  for (int carbon = 1; carbon <= 3; ++carbon) {
    for (int k = 1; k <= 3; ++k) {
      const std::string name = "H" + std::to_string(carbon) + std::to_string(k);
      hydrogens += "LIG " + name + " H 0\n";
      hydrogenBonds += "LIG C" + std::to_string(carbon) + " " + name + " SING N\n";
    }
  }
  const std::string heavy = "LIG N1 N 0\nLIG C1 C 0\nLIG C2 C 0\nLIG C3 C 0\n";
  const std::string heavyBonds = "LIG N1 C1 SING N\nLIG N1 C2 SING N\nLIG N1 C3 SING N\n";
  struct Case {
    const char* what;
    std::string atoms;
    std::string bonds;
    unsigned carbonHydrogens;  // implicit, on each methyl
  };
  const Case cases[] = {
      {"every hydrogen an atom", heavy + hydrogens, heavyBonds + hydrogenBonds, 0},
      {"no hydrogen atoms", heavy, heavyBonds, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto mols = ReadAll(Component(c.atoms, c.bonds, false));
    ASSERT_EQ(mols.size(), 1u);
    for (const QZChem::QZAtomBase* atom : Atoms(*mols[0])) {
      SCOPED_TRACE(atom->GetName());
      EXPECT_EQ(atom->GetFormalCharge(), 0);
      EXPECT_EQ(atom->GetImplicitHCount(), atom->IsCarbon() ? c.carbonHydrogens : 0u);
    }
    EXPECT_FALSE(mols[0]->HasDataByName(QZChem::QZMMCIFStatedChargesMark));
  }
}

TEST(QZReadChemCompCIF, MetadataKeepsTheRestOfTheBlock) {
  const auto mols = ReadAll(Component("LIG C1 C 0\nLIG C2 C 0\n", "LIG C1 C2 SING N\n", false));
  ASSERT_EQ(mols.size(), 1u);
  const QZChem::QZCIFMetadata set(QZChem::QZGetCIFBlockText(*mols.front()));
  EXPECT_TRUE(set.HasCategory("_chem_comp."));
  EXPECT_FALSE(set.HasCategory("_chem_comp_atom."));
  EXPECT_FALSE(set.HasCategory("_chem_comp_bond."));
  EXPECT_EQ(set.GetBlockName(), "LIG");
}

// Atoms all at the origin are no geometry: the molecule has no dimension, so nothing is perceived
// from its coordinates.
TEST(QZReadChemCompCIF, WithoutCoordinatesAtomsStayAtTheOrigin) {
  const auto mols = ReadAll(Component("LIG C1 C 0\nLIG C2 C 0\n", "LIG C1 C2 SING N\n", false));
  ASSERT_EQ(mols.size(), 1u);
  EXPECT_EQ(mols.front()->GetDimension(), 0u);
  float xyz[3] = {1, 1, 1};
  mols.front()->GetCoords(Atoms(*mols.front())[1], xyz);
  EXPECT_EQ(xyz[0], 0.0f);
}

TEST(QZReadChemCompCIF, ABondToAMissingAtomFailsWithAWarning) {
  QZCIFTesting::DebugRecording messages;
  const std::string text =
      Component("LIG C1 C 0\nLIG C2 C 0\n", "LIG C1 XX SING N\nLIG C1 C2 SING N\n", false);
  EXPECT_TRUE(ReadAll(text).empty());
  EXPECT_EQ(messages.Count("Bond between C1 and XX is incorrect."), 1u);
}

TEST(QZReadChemCompCIF, RefusedContent) {
  struct Case {
    std::string text;
    const char* warning;  // null: none of the reader's own
  };
  const Case cases[] = {
      {Component("LIG C1 C 0\nLIG C2 C 0\n", "LIG C1 C2 aromatic N\n", false), nullptr},
      {Component("LIG C1 C 0\nLIG C2 C 0\n", "LIG C1 C2 SING N\n", false) + "_cell.length_a 10\n",
       "Content does not follow the expected form for a chemical component CIF file."},
      {Component("LIG C1 C 0\n", "LIG C1 C1 bogus N\n", false),
       "Failed to parse Chem Comp file, header data is potentially incomplete or corrupted: "
       "Unexpected bond type: bogus"},
      {"data_LIG\n_chem_comp.id LIG\nloop_\n_chem_comp_atom.atom_id\n'open\n",
       "Failed to parse Chem Comp file, header data is potentially incomplete or corrupted"},
  };
  for (const Case& c : cases) {
    QZCIFTesting::DebugRecording messages;
    EXPECT_TRUE(ReadAll(c.text).empty()) << c.text;
    if (c.warning) {
      EXPECT_TRUE(messages.Has(c.warning)) << c.text;
    }
  }
}

// The components of the wwPDB dictionary: every atom and every listed bond, with its order.
TEST(QZReadChemCompCIF, RealComponents) {
  if (!QZRealData::HaveRealData("mmcif")) QZ_SKIP_WITHOUT_REAL_DATA("no real mmCIF files");
  struct Case {
    const char* file;
    uint32_t atoms;
    uint32_t bonds;
  };
  for (const Case& c : {Case{"ALA", 13, 12}, Case{"ATP", 47, 49}, Case{"HEM", 75, 82}}) {
    std::ifstream in(std::string(QZTestDirs::RealData()) + "/mmcif/" + c.file + ".cif");
    std::stringstream text;
    text << in.rdbuf();
    // Without perception, which would add and prune bonds by distance.
    const auto mols = ReadAll(text.str(), QZChem::QZFormat::MMCIF, QZChem::QZFlavor::PerceiveRings);
    ASSERT_EQ(mols.size(), 1u) << c.file;
    EXPECT_EQ(mols.front()->NumAtoms(), c.atoms) << c.file;
    EXPECT_EQ(mols.front()->NumBonds(), c.bonds) << c.file;
  }
}

}  // namespace qzchemcompreader_test
