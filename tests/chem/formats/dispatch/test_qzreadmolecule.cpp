// The read dispatch: a varied SMILES file read through the stream against the parser itself, the
// record loop's skipping and counting with its warnings (the last record's failure, JSON brackets,
// binary garbage and gzip data cut short among them), empty records, the conformer join and the
// after-read perception that the flavor asks for (the last three over a fake record format).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "chem/formats/dispatch/qzreadmolecule.h"
#include "chem/formats/dispatch/qzwritemolecule.h"
#include "chem/formats/mdl/qzmdlflavors.h"
#include "chem/formats/pdb/qzpdbflavors.h"
#include "chem/formats/qzmolannotations.h"
#include "chem/io/qzconftest.h"
#include "chem/io/qzmolstream.h"
#include "chem/model/qzatombase.h"
#include "chem/model/qzbondbase.h"
#include "chem/model/qzconfbase.h"
#include "chem/model/qzmcmolbase.h"
#include "chem/model/qzmol.h"
#include "chem/model/qzmolbase.h"
#include "chem/model/qzmolfactory.h"
#include "chem/model/qzringperception.h"
#include "chem/perception/qzaromaticity.h"
#include "chem/smiles/qzsmilesparse.h"
#include "chem/stereo/qzstereoperception.h"
#include "foundation/qziterhandle.h"
#include "foundation/qzstdstreams.h"
#include "tests/chem/formats/dispatch/qzdispatchtesting.h"
#include "tests/foundation/qzerrortesting.h"
#include "tests/foundation/qzstreamtesting.h"

