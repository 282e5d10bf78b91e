// The mmCIF writer: connection names, component descriptions and tables (formula text, byte order,
// nucleotide types), block names, the chemical-component document's item order, the options that
// switch categories between stored and regenerated, stored descriptions kept as read, the
// microheterogeneity column of sequences, entity ids, and failures that are warnings.
#include "chem/formats/cif/qzmmcifwriter.h"

#include <gtest/gtest.h>

#include <algorithm>  // for std::find, std::unique
#include <string>     // for std::string
#include <vector>     // for std::vector

#include "chem/formats/cif/qzcifblockname.h"      // for QZChem::QZWritableCIFBlockName
#include "chem/formats/cif/qzcifflavors.h"        // for QZChem::QZOFlavor::MMCIF
#include "chem/formats/cif/qzcifmetadata.h"       // for QZChem::QZCIFMetadata
#include "chem/formats/cif/qzcifoptions.h"        // for QZChem::QZCIFOptions
#include "chem/formats/cif/qzcifparse.h"          // for QZChem::QZParseCIFText
#include "chem/formats/cif/qzmmcifstructure.h"    // for QZChem::QZSpacedFormula, ...
#include "chem/formats/dispatch/qzwritemolecule.h"  // for QZChem::QZWriteMoleculeByFormat
#include "chem/formats/qzmolannotations.h"        // for QZChem::QZSetCIFBlockText
#include "chem/io/qzwriteresult.h"                // for QZChem::QZWriteResult
#include "chem/io/qzformat.h"                     // for QZChem::QZFormat
#include "chem/io/qzmolstream.h"                  // for QZChem::qzmolostream
#include "chem/model/qzgraphmolecule.h"           // for QZChem::QZGraphMolecule
#include "chem/perception/qzsecondarystructure.h"  // for QZChem::QZPackResidueCode
#include "chem/perception/residue/qzresidue.h"    // for QZChem::QZResidue
#include "foundation/qziterhandle.h"              // for QZSystem::QZIterHandle
#include "tests/chem/formats/cif/qzciftesting.h"  // for QZCIFTesting::DebugRecording

