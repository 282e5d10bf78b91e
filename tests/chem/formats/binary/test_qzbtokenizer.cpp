// The tokenizer of the binary formats: the records of plain and zstd QZB files written by the
// streams, each read back on its own; titles as the full reader finds them (multi-conformer
// molecules whose title is the active conformer's among them); damaged inputs; and the molecule
// database over QZB files, checked against a stream read of the same file.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chem/formats/binary/qzbrecordio.h"
#include "chem/formats/binary/qzbtokenizer.h"
#include "chem/formats/dispatch/qzmoldatabase.h"
#include "chem/formats/dispatch/qzreadmolecule.h"
#include "chem/formats/dispatch/qzwritemolecule.h"
#include "chem/io/qzformat.h"
#include "chem/io/qzmolstream.h"
#include "chem/io/qztokenizer.h"
#include "chem/model/qzmcmolecule.h"
#include "chem/model/qzgraphmolecule.h"
#include "chem/smiles/qzsmilesparse.h"
#include "foundation/qzsstream.h"
#include "tests/chem/formats/binary/qzbtesting.h"
#include "tests/chem/formats/dispatch/qzdispatchtesting.h"
#include "tests/foundation/qzstreamtesting.h"
#include "tests/qzrealdata.h"
#include "tests/qztestdirs.h"

