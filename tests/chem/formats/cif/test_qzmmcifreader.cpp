// The mmCIF reader: models (the first read, the others queued, each with its bonds), alternate
// locations, residue records (padded names, fragment numbers), ANISOU, the bonds of components,
// LINK records and amide bonds, and failures that are warnings.
#include "chem/formats/cif/qzmmcifreader.h"

#include <gtest/gtest.h>

#include <cstdio>  // for std::snprintf
#include <string>  // for std::string
#include <vector>  // for std::vector

#include "chem/formats/cif/qzcifflavors.h"        // for QZChem::QZIFlavor::MMCIF
#include "chem/formats/qzanisou.h"                // for QZChem::QZGetAnisou
#include "chem/formats/qzmolannotations.h"        // for QZChem::QZGetCIFBlockText
#include "chem/io/qzformat.h"                     // for QZChem::QZFlavor
#include "chem/model/qzbondbase.h"                // for QZChem::QZBondBase
#include "chem/model/qzgraphmolecule.h"           // for QZChem::QZGraphMolecule
#include "chem/perception/residue/qzresidue.h"    // for QZChem::QZGetAtomResidue
#include "tests/chem/formats/cif/qzciftesting.h"  // for QZCIFTesting::ReadAll

namespace qzmmcifreader_test {

using QZCIFTesting::Atoms;
using QZCIFTesting::ReadAll;
using QZChem::QZGetAtomResidue;

// No perception after the read: only the reader's own bonds.
constexpr uint32_t kReaderOnly = QZChem::QZFlavor::PerceiveRings;
constexpr uint32_t kAllAltLocs = kReaderOnly | QZChem::QZIFlavor::MMCIF::AllAltLocs;

struct Site {
  const char* name;
  const char* element;
  const char* residue;
  int number;
  double x;
  double y = 0.0;
  double z = 0.0;
  char chain = 'A';
  int entity = 1;
  char altloc = '.';
  int model = 1;
  const char* group = "ATOM";
  char insertion = '?';
};

const char* const kSiteHeader =
    "loop_\n_atom_site.group_PDB\n_atom_site.id\n_atom_site.type_symbol\n"
    "_atom_site.label_atom_id\n_atom_site.label_alt_id\n_atom_site.label_comp_id\n"
    "_atom_site.label_asym_id\n_atom_site.label_entity_id\n_atom_site.label_seq_id\n"
    "_atom_site.pdbx_PDB_ins_code\n_atom_site.Cartn_x\n_atom_site.Cartn_y\n_atom_site.Cartn_z\n"
    "_atom_site.occupancy\n_atom_site.B_iso_or_equiv\n_atom_site.auth_seq_id\n"
    "_atom_site.auth_asym_id\n_atom_site.pdbx_PDB_model_num\n";

std::string Sites(const std::vector<Site>& sites) {
  std::string text = kSiteHeader;
  int serial = 0;
  for (const Site& s : sites) {
    char line[256];
    std::snprintf(line, sizeof line, "%s %d %s \"%s\" %c %s %c %d %d %c %.3f %.3f %.3f 1.0 20.0 %d %c %d\n",
                  s.group, ++serial, s.element, s.name, s.altloc, s.residue, s.chain, s.entity,
                  s.number, s.insertion, s.x, s.y, s.z, s.number, s.chain, s.model);
    text += line;
  }
  return text;
}

// Bonds of components as "_chem_comp_bond" rows "comp atom1 atom2 order aromatic".
std::string ComponentBonds(const std::vector<std::string>& rows) {
  std::string text =
      "loop_\n_chem_comp_bond.comp_id\n_chem_comp_bond.atom_id_1\n_chem_comp_bond.atom_id_2\n"
      "_chem_comp_bond.value_order\n_chem_comp_bond.pdbx_aromatic_flag\n"
      "_chem_comp_bond.pdbx_stereo_config\n";
  for (const std::string& row : rows) text += row + " N\n";
  return text;
}

std::string ComponentAtoms(const std::vector<std::string>& rows) {
  std::string text =
      "loop_\n_chem_comp_atom.comp_id\n_chem_comp_atom.atom_id\n_chem_comp_atom.type_symbol\n";
  for (const std::string& row : rows) text += row + "\n";
  return text;
}

std::string Block(const std::string& name, const std::string& body) {
  return "data_" + name + "\n_entry.id " + name + "\n" + body;
}

// Glycine 1 and 2 of chain A, 1.33 apart at the peptide bond.
// The last oxygen stands out of the plane: flat sites would be read as a drawing.
std::vector<Site> Dipeptide(int model = 1) {
  std::vector<Site> sites = {
      {"N", "N", "GLY", 1, 0.0}, {"CA", "C", "GLY", 1, 1.45}, {"C", "C", "GLY", 1, 2.0, 1.4},
      {"O", "O", "GLY", 1, 1.3, 2.4}, {"N", "N", "GLY", 2, 3.3, 1.4}, {"CA", "C", "GLY", 2, 4.2, 2.5},
      {"C", "C", "GLY", 2, 5.6, 2.0}, {"O", "O", "GLY", 2, 6.0, 0.9, 0.3},
  };
  for (Site& site : sites) site.model = model;
  return sites;
}

std::string GlycineComponent() {
  return ComponentAtoms({"GLY N N", "GLY CA C", "GLY C C", "GLY O O"}) +
         ComponentBonds({"GLY N CA SING N", "GLY CA C SING N", "GLY C O DOUB N"});
}

const QZChem::QZBondBase* BondOf(const QZChem::QZMolBase& mol, size_t a, size_t b) {
  const auto atoms = Atoms(mol);
  return mol.GetBond(atoms.at(a), atoms.at(b));
}

TEST(QZReadMMCIF, ModelsAreQueuedAndEachHasItsBonds) {
  std::vector<Site> sites;
  for (int model = 1; model <= 3; ++model) {
    for (const Site& site : Dipeptide(model)) sites.push_back(site);
  }
  const std::string text = Block("NMR", GlycineComponent() + Sites(sites)) +
                           Block("NEXT", Sites({{"O", "O", "HOH", 1, 9.0, 0, 0, 'B', 2, '.',
                                                 1, "HETATM"}}));
  const auto mols = ReadAll(text, QZChem::QZFormat::MMCIF, kReaderOnly);
  ASSERT_EQ(mols.size(), 4u);
  for (int model = 1; model <= 3; ++model) {
    const QZChem::QZMolBase& mol = *mols[model - 1];
    SCOPED_TRACE(model);
    ASSERT_EQ(mol.NumAtoms(), 8u);
    EXPECT_EQ(QZGetAtomResidue(*Atoms(mol)[0]).ModelNumber, model);
    // Three component bonds per residue and the peptide bond.
    EXPECT_EQ(mol.NumBonds(), 7u);
    ASSERT_NE(BondOf(mol, 2, 3), nullptr);
    EXPECT_EQ(BondOf(mol, 2, 3)->GetOrder(), 2u);
    EXPECT_NE(BondOf(mol, 2, 4), nullptr);
    // Only the molecule read keeps the block.
    EXPECT_EQ(QZChem::QZGetCIFBlockText(mol).empty(), model != 1);
  }
  EXPECT_EQ(std::string(mols[3]->GetTitle()), "NEXT");
  EXPECT_EQ(QZGetAtomResidue(*Atoms(*mols[3])[0]).Name, "HOH");
}

// Flat sites are a drawing: its bonds are the ones the block states, never the distances' (C2 and
// C3, 1.2 A apart, are no bond of the table); the same sites off the plane do get that bond, unless
// the component names C3 too and so states that C3 has no bond.
// Sites at one point (a molecule written without coordinates) join the C of residue 1 to the N of
// residue 2, the way a chain runs, and never the N of residue 1 to the C of residue 2.
TEST(QZReadMMCIF, DrawingsAndSitesAtOnePointKeepTheStatedBonds) {
  const std::string bonds = ComponentBonds({"LIG C1 C2 SING N"});
  const auto ligand = [&](double z, bool namesC3) {
    std::vector<std::string> atoms = {"LIG C1 C", "LIG C2 C"};
    if (namesC3) atoms.push_back("LIG C3 C");
    return Block("LIG", ComponentAtoms(atoms) + bonds +
                            Sites({{"C1", "C", "LIG", 1, 0.0, 0, 0, 'A', 1, '.', 1, "HETATM"},
                                   {"C2", "C", "LIG", 1, 1.5, 0, 0, 'A', 1, '.', 1, "HETATM"},
                                   {"C3", "C", "LIG", 1, 1.5, 1.2, z, 'A', 1, '.', 1, "HETATM"}}));
  };
  const auto flat = ReadAll(ligand(0.0, true));
  ASSERT_EQ(flat.size(), 1u);
  EXPECT_EQ(flat.front()->NumBonds(), 1u);
  EXPECT_EQ(flat.front()->GetDimension(), 2u);
  const auto raised = ReadAll(ligand(0.3, false));
  ASSERT_EQ(raised.size(), 1u);
  EXPECT_NE(BondOf(*raised.front(), 1, 2), nullptr);
  const auto named = ReadAll(ligand(0.3, true));
  ASSERT_EQ(named.size(), 1u);
  EXPECT_EQ(named.front()->NumBonds(), 1u);
  EXPECT_EQ(BondOf(*named.front(), 1, 2), nullptr);

  std::vector<Site> coincident = Dipeptide();
  for (Site& site : coincident) site.x = site.y = site.z = 0.0;
  const auto point = ReadAll(Block("PT", GlycineComponent() + Sites(coincident)));
  ASSERT_EQ(point.size(), 1u);
  EXPECT_EQ(point.front()->NumBonds(), 7u);
  EXPECT_NE(BondOf(*point.front(), 2, 4), nullptr);
  EXPECT_EQ(BondOf(*point.front(), 0, 6), nullptr);
}

// A component bond of no stated order (residues of the name in different resonance forms) is a
// bond all the same, its order the perception's: the carboxylate's C-O2 is made, single until
// then, and not the stated double C=O1.
TEST(QZReadMMCIF, AComponentBondOfNoStatedOrderIsABond) {
  const std::string text =
      Block("ACO", ComponentAtoms({"ACO C1 C", "ACO O1 O", "ACO O2 O"}) +
                       ComponentBonds({"ACO C1 O1 DOUB N", "ACO C1 O2 . N"}) +
                       Sites({{"C1", "C", "ACO", 1, 0.0, 0, 0, 'A', 1, '.', 1, "HETATM"},
                              {"O1", "O", "ACO", 1, 1.25, 0, 0, 'A', 1, '.', 1, "HETATM"},
                              {"O2", "O", "ACO", 1, -0.6, 1.1, 0, 'A', 1, '.', 1, "HETATM"}}));
  const auto mols = ReadAll(text, QZChem::QZFormat::MMCIF, kReaderOnly);
  ASSERT_EQ(mols.size(), 1u);
  ASSERT_EQ(mols.front()->NumBonds(), 2u);
  ASSERT_NE(BondOf(*mols.front(), 0, 1), nullptr);
  EXPECT_EQ(BondOf(*mols.front(), 0, 1)->GetOrder(), 2u);
  ASSERT_NE(BondOf(*mols.front(), 0, 2), nullptr);
  EXPECT_EQ(BondOf(*mols.front(), 0, 2)->GetOrder(), 1u);
}

// A component table's orders are the chemistry: the carbonyl-like C1-O1 (1.21 A, trigonal C1)
// that the orders from 3D make double stays single where the table says so. Without the table
// (control) the geometry decides.
TEST(QZReadMMCIF, StatedComponentOrdersOutlastOrdersFrom3D) {
  const std::string sites = Sites({{"C1", "C", "LIG", 1, 0.0, 0, 0, 'A', 1, '.', 1, "HETATM"},
                                   {"C2", "C", "LIG", 1, 1.5, 0, 0.1, 'A', 1, '.', 1, "HETATM"},
                                   {"O1", "O", "LIG", 1, -0.6, 1.05, 0, 'A', 1, '.', 1, "HETATM"}});
  const std::string table = ComponentAtoms({"LIG C1 C", "LIG C2 C", "LIG O1 O"}) +
                            ComponentBonds({"LIG C1 C2 SING N", "LIG C1 O1 SING N"});
  const auto stated = ReadAll(Block("LIG", table + sites));
  ASSERT_EQ(stated.size(), 1u);
  ASSERT_NE(BondOf(*stated.front(), 0, 2), nullptr);
  EXPECT_EQ(BondOf(*stated.front(), 0, 2)->GetOrder(), 1u);
  const auto perceived = ReadAll(Block("LIG", sites));
  ASSERT_EQ(perceived.size(), 1u);
  ASSERT_NE(BondOf(*perceived.front(), 0, 2), nullptr);
  EXPECT_EQ(BondOf(*perceived.front(), 0, 2)->GetOrder(), 2u);
}

// A small-molecule CIF stream turns into an mmCIF stream at its first macromolecular block. Bonds
// from distances (here N-CA, which no component gives) follow the word the read began with, which
// has every small-molecule bit; hydrogens and the other steps the mmCIF word set on the stream.
TEST(QZReadMMCIF, AStreamTurnedMMCIFPerceivesByTheMMCIFWord) {
  struct Row {
    uint32_t mmcifFlavor;
    bool hydrogens;
  };
  for (const Row& row : {Row{QZChem::QZGetDefaultFlavor(QZChem::QZFormat::MMCIF), true},
                         Row{QZChem::QZFlavor::PerceiveRings, false}}) {
    SCOPED_TRACE(row.mmcifFlavor);
    QZChem::qzmolistream ims;
    ASSERT_TRUE(ims.SetFormat(QZChem::QZFormat::CIF));
    ASSERT_TRUE(ims.SetFlavor(QZChem::QZFormat::MMCIF, row.mmcifFlavor));
    ASSERT_TRUE(ims.openstring(Block("DI", Sites(Dipeptide()))));
    QZChem::QZGraphMolecule mol;
    ASSERT_TRUE(QZChem::QZReadMoleculeLoop(ims, mol));
    EXPECT_EQ(ims.GetFormat(), QZChem::QZFormat::MMCIF);
    ASSERT_EQ(mol.NumAtoms(), 8u);
    EXPECT_NE(BondOf(mol, 0, 1), nullptr);
    uint32_t hydrogens = 0;
    for (const QZChem::QZAtomBase* atom : Atoms(mol)) hydrogens += atom->GetImplicitHCount();
    EXPECT_EQ(hydrogens > 0, row.hydrogens) << hydrogens;
  }
}

// Ethylamine's nitrogen, which the pH model protonates: atom sites that state every charge (as
// ours do) keep it neutral with its two hydrogens; one unknown charge leaves the perception on.
// Its sites are not flat, as a drawing's are.
TEST(QZReadMMCIF, StatedChargesDecideHydrogensAndCharges) {
  struct Row {
    const char* charges[3];
    int charge;
    unsigned hydrogens;
  };
  for (const Row& row : {Row{{"0", "0", "0"}, 0, 2}, Row{{"0", "?", "0"}, 1, 3},
                         Row{{"1", "0", "0"}, 1, 3}}) {
    SCOPED_TRACE(row.charges[1]);
    const std::string sites = Sites({{"N1", "N", "EAM", 1, 0.0, 0, 0, 'A', 1, '.', 1, "HETATM"},
                                     {"C1", "C", "EAM", 1, 1.47, 0, 0, 'A', 1, '.', 1, "HETATM"},
                                     {"C2", "C", "EAM", 1, 2.0, 1.43, 0.3, 'A', 1, '.', 1, "HETATM"}});
    // The sites with a last column of formal charges.
    const std::string last = "_atom_site.pdbx_PDB_model_num\n";
    const size_t rows = sites.find(last) + last.size();
    std::string text = sites.substr(0, rows) + "_atom_site.pdbx_formal_charge\n";
    size_t begin = rows;
    for (const char* charge : row.charges) {
      const size_t end = sites.find('\n', begin);
      text += sites.substr(begin, end - begin) + " " + charge + "\n";
      begin = end + 1;
    }
    text = Block("EAM", text);
    const auto mols = ReadAll(text, QZChem::QZFormat::MMCIF);
    ASSERT_EQ(mols.size(), 1u);
    const QZChem::QZAtomBase* nitrogen = Atoms(*mols.front()).front();
    EXPECT_EQ(nitrogen->GetFormalCharge(), row.charge);
    EXPECT_EQ(nitrogen->GetImplicitHCount(), row.hydrogens);
  }
}

TEST(QZReadMMCIF, OnlyTheFirstAlternateLocationUnlessAllAreAsked) {
  const std::string text = Block(
      "ALT", Sites({{"CA", "C", "SER", 1, 0.0, 0, 0, 'A', 1, 'A'}, {"CA", "C", "SER", 1, 0.5, 0, 0, 'A', 1, 'B'},
                    {"CB", "C", "SER", 1, 1.5}}));
  const auto first = ReadAll(text, QZChem::QZFormat::MMCIF, kReaderOnly);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first.front()->NumAtoms(), 2u);
  EXPECT_EQ(QZGetAtomResidue(*Atoms(*first.front())[0]).AlternateLocation, 'A');
  EXPECT_EQ(QZGetAtomResidue(*Atoms(*first.front())[1]).AlternateLocation, ' ');
  const auto all = ReadAll(text, QZChem::QZFormat::MMCIF, kAllAltLocs);
  ASSERT_EQ(all.size(), 1u);
  ASSERT_EQ(all.front()->NumAtoms(), 3u);
  EXPECT_EQ(QZGetAtomResidue(*Atoms(*all.front())[1]).AlternateLocation, 'B');
}

