// SD records that cannot be read as they stand: a counts line or atom coordinates that do not
// parse fail the record with a message (they used to give an empty molecule that the read loop
// dropped without a word), and a data item or header that the end of input cuts off is reported.
#include <gtest/gtest.h>

#include <memory>  // for std::unique_ptr
#include <string>  // for std::string
#include <vector>  // for std::vector

#include "chem/formats/mdl/qzmdlread.h"                     // for QZChem::QZReadMDL
#include "chem/io/qzformat.h"                               // for QZChem::QZFormat
#include "chem/model/qzmolbase.h"                           // for QZChem::QZMolBase
#include "chem/model/qzmolfactory.h"                        // for QZChem::QZNewMolBase
#include "tests/chem/formats/dispatch/qzdispatchtesting.h"  // for QZDispatchTesting::ReadEachMolecule
#include "tests/chem/formats/mdl/qzmdltesting.h"            // for QZMDLTesting::Propane

namespace qzmdlbadrecords_test {

namespace {

struct SDRead : QZDispatchTesting::TextReadOutcome {
  std::vector<std::string> titles;
  std::vector<size_t> items;  // SD data items of each molecule
};

SDRead ReadSDText(const std::string& text) {
  SDRead read;
  const std::unique_ptr<QZChem::QZMolBase> mol(QZChem::QZNewMolBase(1));
  QZDispatchTesting::ReadEachMolecule(QZChem::QZFormat::SDF, text, *mol, read, [&] {
    read.titles.push_back(mol->GetTitle());
    read.items.push_back(QZMDLTesting::SDItems(*mol).size());
  });
  return read;
}

// The first record with its counts line replaced; a good record follows.
std::string WithCountsLine(const std::string& counts) {
  const std::string good = QZMDLTesting::Propane("") + "$$$$\n";
  std::string bad = good;
  const size_t start = bad.find("  3  2");
  bad.replace(start, bad.find('\n', start) - start, counts);
  return bad + "good" + good.substr(1);
}

struct BadCountsCase {
  const char* what;
  std::string counts;
  const char* said = "does not parse";
};

TEST(MDLBadRecords, CountsLineThatDoesNotParseFailsTheRecord) {
  const BadCountsCase cases[] = {
      {"empty", ""},
      {"blank", std::string(39, ' ')},
      {"letters", "abc"},
      {"an atom line in its place",
       "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0"},
      {"negative count", " -3  2  0  0  0  0  0  0  0  0999 V2000"},
      {"a V3000 counts line before a V2000 table", "  0  0  0     0  0            999 V3000",
       "Invalid V3000 connection table format!"},
  };
  for (const BadCountsCase& row : cases) {
    SCOPED_TRACE(row.what);
    const SDRead read = ReadSDText(WithCountsLine(row.counts));
    EXPECT_EQ(read.titles, (std::vector<std::string>{"good"}));
    EXPECT_EQ(read.errors, 1);
    EXPECT_TRUE(read.Warned(row.said)) << testing::PrintToString(read.warnings);
  }
}

// The byte is dropped or ends the line, and either way the version tag is no longer in columns
// 35-39: read as V2000 the table would be empty.
TEST(MDLBadRecords, V3000CountsLineWithANulBeforeColumn39FailsTheRecord) {
  std::string record = QZMDLTesting::V3000(
      "M  V30 COUNTS 1 0 0 0 0\nM  V30 BEGIN ATOM\nM  V30 1 C 0 0 0 0\nM  V30 END ATOM\n", "", "");
  const std::string good = record + "$$$$\n";
  record[record.find("  0  0  0     0  0") + 19] = '\0';
  const SDRead read = ReadSDText(record + "$$$$\ngood" + good.substr(1));
  EXPECT_EQ(read.titles, (std::vector<std::string>{"good"}));
  EXPECT_EQ(read.errors, 1);
}

TEST(MDLBadRecords, ReaderReturnsFailureForAnUnparsedCountsLine) {
  QZErrorTesting::RecordingHandler handler;
  QZErrorTesting::ScopedHandler scope(handler);
  QZChem::qzmolistream ims;
  ims.SetFormat(QZChem::QZFormat::SDF);
  ims.openstring(WithCountsLine("abc"));
  const std::unique_ptr<QZChem::QZMolBase> mol(QZChem::QZNewMolBase(1));
  EXPECT_FALSE(QZChem::QZReadMDL(ims, *mol));
  ASSERT_FALSE(handler.Messages().empty());
  EXPECT_EQ(handler.Messages()[0].text, "The counts line of \"t\" does not parse: \"abc\"");
  mol->Clear();
  EXPECT_TRUE(QZChem::QZReadMDL(ims, *mol));
  EXPECT_STREQ(mol->GetTitle(), "good");
}

TEST(MDLBadRecords, AtomCoordinatesThatDoNotParseFailTheRecord) {
  const std::string good = QZMDLTesting::Propane("") + "$$$$\n";
  for (const char* field : {"    x.xxxx", "          ", "  1.2.3456"}) {
    SCOPED_TRACE(field);
    std::string bad = good;
    bad.replace(bad.find("    1.0000"), 10, field);
    const SDRead read = ReadSDText(bad + "good" + good.substr(1));
    EXPECT_EQ(read.titles, (std::vector<std::string>{"good"}));
    EXPECT_TRUE(read.Warned("V2000 atom line 2 of \"t\" has coordinates that are no numbers"));
  }
}

TEST(MDLBadRecords, DataItemCutOffByTheEndOfInputIsDroppedWithItsName) {
  const std::string record = QZMDLTesting::Propane("") + "> <KEPT>\n1\n\n> <CUT>\nvalue\n";
  const SDRead read = ReadSDText(record);
  EXPECT_EQ(read.titles, (std::vector<std::string>{"t"}));
  EXPECT_EQ(read.items, (std::vector<size_t>{1}));
  EXPECT_TRUE(read.Warned("SD data item \"CUT\" of \"t\" is cut off by the end of input"));
  // A header line with nothing after it.
  EXPECT_TRUE(ReadSDText(QZMDLTesting::Propane("") + "> <LAST>\n").Warned("\"LAST\""));
}

TEST(MDLBadRecords, RecordCutOffInItsHeaderOrTableIsReported) {
  const std::string first = QZMDLTesting::Propane("") + "$$$$\n";
  const std::string cuts[] = {"second\n", "second\n  -test-\n", "second\n  -test-\n\n",
                              first.substr(0, first.find("    2.0000"))};
  for (const std::string& cut : cuts) {
    SCOPED_TRACE(cut);
    const SDRead read = ReadSDText(first + cut);
    EXPECT_EQ(read.titles.size(), 1u);
    EXPECT_TRUE(read.Warned("End of input")) << read.warnings.size();
  }
  // Blank lines after the last record are no record.
  EXPECT_TRUE(ReadSDText(first + "\n\n").warnings.empty());
}

}  // namespace

}  // namespace qzmdlbadrecords_test
