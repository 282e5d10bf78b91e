// QZMaestroWriter and QZWriteMaestro: configuration, gzip and plain files, append, one entry per
// conformer, the default owner in keys, and failures that reach the caller.
#include <cerrno>  // for ENOENT
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <zlib.h>

#include "chem/model/qzatombase.h"
#include "chem/model/qzgraphmol.h"
#include "chem/model/qzmcmolbase.h"
#include "chem/model/qzmolfactory.h"
#include "chem/model/qzsddata.h"
#include "maestro/qzmaestroentryreader.h"
#include "maestro/qzmaestroerrors.h"
#include "maestro/qzmaestrowriter.h"
#include "tests/maestro/qzmaestrotesting.h"

namespace qzmaestrowriter_test {

namespace {

using QZChem::QZGraphMol;
using QZChem::QZMolBase;
using QZMaestro::QZMaestroWriter;
using QZMaestro::QZMaestroWriterConfig;
using QZMaestro::QZWriteMaestro;
using QZMaestroTesting::TempMaestroPath;

// Binary mode matters here because the bytes are compared with each other and with the gzip
// signature.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A file that cannot be opened gives "", and a read error ends the text early. Neither is reported
// here, so callers check the number of blocks they get.
std::string Gunzip(const std::string& path) {
  gzFile file = gzopen(path.c_str(), "rb");
  if (!file) return "";
  std::string text;
  char chunk[4096];
  int n = 0;
  while ((n = gzread(file, chunk, sizeof chunk)) > 0) text.append(chunk, static_cast<size_t>(n));
  gzclose(file);
  return text;
}

std::vector<QZMaestro::MaestroMol> Blocks(const std::string& text) {
  QZMaestro::MaestroReader reader(std::make_shared<std::istringstream>(text));
  std::vector<QZMaestro::MaestroMol> records;
  QZMaestro::MaestroMol record;
  while (reader.Read(record)) records.push_back(record);
  return records;
}

// This opens the file for reading, so a file that exists but cannot be read counts as absent.
bool Exists(const std::string& path) { return std::ifstream(path).good(); }

// Only the heavy atoms are made: two carbons and an oxygen with two single bonds. The coordinates
// are three floats per atom in the order of creation, so the array must hold nine, and the first
// atom sits at x = 0, which the conformer test relies on.
void Ethanol(QZMolBase& mol, const char* title) {
  mol.SetTitle(title);
  QZChem::QZAtomBase* c1 = mol.NewAtom(6);
  QZChem::QZAtomBase* c2 = mol.NewAtom(6);
  QZChem::QZAtomBase* o = mol.NewAtom(8);
  mol.NewBond(c1, c2, 1);
  mol.NewBond(c2, o, 1);
  const float coords[9] = {0, 0, 0, 1.5f, 0, 0, 2.0f, 1.2f, 0};
  mol.SetCoords(coords);
}

TEST(QZMaestroWriterConfigTest, DefaultsAndSetters) {
  QZMaestroWriterConfig config;
  EXPECT_EQ(config.GetTags(), QZMaestro::TAG_ALL);
  EXPECT_EQ(config.GetMode(), QZMaestro::WRITE_CREATE);
  EXPECT_EQ(config.GetDefaultOwner(), "user");
  const QZMaestroWriterConfig two(QZMaestro::TAG_NAME, QZMaestro::WRITE_APPEND);
  EXPECT_EQ(two.GetTags(), QZMaestro::TAG_NAME);
  EXPECT_EQ(two.GetMode(), QZMaestro::WRITE_APPEND);
  EXPECT_EQ(two.GetDefaultOwner(), "user");
  // The cast makes a value out of plain bits to show that the setter keeps what it is given.
  config.SetTags(static_cast<QZMaestro::QZMaestroTag>(9));
  config.SetMode(QZMaestro::WRITE_APPEND);
  config.SetDefaultOwner("lab");
  EXPECT_EQ(config.GetTags(), 9u);
  EXPECT_EQ(config.GetMode(), QZMaestro::WRITE_APPEND);
  EXPECT_EQ(config.GetDefaultOwner(), "lab");
  EXPECT_EQ(QZMaestroWriterConfig(QZMaestro::TAG_NONE, QZMaestro::WRITE_CREATE, "x")
                .GetDefaultOwner(),
            "x");
}

TEST(QZWriteMaestroTest, CompressedNamesGiveGzipFilesThatGzipAccepts) {
  QZGraphMol mol;
  Ethanol(mol, "ethanol");
  for (const char* name : {"facade.maegz", "facade.mae.gz"}) {
    SCOPED_TRACE(name);
    const std::string path = TempMaestroPath(name);
    // The call opens, writes and closes the file by itself, so the file can be read as soon as it
    // returns.
    ASSERT_TRUE(QZWriteMaestro(path, mol));
    const std::string bytes = ReadBytes(path);
    ASSERT_GE(bytes.size(), 2u);
    // A gzip file starts with the bytes 0x1f 0x8b. They are checked directly because zlib's gzread
    // also passes uncompressed files through, so Gunzip alone would not notice plain text. The
    // cast is needed where char is signed, since 0x8b would then compare as -117.
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0x1f);
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0x8b);
    const auto blocks = Blocks(Gunzip(path));
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].title, "ethanol");
    // The command line tool is a second opinion beside zlib and is asked only where it is
    // installed. With -t it checks the file without unpacking it to disk.
    if (std::system("command -v gzip >/dev/null 2>&1") == 0) {
      EXPECT_EQ(std::system(("gzip -t '" + path + "'").c_str()), 0);
    }
  }
}