// Each residue position (chain, number, insertion code) keeps the first alternate location it
// names, whatever the label: numbers (as entries like 3JQH give them) or a B where a residue has
// no A; and whatever the residue: at 4, location A is SER and B THR (microheterogeneity, two
// residues to gemmi), and only SER is kept. One warning counts the others.
TEST(QZReadMMCIF, EachResiduePositionKeepsItsFirstAlternateLocationWithOneWarning) {
  const std::string text = Block("NUM", Sites({{"CA", "C", "SER", 1, 0.0, 0, 0, 'A', 1, '1'},
                                               {"CA", "C", "SER", 1, 0.5, 0, 0, 'A', 1, '2'},
                                               {"CA", "C", "GLY", 2, 3.8, 0, 0, 'A', 1, 'B'},
                                               {"CA", "C", "GLY", 2, 4.0, 0, 0, 'A', 1, 'C'},
                                               {"CA", "C", "ALA", 3, 7.6},
                                               {"CA", "C", "SER", 4, 11.4, 0, 0, 'A', 1, 'A'},
                                               {"CA", "C", "THR", 4, 11.6, 0, 0, 'A', 1, 'B'},
                                               {"CB", "C", "THR", 4, 12.6, 0, 0, 'A', 1, 'B'}}));
  QZCIFTesting::DebugRecording recording;
  const auto mols = ReadAll(text, QZChem::QZFormat::MMCIF, kReaderOnly);
  ASSERT_EQ(mols.size(), 1u);
  std::string kept;
  for (const QZChem::QZAtomBase* atom : Atoms(*mols.front())) {
    kept += QZGetAtomResidue(*atom).AlternateLocation;
  }
  EXPECT_EQ(kept, "1B A");
  EXPECT_EQ(QZGetAtomResidue(*Atoms(*mols.front())[3]).Name, "SER");
  EXPECT_EQ(recording.Count("4 atoms of alternate locations other than the first at each residue "
                            "position"),
            1u);
}