namespace qzmmcifwriter_test {

namespace {

using QZChem::QZAtomBase;
using QZChem::QZCIFOptionSlot::PerceiveChemComp;
using QZChem::QZCIFOptionSlot::PerceiveEntity;
using QZChem::QZCIFOptionSlot::PerceiveStruct;

struct Place {
  const char* residue;
  int number;
  char chain = 'A';
  bool hetero = false;
  char insertion = ' ';
};

QZAtomBase* Add(QZChem::QZMolBase& mol, uint32_t element, const char* name, const Place& place,
                double x, double y = 0.0, double z = 0.0) {
  QZAtomBase* atom = mol.NewAtom(element);
  atom->SetName(name);
  const float xyz[3] = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
  mol.SetCoords(atom, xyz);
  QZChem::QZResidue record;
  record.Name = place.residue;
  record.ResidueNumber = place.number;
  record.ChainId = std::string(1, place.chain);
  record.HetAtom = place.hetero;
  record.InsertCode = place.insertion;
  QZChem::QZSetAtomResidue(*atom, record);
  return atom;
}

// Backbone atoms N, CA, C, O of an amino acid at x; returns {N, C}.
std::vector<QZAtomBase*> AminoAcid(QZChem::QZMolBase& mol, const Place& place, double x) {
  QZAtomBase* n = Add(mol, 7, " N  ", place, x);
  QZAtomBase* ca = Add(mol, 6, " CA ", place, x + 1.4);
  QZAtomBase* c = Add(mol, 6, " C  ", place, x + 2.8);
  QZAtomBase* o = Add(mol, 8, " O  ", place, x + 2.8, 1.2);
  mol.NewBond(n, ca, 1);
  mol.NewBond(ca, c, 1);
  mol.NewBond(c, o, 2);
  return {n, c};
}

gemmi::cif::Block Written(const QZChem::QZMolBase& mol, const QZChem::QZCIFOptions& options) {
  std::string text;
  size_t length = 0;
  EXPECT_TRUE(QZChem::QZMakeMMCIFText(mol, text, length, options));
  EXPECT_EQ(length, text.size());
  gemmi::cif::Document document = QZChem::QZParseCIFText(text);
  EXPECT_EQ(document.blocks.size(), 1u);
  return document.blocks.empty() ? gemmi::cif::Block("") : document.blocks.front();
}

QZChem::QZCIFOptions Options(std::vector<unsigned int> on) {
  QZChem::QZCIFOptions options;
  for (unsigned int slot : on) options.Switch(slot, true);
  return options;
}

std::vector<std::string> Column(gemmi::cif::Block& block, const std::string& tag) {
  std::vector<std::string> values;
  gemmi::cif::Column column = block.find_values(tag);
  for (const std::string& value : column) values.push_back(gemmi::cif::as_string(value));
  return values;
}

// Two cysteines joined by two disulfides' worth of sulfur pairs, a zinc on a histidine, a
// ligand on a lysine, and peptide bonds between the amino acids.
QZChem::QZGraphMolecule ConnectedProtein() {
  QZChem::QZGraphMolecule mol;
  mol.SetTitle("links");
  std::vector<QZAtomBase*> previous;
  std::vector<QZAtomBase*> sulfurs;
  const char* const names[] = {"CYS", "CYS", "CYS", "CYS", "HIS", "LYS"};
  QZAtomBase* histidine = nullptr;
  QZAtomBase* lysine = nullptr;
  for (int i = 0; i < 6; ++i) {
    const Place place{names[i], i + 1};
    std::vector<QZAtomBase*> backbone = AminoAcid(mol, place, 4.0 * i);
    if (!previous.empty()) mol.NewBond(previous[1], backbone[0], 1);
    previous = backbone;
    if (i < 4) sulfurs.push_back(Add(mol, 16, " SG ", place, 4.0 * i, 3.0));
    if (i == 4) histidine = Add(mol, 7, " NE2", place, 4.0 * i, 3.0);
    if (i == 5) lysine = Add(mol, 7, " NZ ", place, 4.0 * i, 3.0);
  }
  mol.NewBond(sulfurs[0], sulfurs[1], 1);
  mol.NewBond(sulfurs[2], sulfurs[3], 1);
  mol.NewBond(Add(mol, 30, "ZN  ", {" ZN", 7, 'A', true}, 16.0, 5.0), histidine, 1);
  mol.NewBond(Add(mol, 6, " C1 ", {"LIG", 8, 'A', true}, 20.0, 5.0), lysine, 1);
  return mol;
}

}  // namespace

TEST(QZMMCIFWriter, ConnectionsAreNamedByTypeAndPeptideBondsAreNone) {
  const QZChem::QZGraphMolecule mol = ConnectedProtein();
  gemmi::cif::Block block = Written(mol, Options({PerceiveStruct}));
  EXPECT_EQ(Column(block, "_struct_conn.id"),
            (std::vector<std::string>{"disulf1", "disulf2", "metalc1", "covale1"}));
  EXPECT_EQ(Column(block, "_struct_conn.conn_type_id"),
            (std::vector<std::string>{"disulf", "disulf", "metalc", "covale"}));
}

// Peptide bonds the reader's search finds (the next residue by number or by insertion code, sites
// within 1.5 A) are the polymer's own; the closing bond of a cyclic peptide, whose residues are
// numbered apart, is stated as a link, or the read would lose it.
TEST(QZMMCIFWriter, APeptideBondTheReaderCannotFindIsAConnection) {
  QZChem::QZGraphMolecule mol;
  mol.SetTitle("cyclic");
  std::vector<std::vector<QZAtomBase*>> residues;
  const Place places[] = {{"GLY", 1}, {"ALA", 1, 'A', false, 'A'}, {"SER", 2}};
  for (int i = 0; i < 3; ++i) {
    residues.push_back(AminoAcid(mol, places[i], 4.0 * i));
    if (i > 0) mol.NewBond(residues[i - 1][1], residues[i][0], 1);
  }
  mol.NewBond(residues[2][1], residues[0][0], 1);
  gemmi::cif::Block block = Written(mol, Options({PerceiveStruct}));
  EXPECT_EQ(Column(block, "_struct_conn.conn_type_id"), std::vector<std::string>{"covale"});
  EXPECT_EQ(Column(block, "_struct_conn.ptnr1_auth_seq_id"), std::vector<std::string>{"2"});
  EXPECT_EQ(Column(block, "_struct_conn.ptnr2_auth_seq_id"), std::vector<std::string>{"1"});
}

// The phosphodiester bond between nucleotides is the polymer's own, as the peptide bond is.
TEST(QZMMCIFWriter, NucleotidesAreChainedWithoutConnections) {
  QZChem::QZGraphMolecule mol;
  mol.SetTitle("dna");
  QZAtomBase* o3 = Add(mol, 8, " O3'", {" DG", 1}, 0.0);
  mol.NewBond(Add(mol, 6, " C3'", {" DG", 1}, -1.4), o3, 1);
  QZAtomBase* p = Add(mol, 15, " P  ", {" DA", 2}, 1.6);
  mol.NewBond(o3, p, 1);
  mol.NewBond(p, Add(mol, 8, " OP1", {" DA", 2}, 3.0), 1);
  gemmi::cif::Block block = Written(mol, Options({PerceiveStruct}));
  EXPECT_FALSE(block.find_mmcif_category("_struct_conn.").ok());
}

// One residue whose atom names repeat (two alternate locations) is written with its atom sites,
// which keep both; a component's atom table could not tell them apart.
TEST(QZMMCIFWriter, OneResidueWithRepeatedNamesKeepsItsAtomSites) {
  QZChem::QZGraphMolecule mol;
  mol.SetTitle("altlocs");
  Add(mol, 6, " CA ", {"SER", 1}, 0.0);
  Add(mol, 8, " OG ", {"SER", 1}, 1.4);
  Add(mol, 8, " OG ", {"SER", 1}, -1.4);
  gemmi::cif::Block block = Written(mol, QZChem::QZCIFOptions());
  EXPECT_EQ(Column(block, "_atom_site.label_atom_id"),
            (std::vector<std::string>{"CA", "OG", "OG"}));
}

// A component's bonds are given to every residue of its name by atom names: a bond that another
// residue of the name, having both atoms, joins with another order (a resonance form) is a row
// of no stated order, one it does not join at all is left out of the table and stated as a
// connection of its own residue. A residue lacking one of the atoms disputes nothing, and the
// atoms and bonds of every residue of the name are described.
TEST(QZMMCIFWriter, ComponentBondsAreThoseAllResiduesOfTheNameHave) {
  QZChem::QZGraphMolecule mol;
  mol.SetTitle("resonance");
  const int orders[][2] = {{1, 2}, {1, 1}};
  for (int i = 0; i < 2; ++i) {
    const Place place{"LIG", i + 1, 'A', true};
    QZAtomBase* c1 = Add(mol, 6, " C1 ", place, 4.0 * i);
    QZAtomBase* c2 = Add(mol, 6, " C2 ", place, 4.0 * i + 1.5);
    QZAtomBase* o1 = Add(mol, 8, " O1 ", place, 4.0 * i + 2.2, 1.2);
    QZAtomBase* n1 = Add(mol, 7, " N1 ", place, 4.0 * i, 1.4);
    mol.NewBond(c1, c2, orders[i][0]);
    mol.NewBond(c2, o1, orders[i][1]);
    if (i == 0) mol.NewBond(c1, n1, 1);
  }
  QZAtomBase* c1 = Add(mol, 6, " C1 ", {"LIG", 3, 'A', true}, 12.0);
  mol.NewBond(c1, Add(mol, 16, " S1 ", {"LIG", 3, 'A', true}, 12.0, 1.8), 1);
  gemmi::cif::Block block = Written(mol, QZChem::QZCIFOptions());
  EXPECT_EQ(Column(block, "_chem_comp_atom.atom_id"),
            (std::vector<std::string>{"C1", "C2", "O1", "N1", "S1"}));
  EXPECT_EQ(Column(block, "_chem_comp_bond.atom_id_1"),
            (std::vector<std::string>{"C1", "C2", "C1"}));
  EXPECT_EQ(Column(block, "_chem_comp_bond.atom_id_2"),
            (std::vector<std::string>{"C2", "O1", "S1"}));
  // Column gives the null value "." as an empty text.
  EXPECT_EQ(Column(block, "_chem_comp_bond.value_order"),
            (std::vector<std::string>{"sing", "", "sing"}));
  EXPECT_EQ(Column(block, "_struct_conn.ptnr1_auth_seq_id"), std::vector<std::string>{"1"});
  EXPECT_EQ(Column(block, "_struct_conn.ptnr1_label_atom_id"), std::vector<std::string>{"C1"});
  EXPECT_EQ(Column(block, "_struct_conn.ptnr2_label_atom_id"), std::vector<std::string>{"N1"});
}

// Residues of one name, no chain, whose sites overlap (a disordered site, as in a zeolite): the
// first joins its SI and O, the second, of the same atom names, does not, and the third's AL
// shares the first's SI site, 1.6 A from an O it is not bonded to. The first's bond is a
// connection (no component of the name can hold it), and the read back takes no bond from
// distances, since the components name every atom.
TEST(QZMMCIFWriter, OverlappingSitesOfUnlikeResiduesReadBackWithTheBondsWritten) {
  QZChem::QZGraphMolecule mol;
  mol.SetTitle("overlap");
  const Place first{"UNL", 1, ' ', true};
  QZAtomBase* silicon = Add(mol, 14, "SI  ", first, 0.0, 0.0, 0.2);
  QZAtomBase* oxygen = Add(mol, 8, " O  ", first, 1.6, 0.0, 0.2);
  mol.NewBond(silicon, oxygen, 1);
  const Place second{"UNL", 2, ' ', true};
  Add(mol, 14, "SI  ", second, 0.0, 6.0, 1.0);
  Add(mol, 8, " O  ", second, 1.6, 6.0, 1.0);
  Add(mol, 13, "AL  ", {"UNL", 3, ' ', true}, 0.0, 0.0, 0.2);
  gemmi::cif::Block block = Written(mol, QZChem::QZCIFOptions());
  EXPECT_EQ(Column(block, "_struct_conn.ptnr1_auth_seq_id"), std::vector<std::string>{"1"});
  EXPECT_EQ(Column(block, "_struct_conn.ptnr2_auth_seq_id"), std::vector<std::string>{"1"});
  std::string text;
  ASSERT_TRUE(QZChem::QZMakeMMCIFText(mol, text, QZChem::QZCIFOptions()));
  const auto back = QZCIFTesting::ReadAll(text);
  ASSERT_EQ(back.size(), 1u);
  ASSERT_EQ(back.front()->NumAtoms(), 5u);
  ASSERT_EQ(back.front()->NumBonds(), 1u);
  const std::vector<QZAtomBase*> atoms = QZCIFTesting::Atoms(*back.front());
  EXPECT_NE(back.front()->GetBond(atoms[0], atoms[1]), nullptr);
}

// A chain id of a byte past ASCII (a damaged record): gemmi writes chain and subchain ids
// unquoted, so the byte is replaced as in residue names, and the block reads back.
TEST(QZMMCIFWriter, AChainIdThatNoBareValueHoldsReadsBack) {
  QZChem::QZGraphMolecule mol;
  mol.SetTitle("chain");
  QZAtomBase* first = Add(mol, 6, " C1 ", {"LIG", 1, '\xff', true}, 0.0, 0.0, 0.3);
  QZAtomBase* second = Add(mol, 8, " O1 ", {"HOH", 2, '\xff', true}, 1.4, 0.0, 0.0);
  mol.NewBond(first, second, 1);
  std::string text;
  ASSERT_TRUE(QZChem::QZMakeMMCIFText(mol, text, QZChem::QZCIFOptions()));
  const auto back = QZCIFTesting::ReadAll(text);
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back.front()->NumAtoms(), 2u);
  EXPECT_EQ(back.front()->NumBonds(), 1u);
}

