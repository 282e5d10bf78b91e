// The CIF read entry: data blocks cut from the stream (names, skipped lines, the stream left at the
// next block), several-word values quoted, the switch to mmCIF, and the refused conformer test.
#include "chem/formats/cif/qzcifread.h"

#include <gtest/gtest.h>

#include <memory>  // for std::unique_ptr
#include <string>  // for std::string

#include "chem/io/qzconftest.h"                   // for QZChem::QZConfTestBase
#include "chem/model/qzgraphmolecule.h"           // for QZChem::QZGraphMolecule
#include "tests/chem/formats/cif/qzciftesting.h"  // for QZCIFTesting::ReadAll

namespace qzcifread_test {

using QZChem::QZQuoteCIFItemValue;

struct Scanned {
  bool found;
  std::string name;
  std::string text;
};

// Each call goes on where the last one left the stream, so the order of calls decides which block
// is returned.
Scanned Scan(QZChem::qzmolistream& ims) {
  Scanned scanned;
  scanned.found = QZChem::QZScanCIFDataBlock(ims, scanned.name, scanned.text);
  return scanned;
}

TEST(QZScanCIFDataBlock, BlocksAndTheLinesAroundThem) {
  QZChem::qzmolistream ims;
  // Scanning passes over "lead", the "data_comp_list" line with its item, and the indented
  // "data_indented", which is no header because it does not start its line. The first block
  // therefore begins at "data_comp_ALA".
  ims.openstring(
      "lead\ndata_comp_list\n_x.y 1\n data_indented\ndata_comp_ALA extra words\n_a.b 1\n"
      "data_comp_list\n\ndata_second\n_c.d 2\n");
  const Scanned first = Scan(ims);
  ASSERT_TRUE(first.found);
  EXPECT_EQ(first.name, "comp_ALA");
  // The words behind the block name are gone from the header line. A "data_comp_list" line inside
  // the block does not end it and stays in the text, as does the blank line. The "data_second"
  // line ends it and is left for the next call.
  EXPECT_EQ(first.text, "data_comp_ALA\n_a.b 1\ndata_comp_list\n\n");
  const Scanned second = Scan(ims);
  ASSERT_TRUE(second.found);
  EXPECT_EQ(second.name, "second");
  EXPECT_EQ(second.text, "data_second\n_c.d 2\n");
  EXPECT_FALSE(Scan(ims).found);
}

TEST(QZScanCIFDataBlock, NamesOfMoreThanThirtyTwoCharacters) {
  const std::string forty(40, 'n');
  QZChem::qzmolistream ims;
  ims.openstring("data_" + forty + "\n_a.b 1\ndata_" + forty + " more\n_a.b 2\n");
  // A name alone on its line is cut to 32 characters, while the same name followed by another word
  // comes back with all 40. Each expectation consumes one block, so the two lines cannot be
  // swapped.
  EXPECT_EQ(Scan(ims).name, forty.substr(0, 32));
  EXPECT_EQ(Scan(ims).name, forty);
}

TEST(QZQuoteCIFItemValue, SeveralWordValuesAreQuoted) {
  struct Case {
    std::string line;
    std::string item;
    std::string out;
  };
  // A comment behind the value is dropped, and a value already quoted is not quoted again. The
  // item "_space_group_name_Hall" also applies to a line with the longer
  // "_symmetry_space_group_name_Hall". A name without a value and a line of another item stay
  // unchanged, even with several words.
  const Case cases[] = {
      {"_symmetry_space_group_name_H-M P 21/c", "_symmetry_space_group_name_H-M",
       "_symmetry_space_group_name_H-M 'P 21/c'"},
      {"_symmetry_space_group_name_H-M P 21/c  # comment", "_symmetry_space_group_name_H-M",
       "_symmetry_space_group_name_H-M 'P 21/c'"},
      {"_space_group_name_H-M_alt 'P 1 21/c 1'", "_space_group_name_H-M_alt",
       "_space_group_name_H-M_alt 'P 1 21/c 1'"},
      {"_space_group_name_H-M_alt P 1 21/c 1", "_space_group_name_H-M_alt",
       "_space_group_name_H-M_alt 'P 1 21/c 1'"},
      {"_symmetry_space_group_name_Hall -P 2ybc", "_space_group_name_Hall",
       "_symmetry_space_group_name_Hall '-P 2ybc'"},
      {"_symmetry_space_group_name_Hall '-P 2ybc'", "_symmetry_space_group_name_Hall",
       "_symmetry_space_group_name_Hall '-P 2ybc'"},
      {"_space_group_name_Hall", "_space_group_name_Hall", "_space_group_name_Hall"},
      {"_cell.length_a 10 20", "_space_group_name_Hall", "_cell.length_a 10 20"},
  };
  for (const Case& c : cases) EXPECT_EQ(QZQuoteCIFItemValue(c.line, c.item), c.out) << c.line;
}

const char* const kComponent =
    "data_LIG\n_chem_comp.id LIG\nloop_\n_chem_comp_atom.comp_id\n_chem_comp_atom.atom_id\n"
    "_chem_comp_atom.type_symbol\nLIG C1 C\nLIG O1 O\n";

TEST(QZReadCIF, AComponentBlockTurnsTheStreamIntoMMCIF) {
  QZChem::qzmolistream ims;
  ims.SetFormat(QZChem::QZFormat::CIF);
  ims.openstring(std::string(kComponent) + "data_small\n_cell.length_a 10\n");
  QZChem::QZGraphMolecule mol;
  // The stream starts as CIF, and the switch to MMCIF is a side effect of reading this block. It
  // lasts beyond the call and decides how the next block is read.
  ASSERT_TRUE(QZChem::QZReadCIF(ims, mol, ims.GetFlavor(QZChem::QZFormat::CIF)));
  EXPECT_EQ(mol.NumAtoms(), 2u);
  EXPECT_EQ(ims.GetFormat(), QZChem::QZFormat::MMCIF);
  // The small-molecule block now goes to the component reader, which refuses its layout.
  QZCIFTesting::DebugRecording messages;
  EXPECT_FALSE(QZChem::QZReadCIF(ims, mol, ims.GetFlavor(QZChem::QZFormat::MMCIF)));
  EXPECT_TRUE(messages.Has("Content does not follow the expected form"));
}

// Any test but the default one joins records into conformers.
class JoiningConfTest final : public QZChem::QZConfTestBase {
 public:
  // Every pair counts as a match, but the read is refused, so this answer never builds a conformer
  // here.
  bool IsConformerOf(const QZChem::QZMolBase&, const QZChem::QZMolBase&) override { return true; }
  bool AddConformer(QZChem::QZMCMolBase&, const QZChem::QZMolBase&) override { return false; }
  QZConfTestBase* CreateCopy() const override { return new JoiningConfTest(); }
};

TEST(QZReadCIF, AStreamThatJoinsRecordsIsRefused) {
  QZChem::qzmolistream ims;
  ims.SetFormat(QZChem::QZFormat::MMCIF);
  // The test is set before the read, since the refusal depends on the conformer test the stream
  // holds at that moment.
  ims.SetConfTest(new JoiningConfTest());
  ims.openstring(kComponent);
  QZCIFTesting::DebugRecording messages;
  QZChem::QZGraphMolecule mol;
  EXPECT_FALSE(QZChem::QZReadCIF(ims, mol, 0));
  EXPECT_TRUE(messages.Has("Unable to use ConfTest comparison with CIF and MMCIF formats"));
  // The refusal leaves the molecule empty, although the text holds a readable component of two
  // atoms.
  EXPECT_EQ(mol.NumAtoms(), 0u);
}

}  // namespace qzcifread_test
