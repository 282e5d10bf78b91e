// Record tokenizers: record boundaries and titles per format family, on small texts that show each
// rule and on the varied SMILES file.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chem/formats/pdb/qzpdbtokenizer.h"
#include "chem/io/qzformat.h"
#include "chem/io/qztokenizer.h"
#include "foundation/qzsstream.h"
#include "tests/foundation/qzerrortesting.h"
#include "tests/foundation/qzstreamtesting.h"

namespace qztokenizers_test {

namespace {

using namespace QZChem;

// Parallel lists: titles[i] is the title found in records[i].
struct Split {
  std::vector<std::string> records;
  std::vector<std::string> titles;
};

// Runs one tokenizer over the whole text until ReadRecord returns null, and asks the same
// tokenizer for the title of each record. The flags go to QZCreateTokenizer unchanged; in these
// tests the PDB cases are the ones that set them.
Split Tokenize(uint32_t format, const std::string& text, uint32_t flags = 0) {
  std::unique_ptr<QZTokenizerBase> tokenizer = QZCreateTokenizer(format, flags);
  Split split;
  EXPECT_NE(tokenizer, nullptr);
  // GoogleTest's fatal assertions work only in functions that return void, so the failed check
  // above does not leave the function. This return keeps the null tokenizer from being used.
  if (!tokenizer) return split;
  QZPlatform::qzisstream in;
  in.OpenString(text);
  while (std::unique_ptr<std::string> record = tokenizer->ReadRecord(in)) {
    split.titles.push_back(tokenizer->GetTitle(*record));
    split.records.push_back(*record);
  }
  return split;
}

using Strings = std::vector<std::string>;

// The comment, the empty line and the line that begins with a space give no record. The CRLF after
// ethanol comes back as a plain line feed. A title is all that follows the first blank or tab, so
// "ethyl amine " keeps its inner and its trailing space.
TEST(Tokenizer, SmilesSkipsCommentsAndFindsTitles) {
  const Split split =
      Tokenize(QZFormat::SMI, "# header\nCCO ethanol\r\n\n c1ccccc1\nCCN\tethyl amine \nC\n");
  EXPECT_EQ(split.records, (Strings{"CCO ethanol\n", "CCN\tethyl amine \n", "C\n"}));
  EXPECT_EQ(split.titles, (Strings{"ethanol", "ethyl amine ", ""}));
}

TEST(Tokenizer, VariedSmilesFileGivesOneRecordPerLine) {
  const std::string text =
      QZStreamTesting::ReadFile(std::string(QZ_TEST_DATA_DIR) + "/chem/formats/varied.smi");
  const Split split = Tokenize(QZFormat::SMI, text);
  ASSERT_EQ(split.records.size(), 3000u);
  EXPECT_EQ(split.titles.front(), "nci1");
  EXPECT_EQ(split.titles.back().compare(0, 3, "nci"), 0);
  std::string joined;
  for (const std::string& record : split.records) joined += record;
  // The records joined again must equal the file byte for byte, which shows that no line was
  // dropped, split or altered. It also means the data file may hold no comments, empty lines or
  // CRLF line ends.
  EXPECT_EQ(joined, text);
}

// Lines without the InChI= prefix are passed over, wherever they stand, and do not end the input.
TEST(Tokenizer, InchiTakesOnlyInchiLines) {
  const Split split =
      Tokenize(QZFormat::INCHI, "noise\nInChI=1S/CH4/h1H4 methane\n\nInChI=1S/H2O/h1H2\n");
  EXPECT_EQ(split.records, (Strings{"InChI=1S/CH4/h1H4 methane\n", "InChI=1S/H2O/h1H2\n"}));
  EXPECT_EQ(split.titles, (Strings{"methane", ""}));
}

// The comma inside the quotes does not end the field. The title loses its quotes while the record
// keeps them, and a line with one field has an empty title.
TEST(Tokenizer, CsvTitleIsTheSecondField) {
  const Split split = Tokenize(QZFormat::CSV, "CCO,\"ethanol, dry\",1\nC\n");
  EXPECT_EQ(split.records, (Strings{"CCO,\"ethanol, dry\",1\n", "C\n"}));
  EXPECT_EQ(split.titles, (Strings{"ethanol, dry", ""}));
}

// Begins with a line break, which ends the title that a test puts in front of it. The counts line
// follows at once, which is enough for finding record ends.
const char kMolfileBody[] = "\n  0  0  0  0  0  0  0  0  0  0999 V2000\nM  END\n";

// After M  END the first record goes on with a data item, so it runs to the dollars. The second is
// followed by a line that is not data, the title "third", so it ends at M  END; the third ends
// there too, at the end of the input.
TEST(Tokenizer, SdRecordsEndAtDollarsOrAtMEndWithoutData) {
  const std::string first = std::string("first") + kMolfileBody + "> <id>\n1\n\n$$$$\n";
  const std::string second = std::string("second") + kMolfileBody;
  const std::string third = std::string("third") + kMolfileBody;
  const Split split = Tokenize(QZFormat::SDF, first + second + third);
  EXPECT_EQ(split.records, (Strings{first, second, third}));
  EXPECT_EQ(split.titles, (Strings{"first", "second", "third"}));
}

TEST(Tokenizer, Mol2RecordsStartWithTheMoleculeLine) {
  std::string text;
  for (const char* name : {"one", "two", "three"}) {
    text += std::string("@<TRIPOS>MOLECULE\n") + name +
            "\n 1 0\nSMALL\n@<TRIPOS>ATOM\n"
            "1 C 0 0 0 C.3\n";
  }
  const Split split = Tokenize(QZFormat::MOL2, "# comment\n" + text);
  ASSERT_EQ(split.records.size(), 3u);
  // The comment before the first molecule belongs to the first record.
  EXPECT_EQ(split.records[0].compare(0, 28, "# comment\n@<TRIPOS>MOLECULE\n"), 0);
  // The 18 characters are the molecule line with its line break; the first record has 10 more for
  // the comment line, hence 28 above.
  EXPECT_EQ(split.records[1].compare(0, 18, "@<TRIPOS>MOLECULE\n"), 0);
  EXPECT_EQ(split.records[2].compare(0, 18, "@<TRIPOS>MOLECULE\n"), 0);
  EXPECT_EQ(split.titles, (Strings{"one", "two", "three"}));
  // A row of asterisks in the name line stands for a missing name and gives an empty title.
  EXPECT_EQ(Tokenize(QZFormat::MOL2, "@<TRIPOS>MOLECULE\n*****\n 1 0\n").titles, Strings{""});
}

// The line with the foreign byte ends the record before it and goes into neither record; reading
// then resumes with the next line. Its first two bytes, 195 and 169, are both above 127, but one
// message is given, naming the first.
TEST(Tokenizer, Mol2StopsAtNonAsciiLines) {
  QZErrorTesting::RecordingHandler handler;
  QZErrorTesting::ScopedHandler scope(handler);
  const Split split = Tokenize(QZFormat::MOL2, "@<TRIPOS>MOLECULE\nm\n\xC3\xA9t\nrest\n");
  EXPECT_EQ(split.records, (Strings{"@<TRIPOS>MOLECULE\nm\n", "rest\n"}));
  ASSERT_EQ(handler.Messages().size(), 1u);
  EXPECT_EQ(handler.Messages()[0].text,
            "Non ASCII character encountered in MOL2 tokenizer (byte 195 above 127)");
}

// With no flags the text stays one record. EndAtTER cuts after TER but not after TERMINAL, so the
// whole word has to match. EndAtENDM cuts after ENDMDL, giving two records, and EndAtEND cuts
// after both ENDMDL and END, giving three.
TEST(Tokenizer, PdbRecordEndsFollowTheFlags) {
  const std::string text = "ATOM 1\nTER\nATOM 2\nTERMINAL\nENDMDL\nATOM 3\nEND\nATOM 4\n";
  EXPECT_EQ(Tokenize(QZFormat::PDB, text, 0).records.size(), 1u);
  EXPECT_EQ(Tokenize(QZFormat::PDB, text, QZPDBTokenizer::EndAtTER).records,
            (Strings{"ATOM 1\nTER\n", "ATOM 2\nTERMINAL\nENDMDL\nATOM 3\nEND\nATOM 4\n"}));
  EXPECT_EQ(Tokenize(QZFormat::PDB, text, QZPDBTokenizer::EndAtENDM).records.size(), 2u);
  EXPECT_EQ(Tokenize(QZFormat::PDB, text, QZPDBTokenizer::EndAtEND).records,
            (Strings{"ATOM 1\nTER\nATOM 2\nTERMINAL\nENDMDL\n", "ATOM 3\nEND\n", "ATOM 4\n"}));
}

// A piece without atoms is no record: the lines after the last model join it, and lines before
// the first atom (here a lone END) join the record they lead.
TEST(Tokenizer, PdbPiecesWithoutAtomsJoinTheirNeighbour) {
  // CONECT, MASTER and END after the second ENDMDL would form a piece of their own, but it has no
  // atoms. HETATM counts as an atom, or the second model would not be a record.
  const std::string models =
      "HEADER\nMODEL 1\nATOM 1\nENDMDL\nMODEL 2\nHETATM 2\nENDMDL\nCONECT 1\nMASTER\nEND\n";
  EXPECT_EQ(Tokenize(QZFormat::PDB, models, QZPDBTokenizer::EndAtEND).records,
            (Strings{"HEADER\nMODEL 1\nATOM 1\nENDMDL\n",
                     "MODEL 2\nHETATM 2\nENDMDL\nCONECT 1\nMASTER\nEND\n"}));
  EXPECT_EQ(Tokenize(QZFormat::PDB, "END\nATOM 1\nEND\n\n", QZPDBTokenizer::EndAtEND).records,
            (Strings{"END\nATOM 1\nEND\n\n"}));
  EXPECT_EQ(Tokenize(QZFormat::PDB, "HEADER\nEND\n", QZPDBTokenizer::EndAtEND).records,
            (Strings{"HEADER\nEND\n"}))
      << "a file without atoms is one piece, as before";
}

struct TitleCase {
  const char* record;
  const char* title;
};

TEST(Tokenizer, PdbTitlesComeFromCompndLines) {
  // One tokenizer serves all rows, since GetTitle works on the record it is given and needs no
  // stream.
  const std::unique_ptr<QZTokenizerBase> tokenizer = QZCreateTokenizer(QZFormat::PDB, 0);
  const TitleCase cases[] = {
      {"HEADER    OXYGEN TRANSPORT\nCOMPND    MOL_ID: 1;\nCOMPND   2 MOLECULE: HEMOGLOBIN ALPHA;\n",
       "HEMOGLOBIN ALPHA"},
      {"COMPND    LYSOZYME\n", "LYSOZYME"},
      {"COMPND\tTABBED NAME \n", "TABBED NAME"},
      {"HEADER    X\nCOMPND    A VERY LONG NAME THAT RUNS PAST COLUMN SEVENTY TWO OF THE LINE"
       " AND ON\n",
       "A VERY LONG NAME THAT RUNS PAST COLUMN SEVENTY TWO OF THE LINE"},
      {"HEADER    NO COMPOUND\n", ""},
  };
  // The first row takes the MOLECULE value without its semicolon and passes over MOL_ID. In the
  // long row the name starts in column 11 and its 62 kept characters end in column 72, where the
  // title is cut. A record without COMPND has an empty title.
  for (const TitleCase& row : cases) {
    SCOPED_TRACE(row.record);
    EXPECT_EQ(tokenizer->GetTitle(row.record), row.title);
  }
}

TEST(Tokenizer, XyzNeedsACountAndTakesTitleAndAtoms) {
  // A count of 2 takes the title line and two atom lines, four lines in all, so the next line is
  // read as a new count. An empty title line still counts as a line.
  const Split split = Tokenize(QZFormat::XYZ, "2\nwater-ish\nO 0 0 0\nH 1 0 0\n1\n\nC 0 0 0\n");
  EXPECT_EQ(split.records, (Strings{"2\nwater-ish\nO 0 0 0\nH 1 0 0\n", "1\n\nC 0 0 0\n"}));
  EXPECT_EQ(split.titles, (Strings{"water-ish", ""}));
  // The first line has to be the count; the 2 on the second line is not searched for.
  EXPECT_TRUE(Tokenize(QZFormat::XYZ, "water\n2\nO 0 0 0\n").records.empty());
  // The count says more atoms than the input holds: the record ends with the input.
  EXPECT_EQ(Tokenize(QZFormat::XYZ, "5\nshort\nC 0 0 0\n").records, Strings{"5\nshort\nC 0 0 0\n"});
}

// A count of 2 with two atom lines is a record, and its title is trimmed at both ends. A count of
// 5 with three atom lines gives nothing, unlike XYZ, where a short record is returned. The header
// without a count yields one record, without the last line break.
TEST(Tokenizer, MacroModelRecordsAreCompleteOrNothing) {
  const std::string atom = "  1    6     0     0 -1.0 0.0 0.0\n";
  const Split split = Tokenize(QZFormat::MMOD, "     2   benzene ring \n" + atom + atom);
  EXPECT_EQ(split.records.size(), 1u);
  EXPECT_EQ(split.titles, Strings{"benzene ring"});
  EXPECT_TRUE(Tokenize(QZFormat::MMOD, "     5 five\n" + atom + atom + atom).records.empty());
  EXPECT_EQ(Tokenize(QZFormat::MMOD, " header line\n" + atom + "ab\n").records,
            Strings{" header line\n" + atom + "ab"});
}

// Lines before the first data_ line join the first block. The tab after data_second stays in the
// record but not in the title.
TEST(Tokenizer, CifBlocksSplitAtDataLines) {
  const Split split =
      Tokenize(QZFormat::CIF, "# lead\ndata_first\n_cell.a 1\ndata_second\t\n_cell.a 2\n");
  EXPECT_EQ(split.records,
            (Strings{"# lead\ndata_first\n_cell.a 1\n", "data_second\t\n_cell.a 2\n"}));
  EXPECT_EQ(split.titles, (Strings{"first", "second"}));
}

TEST(Tokenizer, JsonObjectsOfAnArray) {
  // The braces in "}{" belong to a string and must not change the nesting depth. The inner title
  // is that of a nested object, so this record has no title.
  const std::string first = R"({"atoms": [{"title": "inner"}], "n": "}{"})";
  // The escaped backslash leaves the quote after it free to end the string, whereas the escaped
  // quotes in "q" do not end theirs. The brackets, commas and blanks between the objects are part
  // of no record.
  const std::string second = R"({"id": "a\\", "title" : "outer {x}", "q": "say \"}\""})";
  const Split split = Tokenize(QZFormat::JSON, "[\n " + first + ",\n" + second + "\n]\n");
  EXPECT_EQ(split.records, (Strings{first, second}));
  EXPECT_EQ(split.titles, (Strings{"", "outer {x}"}));
}