// Single atoms named C and N in residues numbered in turn, 1.4 A apart and not bonded, are no
// peptide: a block that states every bond joins only ends that hold their backbones (a CA), and a
// peptide bond between two amino acids still needs no connection.
TEST(QZMMCIFWriter, LoneCAndNOfResiduesInTurnReadBackUnbonded) {
  QZChem::QZGraphMolecule mol;
  mol.SetTitle("lone");
  Add(mol, 6, " C  ", {"CH4", 1, 'A', true}, 0.0, 0.0, 0.3);
  Add(mol, 7, " N  ", {"NH4", 2, 'A', true}, 1.4, 0.0, 0.3);
  std::vector<QZAtomBase*> first = AminoAcid(mol, {"GLY", 3}, 10.0);
  // The GLY's C at x = 12.8, the ALA's N 1.33 A on.
  std::vector<QZAtomBase*> second = AminoAcid(mol, {"ALA", 4}, 14.13);
  mol.NewBond(first[1], second[0], 1);
  gemmi::cif::Block block = Written(mol, QZChem::QZCIFOptions());
  EXPECT_FALSE(block.find_mmcif_category("_struct_conn.").ok());
  std::string text;
  ASSERT_TRUE(QZChem::QZMakeMMCIFText(mol, text, QZChem::QZCIFOptions()));
  const auto back = QZCIFTesting::ReadAll(text);
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back.front()->NumBonds(), mol.NumBonds());
  const std::vector<QZAtomBase*> atoms = QZCIFTesting::Atoms(*back.front());
  EXPECT_EQ(atoms[0]->GetExplicitDegree() + atoms[1]->GetExplicitDegree(), 0u);
}

