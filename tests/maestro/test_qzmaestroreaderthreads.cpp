#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "chem/model/qzgraphmol.h"
#include "chem/model/qzminimol.h"
#include "chem/model/qzmolbase.h"
#include "maestro/qzmaestroerrors.h"
#include "maestro/qzmaestroreader.h"
#include "maestro/qzmaestrothreadcount.h"
#include "tests/chem/model/qzmoltesting.h"
#include "tests/maestro/qzmaestroreadertesting.h"
#include "tests/maestro/qzmaestrotesting.h"
#include "tests/qzsanitizerbuild.h"

namespace qzmaestroreaderthreads_test {

namespace {

using QZChem::QZGraphMol;
using QZChem::QZMolBase;
using QZMaestro::QZMaestroReader;
using QZMaestroReaderTesting::ConfigWithThreads;
using QZMaestroReaderTesting::GoodFileText;
using QZMaestroTesting::MaestroFileKind;

// The threads of this process as the kernel counts them.
unsigned ProcessThreads() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("Threads:", 0) == 0) return static_cast<unsigned>(std::stoul(line.substr(8)));
  }
  return 0;
}

// 2000 entries: far more than the queues of any width hold, so the threads of a reader that is
// not read from stay blocked on full queues.
class MaestroReaderThreads : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const std::string text = GoodFileText(2000);
    largePlain_ = new std::string(QZMaestroTesting::WriteTempMaestro("large.mae", text));
    largeGzip_ = new std::string(
        QZMaestroTesting::WriteTempMaestro("large.maegz", text, MaestroFileKind::kGzip));
  }
  static void TearDownTestSuite() {
    delete largePlain_;
    delete largeGzip_;
  }
  void SetUp() override {
    ASSERT_FALSE(largePlain_->empty());
    ASSERT_FALSE(largeGzip_->empty());
  }

  static std::string* largePlain_;
  static std::string* largeGzip_;
};

std::string* MaestroReaderThreads::largePlain_ = nullptr;
std::string* MaestroReaderThreads::largeGzip_ = nullptr;

// Below two threads nothing is started; from two on, one reader and N - 1 converter threads, N
// being at most the hardware's count.
TEST_F(MaestroReaderThreads, StartsOneReaderAndNMinusOneConverterThreads) {
  const unsigned hardware = std::thread::hardware_concurrency();
  const auto started = [hardware](unsigned count) {
    const unsigned usable = hardware != 0 && count > hardware ? hardware : count;
    return usable < 2 ? 0 : usable;
  };
  const std::pair<unsigned, unsigned> rows[] = {{0, 0}, {1, 0}, {2, started(2)}, {8, started(8)}};
  // ThreadSanitizer starts a thread of its own with the process's first new thread; one started and
  // joined here keeps it out of the counts.
  std::thread([] {}).join();
  for (const auto& [threads, started] : rows) {
    SCOPED_TRACE("threads " + std::to_string(threads));
    const unsigned before = ProcessThreads();
    ASSERT_GT(before, 0u);
    QZMaestroReader reader(*largePlain_, ConfigWithThreads(threads));
    EXPECT_EQ(before + started, ProcessThreads());
  }
}

// Destroying a reader right away, after a few reads or at the end stops and joins every thread,
// also those blocked on full queues and those that have already finished.
TEST_F(MaestroReaderThreads, DestructionStopsThePipelineInEveryState) {
  for (const std::string* path : {largePlain_, largeGzip_}) {
    for (unsigned threads : {2u, 8u}) {
      SCOPED_TRACE(*path + " threads " + std::to_string(threads));
      { QZMaestroReader untouched(*path, ConfigWithThreads(threads)); }
      {
        QZMaestroReader partly(*path, ConfigWithThreads(threads));
        for (int i = 0; i < 3; ++i) {
          QZGraphMol mol;
          ASSERT_TRUE(partly.Read(mol));
          QZMaestroReaderTesting::ExpectGeneratedMolecule(
              QZMaestroReaderTesting::MakeGeneratedEntry(i), mol);
        }
      }
    }
  }
  const std::string small = QZMaestroTesting::WriteTempMaestro("small.mae", GoodFileText(5));
  QZMaestroReader finished(small, ConfigWithThreads(8));
  QZGraphMol mol;
  int count = 0;
  while (finished.Read(mol)) ++count;
  EXPECT_EQ(5, count);
}

// A move hands the running pipeline over: the target reads on where the source stopped; the
// emptied source reports misuse instead of reading. Assigning over a reader stops its pipeline.
TEST_F(MaestroReaderThreads, MoveHandsThePipelineOver) {
  const std::string path = QZMaestroTesting::WriteTempMaestro("move.mae", GoodFileText(5));
  QZMaestroReader source(path, ConfigWithThreads(2));
  QZGraphMol mol;
  QZMolBase& base = mol;
  ASSERT_TRUE(source.Read(mol));
  EXPECT_STREQ("entry 0", base.GetTitle());

  QZMaestroReader target(std::move(source));
  ASSERT_TRUE(target.Read(mol));
  EXPECT_STREQ("entry 1", base.GetTitle());
  EXPECT_EQ(QZMaestro::QZMaestroUsableThreadCount(2, std::thread::hardware_concurrency()),
            target.GetConfig().GetNumThreads());

  const std::string misuse = "QZMaestroReader used after it was moved from";
  try {
    source.Read(mol);
    ADD_FAILURE() << "no exception";
  } catch (const QZMaestro::QZMaestroError& error) {
    EXPECT_EQ(misuse, error.what());
  }
  EXPECT_THROW(source.GetConfig(), QZMaestro::QZMaestroError);
  const qzio::ReadResult result = source.TryRead(mol);
  EXPECT_EQ(2, result.status);
  EXPECT_EQ(misuse, result.message);

  QZMaestroReader busy(*largePlain_, ConfigWithThreads(8));
  busy = std::move(target);
  ASSERT_TRUE(busy.Read(mol));
  EXPECT_STREQ("entry 2", base.GetTitle());
}