TEST(QZReadMMCIF, ComponentBondsNeverJoinDifferentAlternateLocations) {
  const std::string text = Block(
      "ALTB", ComponentAtoms({"SER CA C", "SER CB C"}) + ComponentBonds({"SER CA CB SING N"}) +
                  Sites({{"CA", "C", "SER", 1, 0.0, 0, 0, 'A', 1, 'A'},
                         {"CA", "C", "SER", 1, 0.0, 1, 0, 'A', 1, 'B'},
                         {"CB", "C", "SER", 1, 1.5, 0, 0, 'A', 1, 'A'},
                         {"CB", "C", "SER", 1, 1.5, 1, 0, 'A', 1, 'B'}}));
  const auto mols = ReadAll(text, QZChem::QZFormat::MMCIF, kAllAltLocs);
  ASSERT_EQ(mols.size(), 1u);
  const QZChem::QZMolBase& mol = *mols.front();
  EXPECT_EQ(mol.NumBonds(), 2u);
  EXPECT_NE(BondOf(mol, 0, 2), nullptr);
  EXPECT_NE(BondOf(mol, 1, 3), nullptr);
  EXPECT_EQ(BondOf(mol, 0, 3), nullptr);
}

TEST(QZReadMMCIF, ResidueRecords) {
  const std::string text =
      Block("REC", Sites({{"P", "P", "DA", 1, 0.0, 0, 0, 'A', 1}, {"CA", "C", "ALA", 1, 5.0, 0, 0, 'B', 1},
                          {"C1", "C", "LIG", 1, 10.0, 0, 0, 'A', 2, '.', 1, "HETATM"},
                          {"O", "O", "HOH", 2, 15.0, 0, 0, 'A', 3, '.', 1, "HETATM", 'X'}}));
  const auto mols = ReadAll(text, QZChem::QZFormat::MMCIF, kReaderOnly);
  ASSERT_EQ(mols.size(), 1u);
  const auto atoms = Atoms(*mols.front());
  ASSERT_EQ(atoms.size(), 4u);
  const QZChem::QZResidue& da = QZGetAtomResidue(*atoms[0]);
  EXPECT_EQ(da.Name, " DA");
  EXPECT_EQ(da.ChainId, "A");
  EXPECT_EQ(da.EntityId, "1");
  EXPECT_EQ(da.SubChainId, "A");
  EXPECT_EQ(da.SequenceId, 1);
  EXPECT_EQ(da.SerialNumber, 1);
  EXPECT_FALSE(da.HetAtom);
  EXPECT_EQ(std::string(atoms[0]->GetName()), " P  ");
  const int fragments[] = {1, 2, 3, 4};
  for (size_t i = 0; i < atoms.size(); ++i) {
    EXPECT_EQ(QZGetAtomResidue(*atoms[i]).FragmentNumber, fragments[i]) << i;
  }
  EXPECT_TRUE(QZGetAtomResidue(*atoms[2]).HetAtom);
  EXPECT_EQ(QZGetAtomResidue(*atoms[3]).Name, "HOH");
  EXPECT_EQ(QZGetAtomResidue(*atoms[3]).InsertCode, 'X');
  EXPECT_EQ(QZGetAtomResidue(*atoms[3]).ResidueNumber, 2);
}