// A bond far longer than its atoms' radii (a record of wrong coordinates) between two residues is
// a connection the read back keeps: a block that states every bond has its connections checked
// against no distance.
TEST(QZMMCIFWriter, ALongLinkReadsBack) {
  QZChem::QZGraphMolecule mol;
  mol.SetTitle("long");
  QZAtomBase* first = Add(mol, 6, " C1 ", {"LIG", 1, 'A', true}, 0.0, 0.0, 0.3);
  QZAtomBase* second = Add(mol, 6, " C1 ", {"LIG", 2, 'A', true}, 0.0, 100.0, 100.0);
  mol.NewBond(first, second, 1);
  std::string text;
  ASSERT_TRUE(QZChem::QZMakeMMCIFText(mol, text, QZChem::QZCIFOptions()));
  const auto back = QZCIFTesting::ReadAll(text);
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back.front()->NumBonds(), 1u);
}

// A molecule of which only some atoms have residue records (one built by hand, one read from a
// JSON record that places one atom in a residue): the others get residues too, so that every atom
// is written, in mmCIF and in small-molecule CIF, which writes a macromolecule as mmCIF.
TEST(QZMMCIFWriter, AtomsWithoutResidueRecordsAreWrittenToo) {
  for (uint32_t format : {QZChem::QZFormat::MMCIF, QZChem::QZFormat::CIF}) {
    SCOPED_TRACE(format);
    QZChem::QZGraphMolecule mol;
    mol.SetTitle("partial");
    QZAtomBase* carbon = Add(mol, 6, " CA ", {"GLY", 2}, 0.0, 0.0, 0.3);
    QZAtomBase* nitrogen = mol.NewAtom(7);
    const float nitrogenXYZ[3] = {1.5f, 0.0f, 0.0f};
    mol.SetCoords(nitrogen, nitrogenXYZ);
    mol.NewBond(carbon, nitrogen, 1);
    QZAtomBase* oxygen = mol.NewAtom(8);
    const float oxygenXYZ[3] = {6.0f, 0.0f, 0.0f};
    mol.SetCoords(oxygen, oxygenXYZ);
    QZChem::qzmolostream oms;
    oms.openstring();
    oms.SetFormat(format);
    ASSERT_EQ(QZChem::QZWriteMoleculeByFormat(oms, mol), QZChem::QZWriteResult::Done);
    const auto back = QZCIFTesting::ReadAll(oms.GetString());
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back.front()->NumAtoms(), 3u);
    EXPECT_EQ(back.front()->NumBonds(), 1u);
  }
}

// Two molecules of one name (here none: "molecule") are two blocks, which a document cannot name
// alike: the second takes a suffix, and both read back.
TEST(QZMMCIFWriter, MoleculesOfOneNameGetBlocksOfTheirOwn) {
  QZChem::qzmolostream oms;
  oms.openstring();
  oms.SetFormat(QZChem::QZFormat::MMCIF);
  for (int count = 0; count < 2; ++count) {
    QZChem::QZGraphMolecule mol;
    QZAtomBase* carbon = Add(mol, 6, " C1 ", {"UNL", 1}, 0.0, 0.0, 0.0);
    QZAtomBase* oxygen = Add(mol, 8, " O1 ", {"UNL", 1}, 1.4, 0.0, 0.0);
    mol.NewBond(carbon, oxygen, 1);
    Add(mol, 8, " O  ", {"HOH", 2}, 5.0, 0.0, 0.0);
    ASSERT_EQ(QZChem::QZWriteMoleculeByFormat(oms, mol), QZChem::QZWriteResult::Done);
  }
  const std::string text = oms.GetString();
  EXPECT_NE(text.find("data_molecule\n"), std::string::npos);
  EXPECT_NE(text.find("data_molecule_2\n"), std::string::npos);
  EXPECT_EQ(QZCIFTesting::ReadAll(text).size(), 2u);
}

