// The molecule database over the varied SMILES file: every index as the stream reads it, the same
// from eight threads at once, copies, deleted molecules, the index tag and the refusals; and over
// multi-model PDB files, one molecule per model.
#include <gtest/gtest.h>

#include <unistd.h>  // for access

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "chem/formats/dispatch/qzmoldatabase.h"
#include "chem/formats/dispatch/qzreadmolecule.h"
#include "chem/io/qzformat.h"
#include "chem/io/qzmolstream.h"
#include "chem/model/qzmolbase.h"
#include "chem/model/qzmolfactory.h"
#include "chem/model/qzmoltags.h"
#include "tests/chem/formats/dispatch/qzdispatchtesting.h"
#include "tests/foundation/qzerrortesting.h"
#include "tests/foundation/qzstreamtesting.h"
#include "tests/qzrealdata.h"

namespace qzmoldatabase_test {

namespace {

using namespace QZChem;
using QZDispatchTesting::CanonicalSmiles;

std::string VariedPath() { return std::string(QZ_TEST_DATA_DIR) + "/chem/formats/varied.smi"; }

// Canonical SMILES and title of every molecule, as the stream reads the file.
std::vector<std::string> StreamRead(const std::string& path) {
  // A failed open is recorded without ending the test, since gtest's ASSERT macros need a function
  // that returns void. The caller then gets whatever was read, so callers check the size before
  // they index the result.
  std::vector<std::string> read;
  qzmolistream in;
  EXPECT_TRUE(in.open(path.c_str()));
  // One molecule serves the whole loop, so its SMILES and title are turned into a string before
  // the next read replaces them.
  std::unique_ptr<QZMolBase> mol(QZNewMolBase(1));
  while (QZReadMoleculeLoop(in, *mol)) read.push_back(CanonicalSmiles(*mol) + " " + mol->GetTitle());
  return read;
}

// A successful read has a space between SMILES and title, so "(failed)" cannot equal one. Neither
// result is ever empty, which lets the thread test take an empty string as an index not visited.
std::string DatabaseRead(const QZMolDatabase& database, uint32_t index) {
  std::unique_ptr<QZMolBase> mol(QZNewMolBase(1));
  if (!database.GetMolecule(*mol, index, false)) return "(failed)";
  return CanonicalSmiles(*mol) + " " + mol->GetTitle();
}

// gtest builds a new fixture for each test, so a deletion or Clear() in one test does not reach
// the database object of another. If the open in SetUp fails, the test body is not run.
class MolDatabaseTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(database_.Open(VariedPath().c_str(), scratch_.c_str()));
  }

  // Declared before the database, so the path is ready for SetUp and is destroyed after the
  // database.
  std::string scratch_ = QZStreamTesting::TempPath("varied.qzdb");
  QZMolDatabase database_;
};

TEST_F(MolDatabaseTest, EveryIndexReadsAsTheStreamReadsTheFile) {
  const std::vector<std::string> expected = StreamRead(VariedPath());
  // Checked before the loop, which indexes expected by database index.
  ASSERT_EQ(expected.size(), 3000u);
  ASSERT_EQ(database_.NumMolecules(), 3000u);
  EXPECT_EQ(database_.GetFormat(), QZFormat::SMI);
  // Backwards, so that no read follows on from the one before.
  for (uint32_t i = database_.NumMolecules(); i-- > 0;) {
    // The loop condition compares i before decrementing it, so the body sees 2999 down to 0 and
    // the unsigned index never wraps inside it.
    ASSERT_EQ(DatabaseRead(database_, i), expected[i]) << i;
  }
}

