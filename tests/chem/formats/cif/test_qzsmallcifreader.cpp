// The small-molecule CIF reader through a molecule stream: entry names, the cell and symmetry items
// and their failures, blocks without a cell, and the crystal data left on the molecule.
#include "chem/formats/cif/qzsmallcifreader.h"

#include <gtest/gtest.h>

#include <memory>  // for std::unique_ptr
#include <string>  // for std::string
#include <vector>  // for std::vector

#include "chem/formats/cif/qzsmallcifentry.h"     // for QZChem::QZCifFileEntry
#include "chem/io/qzformat.h"                     // for QZChem::QZFormat
#include "chem/model/qzgraphmolecule.h"           // for QZChem::QZGraphMolecule
#include "tests/chem/formats/cif/qzciftesting.h"  // for QZCIFTesting::ReadAll

namespace qzsmallcifreader_test {

using QZChem::QZCifFileEntry;

// Feeds CIF text from memory through the molecule reader and checks which data blocks become
// molecules, what they are called and which crystal data stay with them. The constants hold a
// cell, two symmetry operations and two sites; Block joins them into one data block, and Read
// returns the molecules made from the text. Tests of crystal data then build a QZCifFileEntry from
// a molecule and query that. A refused block gives no molecule, so the failure tests look for an
// empty result together with a recorded message.
constexpr const char* kCell =
    "_cell_length_a 10.512(3)\n_cell_length_b 6\n_cell_length_c 7\n"
    "_cell_angle_alpha 90\n_cell_angle_beta 100\n_cell_angle_gamma 90\n";
// These are the identity and the inversion. The first is quoted because it contains blanks, which
// would otherwise split it into several loop values.
constexpr const char* kOperators = "loop_\n_symmetry_equiv_pos_as_xyz\n'x, y, z'\n-x,-y,-z\n";
// The sites differ by 0.1 along a, about 1.05 with a = 10.512, near enough for the single bond
// expected below.
constexpr const char* kSites =
    "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n"
    "C1 0.1 0.2 0.3\nO1 0.2 0.2 0.3\n";

// The extra items go before the cell. They may end in an open loop, since the tag that starts the
// cell text closes it.
std::string Block(const std::string& name, const std::string& cell = kCell,
                  const std::string& more = "") {
  return "data_" + name + "\n_symmetry_cell_setting monoclinic\n" + more + cell + kOperators +
         kSites;
}

// The caller owns the molecules. Where a test indexes the result directly, the vector lives until
// the end of that statement, long enough for the title to be compared.
std::vector<std::unique_ptr<QZChem::QZMolBase>> Read(const std::string& text) {
  return QZCIFTesting::ReadAll(text, QZChem::QZFormat::CIF);
}

TEST(QZReadSmallMoleculeCIF, AMoleculeWithItsCrystalData) {
  const auto mols = Read(Block("CSD_CIF_ABCDEF", kCell,
                               "_symmetry_space_group_name_H-M 'P 21/c'\n"
                               "_symmetry_Int_Tables_number ?\n_cell_volume 400.1\n"));
  ASSERT_EQ(mols.size(), 1u);
  const QZChem::QZMolBase& mol = *mols.front();
  // The prefix CSD_CIF_ is cut from the block name.
  EXPECT_STREQ(mol.GetTitle(), "ABCDEF");
  ASSERT_EQ(mol.NumAtoms(), 2u);
  EXPECT_EQ(mol.NumBonds(), 1u);
  const QZCifFileEntry entry(mol);
  ASSERT_TRUE(entry.IsValid());
  // The uncertainty in 10.512(3) is dropped. Angles are kept in radians, so the 90 degrees of
  // alpha come back as pi / 2.
  EXPECT_DOUBLE_EQ(entry.GetCell()[0], 10.512);
  EXPECT_DOUBLE_EQ(entry.GetCell()[3], 3.141592653589793 / 2);
  // The crystal system is capitalised, whereas the space group name keeps the quotes it had in the
  // text.
  EXPECT_EQ(entry.GetCellSetting(), "Monoclinic");
  EXPECT_EQ(entry.GetSpaceGroupNameHM(), "'P 21/c'");
  // The placeholder ? reads as number 0.
  EXPECT_EQ(entry.GetSpaceGroupNumber(), 0u);
  EXPECT_EQ(entry.GetSymmetryOperations(), (std::vector<std::string>{"x, y, z", "-x,-y,-z"}));
  // The volume is kept as tag and text, unconverted.
  EXPECT_EQ(entry.GetExtraFields(), (QZChem::QZCifExtraFields{{"_cell_volume", "400.1"}}));
}

TEST(QZReadSmallMoleculeCIF, EntryNames) {
  // A name made of the prefix alone is left whole. The next line shows that case matters: Global
  // is an ordinary name, unlike global.
  EXPECT_STREQ(Read(Block("CSD_CIF_"))[0]->GetTitle(), "CSD_CIF_");
  EXPECT_STREQ(Read(Block("Global"))[0]->GetTitle(), "Global");
  // In-memory data has no file name to take the place of these.
  EXPECT_STREQ(Read(Block("global"))[0]->GetTitle(), "");
  EXPECT_STREQ(Read(Block("I"))[0]->GetTitle(), "");
}

TEST(QZReadSmallMoleculeCIF, BlocksWithoutACellAreSkippedWithAMessage) {
  QZCIFTesting::DebugRecording messages;
  const std::string noCell = "data_publication\n_journal_year 2001\n";
  // The six cell items are present here, but as loop columns, and that does not count as having a
  // cell.
  const std::string loopCell =
      "data_looped\nloop_\n_cell_length_a\n_cell_length_b\n_cell_length_c\n_cell_angle_alpha\n"
      "_cell_angle_beta\n_cell_angle_gamma\n5 6 7 90 90 90\n";
  // The good block comes last, which shows that reading goes on past the skipped ones.
  const auto mols = Read(noCell + loopCell + Block("real"));
  ASSERT_EQ(mols.size(), 1u);
  EXPECT_STREQ(mols[0]->GetTitle(), "real");
  EXPECT_TRUE(messages.Has(
      "Skipping CIF data block publication of in-memory data: it has no unit cell"));
  EXPECT_TRUE(messages.Has("Skipping CIF data block looped"));
  // A block without a cell is passed over and not treated as a failed molecule.
  EXPECT_FALSE(messages.Has("Error reading molecule"));
}

TEST(QZReadSmallMoleculeCIF, CellValuesAreChecked) {
  struct Case {
    std::string cell;
    const char* message;
  };
  const std::string lengths = "_cell_length_a 5\n_cell_length_b 6\n_cell_length_c 7\n";
  // The cases are a side that is no number, a negative side, a placeholder for an angle and an
  // angle above 180. Values that parse but are out of range appear in the message with six
  // decimals.
  const Case cases[] = {
      {"_cell_length_a 5\n_cell_length_b x\n_cell_length_c 7\n_cell_angle_alpha 90\n"
       "_cell_angle_beta 90\n_cell_angle_gamma 90\n",
       "bad _cell_length_b string: x"},
      {"_cell_length_a 5\n_cell_length_b 6\n_cell_length_c -7\n_cell_angle_alpha 90\n"
       "_cell_angle_beta 90\n_cell_angle_gamma 90\n",
       "unit cell sides a,b,c (5.000000 6.000000 -7.000000) are out of range"},
      {lengths + "_cell_angle_alpha 90\n_cell_angle_beta ?\n_cell_angle_gamma 90\n",
       "bad _cell_angle_beta string: ?"},
      {lengths + "_cell_angle_alpha 90\n_cell_angle_beta 90\n_cell_angle_gamma 181\n",
       "unit cell angle gamma ( 181.000000 ) out of range"},
  };
  for (const Case& c : cases) {
    // A new recorder for each case keeps a message from an earlier case from satisfying this one.
    QZCIFTesting::DebugRecording messages;
    EXPECT_TRUE(Read(Block("x", c.cell)).empty()) << c.message;
    EXPECT_TRUE(messages.Has(c.message)) << c.message;
  }
}

// Many files name the space group and leave its operations to the reader.
TEST(QZReadSmallMoleculeCIF, OperatorsComeFromTheSpaceGroupName) {
  // A Hall symbol given in the block comes back as written, underscores included; otherwise it is
  // derived from the H-M name or the number. A ? counts as not given, so the other name decides.
  // The counts follow from the group: 2 for P-1, 4 for the monoclinic groups and 8 for P b c a.
  const struct {
    const char* items;
    size_t operations;
    const char* hall;
  } cases[] = {
      {"_symmetry_space_group_name_H-M 'P 1 21/n 1'\n", 4, "'-P 2yn'"},
      // Old files write the Hall symbol under the symmetry tag, its blanks as underscores.
      {"_symmetry_space_group_name_Hall '-P_2yn'\n", 4, "'-P_2yn'"},
      {"_space_group_name_Hall '-P 2ybc'\n_symmetry_space_group_name_H-M ?\n", 4, "'-P 2ybc'"},
      {"_symmetry_space_group_name_H-M P-1\n_symmetry_space_group_name_Hall ?\n", 2, "'-P 1'"},
      {"_symmetry_space_group_name_H-M 'P b c a'\n", 8, "'-P 2ac 2ab'"},
      {"_space_group_IT_number 14\n", 4, "'-P 2ybc'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.items);
    // The text is put together by hand because Block would add an operator loop, and the
    // operations would then not come from the space group.
    const auto mols = Read(std::string("data_x\n") + c.items + kCell + kSites);
    ASSERT_EQ(mols.size(), 1u);
    const QZCifFileEntry entry(*mols[0]);
    ASSERT_EQ(entry.GetSymmetryOperations().size(), c.operations);
    // Operations derived from a group are written without blanks, unlike the quoted one in
    // kOperators.
    EXPECT_EQ(entry.GetSymmetryOperations()[0], "x,y,z");
    EXPECT_EQ(entry.GetSpaceGroupNameHall(), c.hall);
  }
}

TEST(QZReadSmallMoleculeCIF, OperatorsGiveTheMissingHallSymbol) {
  const auto mols = Read(Block("x"));
  ASSERT_EQ(mols.size(), 1u);
  // The identity with the inversion is the group P -1, whose Hall symbol is -P 1. The quotes are
  // part of the stored value.
  EXPECT_EQ(QZCifFileEntry(*mols[0]).GetSpaceGroupNameHall(), "'-P 1'");
}

TEST(QZReadSmallMoleculeCIF, WithoutOperatorsOrAKnownGroupTheBlockIsRefusedWithTheNames) {
  for (const char* items : {"", "_symmetry_space_group_name_H-M 'Q 9'\n"}) {
    SCOPED_TRACE(items);
    QZCIFTesting::DebugRecording messages;
    EXPECT_TRUE(Read(std::string("data_x\n") + items + kCell + kSites).empty());
    // The refusal quotes the H-M name as it was written, or shows ? when the block gives none.
    EXPECT_TRUE(messages.Has("no symmetry operations and names no known space group (H-M " +
                             std::string(*items ? "'Q 9'" : "?")));
  }
}

TEST(QZReadSmallMoleculeCIF, AQuotedCrystalSystemAndAnUnknownOccupancy) {
  // Both placeholders, ? and a dot, are accepted as occupancies and keep their atoms. The quotes
  // around the crystal system are removed before it is capitalised.
  const auto mols = Read(
      "data_x\n_symmetry_cell_setting 'triclinic'\n" + std::string(kCell) + kOperators +
      "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n"
      "_atom_site_occupancy\nC1 0.1 0.2 0.3 ?\nO1 0.2 0.2 0.3 .\n");
  ASSERT_EQ(mols.size(), 1u);
  EXPECT_EQ(mols[0]->NumAtoms(), 2u);
  EXPECT_EQ(QZCifFileEntry(*mols[0]).GetCellSetting(), "Triclinic");
}

TEST(QZReadSmallMoleculeCIF, TheFirstOperatorLoopIsTaken) {
  // This loop stands earlier in the text than the one from kOperators, but it is the
  // _symmetry_equiv_pos_as_xyz loop that is used. The second operation is therefore -x,-y,-z and
  // not 1/2+x,y,z, and the count of 2 cannot tell the loops apart.
  const std::string text = Block("x", kCell,
                                 "loop_\n_space_group_symop_operation_xyz\nx,y,z\n1/2+x,y,z\n");
  const auto mols = Read(text);
  ASSERT_EQ(mols.size(), 1u);
  EXPECT_EQ(QZCifFileEntry(*mols[0]).GetSymmetryOperations().size(), 2u);
  EXPECT_EQ(QZCifFileEntry(*mols[0]).GetSymmetryOperations()[1], "-x,-y,-z");
}

TEST(QZReadSmallMoleculeCIF, AnUnparsableBlockNamesTheParser) {
  QZCIFTesting::DebugRecording messages;
  // The quote is never closed, so the parser gives up before any block can be examined.
  EXPECT_TRUE(Read("data_x\n_cell_length_a 'open\n").empty());
  EXPECT_TRUE(
      messages.Has("Failed to parse CIF file, file is potentially incomplete or corrupted: "));
}

}  // namespace qzsmallcifreader_test
