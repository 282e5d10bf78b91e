// Molecule streams: name rules of open, format and flavor selection with their warnings, strings,
// gzip in both directions (the compressed text checked by Python's gzip), positions and the queue.
#include <gtest/gtest.h>

#include <memory>
#include <string>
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

namespace {

using namespace QZChem;
using QZErrorTesting::RecordingHandler;
using QZErrorTesting::ScopedHandler;

std::vector<std::string> Texts(const RecordingHandler& handler) {
  std::vector<std::string> texts;
  for (const auto& message : handler.Messages()) texts.push_back(message.text);
  return texts;
}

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
  EXPECT_EQ(in.GetFlavor(QZFormat::PDB), 0x7F16u);
  EXPECT_EQ(in.GetFlavor(QZFormat::MF), 0u);  // not readable: no default
  qzmolostream out;
  EXPECT_EQ(out.GetFormat(), QZFormat::SMI);
  EXPECT_EQ(&out.GetStream(), &QZPlatform::qzout);
  EXPECT_EQ(out.GetFlavor(QZFormat::JSON), 0x4397u);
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
  EXPECT_EQ(Texts(handler),
            std::vector<std::string>{"Unable to open \"" + name + "\" for reading molecules."});
  EXPECT_EQ(in.GetFormat(), QZFormat::SDF);
  EXPECT_FALSE(in.IsReadable());
}

TEST(MolStream, UnknownExtensionKeepsTheFormatButOpensTheFile) {
  const std::string name = QZStreamTesting::TempPath("molecules.unknownext");
  QZStreamTesting::WriteFile(name, "CCO ethanol\n");
  RecordingHandler handler;
  ScopedHandler scope(handler);
  qzmolistream in;
  in.SetFormat(QZFormat::CAN);
  EXPECT_TRUE(in.open(name.c_str()));
  EXPECT_EQ(in.GetFormat(), QZFormat::CAN);
  EXPECT_EQ(Texts(handler), std::vector<std::string>{
                                "Unable to set unknown read format (UNDEFINED) in input stream, "
                                "using existing format (Canonical non-stereo SMILES)"});
  EXPECT_EQ(Lines(in.GetStream()), std::vector<std::string>{"CCO ethanol"});
}

TEST(MolStream, FormatAndFlavorRefusalsWarnAndKeepTheOldValues) {
  RecordingHandler handler;
  ScopedHandler scope(handler);
  qzmolistream in;
  EXPECT_FALSE(in.SetFlavor(QZFormat::MF, 0x4000));
  EXPECT_FALSE(in.SetFlavor(QZFormat::CDX, 0x4000));
  EXPECT_TRUE(in.SetFlavor(QZFormat::CDX, 0x4001));
  EXPECT_FALSE(in.SetFormat(QZFormat::MF));
  EXPECT_EQ(in.GetFormat(), QZFormat::SMI);
  EXPECT_EQ(in.GetFlavor(28), 0u);
  qzmolostream out;
  EXPECT_FALSE(out.SetFlavor(QZFormat::RDF, 0x4000));
  EXPECT_FALSE(out.SetFlavor(QZFormat::MDL, 0x4000));
  EXPECT_FALSE(out.SetFormat(QZFormat::SKC));
  EXPECT_EQ(out.GetFlavor(QZFormat::MDL), 0x4117u);
  EXPECT_EQ(Texts(handler),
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
  EXPECT_FALSE(in.openstring(std::string()));
  EXPECT_TRUE(handler.Messages().empty());
}

TEST(MolStream, NullOutputStreamWarnsAndWritesNowhere) {
  RecordingHandler handler;
  ScopedHandler scope(handler);
  qzmolostream out(nullptr, true);
  EXPECT_EQ(Texts(handler), std::vector<std::string>{
                                "qzmolostream(qzostream *str, bool owned): NULL pointer "
                                "encountered, stream will be invalid"});
  EXPECT_FALSE(out.IsValid());
}

TEST(MolStream, OwnedOutputStreamIsForgottenOnClose) {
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
    EXPECT_EQ(bytes.compare(0, 2, "\x1f\x8b") == 0, gzip);
    qzmolistream in;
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
  EXPECT_EQ(out.GetString(), "CCN\n");
  EXPECT_TRUE(handler.Messages().empty());
}

TEST(MolStream, GetStringWithoutOpenstringWarnsButAnswers) {
  RecordingHandler handler;
  ScopedHandler scope(handler);
  QZPlatform::qzosstream sink;
  qzmolostream out(&sink, false);
  EXPECT_EQ(out.GetString(), "");
  EXPECT_EQ(Texts(handler), std::vector<std::string>{
                                "Called qzmolostream::GetString without qzmolostream::openstring."});
}

TEST(MolStream, GzipStringDecompressesWithPythonGzip) {
  if (!QZPythonOracle::PythonAvailable()) GTEST_SKIP() << "no /usr/bin/python3";
  qzmolostream out;
  ASSERT_TRUE(out.openstring(true));
  std::string expected;
  for (int i = 0; i < 20000; ++i) {
    const std::string line = "C" + std::string(static_cast<size_t>(i % 17), 'C') + "O mol" +
                             std::to_string(i);
    out << line << QZPlatform::qzendl;
    expected += line + "\n";
  }
  const std::string bytes = out.GetString();
  ASSERT_LT(bytes.size(), expected.size());
  const std::string path = QZStreamTesting::TempPath("molstream.gz");
  QZStreamTesting::WriteFile(path, bytes);
  std::vector<std::string> lines;
  ASSERT_TRUE(QZPythonOracle::RunPython(
      "import gzip, hashlib, sys\n"
      "data = gzip.decompress(open(sys.stdin.readline().strip(), 'rb').read())\n"
      "print(len(data))\nprint(hashlib.sha256(data).hexdigest())\n",
      path + "\n", lines));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], std::to_string(expected.size()));
  std::vector<std::string> reference;
  ASSERT_TRUE(QZPythonOracle::RunPython(
      "import hashlib, sys\nprint(hashlib.sha256(sys.stdin.buffer.read()).hexdigest())\n",
      expected, reference));
  ASSERT_EQ(reference.size(), 1u);
  EXPECT_EQ(lines[1], reference[0]);
}

TEST(MolStream, GzipFilesAreReadAndWrittenByName) {
  const std::string name = QZStreamTesting::TempPath("molstream.smi.gz");
  {
    qzmolostream out;
    ASSERT_TRUE(out.open(name.c_str()));
    EXPECT_TRUE(out.IsGzip());
    EXPECT_EQ(out.GetFormat(), QZFormat::SMI);
    out << "CCO ethanol" << QZPlatform::qzendl;
  }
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
  EXPECT_EQ(in.CurrentPosition(), 4);
  in.QueueRecord(std::unique_ptr<QZMolBase>(QZNewMolBase(1)), 0);
  EXPECT_EQ(in.CurrentPosition(), 0);  // the queued record's, not the byte stream's
  EXPECT_TRUE(in.IsReadable());
  ASSERT_TRUE(in.Seek(8));
  EXPECT_FALSE(in.HasQueuedRecords());
  ASSERT_TRUE(in.GetStream().GetLine(line));
  EXPECT_EQ(line, "CCC");
  in.GetCSVColumns().push_back("SMILES");
  ASSERT_TRUE(in.Rewind());
  EXPECT_TRUE(in.GetCSVColumns().empty());
  EXPECT_EQ(Lines(in.GetStream()), (std::vector<std::string>{"CCO", "CCN", "CCC"}));
  in.close();
  EXPECT_FALSE(in.IsReadable());
}

}  // namespace