TEST_F(MolDatabaseTest, EightThreadsReadWhatOneThreadReads) {
  const uint32_t count = database_.NumMolecules();
  std::vector<std::string> sequential;
  for (uint32_t i = 0; i < count; ++i) sequential.push_back(DatabaseRead(database_, i));
  // Sized in full before a thread starts: each thread then writes to its own inner vector, and no
  // vector is resized while they run.
  std::vector<std::vector<std::string>> perThread(8, std::vector<std::string>(count));
  std::vector<std::thread> threads;
  for (size_t t = 0; t < perThread.size(); ++t) {
    // The thread number is captured by value because the loop goes on changing t while earlier
    // threads run. The results are captured by reference and outlive the threads, which are joined
    // below.
    threads.emplace_back([this, &perThread, t, count] {
      // Each thread walks the records with its own stride and start.
      const uint32_t stride = static_cast<uint32_t>(2 * t + 1);
      for (uint32_t step = 0; step < count; ++step) {
        // Thread 2, for example, starts at 662 and steps by 5: 662, 667, 672 and so on modulo
        // 3000. After 600 steps it is back at 662, so it reads the same 600 records five times and
        // keeps the last result of each.
        const uint32_t index = static_cast<uint32_t>((t * 331 + uint64_t{step} * stride) % count);
        perThread[t][index] = DatabaseRead(database_, index);
      }
    });
  }
  // The results may be compared only after the join; destroying a thread that is still joinable
  // would also end the program.
  for (std::thread& thread : threads) thread.join();
  for (size_t t = 0; t < perThread.size(); ++t) {
    for (uint32_t i = 0; i < count; ++i) {
      // Strides coprime with 3000 (1, 7, 11, 13) visit every index; the others leave gaps.
      if (!perThread[t][i].empty()) {
        ASSERT_EQ(perThread[t][i], sequential[i]) << t << " " << i;
      }
    }
  }
  // Thread 0 starts at 0 with stride 1, so it must have filled every slot. Without this check,
  // slots left empty by mistake would be skipped above unnoticed.
  EXPECT_EQ(std::count(perThread[0].begin(), perThread[0].end(), std::string()), 0);
}

TEST_F(MolDatabaseTest, CopiesReadTheSameRecords) {
  // The caller owns the copy. The indices below are the first, one from the middle and the last.
  const std::unique_ptr<QZMolDatabase> copy(database_.CreateCopy());
  EXPECT_TRUE(copy->IsDataType(QZSystem::QZTypeId<QZMolDatabase>));
  for (const uint32_t index : {0u, 1234u, 2999u}) {
    EXPECT_EQ(DatabaseRead(*copy, index), DatabaseRead(database_, index));
  }
}

TEST_F(MolDatabaseTest, DeletedMoleculesAreGoneWithoutAMessage) {
  QZErrorTesting::RecordingHandler handler;
  QZErrorTesting::ScopedHandler scope(handler);
  EXPECT_TRUE(database_.DeleteMolecule(5));
  EXPECT_TRUE(database_.IsDeleted(5));
  EXPECT_FALSE(database_.IsDeleted(6));
  std::unique_ptr<QZMolBase> mol(QZNewMolBase(1));
  EXPECT_FALSE(database_.GetMolecule(*mol, 5, true));
  // The molecule is new and this comes before the successful read of index 6, so a tag found here
  // could only come from the refused read.
  EXPECT_FALSE(mol->HasData(QZFixedTag::DatabaseIndex));
  EXPECT_TRUE(handler.Messages().empty());
  EXPECT_TRUE(database_.GetMolecule(*mol, 6, true));
  EXPECT_EQ(mol->GetUIntData(QZFixedTag::DatabaseIndex), 6u);
}

TEST_F(MolDatabaseTest, ClearDeletesTheScratchFile) {
  // The file must exist first, or its absence after Clear() would prove nothing.
  ASSERT_EQ(::access(scratch_.c_str(), F_OK), 0);
  database_.Clear();
  EXPECT_NE(::access(scratch_.c_str(), F_OK), 0);
  EXPECT_EQ(database_.NumMolecules(), 0u);
}

TEST(MolDatabase, NewDatabaseHasNoMolecules) {
  QZErrorTesting::RecordingHandler handler;
  QZErrorTesting::ScopedHandler scope(handler);
  QZMolDatabase database;
  EXPECT_EQ(database.GetFormat(), QZFormat::QZB);
  EXPECT_EQ(database.GetFlavor(), QZFlavor::PerceiveRings);
  std::unique_ptr<QZMolBase> mol(QZNewMolBase(1));
  EXPECT_FALSE(database.GetMolecule(*mol, 0, false));
  // Unlike a deleted index, an index out of range is reported; with no molecules even 0 is out of
  // range.
  EXPECT_EQ(handler.Texts(),
            std::vector<std::string>{"Molecule index out of range (0), should be less than (0)"});
}

TEST(MolDatabase, IndexTagFollowsAFailedParseOfExistingBytes) {
  const std::string path = QZStreamTesting::TempPath("broken.smi");
  // The second line opens ring 1 and never closes it, so its SMILES cannot be parsed, yet it still
  // counts as a record.
  QZStreamTesting::WriteFile(path, "CCO good\nC1CC broken\n");
  QZErrorTesting::RecordingHandler handler;
  QZErrorTesting::ScopedHandler scope(handler);
  QZMolDatabase database;
  ASSERT_TRUE(database.Open(path.c_str(), QZStreamTesting::TempPath("broken.qzdb").c_str()));
  ASSERT_EQ(database.NumMolecules(), 2u);
  std::unique_ptr<QZMolBase> mol(QZNewMolBase(1));
  EXPECT_FALSE(database.GetMolecule(*mol, 1, true));
  // The read returns false but the tag is set, in contrast to a deleted molecule, which gets none.
  EXPECT_EQ(mol->GetUIntData(QZFixedTag::DatabaseIndex), 1u);
}

