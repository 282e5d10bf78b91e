// A .maegz cut short must stop every reader with a MaestroParseError instead of ending quietly
// with the entries that happened to be complete, and a new reader on the whole file must then
// read everything.
#include <gtest/gtest.h>

#include <string>  // for std::string, std::to_string

#include "chem/model/qzgraphmol.h"             // for QZChem::QZGraphMol
#include "maestro/qzmaestroentryreader.h"      // for QZMaestro::MaestroReader
#include "maestro/qzmaestroerrors.h"           // for QZMaestro::MaestroParseError
#include "maestro/qzmaestroreader.h"           // for QZMaestro::QZMaestroReader
#include "tests/foundation/qzstreamtesting.h"  // for QZStreamTesting::ReadFile, WriteFile
#include "tests/maestro/qzmaestrotesting.h"    // for QZMaestroTesting::WriteTempMaestro

namespace qzmaestrotruncatedgzip_test {

namespace {

using QZMaestro::MaestroParseError;

// count water entries titled "water 0", "water 1", ...; the coordinates differ per entry so that
// the compressed stream is long enough to cut in the middle of the deflate data.
std::string WaterEntries(int count) {
  std::string text = "{\n  s_m_m2io_version\n  :::\n  2.0.0\n}\n";
  for (int i = 0; i < count; ++i) {
    const std::string shift = std::to_string(i) + "." + std::to_string((i * 7919) % 1000);
    text += "\nf_m_ct {\n  s_m_title\n  :::\n  \"water " + std::to_string(i) + "\"\n";
    text += "  m_atom[3] {\n    i_m_atomic_number\n    r_m_x_coord\n    r_m_y_coord\n"
            "    r_m_z_coord\n    :::\n";
    text += "    1 8 " + shift + " 0.000000 0.117300\n";
    text += "    2 1 " + shift + " 0.757200 -0.469200\n";
    text += "    3 1 " + shift + " -0.757200 -0.469200\n    :::\n  }\n";
    text += "  m_bond[2] {\n    i_m_from\n    i_m_to\n    i_m_order\n    :::\n"
            "    1 1 2 1\n    2 1 3 1\n    :::\n  }\n}\n";
  }
  return text;
}

// A copy of the first fraction of the file's bytes, under a gzip Maestro name.
std::string TruncatedCopy(const std::string& path, double fraction) {
  const std::string bytes = QZStreamTesting::ReadFile(path);
  const std::string cut = QZMaestroTesting::TempMaestroPath("truncated.maegz");
  QZStreamTesting::WriteFile(cut, bytes.substr(0, static_cast<size_t>(bytes.size() * fraction)));
  return cut;
}

// True when reading stops with a MaestroParseError; read counts the entries read before the stop.
bool RecordsStopWithParseError(const std::string& path, int& read) {
  read = 0;
  try {
    QZMaestro::MaestroReader reader(path);
    QZMaestro::MaestroMol record;
    while (reader.Read(record)) ++read;
  } catch (const MaestroParseError&) {
    return true;
  }
  return false;
}

bool MoleculesStopWithParseError(const std::string& path, unsigned threads, int& read) {
  read = 0;
  try {
    QZMaestro::QZMaestroReader reader(
        path, QZMaestro::QZMaestroReaderConfig(QZMaestro::TAG_ALL, QZMaestro::PERCEPTION_NONE,
                                               threads));
    QZChem::QZGraphMol mol;
    while (reader.Read(mol)) ++read;
  } catch (const MaestroParseError&) {
    return true;
  }
  return false;
}

// Every reader stops on the cut file with a parse error before the last entry, and new readers on
// the whole file read all entries.
void ExpectCleanStopThenFullRead(const std::string& whole, int entries) {
  const std::string cut = TruncatedCopy(whole, 0.6);
  int read = 0;
  EXPECT_TRUE(RecordsStopWithParseError(cut, read)) << "MaestroReader ended quietly after " << read << " entries";
  EXPECT_LT(read, entries);
  for (unsigned threads : {1u, 2u, 8u}) {
    SCOPED_TRACE(std::to_string(threads) + " threads");
    EXPECT_TRUE(MoleculesStopWithParseError(cut, threads, read))
        << "QZMaestroReader ended quietly after " << read << " entries";
    EXPECT_LT(read, entries);
  }
  EXPECT_FALSE(RecordsStopWithParseError(whole, read));
  EXPECT_EQ(entries, read);
  EXPECT_FALSE(MoleculesStopWithParseError(whole, 2, read));
  EXPECT_EQ(entries, read);
}

TEST(MaestroTruncatedGzip, OwnFileStopsWithParseError) {
  const std::string whole = QZMaestroTesting::WriteTempMaestro(
      "waters.maegz", WaterEntries(300), QZMaestroTesting::MaestroFileKind::kGzip);
  ASSERT_FALSE(whole.empty());
  ExpectCleanStopThenFullRead(whole, 300);
}

TEST(MaestroTruncatedGzip, RealFileStopsWithParseError) {
  const std::string whole = QZMaestroTesting::RealMaestroDir() + "/NCI_aids_few.maegz";
  if (QZStreamTesting::ReadFile(whole).empty()) GTEST_SKIP() << "no real file " << whole;
  ExpectCleanStopThenFullRead(whole, 16);
}

}  // namespace

}  // namespace qzmaestrotruncatedgzip_test
