// Molecule streams: name rules of open and the files it refuses, format and flavor selection with
// their warnings, strings, gzip in both directions (the compressed text checked by Python's gzip),
// positions and the queue, the bookkeeping of the reads, and output that fails.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "chem/io/qzmolstream.h"
#include "chem/model/qzmolbase.h"
#include "chem/model/qzmolfactory.h"
#include "foundation/qzfstream.h"
#include "foundation/qzsstream.h"
#include "foundation/qzstdstreams.h"
#include "tests/foundation/qzerrortesting.h"
#include "tests/foundation/qzpythonoracle.h"
#include "tests/foundation/qzstreamtesting.h"

namespace qzmolstream_test {

namespace {

using namespace QZChem;
using QZErrorTesting::RecordingHandler;
using QZErrorTesting::ScopedHandler;

// Reads from the current position until GetLine fails, so the stream is used up afterwards. The
// line ends are not part of the results.
std::vector<std::string> Lines(QZPlatform::qzistream& stream) {
  std::vector<std::string> lines;
  std::string line;
  while (stream.GetLine(line)) lines.push_back(line);
  return lines;
}

TEST(MolStream, NewStreamsReadStandardInputAndWriteStandardOutputAsSmiles) {
  qzmolistream in;
  EXPECT_EQ(in.GetFormat(), QZFormat::SMI);
  EXPECT_EQ(&in.GetStream(), &QZPlatform::qzin);
  // Flavors are kept per format, so the one for PDB can be asked while the stream is set to
  // SMILES.
  EXPECT_EQ(in.GetFlavor(QZFormat::PDB), QZFlavor::PerceiveRings | QZIFlavor::PDB::Default);
  EXPECT_EQ(in.GetFlavor(QZFormat::MF), 0u);  // not readable: no default
  qzmolostream out;
  EXPECT_EQ(out.GetFormat(), QZFormat::SMI);
  EXPECT_EQ(&out.GetStream(), &QZPlatform::qzout);
  EXPECT_EQ(out.GetFlavor(QZFormat::JSON), QZOFlavor::JSON::Default);
  EXPECT_EQ(out.GetFlavor(QZFormat::RDF), 0u);  // not writable: no default
}

TEST(MolStream, BareExtensionsReadStandardInputInTheirFormat) {
  RecordingHandler handler;
  ScopedHandler scope(handler);
  qzmolistream in;
  ASSERT_TRUE(in.open(".sdf"));
  EXPECT_EQ(in.GetFormat(), QZFormat::SDF);
  EXPECT_EQ(&in.GetStream(), &QZPlatform::qzin);
  EXPECT_FALSE(in.IsGzip());
  ASSERT_TRUE(in.open(".sdf.gz"));
  EXPECT_EQ(in.GetFormat(), QZFormat::SDF);
  EXPECT_TRUE(in.IsGzip());
  // The compressed bytes have to pass through a decoder, so the stream handed out is a different
  // object from the plain standard input.
  EXPECT_NE(&in.GetStream(), &QZPlatform::qzin);
  // Without the dot it is a file name, and no such file exists here.
  EXPECT_FALSE(in.open((testing::TempDir() + "sdf").c_str()));
  in.close();
  // The shared standard input stays open for others.
  EXPECT_EQ(QZPlatform::qzin.Descriptor(), 0);
}

TEST(MolStream, MissingFileWarnsOnceAndKeepsTheFormatOfItsName) {
  RecordingHandler handler;
  ScopedHandler scope(handler);
  qzmolistream in;
  const std::string name = testing::TempDir() + "no_such_file.sdf";
  EXPECT_FALSE(in.open(name.c_str()));
  EXPECT_EQ(handler.Texts(),
            std::vector<std::string>{"Unable to open \"" + name + "\" for reading molecules."});
  // The name sets the format before the file is found missing: a new stream starts as SMILES, yet
  // SDF is what remains after the failure.
  EXPECT_EQ(in.GetFormat(), QZFormat::SDF);
  EXPECT_FALSE(in.IsReadable());
}

// Standard input replaced by a pipe for the scope, so that tests do not depend on what the test
// runner left there.
class ScopedPipeAsStandardInput {
 public:
  // Keeps a duplicate of the real standard input, then puts the read end of a new pipe in its
  // place as descriptor 0. The pipe check is an EXPECT because ASSERT macros return from the
  // function and cannot be used in a constructor.
  ScopedPipeAsStandardInput() : saved_(::dup(0)) {
    EXPECT_EQ(::pipe(pipe_), 0);
    ::dup2(pipe_[0], 0);
  }
  // Descriptor 0 is restored first, while the saved duplicate is still open; closing saved_
  // earlier would leave nothing to restore from.
  ~ScopedPipeAsStandardInput() {
    ::dup2(saved_, 0);
    ::close(saved_);
    ::close(pipe_[0]);
    ::close(pipe_[1]);
  }
  // A copy would restore and close the same descriptors a second time, by then perhaps reused for
  // something else.
  ScopedPipeAsStandardInput(const ScopedPipeAsStandardInput&) = delete;
  ScopedPipeAsStandardInput& operator=(const ScopedPipeAsStandardInput&) = delete;