TEST(Tokenizer, JsonRefusesOtherDocumentsAndReturnsCutOnes) {
  QZErrorTesting::RecordingHandler handler;
  QZErrorTesting::ScopedHandler scope(handler);
  EXPECT_TRUE(Tokenize(QZFormat::JSON, "  \"text\"").records.empty());
  ASSERT_EQ(handler.Messages().size(), 1u);
  EXPECT_EQ(handler.Messages()[0].text, "invalid json document");
  // An object that breaks off inside a string is returned as far as it goes, so the tokenizer
  // itself does not reject it.
  EXPECT_EQ(Tokenize(QZFormat::JSON, "{\"title\": \"cut").records, Strings{"{\"title\": \"cut"});
}

TEST(Tokenizer, FormatsWithoutTokenizer) {
  QZErrorTesting::RecordingHandler handler;
  QZErrorTesting::ScopedHandler scope(handler);
  for (const uint32_t format : {0u, 2u, 10u, 12u, 17u, 19u, 21u, 28u}) {
    EXPECT_EQ(QZCreateTokenizer(format, 0), nullptr) << format;
  }
  // Checked after the loop, so it covers all eight codes: a format without a tokenizer gives null
  // and no message.
  EXPECT_TRUE(handler.Messages().empty());
}

}  // namespace

}  // namespace qztokenizers_test
