// The CSV format: columns from a header line or generated, the SMILES, title and SD data of each
// line, multi-line values as '|'-separated pieces, quoting, and the warnings of a SMILES field
// that holds a title.
#include "chem/formats/csv/qzcsv.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "chem/formats/dispatch/qzreadmolecule.h"
#include "chem/formats/dispatch/qzwritemolecule.h"
#include "chem/formats/smiles/qzsmilesline.h"
#include "chem/io/qzformat.h"
#include "chem/io/qzmolstream.h"
#include "chem/model/qzgraphmolecule.h"
#include "chem/model/qzsddata.h"
#include "chem/smiles/qzsmilesflavor.h"
#include "chem/smiles/qzsmilesparse.h"
#include "chem/smiles/qzsmileswriter.h"
#include "foundation/qziterhandle.h"
#include "tests/foundation/qzerrortesting.h"

namespace qzcsv_test {

using QZChem::QZGraphMolecule;

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Items are copied in the molecule's order and repeated keys stay separate, so comparing two
// results also checks order and duplicates.
Pairs SDPairs(const QZChem::QZMolBase& mol) {
  Pairs pairs;
  for (QZSystem::QZIterHandle<QZChem::QZSDDataPair> pair(QZChem::QZGetSDDataPairs(mol)); pair;
       ++pair) {
    pairs.emplace_back(pair->key, pair->value);
  }
  return pairs;
}

// Both sides of a comparison pass through this one writer, so differences in atom order disappear:
// OCC and CCO give the same text. The enhanced stereo flag keeps the groups in that text; without
// it a lost or changed group would go unnoticed in the round trip.
std::string Canonical(const QZChem::QZMolBase& mol) {
  std::string smiles;
  QZChem::QZCreateSmilesString(smiles, mol, QZChem::QZOFlavor::SMILES::CanonicalIsomeric | QZChem::QZOFlavor::SMILES::EnhancedStereoGroups);
  return smiles;
}

// The parse result is not checked here, so pass only SMILES known to parse.
std::string CanonicalOf(const std::string& smiles) {
  QZGraphMolecule mol;
  QZChem::QZSmilesToMolecule(mol, smiles);
  return Canonical(mol);
}

// Holds one in-memory CSV file open across reads. Each ReadOne continues where the previous one
// stopped, and the columns found by the first read stay with the stream for the later ones, so the
// order of calls in a test is the order of lines in its text.
class CSVInput {
 public:
  // Format and flavor are set before the text is opened, so the stream already has its settings
  // when the first line is read.
  CSVInput(const std::string& text, uint32_t flavor) {
    ims_.SetFormat(QZChem::QZFormat::CSV);
    ims_.SetFlavor(QZChem::QZFormat::CSV, flavor);
    ims_.openstring(text);
  }
  // One call of the CSV reader itself, with the warnings it gave.
  bool ReadOne(QZChem::QZMolBase& mol, std::vector<std::string>* messages = nullptr) {
    QZErrorTesting::RecordingHandler recorder;
    bool read = false;
    {
      // The inner block limits the handler to this single call, and the recorder is declared
      // outside it because its messages are still needed after the handler is gone.
      QZErrorTesting::ScopedHandler installed(recorder);
      read = QZChem::QZReadCSV(ims_, mol, ims_.GetFlavor(QZChem::QZFormat::CSV));
    }
    if (messages) {
      // Messages are appended and the caller's vector is not cleared first. A test that passes the
      // same vector twice sees the warnings of both reads together; with a null pointer they are
      // dropped.
      for (const auto& message : recorder.Messages()) messages->push_back(message.text);
    }
    return read;
  }
  const std::vector<std::string>& Columns() { return ims_.GetCSVColumns(); }