TEST(QZWriteMaestroTest, AppendOnACompressedNameThrowsBeforeCreatingAnything) {
  QZGraphMol mol;
  Ethanol(mol, "ethanol");
  const std::string path = TempMaestroPath("never.maegz");
  // A file left by an earlier run would make the check for absence fail, so it is removed first.
  std::remove(path.c_str());
  const QZMaestroWriterConfig append(QZMaestro::TAG_ALL, QZMaestro::WRITE_APPEND);
  try {
    QZWriteMaestro(path, mol, append);
    ADD_FAILURE();
  } catch (const QZMaestro::QZMaestroError& e) {
    EXPECT_STREQ(e.what(), "APPEND mode is not supported for compressed files");
  }
  EXPECT_FALSE(Exists(path));
  // The writer class is given a mode directly instead of a config and must refuse in the same way,
  // again without leaving a file.
  EXPECT_THROW(QZMaestroWriter(path, QZMaestro::WRITE_APPEND), QZMaestro::QZMaestroError);
  EXPECT_FALSE(Exists(path));
}

TEST(QZWriteMaestroTest, AppendAddsEntriesAfterTheExistingOnes) {
  QZGraphMol first, second;
  Ethanol(first, "first");
  Ethanol(second, "second");
  const std::string path = TempMaestroPath("facade_append.mae");
  ASSERT_TRUE(QZWriteMaestro(path, first));
  // The first call has already closed its file, so this one opens it afresh and must find the end
  // of the existing entry.
  ASSERT_TRUE(QZWriteMaestro(path, second, QZMaestroWriterConfig(QZMaestro::TAG_ALL,
                                                                 QZMaestro::WRITE_APPEND)));
  const std::string text = ReadBytes(path);
  // The first and the last place of the key are the same, so the opening block is not repeated.
  EXPECT_EQ(text.find("s_m_m2io_version"), text.rfind("s_m_m2io_version"));
  const auto blocks = Blocks(text);
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks[0].title, "first");
  EXPECT_EQ(blocks[1].title, "second");
}

TEST(QZMaestroWriterTest, ThreeConformersGiveThreeEntriesInOrder) {
  std::unique_ptr<QZChem::QZMCMolBase> mol(QZChem::QZMCMolFactory(1));
  Ethanol(*mol, "conformers");
  // Ethanol has set the first conformer, and these two follow it. Only the x of the first atom
  // differs between them, which is enough to tell the entries apart.
  for (float shift : {10.0f, 20.0f}) {
    const float coords[9] = {shift, 0, 0, 1.5f, 0, 0, 2.0f, 1.2f, 0};
    ASSERT_NE(mol->NewConf(coords), nullptr);
  }
  const std::string path = TempMaestroPath("facade_confs.mae");
  {
    QZMaestroWriter writer(path);
    ASSERT_TRUE(writer.Write(*mol));
    writer.Close();
    // The conformers are still there, so the refusal comes from the closed writer and not from the
    // molecule.
    EXPECT_THROW(writer.Write(*mol), QZMaestro::QZMaestroError);
  }
  const auto blocks = Blocks(ReadBytes(path));
  ASSERT_EQ(blocks.size(), 3u);
  // The first value is the 0 set by Ethanol, followed by the two shifts in the order they were
  // added.
  const double want_x[3] = {0.0, 10.0, 20.0};
  for (size_t i = 0; i < 3; ++i) {
    ASSERT_EQ(blocks[i].atoms.size(), 3u);
    EXPECT_EQ(blocks[i].atoms[0].x, want_x[i]);
    // The bonds are repeated in each entry, since an entry must be complete without the ones
    // before it.
    EXPECT_EQ(blocks[i].bonds.size(), 2u);
  }
}

