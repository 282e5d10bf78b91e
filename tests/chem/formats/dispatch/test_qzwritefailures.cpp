// Output that does not reach its file: every writable format, plain and gzip, written to /dev/full
// and past a 64 KiB file-size limit reports the failure (one warning naming the file, a failed
// result and a failed close), and a writer killed while it writes leaves every record it reported
// written readable.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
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

namespace qzwritefailures_test {

namespace {

using namespace QZChem;
using QZErrorTesting::RecordingHandler;
using QZErrorTesting::ScopedHandler;

constexpr rlim_t kFileSizeLimit = 65536;

struct WritableFormat {
  uint32_t format;
  const char* extension;
};

// Every format with a writer, by the extension that selects it.
const std::vector<WritableFormat>& WritableFormats() {
  static const std::vector<WritableFormat> formats = {
      {QZFormat::SMI, "smi"},  {QZFormat::USM, "usm"}, {QZFormat::ISM, "ism"},
      {QZFormat::CAN, "can"},  {QZFormat::CXSMILES, "cxsmiles"}, {QZFormat::MF, "mf"},
      {QZFormat::PDB, "pdb"},  {QZFormat::MDL, "mol"}, {QZFormat::SDF, "sdf"},
      {QZFormat::CSV, "csv"},  {QZFormat::JSON, "json"}, {QZFormat::QZB, "qzb"},
      {QZFormat::QZZ, "qzz"},
  };
  return formats;
}

struct WriteTarget {
  WritableFormat writable;
  bool gzip;
  std::string Name() const {
    return std::string("out.") + writable.extension + (gzip ? ".gz" : "");
  }
};

std::vector<WriteTarget> WriteTargets() {
  std::vector<WriteTarget> targets;
  for (const WritableFormat& writable : WritableFormats()) {
    EXPECT_NE(QZGetFormatWriter(writable.format), nullptr) << writable.extension;
    for (const bool gzip : {false, true}) targets.push_back({writable, gzip});
  }
  return targets;
}

// Molecule index's title: random hexadecimal digits of a fixed seed, so that gzip output grows
// nearly as fast as plain output.
std::string RecordTitle(uint32_t index) {
  std::mt19937 random(index);
  char text[24];
  std::snprintf(text, sizeof text, "m%u_%08x", index, static_cast<unsigned>(random()));
  return text;
}

std::unique_ptr<QZMol> RecordMolecule(uint32_t index) {
  static const char* const smiles[] = {"CCO", "c1ccncc1", "CC(=O)Nc1ccc(O)cc1", "C1CCNCC1"};
  auto mol = std::make_unique<QZMol>();
  QZParseSmiles(*mol, smiles[index % 4], QZSmilesParseOptions());
  (*mol)->SetTitle(RecordTitle(index));
  return mol;
}

std::string UnableToWrite(const std::string& path, const char* reason) {
  return "Unable to write molecules to \"" + path + "\": " + reason + ".";
}

size_t WrittenTimes(const std::vector<std::string>& texts, const std::string& text) {
  size_t count = 0;
  for (const std::string& each : texts) count += each == text;
  return count;
}

// The write-failure warnings among the messages (other tests of the process may leave messages
// of their own, such as a failing binary initialiser).
std::vector<std::string> WriteWarnings(const RecordingHandler& handler) {
  std::vector<std::string> warnings;
  for (const std::string& text : handler.Texts()) {
    if (text.rfind("Unable to write", 0) == 0) warnings.push_back(text);
  }
  return warnings;
}

// The titles of every molecule in the file, read in its format.
std::vector<std::string> TitlesInFile(const std::string& path) {
  RecordingHandler quiet;
  ScopedHandler scope(quiet);
  qzmolistream in;
  std::vector<std::string> titles;
  if (!in.open(path.c_str())) return titles;
  const std::unique_ptr<QZMolBase> mol(QZNewMolBase(1));
  while (QZReadMoleculeLoop(in, *mol)) titles.push_back(mol->GetTitle());
  return titles;
}

// The records a writer acknowledged are the first ones in the file, whole.
void ExpectAcknowledgedRecordsReadable(const WriteTarget& target, const std::string& path,
                                       uint32_t acknowledged) {
  if (!QZIsReadableFormat(target.writable.format) || !QZGetFormatReader(target.writable.format)) {
    return;
  }
  const std::vector<std::string> titles = TitlesInFile(path);
  ASSERT_GE(titles.size(), acknowledged);
  for (uint32_t i = 0; i < acknowledged; ++i) {
    ASSERT_EQ(titles[i], RecordTitle(i)) << "record " << i;
  }
}

TEST(WriteFailures, DeviceWithoutSpaceFailsTheWriteAndTheClose) {
  for (const WriteTarget& target : WriteTargets()) {
    const std::string path = QZStreamTesting::TempPath("full_" + target.Name());
    SCOPED_TRACE(path);
    ASSERT_EQ(::symlink("/dev/full", path.c_str()), 0);
    RecordingHandler handler;
    {
      ScopedHandler scope(handler);
      qzmolostream out;
      ASSERT_TRUE(out.open(path.c_str()));
      for (uint32_t i = 0; i < 3; ++i) {
        EXPECT_NE(QZWriteMolecule(out, *RecordMolecule(i)), QZWriteResult::Done) << i;
      }
      EXPECT_FALSE(out.close());
    }
    EXPECT_EQ(WriteWarnings(handler),
              std::vector<std::string>{UnableToWrite(path, "No space left on device")});
    ::unlink(path.c_str());
  }
}

// What the writing child tells its parent.
struct LimitedWriteReport {
  uint32_t acknowledged = 0;
  uint32_t failedWrites = 0;
  uint32_t warnings = 0;  // the "File too large" warning
  uint32_t otherWriteWarnings = 0;
  bool closed = true;
};

// Runs in the child: writes until a write fails under the file-size limit.
LimitedWriteReport WriteUntilTheLimit(const std::string& path) {
  LimitedWriteReport report;
  RecordingHandler handler;
  {
    ScopedHandler scope(handler);
    qzmolostream out;
    if (!out.open(path.c_str())) return report;
    for (uint32_t i = 0; i < 100000 && report.failedWrites < 2; ++i) {
      if (QZWriteMolecule(out, *RecordMolecule(i)) == QZWriteResult::Done) {
        if (report.failedWrites == 0) ++report.acknowledged;
      } else {
        ++report.failedWrites;
      }
    }
    report.closed = out.close();
  }
  const std::vector<std::string> texts = WriteWarnings(handler);
  report.warnings = static_cast<uint32_t>(WrittenTimes(texts, UnableToWrite(path, "File too large")));
  report.otherWriteWarnings = static_cast<uint32_t>(texts.size()) - report.warnings;
  return report;
}

// One child writes every target: the limit holds for each file on its own, and a fork of the
// grown test process costs more than the writes themselves (under the address sanitizer).
TEST(WriteFailures, FileSizeLimitFailsTheWriteThatCrossesItAndKeepsTheRecordsBefore) {
  const std::vector<WriteTarget> targets = WriteTargets();
  std::vector<std::string> paths;
  for (const WriteTarget& target : targets) {
    paths.push_back(QZStreamTesting::TempPath("limit_" + target.Name()));
  }
  int channel[2];
  ASSERT_EQ(::pipe(channel), 0);
  const pid_t child = ::fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    ::close(channel[0]);
    const rlimit limit = {kFileSizeLimit, kFileSizeLimit};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    // The write past the limit then fails with EFBIG instead of ending the process.
    ::signal(SIGXFSZ, SIG_IGN);
    for (const std::string& path : paths) {
      const LimitedWriteReport report = WriteUntilTheLimit(path);
      if (::write(channel[1], &report, sizeof report) != sizeof report) ::_exit(1);
    }
    ::_exit(0);
  }
  ::close(channel[1]);
  std::vector<LimitedWriteReport> reports(targets.size());
  size_t received = 0;
  while (received < reports.size() &&
         ::read(channel[0], &reports[received], sizeof reports[received]) ==
             sizeof reports[received]) {
    ++received;
  }
  ::close(channel[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  ASSERT_EQ(received, reports.size());
  for (size_t i = 0; i < targets.size(); ++i) {
    const std::string& path = paths[i];
    const LimitedWriteReport& report = reports[i];
    SCOPED_TRACE(path);
    EXPECT_GT(report.acknowledged, 0u);
    EXPECT_EQ(report.failedWrites, 2u) << "the write at the limit and the one after it fail";
    EXPECT_EQ(report.warnings, 1u);
    EXPECT_EQ(report.otherWriteWarnings, 0u);
    EXPECT_FALSE(report.closed);
    struct stat info;
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_LE(static_cast<rlim_t>(info.st_size), kFileSizeLimit);
    ExpectAcknowledgedRecordsReadable(targets[i], path, report.acknowledged);
    ::unlink(path.c_str());
  }
}

// Runs in the child: writes records until it is killed, telling the parent each index that the
// write reported done.
[[noreturn]] void WriteUntilKilled(const std::string& path, int channel) {
  qzmolostream out;
  if (!out.open(path.c_str())) ::_exit(1);
  for (uint32_t i = 0; i < 1000000; ++i) {
    if (QZWriteMolecule(out, *RecordMolecule(i)) != QZWriteResult::Done) ::_exit(2);
    if (::write(channel, &i, sizeof i) != sizeof i) ::_exit(3);
  }
  ::_exit(4);
}

TEST(WriteFailures, KilledWriterLeavesEveryAcknowledgedRecordReadable) {
  constexpr uint32_t kAcknowledgedBeforeTheKill = 150;
  for (const WriteTarget& target : WriteTargets()) {
    const std::string path = QZStreamTesting::TempPath("killed_" + target.Name());
    SCOPED_TRACE(path);
    int channel[2];
    ASSERT_EQ(::pipe(channel), 0);
    // A small pipe keeps the child close behind the acknowledgements the parent has seen.
    ::fcntl(channel[1], F_SETPIPE_SZ, 4096);
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      ::close(channel[0]);
      WriteUntilKilled(path, channel[1]);
    }
    ::close(channel[1]);
    uint32_t acknowledged = 0;
    uint32_t index = 0;
    while (acknowledged < kAcknowledgedBeforeTheKill &&
           ::read(channel[0], &index, sizeof index) == sizeof index) {
      ++acknowledged;
    }
    ::kill(child, SIGKILL);
    // Acknowledgements already on their way count too.
    while (::read(channel[0], &index, sizeof index) == sizeof index) ++acknowledged;
    ::close(channel[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own with " << status;
    ASSERT_GE(acknowledged, kAcknowledgedBeforeTheKill);
    ExpectAcknowledgedRecordsReadable(target, path, acknowledged);
    ::unlink(path.c_str());
  }
}

}  // namespace

}  // namespace qzwritefailures_test
