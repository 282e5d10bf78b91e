// Molecules read from PDB, written as mmCIF: the polymer before TER, each ligand and the waters
// of a chain get subchains and entities of their own, and the polymer entity its polymer type, as
// gemmi sets up a PDB entry; the HELIX and SHEET records become the structure annotations.
#include <gtest/gtest.h>

#include <algorithm>  // for std::sort
#include <string>     // for std::string
#include <utility>    // for std::pair
#include <vector>     // for std::vector

#include <gemmi/cifdoc.hpp>  // for gemmi::cif::Block

#include "chem/formats/cif/qzcifoptions.h"         // for QZChem::QZCIFOptions
#include "chem/formats/cif/qzcifparse.h"           // for QZChem::QZParseCIFText
#include "chem/formats/cif/qzmmcifwriter.h"        // for QZChem::QZMakeMMCIFText
#include "chem/io/qzformat.h"                      // for QZChem::QZFormat
#include "chem/model/qzatombase.h"                 // for QZChem::QZAtomBase
#include "chem/model/qzmolbase.h"                  // for QZChem::QZMolBase
#include "foundation/qziterhandle.h"               // for QZSystem::QZIterHandle
#include "tests/chem/formats/cif/qzciftesting.h"   // for QZCIFTesting::ReadAll
#include "tests/chem/formats/pdb/qzpdbtesting.h"   // for QZPDBTesting::AtomLine