TEST(QZReadMMCIF, FragmentNumbersFollowChainAndEntityOverAllModels) {
  std::vector<Site> sites;
  for (int model = 1; model <= 2; ++model) {
    sites.push_back({"CA", "C", "ALA", 1, 0.0, 0, 0, 'A', 1, '.', model});
    sites.push_back({"CA", "C", "ALA", 1, 5.0, 0, 0, 'B', 1, '.', model});
    sites.push_back({"C1", "C", "LIG", 2, 10.0, 0, 0, 'A', 2, '.', model, "HETATM"});
  }
  const auto mols = ReadAll(Block("FRAG", Sites(sites)), QZChem::QZFormat::MMCIF, kReaderOnly);
  ASSERT_EQ(mols.size(), 2u);
  for (const auto& mol : mols) {
    const auto atoms = Atoms(*mol);
    ASSERT_EQ(atoms.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(QZGetAtomResidue(*atoms[i]).FragmentNumber, i + 1);
  }
}

TEST(QZReadMMCIF, AnisouIsKeptTimesTenThousand) {
  const std::string text = Block(
      "ANI", Sites({{"CA", "C", "ALA", 1, 0.0}, {"CB", "C", "ALA", 1, 1.5}}) +
                 "loop_\n_atom_site_anisotrop.id\n_atom_site_anisotrop.U[1][1]\n"
                 "_atom_site_anisotrop.U[2][2]\n_atom_site_anisotrop.U[3][3]\n"
                 "_atom_site_anisotrop.U[1][2]\n_atom_site_anisotrop.U[1][3]\n"
                 "_atom_site_anisotrop.U[2][3]\n1 0.0123 0.02 0.03 -0.00015 0.0005 0.0006\n");
  const auto mols = ReadAll(text, QZChem::QZFormat::MMCIF, kReaderOnly);
  ASSERT_EQ(mols.size(), 1u);
  int u[6];
  ASSERT_TRUE(QZChem::QZGetAnisouArray(u, *Atoms(*mols.front())[0]));
  EXPECT_EQ(std::vector<int>(u, u + 6), (std::vector<int>{123, 200, 300, -2, 5, 6}));
  EXPECT_FALSE(QZChem::QZGetAnisouArray(u, *Atoms(*mols.front())[1]));
}

TEST(QZReadMMCIF, NucleicAcidsKeepTheirComponentBonds) {
  const std::string text = Block(
      "NUC", ComponentAtoms({"DA \"C1'\" C", "DA \"C2'\" C", "A N1 N"}) +
                 ComponentBonds({"DA \"C1'\" \"C2'\" SING N", "A N1 N1 SING N"}) +
                 Sites({{"C1'", "C", "DA", 1, 0.0}, {"C2'", "C", "DA", 1, 1.5}}));
  const auto mols = ReadAll(text, QZChem::QZFormat::MMCIF, kReaderOnly);
  ASSERT_EQ(mols.size(), 1u);
  EXPECT_EQ(std::string(Atoms(*mols.front())[0]->GetName()), " C1'");
  EXPECT_NE(BondOf(*mols.front(), 0, 1), nullptr);
}

TEST(QZReadMMCIF, DeuteriumTwinsAndRefusedBondTypes) {
  QZCIFTesting::DebugRecording messages;
  const std::string text = Block(
      "DEU", ComponentAtoms({"GLY N N", "GLY H H", "GLY CA C"}) +
                 ComponentBonds({"GLY N H SING N", "GLY N CA AROM N"}) +
                 Sites({{"N", "N", "GLY", 1, 0.0}, {"D", "H", "GLY", 1, 1.0},
                        {"CA", "C", "GLY", 1, -1.45}, {"N", "N", "GLY", 2, 10.0},
                        {"CA", "C", "GLY", 2, 11.45}}));
  const auto mols = ReadAll(text, QZChem::QZFormat::MMCIF, kReaderOnly);
  ASSERT_EQ(mols.size(), 1u);
  EXPECT_NE(BondOf(*mols.front(), 0, 1), nullptr);
  EXPECT_EQ(BondOf(*mols.front(), 0, 2), nullptr);
  EXPECT_EQ(messages.Count("Incorrect bond type from input file."), 2u);
  EXPECT_TRUE(messages.Has("Generated 1 bonds from chem_comp_bond records"));
}

std::string Connection(const std::string& id, const std::string& type, const std::string& one,
                       const std::string& two) {
  return "loop_\n_struct_conn.id\n_struct_conn.conn_type_id\n_struct_conn.ptnr1_auth_asym_id\n"
         "_struct_conn.ptnr1_label_comp_id\n_struct_conn.ptnr1_auth_seq_id\n"
         "_struct_conn.pdbx_ptnr1_PDB_ins_code\n_struct_conn.ptnr1_label_atom_id\n"
         "_struct_conn.ptnr2_auth_asym_id\n_struct_conn.ptnr2_label_comp_id\n"
         "_struct_conn.ptnr2_auth_seq_id\n_struct_conn.pdbx_ptnr2_PDB_ins_code\n"
         "_struct_conn.ptnr2_label_atom_id\n" +
         id + " " + type + " " + one + " " + two + "\n";
}

// A disulfide link is a bond; a hydrogen bond is none.
TEST(QZReadMMCIF, LinkRecordsBondTheirPartners) {
  const std::vector<Site> cysteines = {{"SG", "S", "CYS", 5, 0.0},
                                       {"SG", "S", "CYS", 9, 2.04, 0, 0.2, 'A', 1, '.', 1, "ATOM", 'B'}};
  {
    QZCIFTesting::DebugRecording messages;
    const auto mols = ReadAll(
        Block("SS", Sites(cysteines) + Connection("disulf1", "disulf", "A CYS 5 ? SG", "A CYS 9 B SG")),
        QZChem::QZFormat::MMCIF, kReaderOnly);
    ASSERT_EQ(mols.size(), 1u);
    EXPECT_NE(BondOf(*mols.front(), 0, 1), nullptr);
    EXPECT_TRUE(messages.Has("Generated 1 bonds from LINK records"));
  }
  {
    QZCIFTesting::DebugRecording messages;
    const auto mols = ReadAll(
        Block("HB", Sites(cysteines) + Connection("hydrog1", "hydrog", "A CYS 5 ? SG", "A CYS 9 B SG")),
        QZChem::QZFormat::MMCIF, kReaderOnly);
    ASSERT_EQ(mols.size(), 1u);
    EXPECT_EQ(mols.front()->NumBonds(), 0u);
    EXPECT_TRUE(messages.Has("Ignoring hydrogen bond link record"));
  }
}

// Links the block states are bonds whatever their partners: a metal's coordination in 3D sites
// and in a drawing, a crosslink of two amino acids, and the bonds of R groups (no radius) or of a
// drawing (flat sites), whose lengths show nothing. A partner too far for a bond (another unit
// cell's) still leaves none.
TEST(QZReadMMCIF, StatedLinksOfMetalsAminoAcidsAndDrawingsAreBonds) {
  struct Row {
    const char* what;
    std::vector<Site> sites;
    const char* type;
    const char* one;  // "chain residue number insertion atom"
    const char* two;
    bool bonded;
  };
  const std::vector<Row> rows = {
      {"zinc site",
       {{"SG", "S", "CYS", 5, 0.0}, {"ZN", "Zn", "ZN", 9, 2.3, 0, 0.2, 'A', 2, '.', 1, "HETATM"}},
       "metalc",
       "A CYS 5 ? SG",
       "A ZN 9 ? ZN",
       true},
      {"drawn zinc",
       {{"SG", "S", "CYS", 5, 0.0}, {"ZN", "Zn", "ZN", 9, 1.0, 0, 0, 'A', 2, '.', 1, "HETATM"}},
       "metalc",
       "A CYS 5 ? SG",
       "A ZN 9 ? ZN",
       true},
      {"isopeptide",
       {{"NZ", "N", "LYS", 5, 0.0}, {"CD", "C", "GLU", 9, 1.33, 0, 0.2}},
       "covale",
       "A LYS 5 ? NZ",
       "A GLU 9 ? CD",
       true},
      {"R groups",
       {{"R1", "X", "UNL", 5, 0.0}, {"R2", "X", "UNL", 9, 1.5, 0, 0.2}},
       "covale",
       "A UNL 5 ? R1",
       "A UNL 9 ? R2",
       true},
      {"drawing",
       {{"C1", "C", "UNL", 5, 0.0}, {"CL1", "Cl", "UNL", 9, 0.8}},
       "covale",
       "A UNL 5 ? C1",
       "A UNL 9 ? CL1",
       true},
      {"too far",
       {{"NZ", "N", "LYS", 5, 0.0}, {"CD", "C", "GLU", 9, 6.0, 0, 0.2}},
       "covale",
       "A LYS 5 ? NZ",
       "A GLU 9 ? CD",
       false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const auto mols =
        ReadAll(Block("LK", Sites(row.sites) + Connection("link1", row.type, row.one, row.two)),
                QZChem::QZFormat::MMCIF, kReaderOnly);
    ASSERT_EQ(mols.size(), 1u);
    EXPECT_EQ(BondOf(*mols.front(), 0, 1) != nullptr, row.bonded);
  }
}

// A repeated component bond row is left out once for the component, however many residues use it;
// a repeated connection keeps the bond the first made. Both warn and keep the first bond.
TEST(QZReadMMCIF, RepeatedBondRowsMergeIntoTheFirst) {
  const std::vector<Site> cysteines = {{"SG", "S", "CYS", 5, 0.0},
                                       {"SG", "S", "CYS", 9, 2.04, 0, 0, 'A', 1, '.', 1, "ATOM", 'B'}};
  struct Case {
    const char* what;
    std::string text;
    size_t first, second;  // the atoms of the repeated bond
    uint32_t order;        // the first row's
    const char* warning;
  };
  const Case cases[] = {
      {"component row", Block("REPC", ComponentAtoms({"GLY N N", "GLY CA C", "GLY C C", "GLY O O"}) +
                                          ComponentBonds({"GLY N CA SING N", "GLY CA C SING N",
                                                          "GLY C O DOUB N", "GLY O C SING N"}) +
                                          Sites(Dipeptide())),
       2, 3, 2, "Repeated bond between atoms O and C of \"GLY\""},
      {"connection", Block("REPS", Sites(cysteines) +
                                       Connection("disulf1", "disulf", "A CYS 5 ? SG", "A CYS 9 B SG") +
                                       "disulf2 disulf A CYS 9 B SG A CYS 5 ? SG\n"),
       0, 1, 1, "Repeated bond between atoms 2 and 1 of "},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.what);
    QZCIFTesting::DebugRecording messages;
    const auto mols = ReadAll(row.text, QZChem::QZFormat::MMCIF, kReaderOnly);
    ASSERT_EQ(mols.size(), 1u);
    const QZChem::QZBondBase* bond = BondOf(*mols.front(), row.first, row.second);
    ASSERT_NE(bond, nullptr);
    EXPECT_EQ(bond->GetOrder(), row.order);
    EXPECT_EQ(messages.Count(row.warning), 1u) << testing::PrintToString(messages.Texts());
  }
}

TEST(QZReadMMCIF, AmideBondsJoinResiduesNumberedOneApartInAnyChain) {
  const std::string text = Block("AMI", Sites({{"C", "C", "ALA", 10, 0.0}, {"N", "N", "ALA", 11, 1.4, 0, 0, 'B'},
                                               {"N", "N", "ALA", 13, 0.0, 1.4}}));
  const auto mols = ReadAll(text, QZChem::QZFormat::MMCIF, kReaderOnly);
  ASSERT_EQ(mols.size(), 1u);
  EXPECT_EQ(mols.front()->NumBonds(), 1u);
  EXPECT_NE(BondOf(*mols.front(), 0, 1), nullptr);
}

// The polymer search joins C to the N of the next residue within 1.5 A and O3' to the P of the
// next nucleotide within 1.9 A, never backwards; a chain long enough to be searched by hashing
// (over a hundred sites, a third of them neither) is joined from end to end.
TEST(QZReadMMCIF, PolymerSearchChainsPeptidesAndNucleotides) {
  struct Case {
    const char* what;
    std::vector<Site> sites;
    uint32_t bonds;
  };
  std::vector<Site> strand;
  for (int i = 0; i < 40; ++i) {
    strand.push_back({"P", "P", "DA", i + 1, 3.0 * i});
    strand.push_back({"O3'", "O", "DA", i + 1, 3.0 * i + 1.4});
    strand.push_back({"C1'", "C", "DA", i + 1, 3.0 * i, 5.0});
  }
  const std::vector<Case> cases = {
      {"peptide", {{"C", "C", "ALA", 1, 0.0}, {"N", "N", "ALA", 2, 1.33}}, 1},
      {"stretched peptide", {{"C", "C", "ALA", 1, 0.0}, {"N", "N", "ALA", 2, 1.6}}, 0},
      {"phosphodiester", {{"O3'", "O", "DG", 1, 0.0}, {"P", "P", "DA", 2, 1.6}}, 1},
      {"stretched phosphodiester", {{"O3'", "O", "DG", 1, 0.0}, {"P", "P", "DA", 2, 1.95}}, 0},
      {"backwards", {{"P", "P", "DG", 1, 0.0}, {"O3'", "O", "DA", 2, 1.6}}, 0},
      {"strand", strand, 39},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.what);
    const auto mols = ReadAll(Block("POLY", Sites(row.sites)), QZChem::QZFormat::MMCIF,
                              kReaderOnly);
    ASSERT_EQ(mols.size(), 1u);
    EXPECT_EQ(mols.front()->NumBonds(), row.bonds);
  }
}

