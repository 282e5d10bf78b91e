// Molecules to and from bytes: bytes -> molecule -> bytes gives the same bytes for the varied SMILES
// file, plain and (for its first lines, since every gzip member sets up deflate anew) gzip, on one
// thread and on eight at once, and the refusals.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "chem/formats/binary/qzbinaryiohandler.h"
#include "chem/formats/binary/qzbrecordio.h"
#include "chem/formats/dispatch/qzmoleculebytes.h"
#include "chem/io/qzformat.h"
#include "chem/model/qzmcmolbase.h"
#include "chem/model/qzmol.h"
#include "chem/smiles/qzsmilesflavor.h"
#include "foundation/qzsstream.h"
#include "tests/chem/formats/dispatch/qzdispatchtesting.h"
#include "tests/foundation/qzerrortesting.h"

namespace qzmoleculebytes_test {

namespace {

using namespace QZChem;

std::vector<std::string> VariedLines() {
  std::ifstream file(std::string(QZ_TEST_DATA_DIR) + "/chem/formats/varied.smi");
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(file, line)) lines.push_back(line + "\n");
  return lines;
}

// The canonical bytes of one line and whether a second pass gives them again.
struct RoundTrip {
  std::string bytes;
  bool same = false;
};

RoundTrip RoundTripLine(const std::string& line, bool gzip) {
  RoundTrip result;
  QZMol first;
  QZMol second;
  std::string again;
  const uint32_t flavor = QZGetDefaultOFlavor(QZFormat::SMI);
  const uint32_t readFlavor = QZGetDefaultFlavor(QZFormat::SMI);
  if (!QZMoleculeFromBytes(first, QZFormat::SMI, readFlavor, false, line) ||
      !QZMoleculeToBytes(result.bytes, QZFormat::SMI, flavor, gzip, first) ||
      !QZMoleculeFromBytes(second, QZFormat::SMI, readFlavor, gzip, result.bytes) ||
      !QZMoleculeToBytes(again, QZFormat::SMI, flavor, gzip, second)) {
    return result;
  }
  result.same = again == result.bytes;
  return result;
}

TEST(MoleculeBytes, BytesToMoleculeToBytesIsIdentical) {
  const std::vector<std::string> lines = VariedLines();
  ASSERT_EQ(lines.size(), 3000u);
  for (const bool gzip : {false, true}) {
    SCOPED_TRACE(gzip);
    size_t different = 0;
    const size_t count = gzip ? 100 : lines.size();
    for (size_t i = 0; i < count; ++i) {
      const std::string& line = lines[i];
      const RoundTrip trip = RoundTripLine(line, gzip);
      EXPECT_FALSE(trip.bytes.empty()) << line;
      if (!trip.same) ++different;
      if (!gzip) {
        // The title survives after the canonical SMILES.
        const std::string title = line.substr(line.find('\t') + 1);
        EXPECT_EQ(trip.bytes.substr(trip.bytes.size() - title.size()), title);
      } else {
        EXPECT_EQ(trip.bytes.compare(0, 2, "\x1f\x8b"), 0);
      }
    }
    EXPECT_EQ(different, 0u);
  }
}

TEST(MoleculeBytes, EightThreadsGetWhatOneThreadGets) {
  const std::vector<std::string> all = VariedLines();
  const std::vector<std::string> lines(all.begin(), all.begin() + 400);
  std::vector<std::string> sequential;
  for (const std::string& line : lines) sequential.push_back(RoundTripLine(line, false).bytes);
  std::vector<std::vector<std::string>> perThread(8);
  std::vector<std::thread> threads;
  for (size_t t = 0; t < perThread.size(); ++t) {
    threads.emplace_back([&lines, &perThread, t] {
      // Each thread starts at another place so that different molecules meet at once.
      for (size_t i = 0; i < lines.size(); ++i) {
        const size_t index = (i + t * 50) % lines.size();
        perThread[t].push_back(std::to_string(index) + ":" +
                               RoundTripLine(lines[index], false).bytes);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (size_t t = 0; t < perThread.size(); ++t) {
    ASSERT_EQ(perThread[t].size(), lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
      const size_t index = (i + t * 50) % lines.size();
      EXPECT_EQ(perThread[t][i], std::to_string(index) + ":" + sequential[index]);
    }
  }
}

TEST(MoleculeBytes, Refusals) {
  QZErrorTesting::RecordingHandler handler;
  QZErrorTesting::ScopedHandler scope(handler);
  QZMol mol;
  QZMCMolBase& mc = mol;
  // Empty bytes: the molecule has already been cleared.
  ASSERT_TRUE(QZMoleculeFromBytes(mc, QZFormat::SMI, QZFlavor::PerceiveRings, false, "CCO\n"));
  EXPECT_FALSE(QZMoleculeFromBytes(mc, QZFormat::SMI, QZFlavor::PerceiveRings, false, ""));
  EXPECT_EQ(mc.NumAtoms(), 0u);
  EXPECT_TRUE(handler.Messages().empty());
  // A format the input stream cannot read keeps the previous one and fails.
  EXPECT_FALSE(QZMoleculeFromBytes(mc, QZFormat::MF, QZFlavor::PerceiveRings, false, "CCO\n"));
  ASSERT_EQ(handler.Messages().size(), 1u);
  EXPECT_EQ(handler.Messages()[0].text.compare(0, 31, "Unable to set unknown read form"), 0);
  // No conformers: nothing is written.
  std::string out = "stale";
  mc.ClearConfs();
  EXPECT_FALSE(QZMoleculeToBytes(out, QZFormat::SMI,
                                 QZFlavor::PerceiveRings | QZOFlavor::SMILES::CanonicalIsomeric,
                                 false, mc));
  EXPECT_TRUE(out.empty());
}

int moleculeBytesProbeReads = 0;

// A record type of multi-conformer molecules that no initialiser knows until the test adds one.
class MoleculeBytesProbeReadFxn final : public QZSystem::QZReadFxn<QZMCMolBase> {
 public:
  const char* TagName() const override { return "MoleculeBytesProbe"; }
  MoleculeBytesProbeReadFxn* Clone() const override { return new MoleculeBytesProbeReadFxn; }
  QZSystem::QZBReturn Read(QZPlatform::qzistream& stream, QZMCMolBase&, uint64_t length,
                           QZSystem::QZBinaryIOHandler&) const override {
    std::string skipped;
    if (stream.ReadString(skipped, length) != length) return QZSystem::QZBReturn::IncorrectSize;
    ++moleculeBytesProbeReads;
    return QZSystem::QZBReturn::Success;
  }
};

bool RegisterMoleculeBytesProbe(QZSystem::QZBinaryIOHandler& handler) {
  return handler.AddReader(MoleculeBytesProbeReadFxn(), false);
}

// The calling thread's streams outlive their calls; a record type registered after their binary
// handler was built is known to the next call all the same.
TEST(MoleculeBytes, ThreadStreamsKnowRecordTypesRegisteredAfterTheirHandler) {
  QZMol mol;
  ASSERT_TRUE(
      QZMoleculeFromBytes(mol, QZFormat::SMI, QZFlavor::PerceiveRings, false, "CCO ethanol\n"));
  std::string bytes;
  ASSERT_TRUE(QZMoleculeToBytes(bytes, QZFormat::QZB, QZGetDefaultOFlavor(QZFormat::QZB), false,
                                mol));
  // The probe goes last into the molecule's group record, where the conformer records are read.
  QZPlatform::qzisstream written;
  ASSERT_TRUE(written.OpenBuffer(bytes.data(), bytes.size(), false));
  QZSystem::QZBRecordHeader header;
  ASSERT_EQ(QZSystem::QZBReadRecordHeader(written, header), QZSystem::QZBReturn::Success);
  ASSERT_STREQ(header.name, "QZMCMolBase");
  std::string members;
  ASSERT_EQ(written.ReadString(members, header.length), header.length);
  QZPlatform::qzosstream probe;
  ASSERT_TRUE(QZSystem::QZBWriteRecord(probe, "MoleculeBytesProbe", "xyz"));
  QZPlatform::qzosstream group;
  ASSERT_TRUE(QZSystem::QZBWriteRecord(group, "QZMCMolBase", members + probe.Str()));
  const std::string input = group.Str();
  const uint32_t flavor = QZGetDefaultFlavor(QZFormat::QZB);

  QZMol readMol;
  QZMCMolBase& read = readMol;
  ASSERT_TRUE(QZMoleculeFromBytes(read, QZFormat::QZB, flavor, false, input));
  EXPECT_EQ(moleculeBytesProbeReads, 0);
  EXPECT_EQ(read.NumAtoms(), 3u);

  QZSystem::QZBAddDefaultInitializer(&RegisterMoleculeBytesProbe);
  ASSERT_TRUE(QZMoleculeFromBytes(read, QZFormat::QZB, flavor, false, input));
  EXPECT_EQ(moleculeBytesProbeReads, 1);
  EXPECT_EQ(read.NumAtoms(), 3u);
  EXPECT_STREQ(read.GetTitle(), "ethanol");

  // The output stream rebuilt its handler too, and writes the same bytes with it.
  std::string again;
  ASSERT_TRUE(QZMoleculeToBytes(again, QZFormat::QZB, QZGetDefaultOFlavor(QZFormat::QZB), false,
                                mol));
  EXPECT_EQ(again, bytes);
}

}  // namespace

}  // namespace qzmoleculebytes_test