 private:
  QZChem::qzmolistream ims_;
};

// All molecules go through one stream, so they form a single file whose columns come from the
// first of them.
std::string WriteAll(const std::vector<const QZChem::QZMolBase*>& mols, uint32_t flavor) {
  QZChem::qzmolostream oms;
  oms.openstring();
  oms.SetFormat(QZChem::QZFormat::CSV);
  oms.SetFlavor(QZChem::QZFormat::CSV, flavor);
  for (const QZChem::QZMolBase* mol : mols) {
    // Writing a copy keeps the caller's molecule as it was, whatever the write does to its
    // argument. The round trip compares those originals with what is read back.
    QZGraphMolecule copy;
    copy.CopyFrom(*mol);
    EXPECT_EQ(QZChem::QZWriteMoleculeByFormat(oms, copy), 0u);
  }
  return oms.GetString();
}

// Items are added in the order given, which becomes the column order when this is the first
// molecule written. A key may be repeated to get several items of the same name.
std::unique_ptr<QZGraphMolecule> Molecule(const std::string& smiles, const std::string& title,
                                          const Pairs& data) {
  auto mol = std::make_unique<QZGraphMolecule>();
  QZChem::QZSmilesToMolecule(*mol, smiles);
  mol->SetTitle(title);
  for (const auto& [key, value] : data) QZChem::QZAddSDData(*mol, key.c_str(), value);
  return mol;
}

// The first line parses as SMILES, so it is data even though the header bit is set. Names are then
// made up: the first two fields are SMILES and TITLE, and numbering starts at the third, which
// becomes QZ_CSV_COLUMN_1.
TEST(CSVRead, ADataLineWithoutHeaderGetsGeneratedColumns) {
  CSVInput input("CCO,ethanol,12\n", QZChem::QZIFlavor::CSV::Header);
  QZGraphMolecule mol;
  ASSERT_TRUE(input.ReadOne(mol));
  EXPECT_EQ(input.Columns(), (std::vector<std::string>{"SMILES", "TITLE", "QZ_CSV_COLUMN_1"}));
  EXPECT_EQ(Canonical(mol), CanonicalOf("OCC"));
  EXPECT_STREQ(mol.GetTitle(), "ethanol");
  EXPECT_EQ(SDPairs(mol), (Pairs{{"QZ_CSV_COLUMN_1", "12"}}));
}

// The word "smiles" does not parse as SMILES, which marks the line as a header. The "name" column
// supplies the title and is not repeated as an SD item, so only MW remains.
TEST(CSVRead, AFirstLineThatIsNoSmilesIsTheHeader) {
  CSVInput input("smiles,name,MW\nCCO,ethanol,46\n", QZChem::QZIFlavor::CSV::Header);
  QZGraphMolecule mol;
  ASSERT_TRUE(input.ReadOne(mol));
  EXPECT_STREQ(mol.GetTitle(), "ethanol");
  EXPECT_EQ(SDPairs(mol), (Pairs{{"MW", "46"}}));
}

// The header line is tried as a molecule and its read fails, but the line is used up, so the next
// call reaches ethanol.
TEST(CSVRead, WithoutTheHeaderBitTheFirstLineIsData) {
  CSVInput input("SMILES,TITLE\nCCO,ethanol\n", 0);
  QZGraphMolecule mol;
  EXPECT_FALSE(input.ReadOne(mol));
  ASSERT_TRUE(input.ReadOne(mol));
  EXPECT_STREQ(mol.GetTitle(), "ethanol");
}

// The line after the header is data like any other: a SMILES there that does not parse fails its
// read with the parser's message instead of being taken for a second header.
TEST(CSVRead, AnUnreadableFirstDataLineAfterAHeaderFailsItsRead) {
  // The failed read consumes its line as well, which is why the second call returns the molecule
  // titled "good".
  CSVInput input("smiles,name\nXX(,bad\nCO,good\n", QZChem::QZIFlavor::CSV::Header);
  QZGraphMolecule mol;
  std::vector<std::string> messages;
  EXPECT_FALSE(input.ReadOne(mol, &messages));
  EXPECT_FALSE(messages.empty());
  ASSERT_TRUE(input.ReadOne(mol));
  EXPECT_STREQ(mol.GetTitle(), "good");
}

TEST(CSVRead, ARowWithFewerFieldsThanColumnsIsReadWithAWarningNamingItsLine) {
  CSVInput input("smiles,name,MW,LOGP\nCCO,ethanol,46,0.1\n\nCC,ethane\n",
                 QZChem::QZIFlavor::CSV::Header);
  QZGraphMolecule mol;
  std::vector<std::string> messages;
  ASSERT_TRUE(input.ReadOne(mol, &messages));
  EXPECT_TRUE(messages.empty()) << testing::PrintToString(messages);
  EXPECT_FALSE(input.ReadOne(mol));
  ASSERT_TRUE(input.ReadOne(mol, &messages));
  EXPECT_STREQ(mol.GetTitle(), "ethane");
  EXPECT_TRUE(SDPairs(mol).empty());
  EXPECT_EQ(messages, (std::vector<std::string>{
                          "CSV line 4 has 2 of the 4 columns; the others are left empty"}));
}

// A blank line is not skipped silently. It takes one call, which returns false, and the stream
// stays usable for the line after it, so a false return does not mean the end of the input.
TEST(CSVRead, AnEmptyLineFailsItsRead) {
  CSVInput input("CC,a\n\nCO,b\n", QZChem::QZIFlavor::CSV::Header);
  QZGraphMolecule mol;
  ASSERT_TRUE(input.ReadOne(mol));
  EXPECT_FALSE(input.ReadOne(mol));
  ASSERT_TRUE(input.ReadOne(mol));
  EXPECT_STREQ(mol.GetTitle(), "b");
}

// The read returns false although the molecule is filled with its three atoms, so the return value
// alone does not tell whether a structure was read. The second message quotes the field as it
// stood in the line.
TEST(CSVRead, ASmilesFieldWithATitleIsReadButReported) {
  CSVInput input("CCO ethanol,x\n", QZChem::QZIFlavor::CSV::Header);
  QZGraphMolecule mol;
  std::vector<std::string> messages;
  EXPECT_FALSE(input.ReadOne(mol, &messages));
  EXPECT_EQ(mol.NumAtoms(), 3u);
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0], "SMILES field in CSV file format contains a title that will be lost:");
  EXPECT_EQ(messages[1], "'CCO ethanol'");
}