namespace qzreadmolecule_test {

namespace {

using namespace QZChem;
using QZDispatchTesting::CanonicalSmiles;
using QZDispatchTesting::SameTitleTest;
using QZDispatchTesting::ScopedReader;
using QZErrorTesting::RecordingHandler;
using QZErrorTesting::ScopedHandler;

std::string VariedSmilesPath() {
  return std::string(QZ_TEST_DATA_DIR) + "/chem/formats/varied.smi";
}

// One molecule reduced to two strings. Because the SMILES is canonical, two reads can be compared
// by text and need not agree on atom order.
struct Expected {
  std::string smiles;
  std::string title;
};

// What the parser itself makes of each line, with the steps a SMILES read adds.
std::vector<Expected> ParseDirectly(const std::string& path) {
  // One entry is kept for each line of the file, whether or not it parses, so index i here stands
  // for line i + 1. A blank or comment line in the data file would shift nothing but would fail
  // the parse check.
  std::vector<Expected> expected;
  std::ifstream file(path);
  std::string line;
  while (std::getline(file, line)) {
    std::unique_ptr<QZMolBase> mol(QZNewMolBase(1));
    // EXPECT and not ASSERT, because a gtest ASSERT returns without a value and does not compile
    // in a function that returns a vector.
    EXPECT_TRUE(QZParseSmiles(*mol, line, QZSmilesParseOptions())) << line;
    // These three steps have to stay in line with what the read dispatch does to a SMILES molecule
    // after parsing. If the dispatch gains, drops or reorders a step, the canonical strings of the
    // two sides can part and this list has to follow.
    QZClearSmallRingBondStereo(*mol);
    QZPerceiveRings(*mol);
    QZAssignAromaticFlags(*mol, 2, true);
    expected.push_back({CanonicalSmiles(*mol), mol->GetTitle()});
  }
  return expected;
}

// Drains the stream with one molecule that every read fills anew; the SMILES and title are copied
// into strings before the next read overwrites them. The loop passes over failing records silently
// as far as this result goes, so a caller that cares also checks GetErrorCount().
std::vector<Expected> ReadThroughStream(qzmolistream& in) {
  std::vector<Expected> read;
  std::unique_ptr<QZMolBase> mol(QZNewMolBase(1));
  while (QZReadMoleculeLoop(in, *mol)) read.push_back({CanonicalSmiles(*mol), mol->GetTitle()});
  return read;
}

void ExpectSame(const std::vector<Expected>& read, const std::vector<Expected>& expected) {
  // Guards expected[i] below. A failed ASSERT leaves only this helper, and the calling test goes
  // on with its next statement.
  ASSERT_EQ(read.size(), expected.size());
  for (size_t i = 0; i < read.size(); ++i) {
    SCOPED_TRACE(i);
    // Two molecules that both failed to give a SMILES would compare equal as empty strings, so an
    // empty one is a failure by itself.
    ASSERT_FALSE(read[i].smiles.empty());
    EXPECT_EQ(read[i].smiles, expected[i].smiles);
    EXPECT_EQ(read[i].title, expected[i].title);
  }
}

TEST(ReadMolecule, VariedSmilesFileReadsAsTheParserReadsItsLines) {
  const std::vector<Expected> expected = ParseDirectly(VariedSmilesPath());
  // Pins the size of the data file: a file that is missing or cut would give a short or empty
  // list. Adding lines to varied.smi means changing this number.
  ASSERT_EQ(expected.size(), 3000u);
  qzmolistream in;
  ASSERT_TRUE(in.open(VariedSmilesPath().c_str()));
  ExpectSame(ReadThroughStream(in), expected);
  // The loop skips what it cannot read, so only a count of zero shows that no record was passed
  // over on the way.
  EXPECT_EQ(in.GetErrorCount(), 0);
}

TEST(ReadMolecule, VariedSmilesFileReadsTheSameThroughGzipAndAsMultiConformerMolecules) {
  const std::vector<Expected> expected = ParseDirectly(VariedSmilesPath());
  const std::string gzipPath = QZStreamTesting::TempPath("varied.smi.gz");
  {
    // The inner scope destroys the output stream, and so finishes the gzip file, before it is
    // opened for reading. The text goes in as it stands and not molecule by molecule, so
    // decompressing gives back the same lines that ParseDirectly saw.
    qzmolostream out;
    ASSERT_TRUE(out.open(gzipPath.c_str()));
    out << QZStreamTesting::ReadFile(VariedSmilesPath());
  }
  qzmolistream in;
  ASSERT_TRUE(in.open(gzipPath.c_str()));
  // Without this check the test could pass on a plain copy of the text and prove nothing about
  // decompression.
  ASSERT_TRUE(in.IsGzip());
  std::vector<Expected> read;
  QZMol mol;
  while (QZReadMolecule(in, mol)) {
    // No conformer test is installed, so each record has to stay a molecule of its own, even where
    // neighbours happen to be alike.
    EXPECT_EQ(static_cast<QZMCMolBase&>(mol).NumConfs(), 1u);
    read.push_back({CanonicalSmiles(mol), static_cast<QZMCMolBase&>(mol).GetTitle()});
  }
  ExpectSame(read, expected);
}

TEST(ReadMolecule, CommentAndEmptyLinesAreReportedAndSkipped) {
  RecordingHandler handler;
  ScopedHandler scope(handler);
  qzmolistream in;
  // No format is set, so the stream reads with its default, the one that the warnings below call
  // Canonical stereo SMILES.
  ASSERT_TRUE(in.openstring(std::string("CCO first\n# comment\n\nCCN second\n# trailing\n")));
  std::unique_ptr<QZMolBase> mol(QZNewMolBase(1));
  ASSERT_TRUE(QZReadMoleculeLoop(in, *mol));
  EXPECT_STREQ(mol->GetTitle(), "first");
  // The comment and the blank line lie behind the first record, and they are reported only by the
  // call that has to step over them to reach the second.
  EXPECT_TRUE(handler.Messages().empty());
  ASSERT_TRUE(QZReadMoleculeLoop(in, *mol));
  EXPECT_STREQ(mol->GetTitle(), "second");
  // Neither skipped line carries a title, so the quotes are empty. The text comes twice, once for
  // the comment and once for the blank line.
  const std::string warning = "Error reading molecule \"\" in Canonical stereo SMILES format.";
  EXPECT_EQ(handler.Texts(), (std::vector<std::string>{warning, warning}));
  EXPECT_EQ(in.GetErrorCount(), 2);
  // The comment at the very end ends the reading without a warning.
  EXPECT_FALSE(QZReadMoleculeLoop(in, *mol));
  EXPECT_EQ(handler.Messages().size(), 2u);
  // The read that finds nothing must not leave the second molecule behind: the molecule tests as
  // false afterwards.
  EXPECT_FALSE(*mol);
}

TEST(ReadMolecule, UnparsableLineIsCountedOnceAndTheNextIsRead) {
  RecordingHandler handler;
  ScopedHandler scope(handler);
  qzmolistream in;
  // Ring bond 1 is opened in C1CC and never closed, so the line cannot parse although each of its
  // characters is valid SMILES.
  ASSERT_TRUE(in.openstring(std::string("C1CC broken\nCCN next\n")));
  std::unique_ptr<QZMolBase> mol(QZNewMolBase(1));
  ASSERT_TRUE(QZReadMoleculeLoop(in, *mol));
  EXPECT_STREQ(mol->GetTitle(), "next");
  EXPECT_EQ(in.GetErrorCount(), 1);
  size_t readWarnings = 0;
  for (const std::string& text : handler.Texts()) {
    // Adds 1 for a text that starts with the first phrase and contains the second; rfind with
    // position 0 only matches at the start. Messages of the parser itself may stand beside the
    // warning and are not counted.
    readWarnings += text.rfind("Error reading molecule \"", 0) == 0 &&
                    text.find("\" in Canonical stereo SMILES format.") != std::string::npos;
  }
  EXPECT_EQ(readWarnings, 1u);
}

TEST(ReadMolecule, FormatsWithoutReaderAreRefusedWithoutLooping) {
  RecordingHandler handler;
  ScopedHandler scope(handler);
  // A null reader makes MDL a format that cannot be read during this test.
  ScopedReader noReader(QZFormat::MDL, nullptr);
  qzmolistream in;
  ASSERT_TRUE(in.SetFormat(QZFormat::MDL));
  ASSERT_TRUE(in.openstring(std::string("anything\n")));
  std::unique_ptr<QZMolBase> mol(QZNewMolBase(1));
  EXPECT_FALSE(QZReadMoleculeLoop(in, *mol));
  // The whole list is compared, so one attempt is all that is allowed: a loop that took the
  // missing reader for a bad record and tried again would repeat these messages or never return.
  EXPECT_EQ(handler.Texts(), (std::vector<std::string>{
                                "File format not supported for reading.",
                                "Error reading molecule \"\" in MDL Mol format."}));
}

// The titles of the single-molecule loop in reading order. Each is copied into a string at once,
// since the next read reuses the molecule.
std::vector<std::string> TitlesRead(qzmolistream& in) {
  std::vector<std::string> titles;
  std::unique_ptr<QZMolBase> mol(QZNewMolBase(1));
  while (QZReadMoleculeLoop(in, *mol)) titles.push_back(mol->GetTitle());
  return titles;
}

TEST(ReadMolecule, EmptyRecordsAreSkippedUnlessTheFlavorKeepsThem) {
  ScopedReader reader(QZFormat::SDF, QZDispatchTesting::ReadChainRecord);
  qzmolistream in;
  ASSERT_TRUE(in.SetFormat(QZFormat::SDF));
  // A record of the fake format is a title and an atom count, so "EMPTY 0" is a valid record whose
  // molecule has no atoms.
  ASSERT_TRUE(in.openstring(std::string("A 2\nEMPTY 0\nC 3\n")));
  EXPECT_EQ(TitlesRead(in), (std::vector<std::string>{"A", "C"}));
  // Leaving out an empty record is not a failure, so it must not raise the count that the
  // unparsable records raise.
  EXPECT_EQ(in.GetErrorCount(), 0);
  ASSERT_TRUE(in.SetFlavor(QZFormat::SDF, QZFlavor::PerceiveRings | QZIFlavor::MDL::KeepEmpty));
  // Opening the string again starts the same text from its beginning, now under the flavor that
  // has KeepEmpty set.
  ASSERT_TRUE(in.openstring(std::string("A 2\nEMPTY 0\nC 3\n")));
  EXPECT_EQ(TitlesRead(in), (std::vector<std::string>{"A", "EMPTY", "C"}));
}

TEST(ReadMolecule, JoiningTestMakesConformersAndQueuesTheNextMolecule) {
  ScopedReader reader(QZFormat::SDF, QZDispatchTesting::ReadChainRecord);
  qzmolistream in;
  in.SetConfTest(new SameTitleTest);
  ASSERT_TRUE(in.SetFormat(QZFormat::SDF));
  ASSERT_TRUE(in.openstring(std::string("A 2\nA 2\nB 3\n")));
  QZMol mol;
  QZMCMolBase& mc = mol;
  // The end of a molecule shows only when a record with another title turns up, so this call reads
  // all three lines: the two A records become conformers of one molecule and B is held back.
  ASSERT_TRUE(QZReadMolecule(in, mc));
  EXPECT_STREQ(mc.GetMolTitle(), "A");
  EXPECT_EQ(mc.NumConfs(), 2u);
  EXPECT_EQ(mc.NumAtoms(), 2u);
  // B was read ahead and waits in the queue with the position where its line starts.
  EXPECT_TRUE(in.HasQueuedRecords());
  // Each "A 2" line takes 4 bytes with its newline, so B starts at 2 * 4 = 8. The position is B's
  // start and not the end of the input, although B has already been read.
  EXPECT_EQ(in.CurrentPosition(), 8);
  // This molecule comes from the queue. The read after it finds both the queue and the input used
  // up and returns false.
  ASSERT_TRUE(QZReadMolecule(in, mc));
  EXPECT_STREQ(mc.GetMolTitle(), "B");
  EXPECT_EQ(mc.NumConfs(), 1u);
  EXPECT_EQ(mc.NumAtoms(), 3u);
  EXPECT_FALSE(QZReadMolecule(in, mc));
}

TEST(ReadMolecule, DefaultTestGivesOneMoleculePerRecord) {
  ScopedReader reader(QZFormat::SDF, QZDispatchTesting::ReadChainRecord);
  qzmolistream in;
  ASSERT_TRUE(in.SetFormat(QZFormat::SDF));
  // The same text as in the joining test, without SetConfTest: two neighbouring records of one
  // title now stay two molecules.
  ASSERT_TRUE(in.openstring(std::string("A 2\nA 2\nB 3\n")));
  QZMol mol;
  QZMCMolBase& mc = mol;
  std::vector<std::string> titles;
  while (QZReadMolecule(in, mc)) {
    EXPECT_EQ(mc.NumConfs(), 1u);
    titles.push_back(mc.GetTitle());
  }
  EXPECT_EQ(titles, (std::vector<std::string>{"A", "A", "B"}));
}

TEST(ReadMolecule, PdbPerceptionFollowsTheFlavor) {
  ScopedReader reader(QZFormat::PDB, QZDispatchTesting::ReadUnbondedChain);
  struct Case {
    uint32_t flavor;
    uint32_t bonds;
    bool hydrogens;
  };
  // The fake reader gives three atoms and no bonds, so whatever is there afterwards was perceived.
  // Ring perception alone leaves 0 bonds and no hydrogens; with the PDB default flavor the chain
  // of 3 atoms gets its 2 bonds and implicit hydrogens.
  for (const Case& row : {Case{QZFlavor::PerceiveRings, 0, false},
                          Case{QZFlavor::PerceiveRings | QZIFlavor::PDB::Default, 2, true}}) {
    SCOPED_TRACE(row.flavor);
    qzmolistream in;
    ASSERT_TRUE(in.SetFormat(QZFormat::PDB));
    ASSERT_TRUE(in.SetFlavor(QZFormat::PDB, row.flavor));
    ASSERT_TRUE(in.openstring(std::string("PROPANE 3\n")));
    std::unique_ptr<QZMolBase> mol(QZNewMolBase(1));
    ASSERT_TRUE(QZReadMoleculeLoop(in, *mol));
    EXPECT_EQ(mol->NumBonds(), row.bonds);
    QZSystem::QZIterHandle<QZAtomBase> atom(mol->GetAtoms());
    // The next check looks through the handle at the first atom, so an empty molecule has to stop
    // the test here.
    ASSERT_TRUE(atom);
    EXPECT_EQ(atom->GetImplicitHCount() > 0, row.hydrogens);
  }
}

// A reader for ScopedReader that puts PDB data on each record it reads. At the end of the input or
// on a bad record it returns before adding anything, so a failed read carries no header.
bool ReadChainWithHeader(qzmolistream& ims, QZMolBase& mol, uint32_t flavor) {
  if (!QZDispatchTesting::ReadChainRecord(ims, mol, flavor)) return false;
  return QZAddPDBData(mol, "HEADER", mol.GetTitle());
}

// Header records that the reader leaves on the conformer belong to the molecule.
TEST(ReadMolecule, RecordDataMovesFromTheConformersToTheMolecule) {
  ScopedReader reader(QZFormat::PDB, ReadChainWithHeader);
  // Without joining, the call takes the first record only and gives 1 conformer; with joining,
  // both records go into one molecule with 2 conformers, each of which came with its own header.
  for (const bool join : {false, true}) {
    SCOPED_TRACE(join);
    qzmolistream in;
    if (join) in.SetConfTest(new SameTitleTest);
    ASSERT_TRUE(in.SetFormat(QZFormat::PDB));
    ASSERT_TRUE(in.SetFlavor(QZFormat::PDB, QZFlavor::PerceiveRings));
    ASSERT_TRUE(in.openstring(std::string("A 2\nA 2\n")));
    QZMol mol;
    QZMCMolBase& mc = mol;
    ASSERT_TRUE(QZReadMolecule(in, mc));
    EXPECT_EQ(mc.NumConfs(), join ? 2u : 1u);
    EXPECT_TRUE(QZHasPDBData(mc));
    // Having the data on the molecule is not enough: a copy left on any conformer would mean it
    // was duplicated and not moved.
    for (QZSystem::QZIterHandle<QZConfBase> conf(mc.GetConfs()); conf; ++conf) {
      EXPECT_FALSE(QZHasPDBData(**conf));
    }
  }
}

// The extension block is read for CXSMILES only; for SMILES it is part of the title.
TEST(ReadMolecule, CxSmilesLinesReadTheirExtension) {
  struct Case {
    uint32_t format;
    const char* title;
    uint32_t groups;
  };
  // In "|&1:1|" the part before the colon names an "and" stereo group and the part after it is the
  // zero-based index of its atom, here the [C@H] centre, hence one group. Read as SMILES,
  // everything after the first blank is title, the block included, and no group arises.
  for (const Case& row :
       {Case{QZFormat::CXSMILES, "title", 1}, Case{QZFormat::SMI, "|&1:1| title", 0}}) {
    SCOPED_TRACE(row.format);
    qzmolistream in;
    ASSERT_TRUE(in.SetFormat(row.format));
    ASSERT_TRUE(in.openstring(std::string("C[C@H](F)O |&1:1| title\n")));
    std::unique_ptr<QZMolBase> mol(QZNewMolBase(1));
    ASSERT_TRUE(QZReadMoleculeLoop(in, *mol));
    EXPECT_EQ(mol->NumGroups(), row.groups);
    EXPECT_STREQ(mol->GetTitle(), row.title);
  }
}

// One molecule of text written in format, titled title.
std::string WrittenText(const char* smiles, const char* title, uint32_t format) {
  qzmolostream out;
  EXPECT_TRUE(out.openstring());
  EXPECT_TRUE(out.SetFormat(format));
  QZMol mol;
  EXPECT_TRUE(QZParseSmiles(mol, smiles, QZSmilesParseOptions()));
  mol->SetTitle(title);
  EXPECT_EQ(QZWriteMolecule(out, mol), QZWriteResult::Done);
  return out.GetString();
}

// One input and what both kinds of read must make of it: the titles of the molecules in order and
// the exact error count at the end of the stream.
struct RecordFailureRow {
  const char* name;
  uint32_t format;
  std::string text;
  std::vector<std::string> titles;
  int errors;
  const char* warning;  // a message among the others; null for none in particular
};

// Every record that fails is reported and counted, the last one of the input and the only one of
// a .mol file too; text that holds no record (a closing comment, JSON brackets) is not a failure.
TEST(ReadMolecule, EveryFailingRecordIsReportedAndCountedTheLastOneToo) {
  // Real writer output for one molecule titled "a". The JSON rows are built around it, so they
  // stay valid if the writer's layout changes.
  const std::string json = WrittenText("CCO", "a", QZFormat::JSON);
  // In the mol file row the counts line announces 2 atoms and 1 bond, but a single atom line
  // follows, so the record ends too early. In the row with text around a JSON object, the text
  // before it and the text after it count one error each, which makes 2, and the object between
  // them is still read.
  const RecordFailureRow rows[] = {
      {"SMILES whose last line does not parse", QZFormat::SMI, "CCO a\nC1CC broken\n", {"a"}, 1,
       "Error reading molecule \"broken\" in Canonical stereo SMILES format."},
      {"the only record of a mol file, cut short", QZFormat::MDL,
       "title\nprogram\ncomment\n  2  1  0  0  0  0  0  0  0  0999 V2000\n"
       "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n",
       {}, 1, "Error reading molecule \"title\" in MDL Mol format."},
      {"JSON whose last object is cut", QZFormat::JSON, json + "{\"type\":\"mol\",\"atoms\":[",
       {"a"}, 1, nullptr},
      {"the fake format's last record", QZFormat::SDF, "A 2\nBAD\n", {"A"}, 1, nullptr},
      {"SMILES that ends in a comment", QZFormat::SMI, "CCO a\n# end\n", {"a"}, 0, nullptr},
      {"SMILES that ends in blank lines", QZFormat::SMI, "CCO a\n\n \n", {"a"}, 0, nullptr},
      {"a JSON array around one object", QZFormat::JSON, "[ " + json + " ]\n", {"a"}, 0, nullptr},
      {"an empty JSON array", QZFormat::JSON, "[]\n", {}, 0, nullptr},
      {"a JSON array that is not closed", QZFormat::JSON, "[", {}, 1,
       "invalid json document: the array is not closed"},
      {"a JSON array of an array", QZFormat::JSON, "[[", {}, 1,
       "invalid json document: an array holds an array, not a molecule object"},
      {"a JSON array of an empty array", QZFormat::JSON, "[[]]", {}, 1,
       "invalid json document: an array holds an array, not a molecule object"},
      {"JSON text around an object", QZFormat::JSON, "text " + json + " more", {"a"}, 2,
       "invalid json document"},
      {"QZB that is text", QZFormat::QZB, "CCO ethanol\n", {}, 1,
       "data size corrupt in QZBinary file"},
  };
  for (const RecordFailureRow& row : rows) {
    SCOPED_TRACE(row.name);
    // The fake chain format stands in for SD records, so that a record can fail on its own.
    const ScopedReader chains(QZFormat::SDF, QZDispatchTesting::ReadChainRecord);
    for (const bool multiConformer : {false, true}) {
      SCOPED_TRACE(multiConformer ? "multi-conformer read" : "single-molecule read");
      RecordingHandler handler;
      ScopedHandler scope(handler);
      // Each pass has its own stream and handler, so the error count and the messages of the first
      // read cannot leak into the second.
      qzmolistream in;
      ASSERT_TRUE(in.SetFormat(row.format));
      ASSERT_TRUE(in.openstring(row.text));
      std::vector<std::string> titles;
      if (multiConformer) {
        QZMol mol;
        while (QZReadMolecule(in, mol)) titles.push_back(mol->GetTitle());
      } else {
        titles = TitlesRead(in);
      }
      EXPECT_EQ(titles, row.titles);
      EXPECT_EQ(in.GetErrorCount(), row.errors);
      if (row.warning) {
        const std::vector<std::string> texts = handler.Texts();
        EXPECT_NE(std::find(texts.begin(), texts.end(), row.warning), texts.end())
            << ::testing::PrintToString(texts);
      }
    }
  }
}

// A .sdf.gz file cut in half: the molecules before the cut, then the decoder's warning through the
// installed handler, a warning that names the file, and an error count, for both reads.
TEST(ReadMolecule, GzipDataCutShortEndsWithACountedError) {
  const std::string path = QZStreamTesting::TempPath("cut.sdf.gz");
  {
    qzmolostream out;
    ASSERT_TRUE(out.open(path.c_str()));
    // Sixteen records, so that half of the compressed data still holds at least one whole molecule
    // and cannot hold them all.
    for (int i = 0; i < 16; ++i) {
      QZMol mol;
      ASSERT_TRUE(QZParseSmiles(mol, "CC(=O)Nc1ccc(O)cc1", QZSmilesParseOptions()));
      mol->SetTitle("record " + std::to_string(i));
      ASSERT_EQ(QZWriteMolecule(out, mol), QZWriteResult::Done);
    }
    // The close is checked and comes before the file is read back; a file that was not fully
    // written would already be short before the cut.
    ASSERT_TRUE(out.close());
  }
  const std::string whole = QZStreamTesting::ReadFile(path);
  QZStreamTesting::WriteFile(path, whole.substr(0, whole.size() / 2));
  for (const bool multiConformer : {false, true}) {
    SCOPED_TRACE(multiConformer ? "multi-conformer read" : "single-molecule read");
    RecordingHandler handler;
    ScopedHandler scope(handler);
    qzmolistream in;
    // Opening succeeds because the start of the file is intact. The damage shows only when the
    // decoder runs out of data during the reads.
    ASSERT_TRUE(in.open(path.c_str()));
    size_t count = 0;
    if (multiConformer) {
      QZMol mol;
      while (QZReadMolecule(in, mol)) ++count;
    } else {
      count = TitlesRead(in).size();
    }
    // How many records survive depends on how the data compresses, so the test gives bounds and no
    // exact number. The error count is likewise a minimum, as the cut may also leave part of a
    // record.
    EXPECT_GT(count, 0u);
    EXPECT_LT(count, 16u);
    EXPECT_GE(in.GetErrorCount(), 1);
    const std::vector<std::string> texts = handler.Texts();
    for (const std::string& warning :
         {std::string("qzigzstream fill error: unexpected end of compressed data"),
          "Reading molecules from \"" + path +
              "\" stopped early: the data is damaged or cut short, or could not be read."}) {
      EXPECT_NE(std::find(texts.begin(), texts.end(), warning), texts.end())
          << ::testing::PrintToString(texts);
    }
  }
  ::unlink(path.c_str());
}

// Thiophene written in its Kekule form without aromatic flags: plain binary records keep the flags
// they were written with, every other format (compressed binary records too) gets the aromaticity
// model of the input flavor after the read.
TEST(ReadMolecule, AromaticityStepRunsForEveryFormatButPlainBinary) {
  struct Row {
    uint32_t format;
    unsigned aromaticAtoms;
  };
  // Thiophene's ring has 4 carbons and 1 sulfur, so all 5 atoms turn aromatic where the step runs,
  // and 0 where the written flags are kept.
  for (const Row& row : {Row{QZFormat::QZB, 0}, Row{QZFormat::QZZ, 5}, Row{QZFormat::SDF, 5},
                         Row{QZFormat::JSON, 5}}) {
    SCOPED_TRACE(QZGetFormatName(row.format));
    std::unique_ptr<QZMolBase> mol(QZNewMolBase(1));
    ASSERT_TRUE(QZParseSmiles(*mol, "C1=CSC=C1", QZSmilesParseOptions()));
    for (QZSystem::QZIterHandle<QZAtomBase> atom(mol->GetAtoms()); atom; ++atom) {
      // If the parser had set the flags itself, the formats that run the step could not be told
      // from the one that does not.
      ASSERT_FALSE(atom->IsAromatic());
    }
    qzmolostream out;
    ASSERT_TRUE(out.openstring());
    ASSERT_TRUE(out.SetFormat(row.format));
    // The molecule has to reach the record with its flags as the parser left them, because the
    // plain binary row expects exactly those back.
    ASSERT_EQ(QZWriteUnmodifiedMolecule(out, *mol), QZWriteResult::Done);
    qzmolistream in;
    // Here the input is opened before its format is set, the reverse of most tests above; the
    // format only has to be in place before the first read.
    ASSERT_TRUE(in.openstring(out.GetString()));
    ASSERT_TRUE(in.SetFormat(row.format));
    std::unique_ptr<QZMolBase> back(QZNewMolBase(1));
    ASSERT_TRUE(QZReadMoleculeLoop(in, *back));
    ASSERT_EQ(back->NumAtoms(), 5u);
    unsigned aromatic = 0;
    for (QZSystem::QZIterHandle<QZAtomBase> atom(back->GetAtoms()); atom; ++atom) {
      aromatic += atom->IsAromatic();
    }
    EXPECT_EQ(aromatic, row.aromaticAtoms);
  }
}

TEST(ReadMolecule, SingleConformerReadTakesTheTitle) {
  qzmolistream in;
  ASSERT_TRUE(in.openstring(std::string("c1ccccc1O phenol\n")));
  QZMol mol;
  QZMCMolBase& mc = mol;
  ASSERT_TRUE(QZReadSingleConfMolecule(in, mc));
  EXPECT_STREQ(mc.GetMolTitle(), "phenol");
  // Six ring carbons and the oxygen; the hydrogens are implicit and do not count as atoms.
  EXPECT_EQ(mc.NumAtoms(), 7u);
  // The canonical form starts the ring elsewhere than the input c1ccccc1O does, which is why
  // molecules are compared through CanonicalSmiles and not by the text they were read from.
  EXPECT_EQ(CanonicalSmiles(mc), "c1ccc(cc1)O");
  EXPECT_STREQ(QZConfTitleTagName(), "QZConfTitle");
}

}  // namespace

}  // namespace qzreadmolecule_test