// Residues whose records carry secondary structure and no stored HELIX or SHEET record: runs of one
// code become helices and strands, a strand's sheet and sense from its code.
TEST(QZMMCIFWriter, ResidueSecondaryStructureBecomesHelicesAndStrands) {
  QZChem::QZGraphMolecule mol;
  mol.SetTitle("secondary");
  const int helix = QZChem::QZPackResidueCode(10, 1, 0);
  const int first = QZChem::QZPackResidueCode(32, 1, 1);
  const int second = QZChem::QZPackResidueCode(96, 1, 2);
  const int codes[] = {0, helix, helix, helix, 0, first, first, 0, second, second};
  for (int i = 0; i < 10; ++i) {
    for (QZAtomBase* atom : AminoAcid(mol, {"ALA", i + 1}, 4.0 * i)) {
      QZChem::QZResidue record = QZChem::QZGetAtomResidue(*atom);
      record.SecondaryStructure = codes[i];
      QZChem::QZSetAtomResidue(*atom, record);
    }
  }
  gemmi::cif::Block block = Written(mol, QZChem::QZCIFOptions());
  EXPECT_EQ(Column(block, "_struct_conf.beg_auth_seq_id"), (std::vector<std::string>{"2"}));
  EXPECT_EQ(Column(block, "_struct_conf.end_auth_seq_id"), (std::vector<std::string>{"4"}));
  EXPECT_EQ(Column(block, "_struct_sheet_range.beg_auth_seq_id"),
            (std::vector<std::string>{"6", "9"}));
  EXPECT_EQ(Column(block, "_struct_sheet_range.sheet_id"), (std::vector<std::string>{"1", "1"}));
  EXPECT_EQ(Column(block, "_struct_sheet_order.sense"), (std::vector<std::string>{"anti-parallel"}));
}

// A chain id with a byte no bare value holds (a blank, a quote, a tab) is named in the helix and
// strand loops as in the atom sites, so that the loops keep their columns and name a chain the
// sites have.
TEST(QZMMCIFWriter, SecondaryStructureNamesChainsAsTheAtomSites) {
  const int helix = QZChem::QZPackResidueCode(10, 1, 0);
  const int strand = QZChem::QZPackResidueCode(32, 1, 1);
  for (const char* chain : {"A B", "'", "A\tB", "\"Q", "B;"}) {
    SCOPED_TRACE(chain);
    QZChem::QZGraphMolecule mol;
    mol.SetTitle("chains");
    const int codes[] = {helix, helix, 0, strand, strand};
    for (int i = 0; i < 5; ++i) AminoAcid(mol, {"ALA", i + 1}, 4.0 * i);
    for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
      QZChem::QZResidue record = QZChem::QZGetAtomResidue(**atom);
      record.ChainId = chain;
      record.SecondaryStructure = codes[record.ResidueNumber - 1];
      QZChem::QZSetAtomResidue(**atom, record);
    }
    std::string text;
    ASSERT_TRUE(QZChem::QZMakeMMCIFText(mol, text, QZChem::QZCIFOptions()));
    SCOPED_TRACE(text);
    gemmi::cif::Document document = QZChem::QZParseCIFText(text);
    ASSERT_EQ(document.blocks.size(), 1u);
    gemmi::cif::Block& block = document.blocks.front();
    const std::vector<std::string> sites = Column(block, "_atom_site.auth_asym_id");
    ASSERT_FALSE(sites.empty());
    for (const char* tag : {"_struct_conf.beg_auth_asym_id", "_struct_conf.end_auth_asym_id",
                            "_struct_sheet_range.beg_auth_asym_id",
                            "_struct_sheet_range.end_auth_asym_id"}) {
      EXPECT_EQ(Column(block, tag), std::vector<std::string>{sites.front()}) << tag;
    }
    const auto back = QZCIFTesting::ReadAll(text);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back.front()->NumAtoms(), mol.NumAtoms());
  }
}

// An atom-site loop whose first tag is damaged: the reader finds its sites by their other tags,
// and the writer drops the stored loop with the rest of the stored sites, so that the sites it
// writes are not repeated beside it.
TEST(QZMMCIFWriter, StoredSiteLoopWithADamagedFirstTagIsNotWrittenAgain) {
  const std::string damaged =
      "data_damaged\nloop_\n"
      "_atom_si1te.group_PDB\n"
      "_atom_site.id\n"
      "_atom_site.type_symbol\n"
      "_atom_site.label_atom_id\n"
      "_atom_site.label_alt_id\n"
      "_atom_site.label_comp_id\n"
      "_atom_site.label_asym_id\n"
      "_atom_site.label_entity_id\n"
      "_atom_site.label_seq_id\n"
      "_atom_site.pdbx_PDB_ins_code\n"
      "_atom_site.Cartn_x\n"
      "_atom_site.Cartn_y\n"
      "_atom_site.Cartn_z\n"
      "_atom_site.occupancy\n"
      "_atom_site.B_iso_or_equiv\n"
      "_atom_site.pdbx_formal_charge\n"
      "_atom_site.auth_seq_id\n"
      "_atom_site.auth_asym_id\n"
      "_atom_site.pdbx_PDB_model_num\n"
      "HETATM 1 SI SI . UNL A 1 . ? 0 0 0 1 20 0 1 A 1\n"
      "HETATM 2 O O . UNL A 1 . ? 1.6 0 0 1 20 0 1 A 1\n"
      "HETATM 3 SI SI . UNL B 1 . ? 0 6 0 1 20 0 2 B 1\n"
      "HETATM 4 O O . UNL B 1 . ? 1.6 6 0 1 20 0 2 B 1\n";
  const auto read = QZCIFTesting::ReadAll(damaged);
  ASSERT_EQ(read.size(), 1u);
  std::string text;
  ASSERT_TRUE(QZChem::QZMakeMMCIFText(*read.front(), text, QZChem::QZCIFOptions()));
  SCOPED_TRACE(text);
  const auto back = QZCIFTesting::ReadAll(text);
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back.front()->NumAtoms(), read.front()->NumAtoms());
}