// The second molecule has no MW, so its cell is left empty and the id still lands in the fourth
// column: "methane,,2". Its "extra" item has no column and does not appear.
TEST(CSVWrite, TheHeaderComesFromTheFirstMoleculeAndOnlyWithTheBit) {
  const auto first = Molecule("CCO", "ethanol", {{"MW", "46"}, {"id", "1"}});
  const auto second = Molecule("C", "methane", {{"id", "2"}, {"extra", "lost"}});
  const std::string text = WriteAll({first.get(), second.get()}, QZChem::QZOFlavor::CSV::Header);
  EXPECT_EQ(text, "SMILES,TITLE,MW,id\n" + Canonical(*first) + ",ethanol,46,1\n" +
                      Canonical(*second) + ",methane,,2\n");
  // The stream refuses an output flavor without the bit; the writer itself honours it.
  QZChem::qzmolostream oms;
  oms.openstring();
  oms.SetFormat(QZChem::QZFormat::CSV);
  ASSERT_TRUE(QZChem::QZWriteCSV(oms, *first, 0));
  EXPECT_EQ(oms.GetString(), Canonical(*first) + ",ethanol,46,1\n");
}

// Equal keys are matched by occurrence: the first k of a molecule goes to the first k column, the
// second to the second. Matching by name alone would put the same value in both.
TEST(CSVWrite, RepeatedKeysGiveOneColumnEach) {
  const auto first = Molecule("C", "a", {{"k", "1"}, {"k", "2"}});
  const auto second = Molecule("C", "b", {{"k", "3"}, {"k", "4"}});
  EXPECT_EQ(WriteAll({first.get(), second.get()}, QZChem::QZOFlavor::CSV::Header),
            "SMILES,TITLE,k,k\nC,a,1,2\nC,b,3,4\n");
}

