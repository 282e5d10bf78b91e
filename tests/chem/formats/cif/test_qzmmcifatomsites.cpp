// The atom-site table written straight from a structure: the bytes gemmi's writer gives the same
// structure (the expected texts below are its output, with the author name columns and stated
// charges the writer adds), through quoting, text fields, gemmi's number formatting, a table of one
// row and the anisotropic displacements; and the rows alone continuing an earlier table's ids.
#include <gtest/gtest.h>

#include <string>  // for std::string

#include <gemmi/cifdoc.hpp>  // for gemmi::cif::Document
#include <gemmi/model.hpp>   // for gemmi::Structure

#include "chem/formats/cif/qzmmcifatomsites.h"     // for QZChem::QZMMCIFAtomSites
#include "chem/formats/cif/qzmmcifdocumenttext.h"  // for QZChem::QZWriteMMCIFDocument
#include "foundation/qzsstream.h"                  // for QZPlatform::qzosstream

namespace qzmmcifatomsites_test {

namespace {

gemmi::Atom MakeAtom(const char* name, gemmi::El element, gemmi::Position position,
                     float occupancy = 1.0f, float bFactor = 20.5f, char altloc = '\0',
                     signed char charge = 0) {
  gemmi::Atom atom;
  atom.name = name;
  atom.element = gemmi::Element(element);
  atom.pos = position;
  atom.occ = occupancy;
  atom.b_iso = bFactor;
  atom.altloc = altloc;
  atom.charge = charge;
  return atom;
}

gemmi::Residue MakeResidue(const char* name, int number, char insertCode, char het,
                           const char* subchain, const char* entity, int sequenceId) {
  gemmi::Residue residue;
  residue.name = name;
  residue.seqid = gemmi::SeqId(number, insertCode);
  residue.het_flag = het;
  residue.subchain = subchain;
  residue.entity_id = entity;
  if (sequenceId > 0) residue.label_seq = sequenceId;
  return residue;
}

// Two models. The first: a residue of an entity's subchain (an alternate location, a charge, an
// anisotropic atom; 1234567.125 and 16.03125 are ties that stb_sprintf rounds up, where the C
// library rounds to even), waters without subchain or entity (names that need quotes), a residue
// whose names hold line breaks (text fields, one with CR LF) and whose entity is its own, and an
// ion in a chain without a name of an entity whose name needs quotes. The second model: one atom.
gemmi::Structure Fixture() {
  gemmi::Structure structure;
  structure.name = "T";
  gemmi::Model& first = structure.models.emplace_back("1");
  gemmi::Chain& chain = first.chains.emplace_back("A");
  gemmi::Residue& alanine = chain.residues.emplace_back(MakeResidue("ALA", 1, ' ', 'A', "A", "", 1));
  alanine.atoms.push_back(MakeAtom("N", gemmi::El::N, {1.5, -2.25, 3.0}));
  alanine.atoms.push_back(
      MakeAtom("CA", gemmi::El::C, {17.047, 0.1, -123.456}, 0.5f, 16.03125f, 'B', -1));
  alanine.atoms.back().aniso = {0.1f, 0.2f, 0.3f, 0.0f, -0.01f, 0.02f};
  gemmi::Residue& water = chain.residues.emplace_back(MakeResidue("HOH", 2, 'A', 'H', "", "", 0));
  water.atoms.push_back(MakeAtom("O 1", gemmi::El::O, {1e-5, 1234567.125, 0.0}));
  water.atoms.push_back(MakeAtom("H'1", gemmi::El::H, {0.0, 0.0, 0.0}));
  gemmi::Residue& odd = chain.residues.emplace_back(MakeResidue("X\nY", 3, ' ', 'H', "B", "7", 0));
  odd.atoms.push_back(MakeAtom("A\r\nB", gemmi::El::C, {1.0, 2.0, 3.0}));
  gemmi::Residue& ion = first.chains.emplace_back("").residues.emplace_back(
      MakeResidue("NA", 4, ' ', 'H', "C", "", 0));
  ion.atoms.push_back(MakeAtom("NA", gemmi::El::Na, {-1.0, -2.0, -3.0}, 1.0f, 30.0f, '\0', 1));
  gemmi::Model& second = structure.models.emplace_back("2");
  second.chains.emplace_back("A").residues.emplace_back(MakeResidue("ALA", 1, ' ', 'A', "A", "", 1))
      .atoms.push_back(MakeAtom("N", gemmi::El::N, {1.5, -2.25, 3.1}));
  structure.entities.emplace_back("1").subchains = {"A"};
  structure.entities.emplace_back("2 x").subchains = {"C"};
  return structure;
}

// The first model's first atom alone.
gemmi::Structure OneSite() {
  gemmi::Structure structure = Fixture();
  structure.models.resize(1, gemmi::Model("1"));
  structure.models.front().chains.resize(1, gemmi::Chain("A"));
  gemmi::Chain& chain = structure.models.front().chains.front();
  chain.residues.resize(1);
  chain.residues.front().atoms.resize(1);
  return structure;
}

const char kTags[] =
    "_atom_site.group_PDB\n_atom_site.id\n_atom_site.type_symbol\n_atom_site.label_atom_id\n"
    "_atom_site.label_alt_id\n_atom_site.label_comp_id\n_atom_site.label_asym_id\n"
    "_atom_site.label_entity_id\n_atom_site.label_seq_id\n_atom_site.pdbx_PDB_ins_code\n"
    "_atom_site.Cartn_x\n_atom_site.Cartn_y\n_atom_site.Cartn_z\n_atom_site.occupancy\n"
    "_atom_site.B_iso_or_equiv\n_atom_site.pdbx_formal_charge\n_atom_site.auth_seq_id\n"
    "_atom_site.auth_asym_id\n_atom_site.pdbx_PDB_model_num\n_atom_site.auth_comp_id\n"
    "_atom_site.auth_atom_id\n";

// The rows of Fixture, their ids from first on.
std::string FixtureRows(int first) {
  const auto id = [first](int row) { return std::to_string(first + row); };
  return "ATOM " + id(0) + " N N . ALA A 1 1 ? 1.5 -2.25 3 1 20.5 0 1 A 1 ALA N\n"
         "ATOM " + id(1) + " C CA B ALA A 1 1 ? 17.047 0.1 -123.456 0.5 16.0313 -1 1 A 1 ALA CA\n"
         "HETATM " + id(2) + " O 'O 1' . HOH . . . A 1e-05 1234567.13 0 1 20.5 0 2 A 1 HOH 'O 1'\n"
         "HETATM " + id(3) + " H \"H'1\" . HOH . . . A 0 0 0 1 20.5 0 2 A 1 HOH \"H'1\"\n"
         "HETATM " + id(4) + " C\n;A\nB\n;\n.\n;X\nY\n;\nB 7 . ? 1 2 3 1 20.5 0 3 A 1\n;X\nY\n;\n"
         ";A\nB\n;\n"
         "HETATM " + id(5) + " NA NA . NA C '2 x' . ? -1 -2 -3 1 30 1 4 '' 1 NA NA\n"
         "ATOM " + id(6) + " N N . ALA A 1 1 ? 1.5 -2.25 3.1 1 20.5 0 1 A 2 ALA N\n";
}

using Table = QZChem::QZMMCIFAtomSites::Table;

// The document of an entry id and the places of the displacements and the sites, in that order.
std::string DocumentText(const gemmi::Structure& structure) {
  gemmi::cif::Document document;
  gemmi::cif::Block& block = document.blocks.emplace_back("T");
  block.set_pair("_entry.id", "T");
  const QZChem::QZMMCIFAtomSites sites(structure);
  sites.Place(block, Table::Displacements);
  sites.Place(block, Table::Sites);
  QZPlatform::qzosstream out;
  QZChem::QZWriteMMCIFDocument(out, document, &sites);
  return out.Str();
}

}  // namespace

TEST(QZMMCIFAtomSites, TableIsGemmisTextWithAuthorNamesAndCharges) {
  const std::string anisotropic =
      "_atom_site_anisotrop.id 2\n_atom_site_anisotrop.type_symbol C\n"
      "_atom_site_anisotrop.U[1][1] 0.1\n_atom_site_anisotrop.U[2][2] 0.2\n"
      "_atom_site_anisotrop.U[3][3] 0.3\n_atom_site_anisotrop.U[1][2] 0\n"
      "_atom_site_anisotrop.U[1][3] -0.01\n_atom_site_anisotrop.U[2][3] 0.02\n";
  EXPECT_EQ(DocumentText(Fixture()), "data_T\n#\n_entry.id T\n#\n" + anisotropic + "#\nloop_\n" +
                                         kTags + FixtureRows(1) + "#\n");
}

TEST(QZMMCIFAtomSites, TableOfOneRowIsPairs) {
  EXPECT_EQ(DocumentText(OneSite()),
            "data_T\n#\n_entry.id T\n#\n"
            "_atom_site.group_PDB ATOM\n_atom_site.id 1\n_atom_site.type_symbol N\n"
            "_atom_site.label_atom_id N\n_atom_site.label_alt_id .\n"
            "_atom_site.label_comp_id ALA\n_atom_site.label_asym_id A\n"
            "_atom_site.label_entity_id 1\n_atom_site.label_seq_id 1\n"
            "_atom_site.pdbx_PDB_ins_code ?\n_atom_site.Cartn_x 1.5\n_atom_site.Cartn_y -2.25\n"
            "_atom_site.Cartn_z 3\n_atom_site.occupancy 1\n_atom_site.B_iso_or_equiv 20.5\n"
            "_atom_site.pdbx_formal_charge 0\n_atom_site.auth_seq_id 1\n"
            "_atom_site.auth_asym_id A\n_atom_site.pdbx_PDB_model_num 1\n"
            "_atom_site.auth_comp_id ALA\n_atom_site.auth_atom_id N\n#\n");
}

TEST(QZMMCIFAtomSites, RowsContinueTheIdsTheyAreGiven) {
  const gemmi::Structure structure = Fixture();
  const QZChem::QZMMCIFAtomSites sites(structure);
  EXPECT_EQ(sites.Rows(Table::Sites), 7u);
  EXPECT_EQ(sites.Rows(Table::Displacements), 1u);
  EXPECT_EQ(sites.FirstModel(), 1);
  EXPECT_EQ(sites.LastModel(), 2);
  QZPlatform::qzosstream out;
  long lastId = 10;
  sites.WriteSiteRows(out, lastId);
  EXPECT_EQ(out.Str(), FixtureRows(11));
  EXPECT_EQ(lastId, 17);
}

TEST(QZMMCIFAtomSites, NoSitesNoTables) {
  gemmi::Structure structure;
  structure.models.emplace_back("1");
  const QZChem::QZMMCIFAtomSites sites(structure);
  EXPECT_EQ(sites.Rows(Table::Sites), 0u);
  EXPECT_EQ(sites.FirstModel(), 0);
  // Tables the block held go, as gemmi's writer drops them.
  gemmi::cif::Document document;
  gemmi::cif::Block& block = document.blocks.emplace_back("T");
  block.set_pair("_entry.id", "T");
  for (const char* category : {"_atom_site_anisotrop.", "_atom_site."}) {
    block.init_mmcif_loop(category, {"id", "type_symbol"}).add_row({"1", "C"});
  }
  sites.Place(block, Table::Displacements);
  sites.Place(block, Table::Sites);
  QZPlatform::qzosstream out;
  QZChem::QZWriteMMCIFDocument(out, document, &sites);
  EXPECT_EQ(out.Str(), "data_T\n#\n_entry.id T\n#\n");
}

}  // namespace qzmmcifatomsites_test