 private:
  int saved_;
  // Read end, then write end. The write end stays open for the whole scope and nothing is written
  // to it, so a read from standard input would wait instead of seeing the end of the input.
  int pipe_[2];
};

// What holds no data to read molecules from: each gives the open warning once and false.
TEST(MolStream, OpenRefusesDirectoriesDevicesAndFilesWithoutData) {
  // The directory carries a molecule extension, so the refusal must come from what it is and not
  // from its name.
  const std::string directory = QZStreamTesting::TempPath("a_directory.sdf");
  ASSERT_EQ(::mkdir(directory.c_str(), 0755), 0);
  const std::string empty = QZStreamTesting::TempPath("empty.smi");
  QZStreamTesting::WriteFile(empty, "");
  // A complete gzip member of no data: the file has bytes, the decoded input has none.
  const std::string emptyGzip = QZStreamTesting::TempPath("empty.smi.gz");
  {
    // Nothing is written. Leaving the block destroys the stream, which completes the gzip file
    // before it is examined below.
    qzmolostream out;
    ASSERT_TRUE(out.open(emptyGzip.c_str()));
  }
  // Makes sure the case is a real one: a check of the file size alone would let this file through.
  ASSERT_GT(QZStreamTesting::ReadFile(emptyGzip).size(), 0u);
  // A device under a name with an extension, so that the name chooses a format.
  const std::string device = QZStreamTesting::TempPath("device.smi");
  ASSERT_EQ(::symlink("/dev/null", device.c_str()), 0);
  const ScopedPipeAsStandardInput pipe;
  for (const std::string& name : {directory, device, empty, emptyGzip}) {
    SCOPED_TRACE(name);
    // A new recorder for each name, so the list compared below must hold exactly one warning, that
    // of this name.
    RecordingHandler handler;
    ScopedHandler scope(handler);
    qzmolistream in;
    EXPECT_FALSE(in.open(name.c_str()));
    EXPECT_EQ(handler.Texts(),
              std::vector<std::string>{"Unable to open \"" + name + "\" for reading molecules."});
    EXPECT_FALSE(in.IsReadable());
  }
  ::rmdir(directory.c_str());
  ::unlink(device.c_str());
  ::unlink(empty.c_str());
  ::unlink(emptyGzip.c_str());
}

// Named pipes and standard input under another name are read as they come: testing them for data
// at open would wait for their writer.
TEST(MolStream, OpenTakesNamedPipesAndStandardInputByName) {
  const std::string fifo = QZStreamTesting::TempPath("pipe.smi");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  // Opening a named pipe for writing blocks until a reader opens it, and the other way round, so
  // the two ends need separate threads.
  std::thread writer([&] {
    const int descriptor = ::open(fifo.c_str(), O_WRONLY);
    const std::string text = "CCO through a pipe\n";
    // The 19 bytes are far below what a pipe takes in one piece, so a single write call is enough.
    EXPECT_EQ(::write(descriptor, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    ::close(descriptor);
  });
  {
    RecordingHandler handler;
    ScopedHandler scope(handler);
    qzmolistream in;
    EXPECT_TRUE(in.open(fifo.c_str()));
    EXPECT_EQ(in.GetFormat(), QZFormat::SMI);
    // Lines returns once the writer has closed its end, as only then does the pipe report its end.
    EXPECT_EQ(Lines(in.GetStream()), std::vector<std::string>{"CCO through a pipe"});
    EXPECT_TRUE(handler.Messages().empty());
  }
  // The thread must be joined before its object is destroyed, otherwise the program is terminated.
  // It uses fifo by reference, so it also has to end before that string does.
  writer.join();
  ::unlink(fifo.c_str());
  // The write end stays open and no data arrives, so an open that tried to read ahead would hang
  // here instead of returning true.
  const ScopedPipeAsStandardInput pipe;
  qzmolistream in;
  EXPECT_TRUE(in.open("/dev/stdin"));
}

TEST(MolStream, StreamsNameTheirInputAndOutput) {
  const std::string name = QZStreamTesting::TempPath("named.smi");
  QZStreamTesting::WriteFile(name, "CCO\n");
  qzmolistream in;
  EXPECT_EQ(in.GetStreamName(), "standard input");
  ASSERT_TRUE(in.open(name.c_str()));
  EXPECT_EQ(in.GetStreamName(), "\"" + name + "\"");
  // Attaching a string replaces the file without a close in between, and the name follows the new
  // input.
  ASSERT_TRUE(in.openstring(std::string("CCO\n")));
  EXPECT_EQ(in.GetStreamName(), "in-memory data");
  qzmolostream out;
  EXPECT_EQ(out.GetStreamName(), "standard output");
  ASSERT_TRUE(out.open(name.c_str()));
  EXPECT_EQ(out.GetStreamName(), "\"" + name + "\"");
  QZPlatform::qzosstream sink;
  // A stream passed in by the caller has no file name, so a general phrase is used. With false the
  // caller keeps ownership; sink is declared first and therefore outlives handed.
  const qzmolostream handed(&sink, false);
  EXPECT_EQ(handed.GetStreamName(), "the output stream");
  ::unlink(name.c_str());
}

// The end of the input is reported once per attachment: text that gave no molecule for a named
// input (a string is the caller's own, so it is not), and data that broke off for any input.
TEST(MolStream, EndOfInputIsReportedOncePerAttachment) {
  const std::string name = QZStreamTesting::TempPath("no_molecules.sdf");
  QZStreamTesting::WriteFile(name, "not a molecule\n");
  const std::string noMolecule =
      "No molecule could be read from \"" + name + "\" in MDL SDF format.";
  RecordingHandler handler;
  ScopedHandler scope(handler);
  qzmolistream in;
  ASSERT_TRUE(in.open(name.c_str()));
  EXPECT_TRUE(in.HasTextAhead());
  in.ReportEndOfInput();
  // The second call must add nothing, since the end of this attachment has been reported.
  in.ReportEndOfInput();
  EXPECT_EQ(handler.Texts(), std::vector<std::string>{noMolecule});
  // Reopening the same file begins a new attachment, which could be reported again. The molecule
  // counted below is what keeps it silent this time.
  ASSERT_TRUE(in.open(name.c_str()));
  in.HasTextAhead();
  in.CountMolecule();
  in.ReportEndOfInput();
  // The same text as in the file, but held in a string: no report is expected, and the list of
  // warnings stays at one entry.
  ASSERT_TRUE(in.openstring(std::string("not a molecule\n")));
  in.HasTextAhead();
  in.ReportEndOfInput();
  ASSERT_TRUE(in.openstring(std::string(" \t\r\n")));
  EXPECT_FALSE(in.HasTextAhead()) << "blank space is no text";
  EXPECT_EQ(handler.Texts(), std::vector<std::string>{noMolecule});
  // One warning has been given by now, yet the count is still zero: input without a molecule is
  // not counted as an error.
  EXPECT_EQ(in.GetErrorCount(), 0);
  // A gzip member cut short: the decoder's warning, then the stream's, which counts an error.
  qzmolostream out;
  ASSERT_TRUE(out.openstring(true));
  out << "CCO ethanol" << QZPlatform::qzendl;
  const std::string member = out.GetString();
  // Has to come before openstring, because a string has no name whose ".gz" could tell that it is
  // compressed.
  in.SetGzip(true);
  // A gzip member ends in a four-byte checksum and a four-byte length. Dropping the last four
  // bytes removes just the length, so the text itself still decodes in full and the damage shows
  // only at the end.
  ASSERT_TRUE(in.openstring(member.substr(0, member.size() - 4)));
  EXPECT_EQ(Lines(in.GetStream()), std::vector<std::string>{"CCO ethanol"});
  in.ReportEndOfInput();
  // The recorder has been in place since the start of the test, so the earlier warning comes
  // first. The lines were read without counting a molecule, but for a string only the broken data
  // is reported.
  EXPECT_EQ(handler.Texts(),
            (std::vector<std::string>{
                noMolecule, "qzigzstream fill error: unexpected end of compressed data",
                "Reading molecules from in-memory data stopped early: the data is damaged or cut "
                "short, or could not be read."}));
  EXPECT_EQ(in.GetErrorCount(), 1);
  ::unlink(name.c_str());
}

// Output that never reaches the device: the write fails at the first flush, Sync warns once with
// the system's reason, and close says the output is incomplete.
TEST(MolStream, OutputToAFullDeviceFailsSyncAndClose) {
  const std::string name = QZStreamTesting::TempPath("full.smi");
  // Writes to /dev/full fail for lack of space, while opening it works. The link gives it a name
  // that selects SMILES.
  ASSERT_EQ(::symlink("/dev/full", name.c_str()), 0);
  RecordingHandler handler;
  ScopedHandler scope(handler);
  qzmolostream out;
  ASSERT_TRUE(out.open(name.c_str()));
  // No line end and no flush here, so the text can wait in a buffer and the failure comes to light
  // in Sync.
  out << "CCO ethanol";
  EXPECT_FALSE(out.Sync());
  EXPECT_FALSE(out.IsValid());
  // The failure persists: later calls return false again but add no message, which is why one text
  // is expected below for two Syncs and a close.
  EXPECT_FALSE(out.Sync());
  EXPECT_FALSE(out.close());
  EXPECT_EQ(handler.Texts(), std::vector<std::string>{"Unable to write molecules to \"" + name +
                                                     "\": No space left on device."});
  // A new opening starts afresh.
  ASSERT_TRUE(out.openstring());
  out << "CCO";
  EXPECT_TRUE(out.Sync());
  EXPECT_TRUE(out.close());
  ::unlink(name.c_str());
}

// Gzip output holds its bytes back until the member is finished, so only close finds that the
// file refused them.
TEST(MolStream, CloseReportsGzipOutputThatDidNotReachTheFile) {
  const std::string name = QZStreamTesting::TempPath("full.smi.gz");
  ASSERT_EQ(::symlink("/dev/full", name.c_str()), 0);
  RecordingHandler handler;
  ScopedHandler scope(handler);
  qzmolostream out;
  ASSERT_TRUE(out.open(name.c_str()));
  out << "CCO ethanol" << QZPlatform::qzendl;
  EXPECT_TRUE(out.IsValid());
  EXPECT_FALSE(out.close());
  EXPECT_EQ(handler.Texts(), std::vector<std::string>{"Unable to write molecules to \"" + name +
                                                     "\": No space left on device."});
  ::unlink(name.c_str());
}

TEST(MolStream, UnknownExtensionKeepsTheFormatButOpensTheFile) {
  const std::string name = QZStreamTesting::TempPath("molecules.unknownext");
  QZStreamTesting::WriteFile(name, "CCO ethanol\n");
  RecordingHandler handler;
  ScopedHandler scope(handler);
  qzmolistream in;
  // Differs from the SMILES format a new stream starts with, so the checks below can tell a kept
  // format from one that was reset.
  in.SetFormat(QZFormat::CAN);
  EXPECT_TRUE(in.open(name.c_str()));
  EXPECT_EQ(in.GetFormat(), QZFormat::CAN);
  // Unlike output, where an unknown extension refuses the opening, input only warns and reads on
  // in the format set before.
  EXPECT_EQ(handler.Texts(), std::vector<std::string>{
                                "Unable to set unknown read format (UNDEFINED) in input stream, "
                                "using existing format (Canonical non-stereo SMILES)"});
  EXPECT_EQ(Lines(in.GetStream()), std::vector<std::string>{"CCO ethanol"});
}

// Output in a format the stream cannot write never opens (SMILES under a ".cml" name would be a
// wrong file reported written): the file is neither created nor truncated, and nothing is written.
TEST(MolStream, OutputNamesOfFormatsItCannotWriteDoNotOpen) {
  const std::string unknown = "no molecule format has the extension ";
  struct Row {
    std::string name;  // under the temporary folder unless it starts with '.'
    // The end of the expected warning, without its final period, which is added in the comparison.
    std::string why;
  };
  // Two groups: extensions that no format has, and formats that can only be read. ".gz" is taken
  // off before the lookup, so "out.cml.gz" is reported as ".cml". The lookup ignores case but the
  // warning quotes the name as given, as with ".RD".
  const std::vector<Row> rows = {
      {"out.cml", unknown + "\".cml\""},
      {"out.mae", unknown + "\".mae\""},
      {"out.cml.gz", unknown + "\".cml\""},
      {"out.unknownext", unknown + "\".unknownext\""},
      {".mae", unknown + "\".mae\""},
      {"out.rdf", "the MDL RDF format (\".rdf\") can be read but not written"},
      {"out.RD", "the MDL RDF format (\".RD\") can be read but not written"},
      {"out.skc", "the MDL ISIS Sketch File format (\".skc\") can be read but not written"},
      {".skc", "the MDL ISIS Sketch File format (\".skc\") can be read but not written"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A name that is just an extension stands for standard output, so it must reach open unchanged
    // and there is no file to prepare or compare.
    const bool bare = row.name[0] == '.';
    const std::string name = bare ? row.name : QZStreamTesting::TempPath(row.name);
    // Known content makes a truncated or overwritten file visible afterwards.
    if (!bare) QZStreamTesting::WriteFile(name, "old\n");
    RecordingHandler handler;
    ScopedHandler scope(handler);
    qzmolostream out;
    // Not the default format, so a refused open that changed or reset the format would be noticed.
    out.SetFormat(QZFormat::SDF);
    EXPECT_FALSE(out.open(name.c_str()));
    EXPECT_EQ(handler.Texts(), std::vector<std::string>{"Unable to open \"" + name +
                                                       "\" for writing molecules: " + row.why +
                                                       "."});
    EXPECT_FALSE(out.IsValid());
    EXPECT_EQ(out.GetFormat(), QZFormat::SDF);
    out << "CCO ethanol" << QZPlatform::qzendl;
    // Closing a stream that did not open succeeds, in contrast to closing one whose output was
    // lost.
    EXPECT_TRUE(out.close());
    if (!bare) {
      // Checked after close because a replacement of the file takes effect there; an earlier check
      // would prove little.
      EXPECT_EQ(QZStreamTesting::ReadFile(name), "old\n");
      ::unlink(name.c_str());
    }
  }
  // Names without an extension keep the format chosen before, and open.
  const std::string plain = QZStreamTesting::TempPath("no_extension");
  qzmolostream out;
  out.SetFormat(QZFormat::SDF);
  ASSERT_TRUE(out.open(plain.c_str()));
  EXPECT_EQ(out.GetFormat(), QZFormat::SDF);
  ::unlink(plain.c_str());
}

// An existing file keeps its old content until the stream closes: a writer that dies midway (here
// a child that leaves without closing) or whose output failed leaves it as it was.
TEST(MolStream, ExistingFilesAreReplacedWholeWhenTheStreamCloses) {
  for (const std::string suffix : {"replaced.smi", "replaced.smi.gz"}) {
    SCOPED_TRACE(suffix);
    const std::string name = QZStreamTesting::TempPath(suffix);
    QZStreamTesting::WriteFile(name, "old content\n");
    // The child stands for a writer that dies. It leaves through _exit, which runs no destructors,
    // so its stream is not closed and the test framework does not finish twice.
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      qzmolostream out;
      // The exit status tells the parent which step failed: 1 for open, 2 for Sync, 0 when the
      // output was written.
      if (!out.open(name.c_str())) ::_exit(1);
      out << "CCO ethanol" << QZPlatform::qzendl;
      ::_exit(out.Sync() ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A status of 0 proves that the child did write its output, so the old content found next is
    // not there merely because nothing happened.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(QZStreamTesting::ReadFile(name), "old content\n");
    // New output goes to a temporary file belonging to this name, and the dead child leaves
    // exactly one behind.
    const std::vector<std::string> left = QZStreamTesting::ReplacementTemporaries(name);
    EXPECT_EQ(left.size(), 1u) << "the dead writer's output is kept aside";
    // Removed here, so that the check for leftovers further down concerns the second writer alone.
    for (const std::string& temporary : left) ::unlink(temporary.c_str());
    {
      qzmolostream out;
      ASSERT_TRUE(out.open(name.c_str()));
      out << "CCO ethanol" << QZPlatform::qzendl;
      // Sync brings the data out but does not put it in place: the next line still finds the old
      // content, and only close makes the exchange.
      ASSERT_TRUE(out.Sync());
      EXPECT_EQ(QZStreamTesting::ReadFile(name), "old content\n");
      EXPECT_TRUE(out.close());
    }
    EXPECT_TRUE(QZStreamTesting::ReplacementTemporaries(name).empty());
    // Reading back through a molecule stream lets the same comparison serve the plain and the
    // compressed file.
    qzmolistream in;
    ASSERT_TRUE(in.open(name.c_str()));
    EXPECT_EQ(Lines(in.GetStream()), std::vector<std::string>{"CCO ethanol"});
    ::unlink(name.c_str());
  }
}

TEST(MolStream, FormatAndFlavorRefusalsWarnAndKeepTheOldValues) {
  RecordingHandler handler;
  ScopedHandler scope(handler);
  qzmolistream in;
  EXPECT_FALSE(in.SetFlavor(QZFormat::MF, QZFlavor::PerceiveRings));
  // For CDX this flavor is refused by itself but accepted together with ExpandAbbreviations in the
  // next call.
  EXPECT_FALSE(in.SetFlavor(QZFormat::CDX, QZFlavor::PerceiveRings));
  EXPECT_TRUE(
      in.SetFlavor(QZFormat::CDX, QZFlavor::PerceiveRings | QZIFlavor::CDX::ExpandAbbreviations));
  EXPECT_FALSE(in.SetFormat(QZFormat::MF));
  EXPECT_EQ(in.GetFormat(), QZFormat::SMI);
  EXPECT_EQ(in.GetFlavor(28), 0u);
  qzmolostream out;
  EXPECT_FALSE(out.SetFlavor(QZFormat::RDF, QZFlavor::PerceiveRings));
  EXPECT_FALSE(out.SetFlavor(QZFormat::MDL, QZFlavor::PerceiveRings));
  EXPECT_FALSE(out.SetFormat(QZFormat::SKC));
  // The refused value has not been stored: the default is still in force.
  EXPECT_EQ(out.GetFlavor(QZFormat::MDL), QZGetDefaultOFlavor(QZFormat::MDL));
  // Seven refusals in the order of the calls; the accepted CDX flavor leaves no entry. The input
  // side prints flavors in decimal and the output side in hexadecimal, so 16384 and 4000 are the
  // same value (0x4000).
  EXPECT_EQ(handler.Texts(),
            (std::vector<std::string>{
                "Unknown file format (10) in set iflavor.",
                "Unknown flavor (16384) for format (18) in set iflavor.",
                "Unable to set unknown read format (Molecular Formula) in input stream, using "
                "existing format (Canonical stereo SMILES)",
                "format (28) is larger than QZFormat::MAXFORMAT",
                "Unknown file format (MDL RDF) in set oflavor.",
                "Unknown flavor (4000) for format(MDL Mol) in set oflavor .",
                "Unable to set unknown write format (MDL ISIS Sketch File) in output stream, using "
                "existing format (Canonical stereo SMILES)",
            }));
}

TEST(MolStream, EmptyStringsAreRefusedQuietly) {
  RecordingHandler handler;
  ScopedHandler scope(handler);
  qzmolistream in;
  // Only the return value tells the caller, whereas an empty file also gives a warning.
  EXPECT_FALSE(in.openstring(std::string()));
  EXPECT_TRUE(handler.Messages().empty());
}

TEST(MolStream, NullOutputStreamWarnsAndWritesNowhere) {
  RecordingHandler handler;
  ScopedHandler scope(handler);
  // A constructor has no result to return, so the warning and IsValid are how the caller learns of
  // the null pointer.
  qzmolostream out(nullptr, true);
  EXPECT_EQ(handler.Texts(), std::vector<std::string>{
                                "qzmolostream(qzostream *str, bool owned): NULL pointer "
                                "encountered, stream will be invalid"});
  EXPECT_FALSE(out.IsValid());
}

TEST(MolStream, OwnedOutputStreamIsForgottenOnClose) {
  // Allocated with new because true hands the ownership to out. The test must neither delete sink
  // nor use it after the close.
  auto* sink = new QZPlatform::qzosstream();
  qzmolostream out(sink, true);
  EXPECT_TRUE(out.IsValid());
  out << "CCO" << QZPlatform::qzendl;
  out.close();
  EXPECT_FALSE(out.IsValid());
}

TEST(MolStream, StringsRoundTripPlainAndGzip) {
  for (const bool gzip : {false, true}) {
    SCOPED_TRACE(gzip);
    qzmolostream out;
    ASSERT_TRUE(out.openstring(gzip));
    out << "c1ccccc1 benzene" << QZPlatform::qzendl << "CCO" << QZPlatform::qzendl;
    const std::string bytes = out.GetString();
    // 1f 8b are the first two bytes of gzip data. Comparing with the flag checks both ways:
    // compressed output must begin with them and plain output must not.
    EXPECT_EQ(bytes.compare(0, 2, "\x1f\x8b") == 0, gzip);
    qzmolistream in;
    // The reader is told about the compression explicitly, as the string carries no name to derive
    // it from.
    ASSERT_TRUE(in.SetGzip(gzip));
    ASSERT_TRUE(in.openstring(bytes));
    EXPECT_EQ(Lines(in.GetStream()), (std::vector<std::string>{"c1ccccc1 benzene", "CCO"}));
  }
}

// An earlier gzip string must not make the next plain one compressed.
TEST(MolStream, PlainOpenstringAfterGzipWritesPlainText) {
  RecordingHandler handler;
  ScopedHandler scope(handler);
  qzmolostream out;
  ASSERT_TRUE(out.openstring(true));
  out << "CCO" << QZPlatform::qzendl;
  ASSERT_EQ(out.GetString().compare(0, 2, "\x1f\x8b"), 0);
  ASSERT_TRUE(out.openstring(false));
  EXPECT_FALSE(out.IsGzip());
  out << "CCN" << QZPlatform::qzendl;
  // Holds just the second text, so openstring has dropped the earlier output along with the
  // compression.
  EXPECT_EQ(out.GetString(), "CCN\n");
  EXPECT_TRUE(handler.Messages().empty());
}

TEST(MolStream, GetStringWithoutOpenstringWarnsButAnswers) {
  RecordingHandler handler;
  ScopedHandler scope(handler);
  QZPlatform::qzosstream sink;
  qzmolostream out(&sink, false);
  // The stream is the caller's and still empty, so the answer is an empty string; the warning is
  // what sets this apart from a normal call.
  EXPECT_EQ(out.GetString(), "");
  EXPECT_EQ(handler.Texts(), std::vector<std::string>{
                                "Called qzmolostream::GetString without qzmolostream::openstring."});
}

TEST(MolStream, GzipStringDecompressesWithPythonGzip) {
  if (!QZPythonOracle::PythonAvailable()) GTEST_SKIP() << "no /usr/bin/python3";
  qzmolostream out;
  ASSERT_TRUE(out.openstring(true));
  std::string expected;
  // Nearly 400,000 characters in lines of varying length: i % 17 adds 0 to 16 carbons, so 0 gives
  // "CO mol0" and 18 gives "CCO mol18".
  for (int i = 0; i < 20000; ++i) {
    const std::string line = "C" + std::string(static_cast<size_t>(i % 17), 'C') + "O mol" +
                             std::to_string(i);
    out << line << QZPlatform::qzendl;
    expected += line + "\n";
  }
  const std::string bytes = out.GetString();
  // Output stored without compression would come out larger than the text, so this shows that the
  // data really shrinks.
  ASSERT_LT(bytes.size(), expected.size());
  const std::string path = QZStreamTesting::TempPath("molstream.gz");
  QZStreamTesting::WriteFile(path, bytes);
  std::vector<std::string> lines;
  // The path goes in on standard input, and just the length and a hash come back, so the large
  // text need not pass through the line-based result.
  ASSERT_TRUE(QZPythonOracle::RunPython(
      "import gzip, hashlib, sys\n"
      "data = gzip.decompress(open(sys.stdin.readline().strip(), 'rb').read())\n"
      "print(len(data))\nprint(hashlib.sha256(data).hexdigest())\n",
      path + "\n", lines));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], std::to_string(expected.size()));
  std::vector<std::string> reference;
  // The reference hash is made by Python from the uncompressed text, read as raw bytes so that no
  // decoding can alter it.
  ASSERT_TRUE(QZPythonOracle::RunPython(
      "import hashlib, sys\nprint(hashlib.sha256(sys.stdin.buffer.read()).hexdigest())\n",
      expected, reference));
  ASSERT_EQ(reference.size(), 1u);
  EXPECT_EQ(lines[1], reference[0]);
}

TEST(MolStream, GzipFilesAreReadAndWrittenByName) {
  const std::string name = QZStreamTesting::TempPath("molstream.smi.gz");
  {
    // There is no call to close: the end of the block destroys the stream, which must finish the
    // member and put the file in place.
    qzmolostream out;
    ASSERT_TRUE(out.open(name.c_str()));
    EXPECT_TRUE(out.IsGzip());
    // Both parts of the name count: ".gz" turns on compression and the ".smi" before it selects
    // the format.
    EXPECT_EQ(out.GetFormat(), QZFormat::SMI);
    out << "CCO ethanol" << QZPlatform::qzendl;
  }
  // Checks the raw bytes, since reading back alone would also succeed if both directions skipped
  // the compression.
  ASSERT_EQ(QZStreamTesting::ReadFile(name).compare(0, 2, "\x1f\x8b"), 0);
  qzmolistream in;
  ASSERT_TRUE(in.open(name.c_str()));
  EXPECT_TRUE(in.IsGzip());
  EXPECT_EQ(Lines(in.GetStream()), std::vector<std::string>{"CCO ethanol"});
}

TEST(MolStream, PositionsAndTheQueue) {
  qzmolistream in;
  ASSERT_TRUE(in.openstring(std::string("CCO\nCCN\nCCC\n")));
  std::string line;
  ASSERT_TRUE(in.GetStream().GetLine(line));
  // "CCO" and its line end take four bytes, so the next record starts at 4.
  EXPECT_EQ(in.CurrentPosition(), 4);
  // The queue takes over the molecule through the unique_ptr; the 0 is the position recorded for
  // it.
  in.QueueRecord(std::unique_ptr<QZMolBase>(QZNewMolBase(1)), 0);
  EXPECT_EQ(in.CurrentPosition(), 0);  // the queued record's, not the byte stream's
  EXPECT_TRUE(in.IsReadable());
  // The third line starts at 8, after two records of four bytes. Seek also has to empty the queue,
  // or the queued record would still come before "CCC".
  ASSERT_TRUE(in.Seek(8));
  EXPECT_FALSE(in.HasQueuedRecords());
  ASSERT_TRUE(in.GetStream().GetLine(line));
  EXPECT_EQ(line, "CCC");
  in.GetCSVColumns().push_back("SMILES");
  // Returns to the first byte and clears the column names gathered so far, so that reading starts
  // over without leftovers.
  ASSERT_TRUE(in.Rewind());
  EXPECT_TRUE(in.GetCSVColumns().empty());
  EXPECT_EQ(Lines(in.GetStream()), (std::vector<std::string>{"CCO", "CCN", "CCC"}));
  in.close();
  EXPECT_FALSE(in.IsReadable());
}

}  // namespace

}  // namespace qzmolstream_test