// The columns are the first molecule's keys; later keys have none. Each is reported once per file
// with the molecule it was first dropped from, and again in the next file the stream opens.
TEST(CSVWrite, ItemsWithoutAColumnAreReportedOncePerKeyAndFile) {
  // B is first dropped from "second", so the two B items of "third" add no further message; only
  // its C does. A is the third item there and still reaches its column, because values are placed
  // by key, not by position.
  const auto first = Molecule("C", "first", {{"A", "1"}});
  const auto second = Molecule("C", "second", {{"A", "2"}, {"B", "lost"}});
  const auto third = Molecule("C", "third", {{"B", "x"}, {"C", "y"}, {"A", "3"}, {"B", "z"}});
  const auto dropped = [](const char* key, const char* title) {
    return std::string("SD item \"") + key + "\" of molecule \"" + title +
           "\" has no column in CSV output in-memory data (the columns come from the first "
           "molecule); items of that key are not written";
  };
  QZChem::qzmolostream oms;
  oms.SetFormat(QZChem::QZFormat::CSV);
  oms.SetFlavor(QZChem::QZFormat::CSV, QZChem::QZOFlavor::CSV::Header);
  // Reopening the same stream starts a new file. The second pass must give the same header, rows
  // and two messages as the first, so neither the columns nor the record of reported keys may
  // carry over.
  for (const int file : {1, 2}) {
    SCOPED_TRACE(file);
    ASSERT_TRUE(oms.openstring());
    QZErrorTesting::RecordingHandler handler;
    {
      QZErrorTesting::ScopedHandler scope(handler);
      for (const QZGraphMolecule* mol : {first.get(), second.get(), third.get()}) {
        QZGraphMolecule copy;
        copy.CopyFrom(*mol);
        EXPECT_EQ(QZChem::QZWriteMoleculeByFormat(oms, copy), QZChem::QZWriteResult::Done);
      }
    }
    EXPECT_EQ(oms.GetString(), "SMILES,TITLE,A\nC,first,1\nC,second,2\nC,third,3\n");
    EXPECT_EQ(handler.Texts(),
              (std::vector<std::string>{dropped("B", "second"), dropped("C", "third")}));
  }
}

// A wheel of 120 spokes leaves more ring closures open at once than SMILES numbers: the SMILES
// writer refuses it, and so does the row, rather than writing an empty SMILES cell.
TEST(CSVWrite, AMoleculeWithoutSmilesIsRefused) {
  // The hub is bonded to 120 rim atoms and the rim is closed on itself. That makes 121 atoms and
  // 240 bonds, hence 240 - 121 + 1 = 120 independent rings.
  QZGraphMolecule wheel;
  wheel.SetTitle("wheel");
  QZChem::QZAtomBase* hub = wheel.NewAtom(6);
  std::vector<QZChem::QZAtomBase*> rim;
  for (int i = 0; i < 120; ++i) {
    rim.push_back(wheel.NewAtom(6));
    wheel.NewBond(hub, rim.back(), 1);
    // The first rim atom has no predecessor, so its second rim bond is made after the loop, when
    // the last atom exists.
    if (i > 0) wheel.NewBond(rim[i - 1], rim[i], 1);
  }
  wheel.NewBond(rim.back(), rim.front(), 1);
  QZChem::qzmolostream oms;
  ASSERT_TRUE(oms.openstring());
  oms.SetFormat(QZChem::QZFormat::CSV);
  QZErrorTesting::RecordingHandler handler;
  {
    QZErrorTesting::ScopedHandler scope(handler);
    EXPECT_NE(QZChem::QZWriteMoleculeByFormat(oms, wheel), QZChem::QZWriteResult::Done);
  }
  EXPECT_TRUE(handler.Has("more than 99 ring closures open at once"));
  EXPECT_EQ(oms.GetString(), "SMILES,TITLE\n");  // the header, and no row
}

// The written and read values are listed separately because the trip is not exact for every value:
// "a\n\nb" comes back as "a\nb", with its empty line gone.
struct ValueCase {
  const char* name;
  std::string value;
  std::string written;  // the field as it stands in the line
  std::string read;     // the value read back
};