TEST(QZMMCIFWriter, FormulaTextIsSpacedAndUncharged) {
  EXPECT_EQ(QZChem::QZSpacedFormula("C3H7NO2"), "C3 H7 N O2");
  EXPECT_EQ(QZChem::QZSpacedFormula("C3H8NO2+"), "C3 H8 N O2");
  EXPECT_EQ(QZChem::QZSpacedFormula("O4S-2"), "O4 S");
  EXPECT_EQ(QZChem::QZSpacedFormula("Zn"), "Zn");
}

TEST(QZMMCIFWriter, ComponentsInByteOrderWithTheirTypes) {
  QZChem::QZGraphMolecule mol;
  AminoAcid(mol, {"GLY", 1}, 0.0);
  AminoAcid(mol, {"ALA", 2}, 4.0);
  Add(mol, 8, " O  ", {"HOH", 3, 'A', true}, 9.0);
  Add(mol, 15, " P  ", {"  A", 1, 'B'}, 12.0);
  Add(mol, 15, " P  ", {" DA", 1, 'C'}, 15.0);
  gemmi::cif::Block block = Written(mol, QZChem::QZCIFOptions());
  EXPECT_EQ(Column(block, "_chem_comp.id"),
            (std::vector<std::string>{"GLY", "ALA", "HOH", "A", "DA"}));
  EXPECT_EQ(Column(block, "_chem_comp.type"),
            (std::vector<std::string>{"L-peptide linking", "L-peptide linking", "non-polymer",
                                      "RNA linking", "DNA linking"}));
  // The atom and bond tables list the names in byte order of their (padded) residue names.
  std::vector<std::string> ids = Column(block, "_chem_comp_atom.comp_id");
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  EXPECT_EQ(ids, (std::vector<std::string>{"A", "DA", "ALA", "GLY", "HOH"}));
  EXPECT_EQ(Column(block, "_chem_comp.formula").front(), "C2 N O");
}

TEST(QZMMCIFWriter, BlockNamesFollowOneRule) {
  struct Case {
    const char* title;
    const char* name;
  };
  const Case cases[] = {
      {"my mol", "mymol"},   {"a > b", "a__DU__b"}, {"x(1)", "x_1"},
      {"", "molecule"},      {"bad\x01", "model"},  {"caf\xc3\xa9", "model"},
  };
  for (const Case& row : cases) {
    QZChem::QZGraphMolecule mol;
    mol.SetTitle(row.title);
    AminoAcid(mol, {"GLY", 1}, 0.0);
    AminoAcid(mol, {"ALA", 2}, 4.0);
    EXPECT_EQ(Written(mol, QZChem::QZCIFOptions()).name, row.name) << row.title;
  }
  // The stored metadata's text follows the same rule: never a bare "data_".
  EXPECT_EQ(QZChem::QZCIFMetadata().WriteText().substr(0, 14), "data_molecule\n");
  EXPECT_EQ(QZChem::QZWritableCIFBlockName("tab\there"), "model");
}

TEST(QZMMCIFWriter, ChemCompDocumentBeginsWithEntryComponentAtomsBonds) {
  QZChem::QZGraphMolecule mol;
  mol.SetTitle("ALA");
  AminoAcid(mol, {"ALA", 1}, 1.0);
  gemmi::cif::Block block = Written(mol, QZChem::QZCIFOptions());
  // One row of "_chem_comp." is read back as pairs, the first of which holds the id.
  std::vector<std::string> firstTags;
  for (const gemmi::cif::Item& item : block.items) {
    if (item.type == gemmi::cif::ItemType::Pair) firstTags.push_back(item.pair[0]);
    if (item.type == gemmi::cif::ItemType::Loop) firstTags.push_back(item.loop.tags.front());
  }
  ASSERT_GE(firstTags.size(), 4u);
  EXPECT_EQ(firstTags[0], "_entry.id");
  EXPECT_EQ(firstTags[1], "_chem_comp.id");
  const auto atoms = std::find(firstTags.begin(), firstTags.end(), "_chem_comp_atom.comp_id");
  ASSERT_NE(atoms, firstTags.end());
  EXPECT_EQ(atoms - firstTags.begin(), 8) << "after the seven items of the component's row";
  EXPECT_EQ(*(atoms + 1), "_chem_comp_bond.comp_id");
  EXPECT_FALSE(block.find_mmcif_category("_atom_site.").ok());
  EXPECT_EQ(Column(block, "_chem_comp_atom.atom_id"),
            (std::vector<std::string>{"N", "CA", "C", "O"}));
  EXPECT_EQ(Column(block, "_chem_comp_atom.model_Cartn_x").front(), "1.000");
  EXPECT_EQ(Column(block, "_chem_comp_bond.value_order"),
            (std::vector<std::string>{"sing", "sing", "doub"}));
}

// A one-residue structure read from a PDB entry keeps its title: its component document is named
// after the residue, the name component readers give the component.
TEST(QZMMCIFWriter, ChemCompDocumentIsNamedAfterItsResidue) {
  QZChem::QZGraphMolecule mol;
  mol.SetTitle("a ligand");
  AminoAcid(mol, {"LIG", 401}, 1.0);
  std::string text;
  ASSERT_TRUE(QZChem::QZMakeMMCIFText(mol, text, QZChem::QZCIFOptions()));
  EXPECT_EQ(text.rfind("data_LIG\n", 0), 0u) << text.substr(0, 40);
  const auto back = QZCIFTesting::ReadAll(text);
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(QZChem::QZGetAtomResidue(*QZCIFTesting::Atoms(*back.front()).front()).Name, "LIG");
}

