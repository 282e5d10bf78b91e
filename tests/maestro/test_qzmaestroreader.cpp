/*
 * Maestro files are written to temporary paths from generated entries, read back through
 * QZMaestroReader or the one-call QZReadMaestro, and compared with what the generator says each
 * entry holds. Reads on one thread serve as the reference for reads with other thread counts and
 * for gzip files, so a difference points at the path and not at the expected data. Where a read
 * must give nothing, the destination is filled beforehand and checked for being unchanged. The
 * configuration tests separate what a config stores from what a reader makes of it. Each test
 * writes the files it reads, so none depends on another having run.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "chem/model/qzgraphmol.h"
#include "chem/model/qzmol.h"
#include "chem/model/qzmolbase.h"
#include "foundation/qztags.h"
#include "maestro/qzmaestroerrors.h"
#include "maestro/qzmaestroreader.h"
#include "maestro/qzmaestrothreadcount.h"
#include "tests/chem/model/qzmolequality.h"
#include "tests/maestro/qzmaestroreadertesting.h"
#include "tests/maestro/qzmaestrotesting.h"

namespace qzmaestroreader_test {

namespace {

using QZChem::QZGraphMol;
using QZChem::QZMolBase;
using QZMaestro::QZMaestroReader;
using QZMaestro::QZMaestroReaderConfig;
using QZMaestroReaderTesting::ConfigWithThreads;
using QZMaestroReaderTesting::GoodEntryText;
using QZMaestroReaderTesting::GoodFileText;
using QZMaestroReaderTesting::MakeGeneratedEntry;
using QZMaestroReaderTesting::MaestroFileText;
using QZMaestroTesting::MaestroFileKind;
using QZMaestroTesting::WriteTempMaestro;

// An upcast by reference: nothing is copied, and the result is valid as long as mol is.
QZMolBase& Base(QZGraphMol& mol) { return mol; }

// A molecule whose content shows whether a failed read left it alone.
void MakeSentinel(QZMolBase& mol) {
  // Clearing first makes the atom count exactly one whatever mol held before, which is the count
  // ExpectSentinel looks for.
  mol.Clear();
  mol.SetTitle("untouched");
  mol.NewAtom(2);
}

// Title and atom count are checked together, so a failed read that only cleared the molecule, or
// only added atoms to it, is noticed too.
void ExpectSentinel(const QZMolBase& mol) {
  EXPECT_STREQ("untouched", mol.GetTitle());
  EXPECT_EQ(1u, mol.NumAtoms());
}

// Writes the text and returns its path. The check is an EXPECT because gtest's ASSERT macros
// return without a value and do not compile in a function that returns one; after a failed write
// the test therefore goes on with an empty path.
std::string WriteFile(const std::string& name, const std::string& text,
                      MaestroFileKind kind = MaestroFileKind::kPlain) {
  const std::string path = WriteTempMaestro(name, text, kind);
  EXPECT_FALSE(path.empty()) << name;
  return path;
}

// Reads until the first false. An exception from the reader is not caught here, so it fails the
// calling test and the molecules read so far are lost.
std::vector<QZGraphMol> ReadAll(const std::string& path, const QZMaestroReaderConfig& config) {
  QZMaestroReader reader(path, config);
  std::vector<QZGraphMol> mols;
  for (;;) {
    // A fresh molecule for each call, since the one before has been moved into the vector.
    QZGraphMol mol;
    if (!reader.Read(mol)) break;
    mols.push_back(std::move(mol));
  }
  QZGraphMol after;
  EXPECT_FALSE(reader.Read(after)) << "a finished reader stays finished";
  return mols;
}

TEST(MaestroReaderConfig, DefaultThreadCountIsHardwareFigureLimitedToOneToTwo) {
  // The expected figure is the hardware's held between 1 and 2: 0, which the standard library
  // gives when it cannot tell, becomes 1, and 256 becomes 2.
  const std::pair<unsigned, unsigned> rows[] = {{0, 1}, {1, 1}, {2, 2}, {3, 2}, {8, 2}, {256, 2}};
  for (const auto& [hardware, expected] : rows) {
    SCOPED_TRACE("hardware concurrency " + std::to_string(hardware));
    EXPECT_EQ(expected, QZMaestro::QZMaestroDefaultThreadCount(hardware));
  }
}

TEST(MaestroReaderConfig, ConstructorsFillDefaultsAndSettersStoreAnyValue) {
  const unsigned defaultThreads =
      QZMaestro::QZMaestroDefaultThreadCount(std::thread::hardware_concurrency());
  const QZMaestroReaderConfig byDefault;
  EXPECT_EQ(QZMaestro::TAG_ALL, byDefault.GetTags());
  // The default is pinned as a literal, so a change of the default steps has to be made here as
  // well.
  EXPECT_EQ(26u, byDefault.GetPerception());
  EXPECT_EQ(defaultThreads, byDefault.GetNumThreads());

  const QZMaestroReaderConfig twoArguments(QZMaestro::TAG_NAME, QZMaestro::PERCEPTION_RINGS);
  EXPECT_EQ(QZMaestro::TAG_NAME, twoArguments.GetTags());
  EXPECT_EQ(QZMaestro::PERCEPTION_RINGS, twoArguments.GetPerception());
  EXPECT_EQ(defaultThreads, twoArguments.GetNumThreads());

  // The config keeps 0 as it is; turning it into 1 is the reader's work, which
  // GetConfigReportsEffectiveThreadCount checks.
  QZMaestroReaderConfig config(QZMaestro::TAG_NONE, QZMaestro::PERCEPTION_NONE, 0);
  EXPECT_EQ(0u, config.GetNumThreads());
  // Neither setter masks the bits it is given, and 1000 threads are stored without a limit.
  config.SetTags(static_cast<QZMaestro::QZMaestroTag>(0x80));
  config.SetPerception(static_cast<QZMaestro::QZMaestroPerception>(0xFFFF));
  config.SetNumThreads(1000);
  EXPECT_EQ(0x80u, config.GetTags());
  EXPECT_EQ(0xFFFFu, config.GetPerception());
  EXPECT_EQ(1000u, config.GetNumThreads());
}

// GetConfig reports the converter's bits and the effective thread count: a configured 0 is 1, and
// more than the hardware runs at once are as many as it does.
TEST(MaestroReader, GetConfigReportsEffectiveThreadCount) {
  const std::string path = WriteFile("config.mae", GoodFileText(2));
  const unsigned hardware = std::thread::hardware_concurrency();
  // A hardware figure of 0 means unknown, and then nothing is cut. With 4 hardware threads a
  // configured 8 is expected as 4 and 2 stays 2; with a single one, every row expects 1.
  const auto clamped = [hardware](unsigned count) {
    return hardware != 0 && count > hardware ? hardware : count;
  };
  const std::pair<unsigned, unsigned> rows[] = {{0, 1}, {1, 1}, {2, clamped(2)}, {8, clamped(8)}};
  for (const auto& [configured, effective] : rows) {
    SCOPED_TRACE("threads " + std::to_string(configured));
    // No Read follows, so for each count the reader is also destroyed with its entries unread.
    const QZMaestroReader reader(
        path, QZMaestroReaderConfig(QZMaestro::TAG_NAME, QZMaestro::PERCEPTION_RINGS, configured));
    const QZMaestroReaderConfig config = reader.GetConfig();
    EXPECT_EQ(QZMaestro::TAG_NAME, config.GetTags());
    EXPECT_EQ(QZMaestro::PERCEPTION_RINGS, config.GetPerception());
    EXPECT_EQ(effective, config.GetNumThreads());
    EXPECT_EQ(QZMaestro::TAG_NAME, reader.GetTagFormat());
    EXPECT_EQ(QZMaestro::PERCEPTION_RINGS, reader.GetPerception());
  }
}

// Every molecule read, on the caller's thread or through pipelines of several widths, is the one
// that was written, in file order. 60 entries fill the queues of every width, so results arrive
// out of order and are parked.
TEST(MaestroReader, EveryThreadCountGivesTheWrittenMoleculesInFileOrder) {
  constexpr int kEntries = 60;
  const std::string path = WriteFile("order.mae", GoodFileText(kEntries));
  const std::vector<QZGraphMol> reference = ReadAll(path, ConfigWithThreads(1));
  // Fatal, because the loop below indexes reference up to kEntries.
  ASSERT_EQ(static_cast<size_t>(kEntries), reference.size());
  for (int i = 0; i < kEntries; ++i) {
    QZMaestroReaderTesting::ExpectGeneratedMolecule(MakeGeneratedEntry(i), reference[i]);
  }
  // A count of 0 is effectively 1, so it must give the same as the reference run; the others ask
  // for more than one thread.
  for (unsigned threads : {0u, 2u, 4u, 8u}) {
    SCOPED_TRACE("threads " + std::to_string(threads));
    const std::vector<QZGraphMol> mols = ReadAll(path, ConfigWithThreads(threads));
    ASSERT_EQ(reference.size(), mols.size());
    for (size_t i = 0; i < mols.size(); ++i) {
      // Checked twice: against the generator, which shows that the entry at position i is the i-th
      // one written, and against the one-thread result.
      QZMaestroReaderTesting::ExpectGeneratedMolecule(MakeGeneratedEntry(static_cast<int>(i)),
                                                      mols[i]);
      QZMolTesting::ExpectSameMolecule(reference[i], mols[i]);
    }
  }
}

// Both compressed names are read as gzip, on either path.
TEST(MaestroReader, GzipFilesGiveTheSameMolecules) {
  const std::string text = GoodFileText(12);
  const std::string plain = WriteFile("gzip_reference.mae", text);
  const std::vector<QZGraphMol> reference = ReadAll(plain, ConfigWithThreads(1));
  ASSERT_EQ(12u, reference.size());
  for (const char* name : {"gzip.maegz", "gzip.mae.gz"}) {
    // The text is the same as in the plain file, so the plain file's one-thread molecules can
    // serve as the reference for both names.
    const std::string path = WriteFile(name, text, MaestroFileKind::kGzip);
    for (unsigned threads : {1u, 3u}) {
      SCOPED_TRACE(std::string(name) + " threads " + std::to_string(threads));
      const std::vector<QZGraphMol> mols = ReadAll(path, ConfigWithThreads(threads));
      ASSERT_EQ(reference.size(), mols.size());
      for (size_t i = 0; i < mols.size(); ++i) QZMolTesting::ExpectSameMolecule(reference[i], mols[i]);
    }
  }
}

// A multi-conformer destination gets the same content on both paths.
TEST(MaestroReader, MultiConformerDestinationGetsTheSameMolecules) {
  const std::string path = WriteFile("mcmol.mae", GoodFileText(10));
  // Both readers have the same file open and advance in step, one entry each per turn, so neither
  // may depend on a position shared with the other.
  QZMaestroReader synchronous(path, ConfigWithThreads(1));
  QZMaestroReader pipelined(path, ConfigWithThreads(2));
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE("entry " + std::to_string(i));
    QZChem::QZMol first;
    QZChem::QZMol second;
    ASSERT_TRUE(synchronous.Read(first));
    ASSERT_TRUE(pipelined.Read(second));
    QZMaestroReaderTesting::ExpectGeneratedMolecule(MakeGeneratedEntry(i), first);
    QZMolTesting::ExpectSameMolecule(first, second);
  }
}

// A file that cannot be opened is no empty file: plain or gzip, every thread count and the first-entry
// function raise MaestroParseError with the system's reason, and the molecule is left alone.
TEST(MaestroReader, MissingFileRaisesParseError) {
  for (const char* name : {"does_not_exist.mae", "does_not_exist.maegz", "does_not_exist.mae.gz"}) {
    // Only the path is made; no file is written there.
    const std::string path = QZMaestroTesting::TempMaestroPath(name);
    const std::string text = "Failed to open Maestro file '" + path + "': No such file or directory";
    for (unsigned threads : {1u, 2u}) {
      SCOPED_TRACE(std::string(name) + " threads " + std::to_string(threads));
      // The constructor stands alone in the try block: the error has to come from opening the
      // file, before any Read.
      try {
        QZMaestroReader reader(path, ConfigWithThreads(threads));
        ADD_FAILURE() << "no exception";
      } catch (const QZMaestro::MaestroParseError& error) {
        EXPECT_EQ(text, error.what());
      }
      QZGraphMol mol;
      MakeSentinel(mol);
      EXPECT_THROW(QZMaestro::QZReadMaestro(path, mol), QZMaestro::MaestroParseError);
      ExpectSentinel(mol);
    }
  }
}

// Only the first entry is read: an unparsable second entry is never reached.
TEST(MaestroReadFirst, ReadsTheFirstEntryOnly) {
  // The unparsable entry lies directly behind the wanted one, so reading even one entry ahead
  // would meet it, also when 8 threads are configured.
  const std::string path = WriteFile(
      "first.mae", MaestroFileText({GoodEntryText(0), QZMaestroReaderTesting::UnparsableEntryText(1),
                                    GoodEntryText(2)}));
  for (unsigned threads : {1u, 8u}) {
    SCOPED_TRACE("configured threads " + std::to_string(threads));
    QZGraphMol mol;
    // The destination starts with other content, so a read that added to it instead of replacing
    // it would fail the check below.
    MakeSentinel(mol);
    ASSERT_TRUE(QZMaestro::QZReadMaestro(path, mol, ConfigWithThreads(threads)));
    QZMaestroReaderTesting::ExpectGeneratedMolecule(MakeGeneratedEntry(0), mol);
  }
  QZGraphMol mol;
  ASSERT_TRUE(QZMaestro::QZReadMaestro(path, mol));
  EXPECT_STREQ("entry 0", Base(mol).GetTitle());
}

TEST(MaestroReadFirst, ReadsGzipFiles) {
  const std::string path = WriteFile("first.maegz", GoodFileText(3), MaestroFileKind::kGzip);
  QZGraphMol mol;
  ASSERT_TRUE(QZMaestro::QZReadMaestro(path, mol));
  QZMaestroReaderTesting::ExpectGeneratedMolecule(MakeGeneratedEntry(0), mol);
}

// No entry: false, with the molecule as it was.
TEST(MaestroReadFirst, FileWithoutEntriesGivesFalseAndLeavesTheMolecule) {
  const std::pair<const char*, std::string> rows[] = {
      {"empty file", WriteFile("empty.mae", "")},
      {"version block only", WriteFile("header_only.mae", QZMaestroReaderTesting::MaestroHeader())},
      {"empty gzip file", WriteFile("empty.maegz", "", MaestroFileKind::kGzip)},
  };
  for (const auto& [what, path] : rows) {
    SCOPED_TRACE(what);
    QZGraphMol mol;
    MakeSentinel(mol);
    EXPECT_FALSE(QZMaestro::QZReadMaestro(path, mol));
    ExpectSentinel(mol);
  }
}

// TAG_NONE stores none of the entry's or the atoms' properties; the title and atoms still come.
TEST(MaestroReadFirst, TagNoneStoresNoProperties) {
  const std::string path = WriteFile("tag_none.mae", GoodFileText(1));
  // One key for each value type of the Maestro format, whose names begin with i, r, s or b for
  // integer, real, string and boolean.
  const char* const keys[] = {"i_user_index", "r_user_energy", "s_user_note", "b_user_flag"};
  // TAG_ALL is the control: it shows that the file does hold these properties, without which their
  // absence under TAG_NONE would prove nothing.
  for (const QZMaestro::QZMaestroTag tags : {QZMaestro::TAG_NONE, QZMaestro::TAG_ALL}) {
    SCOPED_TRACE("tags " + std::to_string(tags));
    QZGraphMol mol;
    ASSERT_TRUE(QZMaestro::QZReadMaestro(
        path, mol, QZMaestroReaderConfig(tags, QZMaestro::PERCEPTION_NONE, 1)));
    EXPECT_STREQ("entry 0", Base(mol).GetTitle());
    ASSERT_EQ(3u, Base(mol).NumAtoms());
    const bool stored = tags != QZMaestro::TAG_NONE;
    for (const char* key : keys) EXPECT_EQ(stored, Base(mol).HasData(QZSystem::QZGetTag(key))) << key;
    for (const QZChem::QZAtomBase* atom : QZMolTesting::Atoms(mol)) {
      EXPECT_EQ(stored, atom->HasData(QZSystem::QZGetTag("r_user_weight")));
    }
  }
}

// PERCEPTION_NONE runs no step: no ring membership and no implicit hydrogens on a ring of
// carbons, nitrogen, oxygen and sulphur, which the default steps give.
TEST(MaestroReadFirst, PerceptionNoneRunsNoStep) {
  // The test rests on entry 3 being a ring; if the generator changed, this would stop it before
  // the checks below mislead.
  ASSERT_TRUE(MakeGeneratedEntry(3).InRing());
  const std::string path = WriteFile("perception_none.mae", MaestroFileText({GoodEntryText(3)}));
  for (const QZMaestro::QZMaestroPerception perception :
       {QZMaestro::PERCEPTION_NONE, QZMaestro::PERCEPTION_DEFAULT}) {
    SCOPED_TRACE("perception " + std::to_string(perception));
    QZGraphMol mol;
    ASSERT_TRUE(QZMaestro::QZReadMaestro(path, mol,
                                         QZMaestroReaderConfig(QZMaestro::TAG_ALL, perception, 1)));
    const bool perceived = perception != QZMaestro::PERCEPTION_NONE;
    EXPECT_EQ(perceived, Base(mol).HasPerceived(1));
    unsigned implicitHydrogens = 0;
    for (const QZChem::QZAtomBase* atom : QZMolTesting::Atoms(mol)) {
      // Holds for every atom, so the entry may have no atom outside the ring: one such atom would
      // fail the default run.
      EXPECT_EQ(perceived, atom->IsInRing());
      // Summed over the molecule because single ring atoms may rightly have no implicit hydrogen;
      // the default run needs just one in all, the run without perception none.
      implicitHydrogens += atom->GetImplicitHCount();
    }
    EXPECT_EQ(perceived, implicitHydrogens > 0) << implicitHydrogens;
  }
}

}  // namespace

}  // namespace qzmaestroreader_test