class CSVValues : public testing::TestWithParam<ValueCase> {};

// The whole text is compared, so a value that spilled onto a second line would fail before the
// read is tried.
TEST_P(CSVValues, AreWrittenOnOneLineAndReadBack) {
  const ValueCase& row = GetParam();
  const auto mol = Molecule("C", "t", {{"v", row.value}});
  const std::string text = WriteAll({mol.get()}, QZChem::QZOFlavor::CSV::Header);
  EXPECT_EQ(text, "SMILES,TITLE,v\nC,t," + row.written + "\n");
  CSVInput input(text, QZChem::QZIFlavor::CSV::Header);
  QZGraphMolecule read;
  ASSERT_TRUE(input.ReadOne(read));
  EXPECT_EQ(SDPairs(read), (Pairs{{"v", row.read}}));
}

// A line feed becomes '|', while empty pieces and carriage returns are dropped. A value that
// already holds '|' is put in single quotes so that it is not split on reading. A leading single
// quote would look like that marker, so such a value is quoted too, with its own quotes doubled:
// 'q' becomes '''q'''. Commas and double quotes follow the usual CSV quoting.
INSTANTIATE_TEST_SUITE_P(
    Cases, CSVValues,
    testing::Values(ValueCase{"TwoLines", "line1\nline2", "line1|line2", "line1\nline2"},
                    ValueCase{"EmptyLineBetween", "a\n\nb", "a|b", "a\nb"},
                    ValueCase{"CarriageReturns", "a\r\nb", "a|b", "a\nb"},
                    ValueCase{"PipeInOneLine", "a|b", "'a|b'", "a|b"},
                    ValueCase{"LeadingQuote", "'q'", "'''q'''", "'q'"},
                    ValueCase{"Comma", "x,y", "\"x,y\"", "x,y"},
                    ValueCase{"LeadingDoubleQuote", "\"x\"", "\"\"\"x\"\"\"", "\"x\""},
                    ValueCase{"Plain", "12", "12", "12"}),
    [](const testing::TestParamInfo<ValueCase>& info) { return info.param.name; });

}  // namespace