// PDB fields are found by column, so the widths and blanks matter: x ends in column 38 and the
// element in column 78. Model 2 gets x = 3.000. The three lines take 101 characters for a model
// number of up to four digits, well within the buffer.
std::string OneAtomModel(int model, const char* element) {
  char line[200];
  std::snprintf(line, sizeof line,
                "MODEL     %4d\n"
                "HETATM    1 %-3s  HOH A   1      %6.3f   1.000   2.000  1.00  0.00          %2s\n"
                "ENDMDL\n",
                model, element, 1.5 * model, element);
  return line;
}

// The CONECT, MASTER and END records after the last model are part of it, not a molecule more.
TEST(MolDatabase, MultiModelPdbHoldsOneMoleculePerModel) {
  const std::string path = QZStreamTesting::TempPath("models.pdb");
  QZStreamTesting::WriteFile(path, "HEADER    THREE MODELS\n" + OneAtomModel(1, "O") +
                                       OneAtomModel(2, "N") + OneAtomModel(3, "C") +
                                       "MASTER        0    0    0    0    0    0    0    0    1    0\n"
                                       "END\n");
  QZErrorTesting::RecordingHandler handler;
  QZErrorTesting::ScopedHandler scope(handler);
  QZMolDatabase database;
  ASSERT_TRUE(database.Open(path.c_str(), QZStreamTesting::TempPath("models.qzdb").c_str()));
  // A fourth molecule here would mean that the closing records were counted as one.
  ASSERT_EQ(database.NumMolecules(), 3u);
  for (uint32_t index = 0; index < 3; ++index) {
    // A new molecule for each index, so the atom count cannot be left over from the model before.
    std::unique_ptr<QZMolBase> mol(QZNewMolBase(1));
    ASSERT_TRUE(database.GetMolecule(*mol, index, false)) << index;
    EXPECT_EQ(mol->NumAtoms(), 1u);
  }
  // Checked before the read past the end, so that the one message expected below is known to come
  // from that read.
  EXPECT_EQ(handler.Texts(), std::vector<std::string>{});
  std::unique_ptr<QZMolBase> mol(QZNewMolBase(1));
  EXPECT_FALSE(database.GetMolecule(*mol, 3, false));
  EXPECT_EQ(handler.Texts(),
            std::vector<std::string>{"Molecule index out of range (3), should be less than (3)"});
}

// A real NMR entry of ten models: the database holds what the stream reads, model by model.
TEST(MolDatabase, RealMultiModelEntryHoldsItsModels) {
  if (!QZRealData::HaveRealData("pdb")) QZ_SKIP_WITHOUT_REAL_DATA("no real PDB files");
  const std::string path = std::string(QZ_REAL_DATA_DIR) + "/pdb/1d3z.pdb";
  const std::vector<std::string> streamed = StreamRead(path);
  // Guards the indexing of streamed in the loop below.
  ASSERT_EQ(streamed.size(), 10u);
  QZMolDatabase database;
  ASSERT_TRUE(database.Open(path.c_str(), QZStreamTesting::TempPath("1d3z.qzdb").c_str()));
  ASSERT_EQ(database.NumMolecules(), 10u);
  for (uint32_t index = 0; index < 10; ++index) {
    EXPECT_EQ(DatabaseRead(database, index), streamed[index]) << index;
  }
}

TEST(MolDatabase, FormatsWithoutTokenizerAreRefused) {
  const std::string path = QZStreamTesting::TempPath("molecule.mol");
  // Open is given no format, just a path ending in .mol. The content is no complete molecule, but
  // the expected message is about the format, not a parse.
  QZStreamTesting::WriteFile(path, "title\n");
  QZErrorTesting::RecordingHandler handler;
  QZErrorTesting::ScopedHandler scope(handler);
  QZMolDatabase database;
  EXPECT_FALSE(database.Open(path.c_str(), QZStreamTesting::TempPath("mol.qzdb").c_str()));
  EXPECT_EQ(handler.Texts(),
            std::vector<std::string>{"QZMolDatabase cannot index MDL Mol files"});
  // A refused Open leaves the database empty.
  EXPECT_EQ(database.NumMolecules(), 0u);
}

}  // namespace

}  // namespace qzmoldatabase_test