namespace qzmmciffrompdb_test {

namespace {

using QZPDBTesting::AtomLine;

// A selenomethionine (a HETATM, as PDB entries write it) and an alanine, TER, then a zinc and
// two waters of the same chain: the waters outnumber the polymer, so a guess from the whole
// chain would find no polymer at all.
std::string EntryText(const std::string& header = "") {
  std::string text = header;
  int serial = 0;
  for (const auto& residue : {std::pair<const char*, bool>{"MSE", true}, {"ALA", false}}) {
    const int number = serial / 4 + 1;
    for (const char* name : {" N  ", " CA ", " C  ", " O  "}) {
      const std::string element(1, name[1]);
      text += AtomLine(++serial, name, residue.first, " " + element, 80, ' ', number,
                       residue.second) + "\n";
    }
  }
  text += "TER       9      ALA A   2\n";
  text += AtomLine(10, "ZN  ", " ZN", "ZN", 80, ' ', 101, true) + "\n";
  text += AtomLine(11, " O  ", "HOH", " O", 80, ' ', 201, true) + "\n";
  text += AtomLine(12, " O  ", "HOH", " O", 80, ' ', 202, true) + "\n";
  text += AtomLine(13, " O  ", "HOH", " O", 80, ' ', 203, true) + "\n";
  return text + "END\n";
}

// The block written of the molecule read from pdb; bondZincToNitrogen first gives the molecule the
// bond of a LINK record between the zinc and the first N (the PDB read leaves a metal's LINK
// records to distances, and a connection of atoms the molecule does not bond is not written).
gemmi::cif::Block Written(const std::string& pdb, bool bondZincToNitrogen = false) {
  const auto mols = QZCIFTesting::ReadAll(pdb, QZChem::QZFormat::PDB);
  EXPECT_EQ(mols.size(), 1u);
  if (mols.empty()) return gemmi::cif::Block("");
  QZChem::QZMolBase& mol = *mols.front();
  if (bondZincToNitrogen) {
    QZChem::QZAtomBase* zinc = nullptr;
    QZChem::QZAtomBase* nitrogen = nullptr;
    for (QZSystem::QZIterHandle<QZChem::QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
      if (atom->GetAtomicNum() == 30) zinc = *atom;
      if (atom->GetAtomicNum() == 7 && !nitrogen) nitrogen = *atom;
    }
    EXPECT_TRUE(zinc && nitrogen && mol.NewBond(zinc, nitrogen, 1));
  }
  std::string text;
  if (!QZChem::QZMakeMMCIFText(mol, text, QZChem::QZCIFOptions())) return gemmi::cif::Block("");
  return QZChem::QZParseCIFText(text).blocks.at(0);
}

std::vector<std::string> Column(const gemmi::cif::Block& block, const std::string& tag) {
  std::vector<std::string> values;
  for (const std::string& value : const_cast<gemmi::cif::Block&>(block).find_values(tag)) {
    values.push_back(gemmi::cif::as_string(value));
  }
  return values;
}

}  // namespace

TEST(QZMMCIFFromPDB, PolymerLigandAndWatersOfAChainAreSetUpApart) {
  const gemmi::cif::Block block = Written(EntryText());
  const std::vector<std::string> residues = Column(block, "_atom_site.auth_seq_id");
  const std::vector<std::string> subchains = Column(block, "_atom_site.label_asym_id");
  const std::vector<std::string> entities = Column(block, "_atom_site.label_entity_id");
  ASSERT_EQ(residues.size(), 12u);
  ASSERT_EQ(subchains.size(), 12u);
  ASSERT_EQ(entities.size(), 12u);
  struct Row {
    const char* residue;
    const char* subchain;
    const char* entity;
  };
  const Row rows[] = {{"1", "Apoly", "A"}, {"2", "Apoly", "A"}, {"101", "A101", "ZN!"},
                      {"201", "Awat", "water"}, {"203", "Awat", "water"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.residue);
    size_t i = 0;
    while (i < residues.size() && residues[i] != row.residue) ++i;
    ASSERT_LT(i, residues.size());
    EXPECT_EQ(subchains[i], row.subchain);
    EXPECT_EQ(entities[i], row.entity);
  }
  EXPECT_EQ(Column(block, "_entity_poly.type"), std::vector<std::string>{"polypeptide(L)"});
}

// Without TER, a chain's polymer runs to its last amino acid or ATOM record: an acetyl cap before
// the first and an N-methyl cap after the last belong to it, the waters after them do not.
TEST(QZMMCIFFromPDB, CapsOfAChainWithoutTerBelongToItsPolymer) {
  std::string text;
  int serial = 0;
  const char* const residues[] = {"ACE", "ALA", "ALA", "NME"};
  for (int i = 0; i < 4; ++i) {
    for (const char* name : {" N  ", " CA ", " C  ", " O  "}) {
      text += AtomLine(++serial, name, residues[i], std::string(" ") + name[1], 80, ' ', i + 1) +
              "\n";
    }
  }
  for (int i = 0; i < 8; ++i) {
    text += AtomLine(++serial, " O  ", "HOH", " O", 80, ' ', 101 + i, true) + "\n";
  }
  const gemmi::cif::Block block = Written(text + "END\n");
  const std::vector<std::string> subchains = Column(block, "_atom_site.label_asym_id");
  ASSERT_EQ(subchains.size(), 24u);
  EXPECT_EQ(subchains.front(), "Apoly");
  EXPECT_EQ(subchains[15], "Apoly");
  EXPECT_EQ(subchains[16], "Awat");
}

TEST(QZMMCIFFromPDB, HelixAndSheetRecordsBecomeStructureAnnotations) {
  const std::string header =
      "HELIX    1  H1 MSE A    1  ALA A    2  1                                   2\n"
      "SHEET    1  S1 2 MSE A   1  ALA A   2  0\n";
  const gemmi::cif::Block block = Written(EntryText(header));
  EXPECT_EQ(Column(block, "_struct_conf.beg_auth_seq_id"), std::vector<std::string>{"1"});
  EXPECT_EQ(Column(block, "_struct_conf.end_auth_seq_id"), std::vector<std::string>{"2"});
  EXPECT_EQ(Column(block, "_struct_conf.beg_label_asym_id"), std::vector<std::string>{"Apoly"});
  EXPECT_EQ(Column(block, "_struct_sheet_range.sheet_id"), std::vector<std::string>{"S1"});
  EXPECT_EQ(Column(block, "_struct_sheet_range.end_label_comp_id"),
            std::vector<std::string>{"ALA"});
}

// A LINK record that ends inside its distance field (columns 74-78): gemmi reads the field's five
// columns once a record is longer than 73, so the header reaches it padded to the record width
// (a sanitized build reports the read past the record's end otherwise).
TEST(QZMMCIFFromPDB, LinkRecordEndingInItsDistanceIsReadWithinItsColumns) {
  const std::string link =
      "LINK        ZN    ZN A 101                 N   MSE A   1                  2.0\n";
  const gemmi::cif::Block block = Written(EntryText(link), true);
  const std::vector<std::string> ids = Column(block, "_struct_conn.id");
  const std::vector<std::string> first = Column(block, "_struct_conn.ptnr1_label_comp_id");
  ASSERT_FALSE(ids.empty());
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(ids.front(), "metalc1");
  EXPECT_EQ(first.front(), "ZN");
}

// A metal site of a PDB read, its bonds from a LINK record (stored, which the writer turns into a
// connection too) and from CONECT records: one metalc row each, none twice, and our reader reads
// both bonds back. In a blank chain too, which the structure names "?".
TEST(QZMMCIFFromPDB, MetalLinksAreWrittenOnceAsMetalcRowsAndReadBack) {
  for (const char chain : {'A', ' '}) {
    SCOPED_TRACE(std::string(1, chain));
    const auto mols =
        QZCIFTesting::ReadAll(QZPDBTesting::ZincSiteText(chain), QZChem::QZFormat::PDB);
    ASSERT_EQ(mols.size(), 1u);
    ASSERT_EQ(mols.front()->NumBonds(), 2u);
    std::string text;
    ASSERT_TRUE(QZChem::QZMakeMMCIFText(*mols.front(), text, QZChem::QZCIFOptions()));
    const gemmi::cif::Block block = QZChem::QZParseCIFText(text).blocks.at(0);
    EXPECT_EQ(Column(block, "_struct_conn.conn_type_id"),
              (std::vector<std::string>{"metalc", "metalc"}));
    std::vector<std::string> partners = Column(block, "_struct_conn.ptnr2_auth_seq_id");
    const std::vector<std::string> first = Column(block, "_struct_conn.ptnr1_auth_seq_id");
    partners.insert(partners.end(), first.begin(), first.end());
    std::sort(partners.begin(), partners.end());
    EXPECT_EQ(partners, (std::vector<std::string>{"1", "101", "101", "2"}));
    const auto again = QZCIFTesting::ReadAll(text);
    ASSERT_EQ(again.size(), 1u);
    const std::vector<QZChem::QZAtomBase*> atoms = QZCIFTesting::Atoms(*again.front());
    ASSERT_EQ(atoms.size(), 3u);
    EXPECT_EQ(again.front()->NumBonds(), 2u);
    for (const QZChem::QZAtomBase* atom : atoms) {
      EXPECT_EQ(atom->GetExplicitDegree(), atom->IsMetal() ? 2u : 1u) << atom->GetName();
    }
  }
}

}  // namespace qzmmciffrompdb_test