TEST(QZReadMMCIF, FailuresAreWarnings) {
  struct Case {
    std::string text;
    const char* warning;
  };
  const Case cases[] = {
      {"data_BAD\nloop_\n_atom_site.id\n_atom_site.type_symbol\n_atom_site.label_atom_id\n"
       "_atom_site.Cartn_x\n_atom_site.Cartn_y\n_atom_site.Cartn_z\n1 C CA 0 0 0\n",
       "Failed to parse MMCIF file, file is potentially incomplete or corrupted: Neither "
       "_atom_site.label_asym_id nor auth_asym_id found"},
      {Block("NOALT", "loop_\n_atom_site.id\n_atom_site.type_symbol\n_atom_site.label_atom_id\n"
                      "_atom_site.label_asym_id\n_atom_site.Cartn_x\n1 C CA A 0\n"),
       "file is potentially incomplete or corrupted: Missing column _atom_site.label_alt_id"},
      {"data_BAD\n_atom_site.id 'open\n",
       "Failed to parse MMCIF file, header data is potentially incomplete or corrupted: "},
      {Block("BADORDER", ComponentAtoms({"GLY N N"}) + ComponentBonds({"GLY N CA XX N"}) +
                             Sites({{"N", "N", "GLY", 1, 0.0}})),
       "file is potentially incomplete or corrupted: Unexpected bond type: XX"},
      {Block("NOCOLUMN", "loop_\n_chem_comp_bond.comp_id\n_chem_comp_bond.atom_id_1\nGLY N\n" +
                             ComponentAtoms({"GLY N N"}) + Sites({{"N", "N", "GLY", 1, 0.0}})),
       "file is potentially incomplete or corrupted"},
  };
  for (const Case& c : cases) {
    QZCIFTesting::DebugRecording messages;
    EXPECT_TRUE(ReadAll(c.text).empty()) << c.text;
    EXPECT_TRUE(messages.Has(c.warning)) << c.text;
  }
}

}  // namespace qzmmcifreader_test
