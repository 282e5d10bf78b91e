// MDL records around their tables: header lines, SD data items, RD and RG wrappers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chem/formats/mdl/qzmdlflavors.h"
#include "chem/io/qzformat.h"
#include "tests/chem/formats/mdl/qzmdltesting.h"

namespace qzmdlrecords_test {

namespace {

using namespace QZChem;
using namespace QZMDLTesting;
using QZSystem::QZIterHandle;

TEST(MDLRecords, SDItemNamesLieBetweenTheFirstLessThanAndTheLastGreaterThan) {
  const std::string text = Propane("") + "> 25 <MELTING.POINT> (stored)\n100\n\n> <a>b>\nx\ny\n\n$$$$\n";
  const auto mols = ReadAll(text, QZFormat::SDF);
  ASSERT_EQ(1u, mols.size());
  const std::vector<std::pair<std::string, std::string>> expected = {{"MELTING.POINT", "100"},
                                                                      {"a>b", "x\ny"}};
  EXPECT_EQ(expected, SDItems(*mols[0]));
}

// A value line "$$$$" ends the item and the record, so the next record is read whole.
TEST(MDLRecords, DollarLineInsideAValueEndsTheRecord) {
  const std::string text = Propane("") + "> <A>\n1\n$$$$\n" + Propane("") + "> <B>\n2\n\n$$$$\n";
  const auto mols = ReadAll(text, QZFormat::SDF);
  ASSERT_EQ(2u, mols.size());
  EXPECT_EQ((std::vector<std::pair<std::string, std::string>>{{"A", "1"}}), SDItems(*mols[0]));
  EXPECT_EQ((std::vector<std::pair<std::string, std::string>>{{"B", "2"}}), SDItems(*mols[1]));
}


TEST(MDLRecords, HeaderEdgeCases) {
  // A record of a title and "$$$$" is passed over; the title of the next record is its own.
  const auto skipped = ReadAll("lonely\n$$$$\n" + Propane("") + "$$$$\n", QZFormat::SDF);
  ASSERT_EQ(1u, skipped.size());
  EXPECT_STREQ("t", skipped[0]->GetTitle());
  // A file without title line: its first line is a program line with "2D" in columns 21-22.
  const std::string untitled = "  -test-  00000000002D\ncomment\n  1  0  0  0  0  0  0  0  0  0999 V2000\n"
                               "    1.0000    0.0000    0.0000 C   0  0\nM  END\n";
  const auto mols = ReadAll(untitled, QZFormat::MDL);
  ASSERT_EQ(1u, mols.size());
  EXPECT_EQ(1u, mols[0]->NumAtoms());
  EXPECT_EQ(2u, mols[0]->GetDimension());
}

TEST(MDLRecords, MolfileLeavesAForeignLineUnread) {
  qzmolistream in;
  ASSERT_TRUE(in.SetFormat(QZFormat::MDL));
  ASSERT_TRUE(in.openstring(Propane("") + "next line\n"));
  std::unique_ptr<QZMolBase> mol(QZNewMolBase(1));
  ASSERT_TRUE(QZReadMoleculeByFormat(in, *mol));
  std::string rest;
  ASSERT_TRUE(in.GetStream().GetLine(rest));
  EXPECT_EQ("next line", rest);
}

// RD data fields after a molecule record are kept as SD items; "$MFMT" starts the next record.
TEST(MDLRecords, RDFileRecordsAndTheirDataFields) {
  const std::string record = "$MFMT\n" + Propane("");
  const std::string text = "$RDFILE 1\n$DATM 01/01/26\n" + record + "$DTYPE NAME\n$DATUM first\n" +
                           record + "$DTYPE NOTE\n$DATUM two\nlines\n";
  const auto mols = ReadAll(text, QZFormat::RDF);
  ASSERT_EQ(2u, mols.size());
  EXPECT_EQ((std::vector<std::pair<std::string, std::string>>{{"NAME", "first"}}), SDItems(*mols[0]));
  EXPECT_EQ((std::vector<std::pair<std::string, std::string>>{{"NOTE", "two\nlines"}}),
            SDItems(*mols[1]));
}

// The RG-file wrapper around a molfile, its R-group definitions skipped, then its data item.
TEST(MDLRecords, RGFileWrapper) {
  const std::string text =
      "$MDL  REV  1\n$MOL\n$HDR\nrg title\n  -test-  0000000002D\n\n$END HDR\n$CTAB\n"
      "  1  0  0  0  0  0  0  0  0  0999 V2000\n    1.0000    0.0000    0.0000 C   0  0\nM  END\n"
      "$END CTAB\n$RGP\n1\n$END RGP\n$END MOL\n> <x>\n1\n\n$$$$\n" + Propane("") + "$$$$\n";
  const auto mols = ReadAll(text, QZFormat::SDF);
  ASSERT_EQ(2u, mols.size());
  EXPECT_STREQ("rg title", mols[0]->GetTitle());
  EXPECT_EQ((std::vector<std::pair<std::string, std::string>>{{"x", "1"}}), SDItems(*mols[0]));
  EXPECT_EQ(3u, mols[1]->NumAtoms());
}

// Records without atoms are skipped by the read loop unless QZIFlavor::MDL::KeepEmpty keeps them.
TEST(MDLRecords, EmptyTablesAreKeptOnlyWithFlavor4) {
  const std::string v2000 = Header("empty") + "  0  0  0  0  0  0  0  0  0  0999 V2000\nM  END\n$$$$\n";
  const std::string v3000 = Header("empty") +
                            "  0  0  0     0  0            999 V3000\nM  V30 BEGIN CTAB\n"
                            "M  V30 COUNTS 0 0 0 0 0\nM  V30 END CTAB\nM  END\n$$$$\n";
  for (const std::string& empty : {v2000, v3000}) {
    const std::string text = empty + Propane("") + "$$$$\n";
    EXPECT_EQ(1u, ReadAll(text, QZFormat::SDF).size());
    const auto kept =
        ReadAll(text, QZFormat::SDF, QZFlavor::PerceiveRings | QZIFlavor::MDL::KeepEmpty);
    ASSERT_EQ(2u, kept.size());
    EXPECT_EQ(0u, kept[0]->NumAtoms());
    EXPECT_STREQ("empty", kept[0]->GetTitle());
  }
}

}  // namespace

}  // namespace qzmdlrecords_test