// Deuterium is written with its own symbol, by which the component reader knows its mass.
TEST(QZMMCIFWriter, DeuteriumOfAComponentIsD) {
  QZChem::QZGraphMolecule mol;
  mol.SetTitle("D3O");
  QZAtomBase* oxygen = Add(mol, 8, " O  ", {"D3O", 1}, 0.0);
  QZAtomBase* deuterium = Add(mol, 1, " D1 ", {"D3O", 1}, 0.96);
  deuterium->SetIsotope(2);
  mol.NewBond(oxygen, deuterium, 1);
  gemmi::cif::Block block = Written(mol, QZChem::QZCIFOptions());
  EXPECT_EQ(Column(block, "_chem_comp_atom.type_symbol"), (std::vector<std::string>{"O", "D"}));
}

TEST(QZMMCIFWriter, ComponentAtZeroCoordinatesHasNoCoordinateColumns) {
  QZChem::QZGraphMolecule mol;
  Add(mol, 8, " O  ", {"HOH", 1}, 0.0);
  gemmi::cif::Block block = Written(mol, QZChem::QZCIFOptions());
  EXPECT_FALSE(block.has_tag("_chem_comp_atom.model_Cartn_x"));
}

TEST(QZMMCIFWriter, OptionsSwitchCategoriesBetweenStoredAndRegenerated) {
  QZChem::QZGraphMolecule mol = ConnectedProtein();
  QZChem::QZSetCIFBlockText(
      mol,
      "data_stored\n_entity.id 9\n_entity.type polymer\n_exptl.entry_id stored\n"
      "_exptl.method 'X-RAY DIFFRACTION'\n_struct_conn.id mine1\n_struct_conn.conn_type_id covale\n"
      "loop_\n_atom_site.id\n_atom_site.Cartn_x\n1 99.0\n2 98.0\n");
  gemmi::cif::Block stored = Written(mol, QZChem::QZCIFOptions());
  EXPECT_EQ(Column(stored, "_entity.id"), std::vector<std::string>{"9"});
  EXPECT_EQ(Column(stored, "_struct_conn.id"), std::vector<std::string>{"mine1"});
  EXPECT_EQ(Column(stored, "_exptl.method"), std::vector<std::string>{"X-RAY DIFFRACTION"});
  // The stored coordinates never come back.
  EXPECT_EQ(Column(stored, "_atom_site.Cartn_x").size(), mol.NumAtoms());

  gemmi::cif::Block rebuilt = Written(mol, Options({PerceiveEntity, PerceiveStruct}));
  EXPECT_NE(Column(rebuilt, "_entity.id"), std::vector<std::string>{"9"});
  EXPECT_EQ(Column(rebuilt, "_struct_conn.id").size(), 4u);
  EXPECT_EQ(Column(rebuilt, "_exptl.method"), std::vector<std::string>{"X-RAY DIFFRACTION"});
}

TEST(QZMMCIFWriter, StoredTextThatDoesNotParseFailsWithWarnings) {
  QZChem::QZGraphMolecule mol = ConnectedProtein();
  QZChem::QZSetCIFBlockText(mol, "data_x\nloop_\n_a.b\n'unterminated\n");
  QZCIFTesting::DebugRecording messages;
  std::string text = "old";
  EXPECT_FALSE(QZChem::QZMakeMMCIFText(mol, text, QZChem::QZCIFOptions()));
  EXPECT_TRUE(text.empty());
  EXPECT_TRUE(messages.Has("Failed to read stored MMCIF data for links"));
}

// A coordinate record kept among the PDB data (one the PDB reader did not take for an atom) is no
// header: gemmi's reading of the header never sees it (its residue number -5 would be shifted as a
// hash, undefined behaviour that a sanitized build reports).
TEST(QZMMCIFWriter, StoredCoordinateRecordsAreNoHeader) {
  QZChem::QZGraphMolecule mol = ConnectedProtein();
  QZChem::QZAddPDBData(mol, "ATOM  ",
                       "    1  N   ALA B  -5       0.000   0.000   0.000  1.00 20.00           N");
  gemmi::cif::Block block = Written(mol, QZChem::QZCIFOptions());
  EXPECT_EQ(Column(block, "_atom_site.id").size(), mol.NumAtoms());
}

TEST(QZMMCIFWriter, GemmiRefusingTheHeaderFailsTheWriteWithAWarning) {
  QZChem::QZGraphMolecule mol = ConnectedProtein();
  // gemmi's PDB reader takes a record "data_" for the beginning of a CIF file and refuses it.
  QZChem::QZAddPDBData(mol, "data_x", "");
  QZCIFTesting::DebugRecording messages;
  QZChem::qzmolostream out;
  out.SetFormat(QZChem::QZFormat::MMCIF);
  out.openstring();
  EXPECT_FALSE(QZChem::QZWriteMMCIF(out, mol, QZChem::QZOFlavor::MMCIF::PerceiveMetadata));
  EXPECT_TRUE(out.GetString().empty());
  EXPECT_TRUE(messages.Has("Unable to make the MMCIF text of links: "));
  EXPECT_TRUE(messages.Has("Unable to write links to a Macromolecular CIF"));
}

TEST(QZMMCIFWriter, HeaderConnectionsAreNotRepeatedFromBonds) {
  QZChem::QZGraphMolecule mol = ConnectedProtein();
  QZChem::QZAddPDBData(mol, "SSBOND", "   1 CYS A    1    CYS A    2");
  gemmi::cif::Block block = Written(mol, QZChem::QZCIFOptions());
  EXPECT_EQ(Column(block, "_struct_conn.id"),
            (std::vector<std::string>{"disulf1", "disulf2", "metalc1", "covale1"}));
}

