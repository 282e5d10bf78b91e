// Input that holds no molecule of the stream's format: every readable format is fed a directory, an
// empty file, a file of each other format family, PNG bytes and random text under its own
// extension. A directory and an empty file do not open; the rest give no molecule and one warning
// that names the file and the format, through the single-molecule and the multi-conformer reads.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "chem/formats/dispatch/qzformathandlers.h"
#include "chem/formats/dispatch/qzreadmolecule.h"
#include "chem/formats/dispatch/qzwritemolecule.h"
#include "chem/io/qzformat.h"
#include "chem/io/qzmolstream.h"
#include "chem/model/qzmol.h"
#include "chem/model/qzmolbase.h"
#include "chem/model/qzmolfactory.h"
#include "chem/smiles/qzsmilesparse.h"
#include "tests/chem/formats/dispatch/qzdispatchtesting.h"
#include "tests/foundation/qzerrortesting.h"
#include "tests/foundation/qzstreamtesting.h"

namespace qzreadfailures_test {

namespace {

using namespace QZChem;
using QZErrorTesting::RecordingHandler;
using QZErrorTesting::ScopedHandler;

// Formats whose readers take each other's files are one family: they are not fed each other.
enum class ReadFamily { Smiles, MDL, PDB, CSV, JSON, Binary };

struct ReadableFormat {
  uint32_t format;
  const char* extension;
  ReadFamily family;
};

const std::vector<ReadableFormat>& ReadableFormats() {
  static const std::vector<ReadableFormat> formats = {
      {QZFormat::SMI, "smi", ReadFamily::Smiles},      {QZFormat::USM, "usm", ReadFamily::Smiles},
      {QZFormat::ISM, "ism", ReadFamily::Smiles},      {QZFormat::CAN, "can", ReadFamily::Smiles},
      {QZFormat::CXSMILES, "cxsmiles", ReadFamily::Smiles},
      {QZFormat::MDL, "mol", ReadFamily::MDL},         {QZFormat::SDF, "sdf", ReadFamily::MDL},
      {QZFormat::RDF, "rdf", ReadFamily::MDL},         {QZFormat::PDB, "pdb", ReadFamily::PDB},
      {QZFormat::CSV, "csv", ReadFamily::CSV},         {QZFormat::JSON, "json", ReadFamily::JSON},
      {QZFormat::QZB, "qzb", ReadFamily::Binary},      {QZFormat::QZZ, "qzz", ReadFamily::Binary},
  };
  return formats;
}

// The file that one format's writer makes of two small molecules.
std::string WrittenSample(uint32_t format) {
  qzmolostream out;
  EXPECT_TRUE(out.openstring());
  EXPECT_TRUE(out.SetFormat(format));
  for (const auto& [smiles, title] : {std::pair<const char*, const char*>{"CCO", "ethanol"},
                                      std::pair<const char*, const char*>{"c1ccncc1", "pyridine"}}) {
    QZMol mol;
    EXPECT_TRUE(QZParseSmiles(mol, smiles, QZSmilesParseOptions()));
    mol->SetTitle(title);
    EXPECT_EQ(QZWriteMolecule(out, mol), QZWriteResult::Done) << QZGetFormatName(format);
  }
  return out.GetString();
}

const std::map<ReadFamily, std::string>& FamilySamples() {
  static const std::map<ReadFamily, std::string> samples = {
      {ReadFamily::Smiles, WrittenSample(QZFormat::SMI)},
      {ReadFamily::MDL, WrittenSample(QZFormat::SDF)},
      {ReadFamily::PDB, WrittenSample(QZFormat::PDB)},
      {ReadFamily::CSV, WrittenSample(QZFormat::CSV)},
      {ReadFamily::JSON, WrittenSample(QZFormat::JSON)},
      {ReadFamily::Binary, WrittenSample(QZFormat::QZB)},
  };
  return samples;
}

// The PNG signature and an IHDR chunk, then bytes of a fixed seed, as a picture would bring them.
std::string PngBytes() {
  std::string bytes("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x10\0\0\0\x10\x08\x06\0\0\0", 29);
  std::mt19937 random(20240611);
  for (int i = 0; i < 3000; ++i) bytes += static_cast<char>(random() & 0xFF);
  return bytes;
}

// Lines of letters that are no element symbol, no aromatic atom, no number and no bracket, so no
// format can make a molecule of them.
std::string RandomText() {
  const std::string letters = "jqxzwvkJQXZWVK.;:!?-";
  std::mt19937 random(7);
  std::string text;
  for (int line = 0; line < 40; ++line) {
    for (int i = 0; i < 50; ++i) text += letters[random() % letters.size()];
    text += '\n';
  }
  return text;
}

struct ReadInput {
  std::string kind;
  std::string content;
};

std::vector<ReadInput> ForeignInputs(ReadFamily family) {
  const char* names[] = {"SMILES", "SD", "PDB", "CSV", "JSON", "QZB"};
  std::vector<ReadInput> inputs;
  for (const auto& [other, content] : FamilySamples()) {
    if (other != family) inputs.push_back({names[static_cast<int>(other)], content});
  }
  inputs.push_back({"PNG bytes", PngBytes()});
  inputs.push_back({"random text", RandomText()});
  return inputs;
}

std::string ReadFailurePath(const std::string& kind, const char* extension) {
  std::string stem;
  for (const char c : kind) stem += c == ' ' ? '_' : c;
  return QZStreamTesting::TempPath("read_failure_" + stem + "." + extension);
}

size_t TimesSaid(const std::vector<std::string>& texts, const std::string& text) {
  size_t count = 0;
  for (const std::string& each : texts) count += each == text;
  return count;
}

// Every molecule the single-molecule loop gives, and then the multi-conformer read, each from a
// fresh opening.
size_t MoleculesRead(const std::string& path, bool multiConformer) {
  qzmolistream in;
  EXPECT_TRUE(in.open(path.c_str()));
  size_t count = 0;
  if (multiConformer) {
    QZMol mol;
    while (QZReadMolecule(in, mol) && count < 100) ++count;
  } else {
    const std::unique_ptr<QZMolBase> mol(QZNewMolBase(1));
    while (QZReadMoleculeLoop(in, *mol) && count < 100) ++count;
  }
  return count;
}

TEST(ReadFailures, EveryFormatRefusesDirectoriesAndEmptyFiles) {
  for (const ReadableFormat& readable : ReadableFormats()) {
    ASSERT_NE(QZGetFormatReader(readable.format), nullptr) << readable.extension;
    for (const bool directory : {true, false}) {
      const std::string path = ReadFailurePath(directory ? "directory" : "empty", readable.extension);
      SCOPED_TRACE(path);
      if (directory) {
        ASSERT_EQ(::mkdir(path.c_str(), 0755), 0);
      } else {
        QZStreamTesting::WriteFile(path, "");
      }
      RecordingHandler handler;
      {
        ScopedHandler scope(handler);
        qzmolistream in;
        EXPECT_FALSE(in.open(path.c_str()));
        const std::unique_ptr<QZMolBase> mol(QZNewMolBase(1));
        EXPECT_FALSE(QZReadMoleculeLoop(in, *mol));
      }
      EXPECT_EQ(handler.Texts(),
                std::vector<std::string>{"Unable to open \"" + path + "\" for reading molecules."});
      if (directory) {
        ::rmdir(path.c_str());
      } else {
        ::unlink(path.c_str());
      }
    }
  }
}

TEST(ReadFailures, EveryFormatWarnsOnceAboutFilesThatHoldNoneOfItsMolecules) {
  for (const ReadableFormat& readable : ReadableFormats()) {
    for (const ReadInput& input : ForeignInputs(readable.family)) {
      const std::string path = ReadFailurePath(input.kind, readable.extension);
      SCOPED_TRACE(input.kind + " as " + path);
      QZStreamTesting::WriteFile(path, input.content);
      const std::string warning = "No molecule could be read from \"" + path + "\" in " +
                                  QZGetFormatName(readable.format) + " format.";
      for (const bool multiConformer : {false, true}) {
        SCOPED_TRACE(multiConformer ? "multi-conformer read" : "single-molecule read");
        RecordingHandler handler;
        size_t count = 0;
        {
          ScopedHandler scope(handler);
          count = MoleculesRead(path, multiConformer);
        }
        EXPECT_EQ(count, 0u);
        EXPECT_EQ(TimesSaid(handler.Texts(), warning), 1u);
      }
      ::unlink(path.c_str());
    }
  }
}

// The samples themselves are readable in their own format, so the failures above are the
// foreign content's, not a broken sample's.
TEST(ReadFailures, SamplesReadInTheirOwnFormat) {
  const std::map<ReadFamily, const char*> own = {
      {ReadFamily::Smiles, "smi"}, {ReadFamily::MDL, "sdf"},   {ReadFamily::PDB, "pdb"},
      {ReadFamily::CSV, "csv"},    {ReadFamily::JSON, "json"}, {ReadFamily::Binary, "qzb"}};
  for (const auto& [family, content] : FamilySamples()) {
    const std::string path = ReadFailurePath("own", own.at(family));
    SCOPED_TRACE(path);
    QZStreamTesting::WriteFile(path, content);
    qzmolistream in;
    ASSERT_TRUE(in.open(path.c_str()));
    const std::unique_ptr<QZMolBase> mol(QZNewMolBase(1));
    size_t count = 0;
    while (QZReadMoleculeLoop(in, *mol)) ++count;
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(in.GetErrorCount(), 0);
    ::unlink(path.c_str());
  }
}

}  // namespace

}  // namespace qzreadfailures_test
