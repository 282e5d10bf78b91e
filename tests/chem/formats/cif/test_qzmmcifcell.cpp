// The unit cell the mmCIF writer gives gemmi, whose nearest-image search of connections turns
// fractional differences into int: a cell without a volume, or one under which the atoms lie too
// many cells apart, is written as no cell (gemmi's 1 1 1) with a warning; a sound cell is kept.
#include "chem/formats/cif/qzmmcifcell.h"

#include <gtest/gtest.h>

#include <sstream>  // for std::istringstream
#include <string>   // for std::string

#include "chem/formats/cif/qzcifoptions.h"        // for QZChem::QZCIFOptions
#include "chem/formats/cif/qzcifparse.h"          // for QZChem::QZParseCIFText
#include "chem/formats/cif/qzcifpdbheader.h"      // for QZChem::QZExtractPDBHeaderFromMMCIF
#include "chem/formats/cif/qzmmcifwriter.h"       // for QZChem::QZMakeMMCIFText
#include "chem/formats/qzmolannotations.h"        // for QZChem::QZAddPDBData, QZSetCIFBlockText
#include "tests/chem/formats/cif/qzciftesting.h"  // for QZCIFTesting::LinkedResidues

namespace qzmmcifcell_test {

struct Case {
  const char* what;
  const char* lengths;  // a b c as _cell items take them
  const char* angles;   // alpha beta gamma
  double x = 1.0;       // where the linked sulfurs lie
  const char* dropped;  // the warning's cause, empty when the cell is kept
};

const Case kCases[] = {
    {"a sound cell", "20 30 40", "90 90 90", 1.0, ""},
    {"a zero length", "0 10 10", "90 90 90", 1.0, "has no volume"},
    {"a negative length", "10 -10 10", "90 90 90", 1.0, "has no volume"},
    {"an angle of 180 degrees", "10 10 10", "90 180 90", 1.0, "has no volume"},
    {"angles that close no volume", "10 10 10", "10 10 170", 1.0, "has no volume"},
    {"atoms three billion cells apart", "1.5 1.5 1.5", "90 90 90", 4.5e9,
     "puts the atoms too many cells apart"},
};

std::string CellBlock(const Case& row) {
  std::istringstream values(std::string(row.lengths) + " " + row.angles);
  std::string text = "data_stored\n";
  for (const char* name : {"length_a", "length_b", "length_c", "angle_alpha", "angle_beta",
                           "angle_gamma"}) {
    std::string value;
    values >> value;
    text += std::string("_cell.") + name + " " + value + "\n";
  }
  return text + "_symmetry.space_group_name_H-M 'P 1'\n";
}

std::string FirstValue(const std::string& text, const std::string& tag) {
  gemmi::cif::Document document = QZChem::QZParseCIFText(text);
  return document.blocks.at(0).find_values(tag).str(0);
}

TEST(QZMMCIFCell, StoredCellWithoutVolumeOrTooFarApartIsNotWritten) {
  for (const Case& row : kCases) {
    SCOPED_TRACE(row.what);
    QZChem::QZGraphMolecule mol = QZCIFTesting::LinkedResidues("CYS", row.x);
    QZChem::QZSetCIFBlockText(mol, CellBlock(row));
    QZCIFTesting::DebugRecording messages;
    std::string text;
    ASSERT_TRUE(QZChem::QZMakeMMCIFText(mol, text, QZChem::QZCIFOptions()));
    const bool kept = row.dropped[0] == '\0';
    EXPECT_EQ(messages.Count(std::string(row.dropped) + ": written without a cell"),
              kept ? 0u : 1u);
    const std::string a = std::string(row.lengths).substr(0, std::string(row.lengths).find(' '));
    EXPECT_EQ(FirstValue(text, "_cell.length_a"), kept ? a : "1");
    EXPECT_EQ(FirstValue(text, "_struct_conn.conn_type_id"), "disulf");
  }
}

TEST(QZMMCIFCell, PDBCellRecordWithZeroLengthIsNotWritten) {
  QZChem::QZGraphMolecule mol = QZCIFTesting::LinkedResidues();
  QZChem::QZAddPDBData(mol, "CRYST1",
                       "    0.000   10.000   10.000  90.00  90.00  90.00 P 1           1");
  QZCIFTesting::DebugRecording messages;
  std::string text;
  ASSERT_TRUE(QZChem::QZMakeMMCIFText(mol, text, QZChem::QZCIFOptions()));
  EXPECT_TRUE(messages.Has("The unit cell of linked (0 10 10, 90 90 90) has no volume"));
  EXPECT_EQ(FirstValue(text, "_cell.length_a"), "1");
}

TEST(QZMMCIFCell, PDBHeaderOfAStoredCellWithoutVolumeHasNoCell) {
  QZChem::QZGraphMolecule mol = QZCIFTesting::LinkedResidues();
  std::string written;
  ASSERT_TRUE(QZChem::QZMakeMMCIFText(mol, written, QZChem::QZCIFOptions()));
  // The molecule's own text, with its connection, under a cell of zero length.
  const std::string noCell = "_cell.length_a 1\n";
  const size_t at = written.find(noCell);
  ASSERT_NE(at, std::string::npos);
  QZChem::QZSetCIFBlockText(mol, written.replace(at, noCell.size(), "_cell.length_a 0\n"));
  QZCIFTesting::DebugRecording messages;
  EXPECT_TRUE(QZChem::QZExtractPDBHeaderFromMMCIF(mol));
  EXPECT_TRUE(messages.Has("has no volume"));
}

}  // namespace qzmmcifcell_test