// Every atom and bond of a read molecule names the molecule that received it, whichever way the
// content came: taken over by the molecule that the converters expected (the one read into
// last), by another graph molecule, or copied into a lean one; a receiver edited between reads
// (its new atoms may take its inline cells, which refuse a take-over) still gets whole molecules.
TEST_F(MaestroReaderThreads, ReadMoleculesNameTheirReceiver) {
  for (unsigned threads : {2u, 8u}) {
    SCOPED_TRACE("threads " + std::to_string(threads));
    QZMaestroReader reader(*largePlain_, ConfigWithThreads(threads));
    QZGraphMol usual, other;
    QZChem::QZMiniMol lean;
    for (int i = 0; i < 2000; ++i) {
      QZMolBase& mol = i % 97 == 0 ? static_cast<QZMolBase&>(lean)
                       : i % 13 == 0 ? static_cast<QZMolBase&>(other)
                                     : static_cast<QZMolBase&>(usual);
      ASSERT_TRUE(reader.Read(mol));
      QZMaestroReaderTesting::ExpectGeneratedMolecule(QZMaestroReaderTesting::MakeGeneratedEntry(i),
                                                      mol);
      for (const QZChem::QZAtomBase* atom : QZMolTesting::Atoms(mol))
        ASSERT_EQ(&mol, atom->GetParent()) << i;
      for (const QZChem::QZBondBase* bond : QZMolTesting::Bonds(mol))
        ASSERT_EQ(&mol, bond->GetParent()) << i;
      if (i % 31 == 0) {
        QZMolBase& edited = usual;
        for (int added = 0; added < 40; ++added) edited.NewAtom(8);
      }
    }
    EXPECT_FALSE(reader.Read(usual));
  }
}

// A lean molecule refuses a copy beyond its limits (an atom with 256 bonds); the pipeline reports
// that as the entry's conversion error instead of a read that changed nothing, and goes on.
TEST_F(MaestroReaderThreads, RefusedCopyIsTheEntrysConversionError) {
  QZMaestroReaderTesting::GeneratedEntry star = QZMaestroReaderTesting::MakeGeneratedEntry(1);
  star.title = "star";
  star.elements.assign(257, 6);
  star.coords.assign(257, {0.0, 0.0, 0.0});
  star.charges.assign(257, 0);
  star.bonds.clear();
  for (uint32_t leaf = 1; leaf < 257; ++leaf) star.bonds.push_back({0, leaf, 1});
  const std::string path = QZMaestroTesting::WriteTempMaestro(
      "star.mae", QZMaestroReaderTesting::MaestroFileText(
                      {QZMaestroReaderTesting::EntryText(
                           star, QZMaestroReaderTesting::BondTable(
                                     QZMaestroReaderTesting::StandardBondColumns(),
                                     QZMaestroReaderTesting::BondRows(star))),
                       QZMaestroReaderTesting::GoodEntryText(1)}));
  QZMaestroReader reader(path, ConfigWithThreads(2));
  QZChem::QZMiniMol mol;
  EXPECT_EQ("MaestroConvertError: Failed to copy the converted entry into the molecule",
            QZMaestroReaderTesting::ReadOutcome(reader, mol));
  EXPECT_EQ("mol entry 1", QZMaestroReaderTesting::ReadOutcome(reader, mol));
}

// When the platform cannot start a thread, the constructor stops the threads it has started and
// passes std::system_error on. Run in a child process whose address space is limited so that the
// reader thread's stack still fits but a converter's does not.
TEST_F(MaestroReaderThreads, ThreadStartFailureStopsStartedThreads) {
#if defined(QZ_ADDRESS_SANITIZER_BUILD) || defined(QZ_THREAD_SANITIZER_BUILD)
  GTEST_SKIP() << "sanitizers reserve address space beyond any limit";
#else
  const std::string path = *largePlain_;
  auto body = [&path] {
    rlimit stack{};
    getrlimit(RLIMIT_STACK, &stack);
    const uint64_t stackBytes =
        stack.rlim_cur == RLIM_INFINITY ? uint64_t{8} << 20 : uint64_t{stack.rlim_cur};
    std::ifstream statm("/proc/self/statm");
    uint64_t pages = 0;
    statm >> pages;
    const uint64_t used = pages * static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
    const rlimit limit{used + stackBytes + (uint64_t{4} << 20), RLIM_INFINITY};
    if (setrlimit(RLIMIT_AS, &limit) != 0) std::_Exit(3);
    try {
      QZMaestroReader reader(path, ConfigWithThreads(8));
    } catch (const std::system_error&) {
      std::_Exit(0);
    }
    std::_Exit(1);
  };
  EXPECT_EXIT(body(), ::testing::ExitedWithCode(0), "");
#endif
}

}  // namespace

}  // namespace qzmaestroreaderthreads_test