// The key builder does not depend on the tag bits; the owner is what shapes the keys.
TEST(QZMaestroWriterTest, TagBitsDoNotChangeTheFileButTheOwnerShapesKeys) {
  QZGraphMol mol;
  Ethanol(mol, "ethanol");
  // The three tags try a number as text, a blank in the name, and a newline in the value, so key
  // escaping and value quoting both come into play.
  ASSERT_TRUE(QZChem::QZAddSDData(mol, "energy", "-1.5"));
  ASSERT_TRUE(QZChem::QZAddSDData(mol, "Molecular Weight", "46.07"));
  ASSERT_TRUE(QZChem::QZAddSDData(mol, "comment", "two\nlines"));
  const std::string all = TempMaestroPath("facade_tags_all.mae");
  const std::string none = TempMaestroPath("facade_tags_none.mae");
  const std::string owned = TempMaestroPath("facade_owner.mae");
  ASSERT_TRUE(QZWriteMaestro(all, mol));
  ASSERT_TRUE(QZWriteMaestro(none, mol, QZMaestroWriterConfig(QZMaestro::TAG_NONE,
                                                              QZMaestro::WRITE_CREATE)));
  ASSERT_TRUE(QZWriteMaestro(owned, mol, QZMaestroWriterConfig(QZMaestro::TAG_ALL,
                                                               QZMaestro::WRITE_CREATE, "lab")));
  // The files are compared byte by byte, so the tag setting may not change even the layout.
  EXPECT_EQ(ReadBytes(all), ReadBytes(none));
  const auto blocks = Blocks(ReadBytes(all));
  ASSERT_EQ(blocks.size(), 1u);
  // SD data are written as strings, which is why "-1.5" comes back as given and not as
  // "-1.500000". The title is not among the properties.
  EXPECT_EQ(blocks[0].ct_properties, (QZMaestro::MaestroPropertyMap{
                                         {"s_user_Molecular%20Weight", "46.07"},
                                         {"s_user_comment", "two\nlines"},
                                         {"s_user_energy", "-1.5"}}));
  const auto lab = Blocks(ReadBytes(owned));
  ASSERT_EQ(lab.size(), 1u);
  // The owner takes the place of "user" in the key, so the tag must be found under the new key and
  // not under both.
  EXPECT_EQ(lab[0].ct_properties.count("s_lab_energy"), 1u);
  EXPECT_EQ(lab[0].ct_properties.count("s_user_energy"), 0u);
}

// The gzip stream's own error, with the system's reason, as the readers give it.
TEST(QZMaestroWriterTest, UnopenableGzipFileGivesTheStreamError) {
  try {
    QZMaestroWriter writer("/nonexistent-dir/x.maegz");
    ADD_FAILURE();
  } catch (const QZMaestro::MaestroParseError& e) {
    // Here the stream's message comes through without the prefix that MaestroWriter puts before it
    // when it opens the file by name.
    EXPECT_STREQ(e.what(), "Failed to open gzip file for writing: /nonexistent-dir/x.maegz");
    EXPECT_EQ(e.SystemError(), ENOENT);
    EXPECT_EQ(e.FileName(), "/nonexistent-dir/x.maegz");
  }
  // A plain name must fail with the same class, so callers can handle both kinds of file alike.
  EXPECT_THROW(QZMaestroWriter("/nonexistent-dir/x.mae"), QZMaestro::MaestroParseError);
}

TEST(QZMaestroWriterTest, RefusedOutputReachesTheCaller) {
  if (!std::ifstream("/dev/full")) GTEST_SKIP() << "no /dev/full";
  QZGraphMol mol;
  Ethanol(mol, "ethanol");
  for (const char* mode : {"create", "append"}) {
    SCOPED_TRACE(mode);
    // The first letter of the trace text picks the mode: 'c' creates and the other one appends.
    const QZMaestroWriterConfig config(QZMaestro::TAG_ALL, mode[0] == 'c'
                                                               ? QZMaestro::WRITE_CREATE
                                                               : QZMaestro::WRITE_APPEND);
    // Three atoms fit into the buffers, so the refusal may show in the write, as false, or later
    // at the close, as an exception. Either counts as reported, and only a plain true would fail
    // the test.
    bool reported = false;
    try {
      reported = !QZWriteMaestro("/dev/full", mol, config);
    } catch (const QZMaestro::MaestroParseError&) {
      reported = true;
    }
    EXPECT_TRUE(reported);
  }
}

}  // namespace

}  // namespace qzmaestrowriter_test