namespace qzbtokenizer_test {

namespace QZFormat = QZChem::QZFormat;

// Multi-conformer molecules in the format, written by a molecule stream.
std::string TokenizerTestWrite(uint32_t format,
                              std::vector<std::unique_ptr<QZChem::QZMCMolBase>>& mols) {
  QZChem::qzmolostream oms;
  EXPECT_TRUE(oms.SetFormat(format));
  EXPECT_TRUE(oms.openstring());
  for (auto& mol : mols) EXPECT_EQ(QZChem::QZWriteMolecule(oms, *mol), 0u);
  return oms.GetString();
}

std::unique_ptr<QZChem::QZMCMolBase> TokenizerTestMol(const char* smiles, const char* title,
                                                      int conformers) {
  auto mol = std::make_unique<QZChem::QZFloatMCMol>();
  EXPECT_TRUE(QZChem::QZParseSmiles(*mol, smiles, false, false));
  for (int i = 1; i < conformers; ++i) mol->NewConf();
  mol->SetTitle(title);
  return mol;
}

std::vector<std::string> TokenizerTestRecords(QZChem::QZTokenizerBase& tokenizer,
                                              const std::string& bytes) {
  const auto in = QZBTesting::Reading(bytes);
  std::vector<std::string> records;
  while (const auto record = tokenizer.ReadRecord(*in)) records.push_back(*record);
  return records;
}

// What the full reader makes of one record: the multi-conformer title.
std::string TokenizerTestFullTitle(uint32_t format, const std::string& record) {
  QZChem::qzmolistream ims;
  EXPECT_TRUE(ims.SetFormat(format));
  EXPECT_TRUE(ims.openstring(record));
  QZChem::QZFloatMCMol mol;
  EXPECT_TRUE(QZChem::QZReadMolecule(ims, mol));
  return mol.GetTitle();
}

TEST(QZBTokenizer, BothBinaryFormatsHaveIt) {
  for (const uint32_t format : {QZFormat::QZB, QZFormat::QZZ}) {
    const auto tokenizer = QZChem::QZCreateTokenizer(format, 0);
    EXPECT_NE(dynamic_cast<QZChem::QZQZBTokenizer*>(tokenizer.get()), nullptr) << format;
  }
}

TEST(QZBTokenizer, RecordsReadBackAloneWithTheirTitles) {
  for (const uint32_t format : {QZFormat::QZB, QZFormat::QZZ}) {
    SCOPED_TRACE(format);
    std::vector<std::unique_ptr<QZChem::QZMCMolBase>> mols;
    mols.push_back(TokenizerTestMol("CCO", "ethanol", 1));
    mols.push_back(TokenizerTestMol("c1ccccc1", "", 1));
    mols.push_back(TokenizerTestMol("CC(=O)O", "acetic acid", 3));
    // The molecule's title left to its conformers: the active one's is the title.
    auto confTitled = TokenizerTestMol("CN", "", 2);
    std::vector<QZChem::QZConfBase*> confs;
    for (QZSystem::QZIterHandle<QZChem::QZConfBase> conf(confTitled->GetConfs()); conf; ++conf) {
      confs.push_back(conf.operator->());
    }
    confs[0]->SetTitle("first conformer");
    confs[1]->SetTitle("second conformer");
    confTitled->SetActive(confs[1]);
    mols.push_back(std::move(confTitled));
    const std::string bytes = TokenizerTestWrite(format, mols);

    QZChem::QZQZBTokenizer tokenizer;
    const std::vector<std::string> records = TokenizerTestRecords(tokenizer, bytes);
    ASSERT_EQ(records.size(), mols.size());
    std::string joined;
    for (const std::string& record : records) joined += record;
    EXPECT_EQ(joined, bytes) << "the stream's records are already coded in their shortest form";
    const char* titles[] = {"ethanol", "", "acetic acid", "second conformer"};
    for (size_t i = 0; i < records.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(tokenizer.GetTitle(records[i]), titles[i]);
      EXPECT_EQ(tokenizer.GetTitle(records[i]), TokenizerTestFullTitle(format, records[i]));
    }
  }
}

// Single-molecule records (a stream writing molecules without conformers of their own) and a
// record that is no molecule.
TEST(QZBTokenizer, TitlesOfSingleMoleculeAndOtherRecords) {
  QZChem::QZGraphMolecule mol;
  ASSERT_TRUE(QZChem::QZParseSmiles(mol, "CCN", false, false));
  mol.SetTitle("ethylamine");
  QZChem::qzmolostream oms;
  ASSERT_TRUE(oms.SetFormat(QZFormat::QZB));
  ASSERT_TRUE(oms.openstring());
  ASSERT_EQ(QZChem::QZWriteMoleculeByFormat(oms, mol), QZChem::QZWriteResult::Done);
  QZPlatform::qzosstream other;
  ASSERT_TRUE(QZSystem::QZBWriteRecord(other, "SomethingElse", "payload"));
  QZChem::QZQZBTokenizer tokenizer;
  const std::vector<std::string> records =
      TokenizerTestRecords(tokenizer, oms.GetString() + other.Str());
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(tokenizer.GetTitle(records[0]), "ethylamine");
  EXPECT_EQ(tokenizer.GetTitle(records[1]), "");
  EXPECT_EQ(tokenizer.GetTitle(""), "");
}

// A length coded longer than needed comes out in its shortest form, the code byte as it was.
TEST(QZBTokenizer, RecordsAreReEncoded) {
  const std::string padded = QZBTesting::Bytes("00 83 61 62 63 02 80 41 42");
  QZChem::QZQZBTokenizer tokenizer;
  const std::vector<std::string> records = TokenizerTestRecords(tokenizer, padded);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(QZBTesting::Hex(records[0]), "00 83 61 62 63 82 41 42");
}

TEST(QZBTokenizer, DamagedInputsEndWithAWarning) {
  std::vector<std::unique_ptr<QZChem::QZMCMolBase>> mols;
  mols.push_back(TokenizerTestMol("CCO", "ethanol", 1));
  mols.push_back(TokenizerTestMol("CCC", "propane", 1));
  const std::string bytes = TokenizerTestWrite(QZFormat::QZB, mols);
  const struct {
    std::string input;
    size_t records;
    const char* warning;
  } rows[] = {
      {bytes, 2, nullptr},
      {"", 0, nullptr},
      // The second record's payload cut short by one byte.
      {bytes.substr(0, bytes.size() - 1), 1, "Failed to read the required number of bytes"},
      // A named tag whose name runs past the end.
      {QZBTesting::Bytes("00 85 61 62"), 0, "QZBReadTag failed in QZQZBTokenizer"},
      // A tag without a length.
      {QZBTesting::Bytes("0A"), 0, "QZBReadTag failed in QZQZBTokenizer"},
      // A length of 0 is no record.
      {QZBTesting::Bytes("0A 80 0A 81 00"), 0, "QZBReadDataLength failed in QZQZBTokenizer"},
      // A length beyond 32 bits.
      {QZBTesting::Bytes("0A 00 00 00 00 00 81 00"), 0,
       "QZBReadDataLength failed in QZQZBTokenizer"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(QZBTesting::Hex(row.input.substr(0, 8)));
    QZBTesting::Messages messages;
    QZChem::QZQZBTokenizer tokenizer;
    EXPECT_EQ(TokenizerTestRecords(tokenizer, row.input).size(), row.records);
    if (row.warning) {
      EXPECT_TRUE(messages.Has(row.warning));
    } else {
      EXPECT_TRUE(messages.Texts().empty());
    }
  }
}

std::vector<std::string> TokenizerTestStreamRead(const std::string& path) {
  std::vector<std::string> read;
  QZChem::qzmolistream in;
  EXPECT_TRUE(in.open(path.c_str()));
  QZChem::QZGraphMolecule mol;
  while (QZChem::QZReadMoleculeLoop(in, mol)) {
    read.push_back(QZDispatchTesting::CanonicalSmiles(mol) + " " + mol.GetTitle());
  }
  return read;
}

// A real SD file written as QZB and as zstd QZB, then indexed: every molecule of the database is
// the molecule a stream reads from the file.
TEST(QZBTokenizer, MoleculeDatabaseIndexesBinaryFiles) {
  if (!QZRealData::HaveRealData("sdf")) QZ_SKIP_WITHOUT_REAL_DATA("no real SD files");
  const std::string sdf = std::string(QZ_REAL_DATA_DIR) + "/sdf/NCI_aids_few.sdf";
  for (const char* extension : {".qzb", ".qzz"}) {
    SCOPED_TRACE(extension);
    const std::string path = QZStreamTesting::TempPath(std::string("nci") + extension);
    {
      QZChem::qzmolistream ims;
      ASSERT_TRUE(ims.open(sdf.c_str()));
      QZChem::qzmolostream oms;
      ASSERT_TRUE(oms.open(path.c_str()));
      QZChem::QZFloatMCMol mol;
      while (QZChem::QZReadMolecule(ims, mol)) ASSERT_EQ(QZChem::QZWriteMolecule(oms, mol), 0u);
    }
    const std::vector<std::string> expected = TokenizerTestStreamRead(path);
    ASSERT_EQ(expected.size(), 16u);
    QZChem::QZMolDatabase database;
    ASSERT_TRUE(database.Open(path.c_str(), QZStreamTesting::TempPath("nci.qzdb").c_str()));
    ASSERT_EQ(database.NumMolecules(), expected.size());
    for (uint32_t i = 0; i < database.NumMolecules(); ++i) {
      QZChem::QZGraphMolecule mol;
      ASSERT_TRUE(database.GetMolecule(mol, i, false)) << i;
      EXPECT_EQ(QZDispatchTesting::CanonicalSmiles(mol) + " " + mol.GetTitle(), expected[i]) << i;
    }
  }
}

}  // namespace qzbtokenizer_test