namespace {

// Each row uses the keys "note" and "id" in this order, because the columns come from the first
// molecule; a new key in a later row would be dropped and the comparison would fail. Values must
// not be empty either, as an empty cell reads back as no item.
struct RoundTripRow {
  const char* smiles;  // read with its enhanced-stereo extension
  std::string title;
  Pairs data;
};

// Molecules in the stream's own CSV: stereo groups of every kind (the SMILES column holds CXSMILES
// with '|' and ','), and titles and values with commas, quotes, pipes and line feeds.
const RoundTripRow kCSVRoundTripRows[] = {
    {"C[C@H](N)C(=O)O |&1:1|", "racemic, alanine", {{"note", "a|b"}, {"id", "1"}}},
    {"C[C@H](N)C(=O)O |o1:1|", "say \"hi\"", {{"note", "line1\nline2"}, {"id", "2,5"}}},
    {"C[C@H](N)[C@@H](C)O |a:1,&1:3|", "|t|", {{"note", "x,y"}, {"id", "'q'"}}},
    {"C[C@H](O)[C@H](O)[C@@H](C)F |&1:1,&2:3,o1:5|", "first\nsecond", {{"note", "\"|x|"}, {"id", " padded "}}},
    {"F/C=C/[C@H](Cl)Br", "'quoted'", {{"note", "|"}, {"id", "|a| b"}}},
    {"CCO", "", {{"note", "one, \"two\" | three\nfour"}, {"id", "\""}}},
};

TEST(CSVRoundTrip, WrittenFilesReadBackAsTheSameMolecules) {
  std::vector<std::unique_ptr<QZGraphMolecule>> mols;
  std::vector<const QZChem::QZMolBase*> pointers;
  for (const RoundTripRow& row : kCSVRoundTripRows) {
    auto mol = std::make_unique<QZGraphMolecule>();
    QZChem::QZSmilesParseOptions options;
    // Makes the parser take the |...| part as stereo groups, so the originals carry the groups the
    // file has to preserve.
    options.cxExtension = 1;
    ASSERT_TRUE(QZChem::QZParseSmiles(*mol, row.smiles, options)) << row.smiles;
    mol->SetTitle(row.title);
    for (const auto& [key, value] : row.data) QZChem::QZAddSDData(*mol, key.c_str(), value);
    // The address is taken before the move, since mol is null afterwards. Growing the vector moves
    // only the owning pointers, not the molecules, so the raw pointers stay valid.
    pointers.push_back(mol.get());
    mols.push_back(std::move(mol));
  }
  // The keys can come back only through a header line, so the item comparison needs one in both
  // passes, the one with flavor 0 included.
  for (const uint32_t flavor : {0u, QZChem::QZOFlavor::CSV::Header}) {
    SCOPED_TRACE(flavor);
    const std::string text = WriteAll(pointers, flavor | QZChem::QZFlavor::PerceiveRings);
    CSVInput input(text, QZChem::QZFlavor::PerceiveRings | QZChem::QZIFlavor::CSV::Header);
    for (const auto& mol : mols) {
      QZGraphMolecule read;
      std::vector<std::string> messages;
      ASSERT_TRUE(input.ReadOne(read, &messages)) << text;
      EXPECT_TRUE(messages.empty()) << testing::PrintToString(messages);
      EXPECT_EQ(Canonical(*mol), Canonical(read));
      EXPECT_STREQ(mol->GetTitle(), read.GetTitle());
      EXPECT_EQ(SDPairs(*mol), SDPairs(read)) << text;
    }
  }
}

// A stored chiral flag of 0 travels as the extension's "r"; without stereocentres there is nothing
// for it to say.
TEST(CSVRoundTrip, AChiralFlagOfZeroOnStereoIsKept) {
  // The three molecules cover a flag on plain stereo, on a stereo group and on no stereo. A field
  // with '|' gets single quotes, and one that also has a comma gets double quotes around those.
  // CCO is written bare, so its flag is not kept.
  const auto racemic = Molecule("C[C@H](N)C(=O)O", "a", {});
  racemic->SetBoolData(QZChem::QZMDLParityTag(), false);
  const auto grouped = Molecule("C[C@H](N)C(=O)O |&1:1|", "b", {});
  grouped->SetBoolData(QZChem::QZMDLParityTag(), false);
  const auto flat = Molecule("CCO", "c", {});
  flat->SetBoolData(QZChem::QZMDLParityTag(), false);
  const std::string text =
      WriteAll({racemic.get(), grouped.get(), flat.get()}, QZChem::QZOFlavor::CSV::Header);
  EXPECT_EQ(text, "SMILES,TITLE\n'C[C@@H](C(=O)O)N |r|',a\n\"'C[C@@H](C(=O)O)N |&1:1,r|'\",b\nCCO,c\n");
  CSVInput input(text, QZChem::QZIFlavor::CSV::Header);
  for (const char* title : {"a", "b"}) {
    QZGraphMolecule read;
    ASSERT_TRUE(input.ReadOne(read));
    EXPECT_STREQ(title, read.GetTitle());
    // Presence is asserted first, so that the false checked next is a stored 0 and not just an
    // absent flag.
    ASSERT_TRUE(read.HasData(QZChem::QZMDLParityTag()));
    EXPECT_FALSE(read.GetBoolData(QZChem::QZMDLParityTag()));
  }
}

// The writer leaves a column empty when the molecule has no item of that name: reading it back
// adds none.
TEST(CSVRead, AnEmptyCellAddsNoItem) {
  // The cell for "a" is empty between two commas, yet "b" still gets its value 2, so skipping the
  // item does not shift the later columns.
  CSVInput input("SMILES,TITLE,a,b\nC,t,,2\n", QZChem::QZIFlavor::CSV::Header);
  QZGraphMolecule mol;
  ASSERT_TRUE(input.ReadOne(mol));
  EXPECT_EQ(SDPairs(mol), (Pairs{{"b", "2"}}));
}

}  // namespace

}  // namespace qzcsv_test
