#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chem/model/qzgraphmol.h"
#include "chem/model/qzmolbase.h"
#include "chem/io/qzioreadresult.h"
#include "maestro/qzmaestroreader.h"
#include "tests/maestro/qzmaestroreadertesting.h"
#include "tests/maestro/qzmaestrotesting.h"

namespace qzmaestroreadererrors_test {

namespace {

using QZChem::QZGraphMol;
using QZChem::QZMolBase;
using QZMaestro::QZMaestroReader;
using QZMaestroReaderTesting::BadBondIndexEntryText;
using QZMaestroReaderTesting::ConfigWithThreads;
using QZMaestroReaderTesting::GoodEntryText;
using QZMaestroReaderTesting::MaestroFileText;
using QZMaestroReaderTesting::MissingBondValueEntryText;
using QZMaestroReaderTesting::NoBondOrderEntryText;
using QZMaestroReaderTesting::ReadOutcomes;
using QZMaestroReaderTesting::UnparsableEntryText;

const std::string kNoOrderError =
    "MaestroParseError: Bond block missing required property column(s): bond_order";

std::string BadIndexError(int atoms) {
  return "MaestroConvertError: Bond index out of range: atom1=0 atom2=98 num_atoms=" +
         std::to_string(atoms);
}

std::string Mol(int number) { return "mol entry " + std::to_string(number); }

// Four entries of which the third is given.
std::string FileWithThird(const std::string& name, const std::string& third) {
  const std::string path = QZMaestroTesting::WriteTempMaestro(
      name, MaestroFileText({GoodEntryText(0), GoodEntryText(1), third, GoodEntryText(3)}));
  EXPECT_FALSE(path.empty());
  return path;
}

class MaestroReaderErrors : public ::testing::TestWithParam<unsigned> {
 protected:
  bool Pipelined() const { return GetParam() >= 2; }
  std::vector<std::string> Outcomes(const std::string& path, size_t max_calls = 64) {
    QZMaestroReader reader(path, ConfigWithThreads(GetParam()));
    return ReadOutcomes(reader, max_calls);
  }
};

// A conversion error concerns its entry alone: raised at its position, then the next entry.
TEST_P(MaestroReaderErrors, BadBondIndexIsRaisedAtItsEntryAndReadingGoesOn) {
  const std::string path = FileWithThird("bad_index.mae", BadBondIndexEntryText(2));
  EXPECT_EQ((std::vector<std::string>{Mol(0), Mol(1), BadIndexError(5), Mol(3), "false", "false"}),
            Outcomes(path));
}

// A parse error ends the input on every thread count: the position maeparser stopped at is no
// place to go on from, so every later Read is false although entries follow.
TEST_P(MaestroReaderErrors, BondTableWithoutOrderColumnEndsTheInput) {
  const std::string path = FileWithThird("no_order.mae", NoBondOrderEntryText(2));
  EXPECT_EQ((std::vector<std::string>{Mol(0), Mol(1), kNoOrderError, "false", "false"}),
            Outcomes(path));
}

// The row check's error keeps its class and text through the pipeline: the caller sees the
// exception the synchronous path raises.
TEST_P(MaestroReaderErrors, BondRowWithoutValueKeepsItsType) {
  const std::string path = FileWithThird("no_value.mae", MissingBondValueEntryText(2));
  QZMaestroReader synchronous(path, ConfigWithThreads(1));
  const std::string error = ReadOutcomes(synchronous).at(2);
  const std::string text = ": Indexed property value undefined.";
  ASSERT_GT(error.size(), text.size());
  EXPECT_EQ(text, error.substr(error.size() - text.size())) << error;
  EXPECT_EQ((std::vector<std::string>{Mol(0), Mol(1), error, "false", "false"}), Outcomes(path));
}

// What came before, the error once, and then nothing: maeparser would raise the same error again
// on the next call, so a loop that skips errors would never end.
TEST_P(MaestroReaderErrors, UnparsableEntryEndsTheInput) {
  const std::string path = FileWithThird("unparsable.mae", UnparsableEntryText(2));
  const std::vector<std::string> outcomes = Outcomes(path);
  ASSERT_EQ(5u, outcomes.size()) << testing::PrintToString(outcomes);
  EXPECT_EQ(Mol(0), outcomes[0]);
  EXPECT_EQ(Mol(1), outcomes[1]);
  const std::string prefix = "MaestroParseError: Error reading CT block: ";
  const std::string suffix = " (file '" + path + "')";
  EXPECT_EQ(0u, outcomes[2].rfind(prefix, 0)) << outcomes[2];
  ASSERT_GT(outcomes[2].size(), suffix.size());
  EXPECT_EQ(suffix, outcomes[2].substr(outcomes[2].size() - suffix.size()));
  EXPECT_EQ("false", outcomes[3]);
}

// Errors scattered over a file longer than the queues: the pipeline gives exactly the outcomes of
// the synchronous path, and a parse error after many entries still comes after all of them.
TEST_P(MaestroReaderErrors, ManyErrorsComeAtTheirPositions) {
  std::vector<std::string> entries;
  std::vector<std::string> expected;
  for (int number = 0; number < 70; ++number) {
    if (number % 7 == 3) {
      entries.push_back(BadBondIndexEntryText(number));
      expected.push_back(BadIndexError(3 + number % 6));
    } else {
      entries.push_back(GoodEntryText(number));
      expected.push_back(Mol(number));
    }
  }
  entries.push_back(NoBondOrderEntryText(70));
  expected.push_back(kNoOrderError);
  entries.push_back(GoodEntryText(71));
  expected.push_back("false");
  expected.push_back("false");
  const std::string path =
      QZMaestroTesting::WriteTempMaestro("many_errors.mae", MaestroFileText(entries));
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(expected, Outcomes(path, 100));
}

// TryRead: status 0 per molecule, 1 at the end; mol keeps its content whenever it is not 0.
TEST_P(MaestroReaderErrors, TryReadReportsEndAsStatusOne) {
  const std::string path = QZMaestroTesting::WriteTempMaestro(
      "try_good.mae", MaestroFileText({GoodEntryText(0), GoodEntryText(1)}));
  QZMaestroReader reader(path, ConfigWithThreads(GetParam()));
  for (int call = 0; call < 4; ++call) {
    SCOPED_TRACE("call " + std::to_string(call));
    QZGraphMol mol;
    QZMolBase& base = mol;
    base.SetTitle("untouched");
    const qzio::ReadResult result = reader.TryRead(mol);
    EXPECT_EQ(call < 2 ? 0 : 1, result.status);
    EXPECT_EQ("", result.message);
    EXPECT_FALSE(result.flag);
    if (call < 2) {
      QZMaestroReaderTesting::ExpectGeneratedMolecule(QZMaestroReaderTesting::MakeGeneratedEntry(call),
                                                      mol);
    } else {
      EXPECT_STREQ("untouched", base.GetTitle());
      EXPECT_EQ(0u, base.NumAtoms());
    }
  }
}

// After an error TryRead gives status 2 with the error's text once, then 1 for ever, although
// entries follow; Read does not look at that and goes on with the next entry.
TEST_P(MaestroReaderErrors, TryReadFailsOnceThenStaysFailed) {
  const std::string path = FileWithThird("try_bad.mae", BadBondIndexEntryText(2));
  QZMaestroReader reader(path, ConfigWithThreads(GetParam()));
  QZGraphMol mol;
  QZMolBase& base = mol;
  EXPECT_EQ(0, reader.TryRead(mol).status);
  EXPECT_EQ(0, reader.TryRead(mol).status);
  base.SetTitle("untouched");
  const qzio::ReadResult failed = reader.TryRead(mol);
  EXPECT_EQ(2, failed.status);
  EXPECT_EQ(BadIndexError(5).substr(sizeof("MaestroConvertError: ") - 1), failed.message);
  EXPECT_STREQ("untouched", base.GetTitle());
  for (int call = 0; call < 2; ++call) {
    const qzio::ReadResult after = reader.TryRead(mol);
    EXPECT_EQ(1, after.status);
    EXPECT_EQ("", after.message);
  }
  EXPECT_STREQ("untouched", base.GetTitle());
  ASSERT_TRUE(reader.Read(mol));
  EXPECT_STREQ("entry 3", base.GetTitle());
}

// A reader-thread error reaches TryRead as status 2 too.
TEST_P(MaestroReaderErrors, TryReadReportsReaderErrors) {
  const std::string path = FileWithThird("try_no_order.mae", NoBondOrderEntryText(2));
  QZMaestroReader reader(path, ConfigWithThreads(GetParam()));
  QZGraphMol mol;
  EXPECT_EQ(0, reader.TryRead(mol).status);
  EXPECT_EQ(0, reader.TryRead(mol).status);
  const qzio::ReadResult failed = reader.TryRead(mol);
  EXPECT_EQ(2, failed.status);
  EXPECT_EQ(kNoOrderError.substr(sizeof("MaestroParseError: ") - 1), failed.message);
  EXPECT_EQ(1, reader.TryRead(mol).status);
}

INSTANTIATE_TEST_SUITE_P(ThreadCounts, MaestroReaderErrors, ::testing::Values(0u, 1u, 2u, 8u),
                         [](const ::testing::TestParamInfo<unsigned>& info) {
                           return "Threads" + std::to_string(info.param);
                         });

}  // namespace

}  // namespace qzmaestroreadererrors_test
