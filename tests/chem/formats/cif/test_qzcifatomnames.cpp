// PDB-style atom names of CIF atoms, the metadata set a molecule's stored text gives, and the PDB
// header records of that text.
#include "chem/formats/cif/qzcifatomnames.h"

#include <gtest/gtest.h>

#include <memory>  // for std::unique_ptr
#include <string>  // for std::string
#include <vector>  // for std::vector

#include "chem/formats/cif/qzcifmetadata.h"       // for QZChem::QZCIFMetadata
#include "chem/formats/cif/qzcifpdbheader.h"      // for QZChem::QZExtractPDBHeaderFromMMCIF
#include "chem/formats/qzmolannotations.h"        // for QZChem::QZGetPDBDataPairs
#include "chem/model/qzatomicnumbers.h"           // for QZChem::QZAtomicNum
#include "chem/model/qzgraphmolecule.h"           // for QZChem::QZGraphMolecule
#include "foundation/qziterhandle.h"              // for QZSystem::QZIterHandle
#include "tests/chem/formats/cif/qzciftesting.h"  // for QZCIFTesting::DebugRecording

namespace qzcifatomnames_test {

using QZChem::QZMakePDBAtomName;

// The atom's element decides the column, not the name's text: "CA" becomes " CA " on a carbon but
// "CA  " on a calcium, each padded to four characters.
TEST(QZMakePDBAtomName, OneLetterElementsStartInTheSecondColumn) {
  QZChem::QZGraphMolecule mol;
  QZChem::QZAtomBase* carbon = mol.NewAtom(6u);
  QZChem::QZAtomBase* calcium = mol.NewAtom(20u);
  QZChem::QZAtomBase* hydrogen = mol.NewAtom(1u);
  QZChem::QZAtomBase* unknown = mol.NewAtom(0u);
  EXPECT_EQ(QZMakePDBAtomName(*carbon, "CA"), " CA ");
  EXPECT_EQ(QZMakePDBAtomName(*calcium, "CA"), "CA  ");
  // A name of four characters fills the field, so it gets no leading space even though hydrogen's
  // symbol has one letter.
  EXPECT_EQ(QZMakePDBAtomName(*hydrogen, "HD11"), "HD11");
  EXPECT_EQ(QZMakePDBAtomName(*carbon, "C"), " C  ");
  // Atomic number 0 has no one-letter symbol to align, so the name starts in the first column.
  EXPECT_EQ(QZMakePDBAtomName(*unknown, "X"), "X   ");
  EXPECT_EQ(QZMakePDBAtomName(*carbon, "C1'"), " C1'");
  QZChem::QZSetAtomNameFromCIF(*carbon, "CA");
  EXPECT_TRUE(QZChem::QZAtomNameMatchesCIF(*carbon, "CA"));
  // The bare "CA" lacks the padding that a carbon's name gets from the CIF text "CA", so the match
  // fails.
  carbon->SetName("CA");
  EXPECT_FALSE(QZChem::QZAtomNameMatchesCIF(*carbon, "CA"));
}

TEST(QZCIFMetadataOfMolecule, FollowsTheTitle) {
  QZChem::QZGraphMolecule mol;
  mol.SetTitle("1abc protein");
  const QZChem::QZCIFMetadata set(mol);
  // A CIF block heading ends at white space, so the title's space has to become an underscore.
  EXPECT_EQ(set.GetBlockName(), "1abc_protein");
  EXPECT_EQ(set.GetCategory("_entry.")->GetValues("id", true),
            std::vector<std::string>{"1abc_protein"});
  // Only the set holds the changed form; building it leaves the molecule's title alone.
  EXPECT_EQ(mol.GetTitle(), std::string("1abc protein"));
}

TEST(QZCIFMetadataOfMolecule, StoredTextThatDoesNotParseWarns) {
  QZChem::QZGraphMolecule mol;
  mol.SetTitle("broken");
  // The quote before open is never closed, which makes the whole text invalid CIF.
  QZChem::QZSetCIFBlockText(mol, "data_x\n_a.b 'open\n");
  // The recorder has to exist before the set is built, because the constructor gives the warning.
  QZCIFTesting::DebugRecording messages;
  const QZChem::QZCIFMetadata set(mol);
  EXPECT_TRUE(messages.Has("Unable to read CIF metadata for: broken, invalid content"));
  // The name comes from the title, not from the "data_x" heading of the rejected text.
  EXPECT_EQ(set.GetBlockName(), "broken");
}

TEST(QZExtractPDBHeaderFromMMCIF, HeaderRecordsBecomePDBData) {
  QZChem::QZGraphMolecule mol;
  // The atom row must hold one value for each of the ten _atom_site tags, or the text would not
  // parse.
  QZChem::QZSetCIFBlockText(
      mol,
      "data_1ABC\n_entry.id 1ABC\n_struct_keywords.pdbx_keywords 'PROTEIN FIBRIL'\n"
      "_pdbx_database_status.recvd_initial_deposition_date 2008-06-13\n"
      "loop_\n_atom_site.group_PDB\n_atom_site.id\n_atom_site.type_symbol\n"
      "_atom_site.label_atom_id\n_atom_site.label_comp_id\n_atom_site.label_asym_id\n"
      "_atom_site.auth_seq_id\n_atom_site.Cartn_x\n_atom_site.Cartn_y\n_atom_site.Cartn_z\n"
      "ATOM 1 C CA ALA A 1 0.0 0.0 0.0\n");
  ASSERT_TRUE(QZChem::QZExtractPDBHeaderFromMMCIF(mol));
  std::vector<std::string> keys;
  std::string header;
  // The keys are collected in stored order, so that the first record can be checked below.
  for (QZSystem::QZIterHandle<QZChem::QZSDDataPair> pair(QZChem::QZGetPDBDataPairs(mol)); pair;
       ++pair) {
    keys.push_back(pair->key);
    if (pair->key == "HEADER") header = pair->value;
  }
  // This must stop the test when there are no pairs, since front() on an empty vector is
  // undefined.
  ASSERT_FALSE(keys.empty());
  EXPECT_EQ(keys.front(), "HEADER");
  EXPECT_NE(header.find("PROTEIN FIBRIL"), std::string::npos) << header;
  EXPECT_NE(header.find("1ABC"), std::string::npos) << header;
}

TEST(QZExtractPDBHeaderFromMMCIF, TextThatIsNotCIFIsAWarningNotAnException) {
  QZChem::QZGraphMolecule mol;
  mol.SetTitle("m");
  // There is no data_ heading before the first word, and the last quote stays open.
  QZChem::QZSetCIFBlockText(mol, "not cif at all '\n");
  QZCIFTesting::DebugRecording messages;
  EXPECT_FALSE(QZChem::QZExtractPDBHeaderFromMMCIF(mol));
  EXPECT_TRUE(messages.Has("Unable to extract the PDB header of m"));
}

}  // namespace qzcifatomnames_test