// A stored description is written as read, with every column of its table; with the components
// regenerated one whose residue name the molecule no longer has goes, and only the names without
// one are described anew. The stored metadata keeps a long quoted name as a text field around the
// quotes: the quotes are no part of the name.
TEST(QZMMCIFWriter, StoredDescriptionsAreKeptAsReadAndPruned) {
  QZChem::QZGraphMolecule mol = ConnectedProtein();
  QZChem::QZSetCIFBlockText(mol,
                            "data_links\nloop_\n_chem_comp.id\n_chem_comp.name\n"
                            "_chem_comp.formula\n_chem_comp.formula_weight\n_chem_comp.pdbx_type\n"
                            "MSE SELENOMETHIONINE 'C5 H11 N O2 SE' 196.107 ATOMP\n"
                            "CYS CYSTEINE 'C3 H7 N O2 S' 121.158 ATOMP\n"
                            "LIG\n;'A LIGAND WITH A LONG NAME'\n;\n'C1' 12.0 HETAIN\n");
  gemmi::cif::Block kept = Written(mol, QZChem::QZCIFOptions());
  EXPECT_EQ(Column(kept, "_chem_comp.id"), (std::vector<std::string>{"MSE", "CYS", "LIG"}));
  EXPECT_EQ(Column(kept, "_chem_comp.name")[2], "A LIGAND WITH A LONG NAME");

  gemmi::cif::Block block = Written(mol, Options({PerceiveChemComp}));
  EXPECT_EQ(Column(block, "_chem_comp.id"),
            (std::vector<std::string>{"CYS", "LIG", "HIS", "LYS", "ZN"}));
  EXPECT_EQ(Column(block, "_chem_comp.name"),
            (std::vector<std::string>{"CYSTEINE", "A LIGAND WITH A LONG NAME", "HIS", "LYS",
                                      "ZN"}));
  EXPECT_EQ(Column(block, "_chem_comp.formula_weight")[0], "121.158");
  EXPECT_EQ(Column(block, "_chem_comp.formula")[1], "C1");
  EXPECT_EQ(Column(block, "_chem_comp.pdbx_type"),
            (std::vector<std::string>{"ATOMP", "HETAIN", "", "", ""}));
}

// A stored sequence lists every monomer of a position: a position with two gets "y" on both rows,
// the others "n".
TEST(QZMMCIFWriter, SequencesMarkMicroheterogeneousPositions) {
  QZChem::QZGraphMolecule mol = ConnectedProtein();
  QZChem::QZSetCIFBlockText(mol,
                            "data_links\n_entity.id 1\n_entity.type polymer\n"
                            "_entity_poly.entity_id 1\n_entity_poly.type 'polypeptide(L)'\n"
                            "loop_\n_entity_poly_seq.entity_id\n_entity_poly_seq.num\n"
                            "_entity_poly_seq.mon_id\n1 1 CYS\n1 2 CYS\n1 2 SER\n1 3 HIS\n");
  gemmi::cif::Block block = Written(mol, Options({PerceiveEntity}));
  EXPECT_EQ(Column(block, "_entity_poly_seq.mon_id"),
            (std::vector<std::string>{"CYS", "CYS", "SER", "HIS"}));
  EXPECT_EQ(Column(block, "_entity_poly_seq.hetero"),
            (std::vector<std::string>{"n", "y", "y", "n"}));
}

// MODRES records kept from a PDB read become the modified-residue table when the structure
// annotations are regenerated; a record without residue number is left out.
TEST(QZMMCIFWriter, ModifiedResiduesFromStoredMODRESRecords) {
  QZChem::QZGraphMolecule mol = ConnectedProtein();
  QZChem::QZAddPDBData(mol, "MODRES", " 1ABC LYS A    6  MET  A MADE-UP CHANGE");
  QZChem::QZAddPDBData(mol, "MODRES", " 1ABC LYS A   ?   MET");
  EXPECT_FALSE(Written(mol, QZChem::QZCIFOptions()).has_tag("_pdbx_struct_mod_residue.id"));
  gemmi::cif::Block block = Written(mol, Options({PerceiveStruct}));
  std::vector<std::string> row;
  for (const char* column : {"id", "label_comp_id", "auth_asym_id", "auth_seq_id", "PDB_ins_code",
                             "parent_comp_id", "details"}) {
    const std::vector<std::string> values =
        Column(block, std::string("_pdbx_struct_mod_residue.") + column);
    ASSERT_EQ(values.size(), 1u) << column;
    row.push_back(values[0]);
  }
  EXPECT_EQ(row, (std::vector<std::string>{"1", "LYS", "A", "6", "", "MET", "A MADE-UP CHANGE"}));
}

TEST(QZMMCIFWriter, ResiduesWithoutEntityIdTakeTheirSubchainsEntity) {
  gemmi::Structure structure;
  gemmi::Chain& chain = structure.models.emplace_back("1").chains.emplace_back("A");
  for (const char* id : {"", " ", "7"}) {
    gemmi::Residue& residue = chain.residues.emplace_back();
    residue.subchain = "A1";
    residue.entity_id = id;
  }
  chain.residues.emplace_back().subchain = "B1";  // no entity lists it
  structure.entities.emplace_back("2").subchains = {"A1"};
  QZChem::QZAddMissingEntityIds(structure);
  std::vector<std::string> ids;
  for (const gemmi::Residue& residue : chain.residues) ids.push_back(residue.entity_id);
  EXPECT_EQ(ids, (std::vector<std::string>{"2", "2", "7", ""}));
}

}  // namespace qzmmcifwriter_test
