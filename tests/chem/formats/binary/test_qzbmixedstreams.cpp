// QZB streams that mix single-molecule and multi-conformer records, read into single and
// multi-conformer molecules: a multi-conformer record is read whole or conformer by conformer,
// queued conformers are joined back by a conformer test in file order, and records that cannot be
// read are reported and counted.
#include <gtest/gtest.h>

#include <memory>  // for std::unique_ptr
#include <string>  // for std::string
#include <vector>  // for std::vector

#include "chem/formats/dispatch/qzreadmolecule.h"   // for QZChem::QZReadMolecule
#include "chem/formats/dispatch/qzwritemolecule.h"  // for QZChem::QZWriteMolecule
#include "chem/formats/smiles/qzsmilesline.h"       // for QZChem::QZSmilesToMolecule
#include "chem/io/qzformat.h"                       // for QZChem::QZFormat
#include "chem/io/qzmolstream.h"                    // for QZChem::qzmolistream
#include "chem/model/qzgraphmolecule.h"             // for QZChem::QZGraphMolecule
#include "chem/model/qzmcmolecule.h"                // for QZChem::QZFloatMCMol
#include "tests/chem/formats/binary/qzbmcmoltesting.h"
#include "tests/chem/formats/binary/qzbtesting.h"
#include "tests/chem/formats/dispatch/qzdispatchtesting.h"

namespace qzbmixedstreams_test {

using namespace QZChem;
using QZBMCMolTesting::Confs;
using QZBMCMolTesting::CoordsOf;

// A graph molecule of the SMILES with atom i at (i, 0, 0).
std::unique_ptr<QZGraphMolecule> Single(const char* smiles, const char* title) {
  auto mol = std::make_unique<QZGraphMolecule>();
  QZSmilesToMolecule(*mol, smiles);
  mol->SetTitle(title);
  std::vector<float> coords(3 * mol->GetMaxAtomIdx());
  for (size_t i = 0; i < coords.size(); i += 3) coords[i] = float(i / 3);
  mol->SetCoords(coords.data());
  return mol;
}

// Ethanol with three conformers of distinct coordinates and no conformer titles.
std::unique_ptr<QZFloatMCMol> Ethanol() {
  auto mol = std::make_unique<QZFloatMCMol>();
  QZSmilesToMolecule(*mol, "CCO");
  mol->SetTitle("ethanol");
  std::vector<float> coords(3 * mol->GetMaxAtomIdx());
  mol->ClearConfs();
  for (int c = 0; c < 3; ++c) {
    for (size_t i = 0; i < coords.size(); ++i) coords[i] = 0.5f * float(i) - float(c);
    mol->NewConf(coords.data());
  }
  return mol;
}

// The records of the molecules in order: graph molecules as single-molecule records,
// multi-conformer ones as multi-conformer records.
std::string Stream(const std::vector<QZMolBase*>& mols) {
  qzmolostream oms;
  EXPECT_TRUE(oms.openstring());
  EXPECT_TRUE(oms.SetFormat(QZFormat::QZB));
  for (QZMolBase* mol : mols) {
    auto* mc = dynamic_cast<QZMCMolBase*>(mol);
    EXPECT_EQ(mc ? QZWriteMolecule(oms, *mc) : QZWriteMoleculeByFormat(oms, *mol),
              QZWriteResult::Done);
  }
  return oms.GetString();
}

void Open(qzmolistream& ims, const std::string& bytes) {
  ASSERT_TRUE(ims.openstring(bytes));
  ASSERT_TRUE(ims.SetFormat(QZFormat::QZB));
}

std::vector<double> CoordsOfMol(const QZMolBase& mol) {
  std::vector<double> coords(3 * mol.GetMaxAtomIdx());
  mol.GetCoords(coords.data());
  return coords;
}

struct Fixture {
  std::unique_ptr<QZGraphMolecule> lone = Single("CN", "lone");
  std::unique_ptr<QZFloatMCMol> ethanol = Ethanol();
  std::unique_ptr<QZGraphMolecule> last = Single("CCCl", "last");
  std::string bytes = Stream({lone.get(), ethanol.get(), last.get()});
};

TEST(QZBMixedStreams, MultiConformerReadsTakeEachRecordWhole) {
  const Fixture fixture;
  qzmolistream ims;
  Open(ims, fixture.bytes);
  std::vector<std::pair<std::string, uint32_t>> read;
  for (QZFloatMCMol mol; QZReadMolecule(ims, mol);) {
    read.emplace_back(mol.GetTitle(), mol.NumConfs());
  }
  EXPECT_EQ(read, (std::vector<std::pair<std::string, uint32_t>>{
                      {"lone", 1}, {"ethanol", 3}, {"last", 1}}));
  EXPECT_EQ(ims.GetErrorCount(), 0);
}

TEST(QZBMixedStreams, SingleMoleculeReadsTakeEachConformer) {
  const Fixture fixture;
  qzmolistream ims;
  Open(ims, fixture.bytes);
  std::vector<std::string> titles;
  std::vector<std::vector<double>> coords;
  for (QZGraphMolecule mol; QZReadMoleculeLoop(ims, mol);) {
    titles.push_back(mol.GetTitle());
    coords.push_back(CoordsOfMol(mol));
  }
  EXPECT_EQ(titles, (std::vector<std::string>{"lone", "ethanol", "ethanol", "ethanol", "last"}));
  ASSERT_EQ(coords.size(), 5u);
  const std::vector<QZConfBase*> confs = Confs(*fixture.ethanol);
  for (size_t c = 0; c < confs.size(); ++c) EXPECT_EQ(coords[1 + c], CoordsOf(*confs[c]));
  EXPECT_EQ(ims.GetErrorCount(), 0);
}

// The conformers that a single-molecule read queued are joined back by the conformer test; the
// record after them is put back, not joined.
TEST(QZBMixedStreams, QueuedConformersAreJoinedBack) {
  const Fixture fixture;
  qzmolistream ims;
  ims.SetConfTest(new QZDispatchTesting::SameTitleTest);
  Open(ims, fixture.bytes);
  QZGraphMolecule single;
  ASSERT_TRUE(QZReadMoleculeLoop(ims, single));
  ASSERT_TRUE(QZReadMoleculeLoop(ims, single));  // the first conformer; two are queued
  EXPECT_STREQ(single.GetTitle(), "ethanol");
  QZFloatMCMol mol;
  ASSERT_TRUE(QZReadMolecule(ims, mol));
  EXPECT_STREQ(mol.GetTitle(), "ethanol");
  const std::vector<QZConfBase*> confs = Confs(*fixture.ethanol);
  const std::vector<QZConfBase*> joined = Confs(mol);
  ASSERT_EQ(joined.size(), 2u);
  EXPECT_EQ(CoordsOf(*joined[0]), CoordsOf(*confs[1]));
  EXPECT_EQ(CoordsOf(*joined[1]), CoordsOf(*confs[2]));
  ASSERT_TRUE(QZReadMolecule(ims, mol));
  EXPECT_STREQ(mol.GetTitle(), "last");
  EXPECT_EQ(mol.NumConfs(), 1u);
  EXPECT_FALSE(QZReadMolecule(ims, mol));
  EXPECT_EQ(ims.GetErrorCount(), 0);
}

// A joining read of a single record looks at the next record: a multi-conformer one read as
// single molecules is put back in front of its further conformers, which the next read joins in
// file order.
TEST(QZBMixedStreams, AJoiningReadKeepsTheConformerOrder) {
  const Fixture fixture;
  qzmolistream ims;
  ims.SetConfTest(new QZDispatchTesting::SameTitleTest);
  Open(ims, fixture.bytes);
  QZFloatMCMol mol;
  ASSERT_TRUE(QZReadMolecule(ims, mol));
  EXPECT_STREQ(mol.GetTitle(), "lone");
  EXPECT_EQ(mol.NumConfs(), 1u);
  ASSERT_TRUE(QZReadMolecule(ims, mol));
  EXPECT_STREQ(mol.GetTitle(), "ethanol");
  const std::vector<QZConfBase*> confs = Confs(*fixture.ethanol);
  const std::vector<QZConfBase*> joined = Confs(mol);
  ASSERT_EQ(joined.size(), confs.size());
  for (size_t c = 0; c < confs.size(); ++c) EXPECT_EQ(CoordsOf(*joined[c]), CoordsOf(*confs[c]));
  ASSERT_TRUE(QZReadMolecule(ims, mol));
  EXPECT_STREQ(mol.GetTitle(), "last");
  EXPECT_FALSE(QZReadMolecule(ims, mol));
}

// A record cut short at the end of the stream: reported with the read's own text and counted by
// both reads, though no input follows it and no part of the molecule was made.
TEST(QZBMixedStreams, RecordsThatCannotBeReadAreCounted) {
  const Fixture fixture;
  const std::string ethanol = Stream({fixture.ethanol.get()});
  const std::string lone = Stream({fixture.lone.get()});
  // A damaged tag byte: code 2 names no record, so no molecule reader takes it.
  std::string untagged = lone;
  untagged[0] = '\x02';
  const struct {
    const char* name;
    std::string bytes;
    bool multiConformer;
    const char* warning;
    int errors;
  } rows[] = {
      {"multi-conformer read", ethanol + ethanol.substr(0, ethanol.size() - 5), true,
       "Error reading multi-conformer mol \"\" from QZBinary v2.\nReturn value was \"Incorrect "
       "Size\"",
       1},
      {"single-molecule read", lone + lone.substr(0, lone.size() - 5), false,
       "Error reading from QZBinary v2, return value was \"Incorrect Size\"", 1},
      {"record no molecule reader takes", untagged + lone, false,
       "QZB record at byte 0 is no molecule record; skipped", 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    qzmolistream ims;
    Open(ims, row.bytes);
    const QZBTesting::Messages messages;
    if (row.multiConformer) {
      QZFloatMCMol mol;
      EXPECT_TRUE(QZReadMolecule(ims, mol));
      EXPECT_FALSE(QZReadMolecule(ims, mol));
      EXPECT_EQ(mol.NumAtoms(), 0u);
    } else {
      QZGraphMolecule mol;
      EXPECT_TRUE(QZReadMoleculeLoop(ims, mol));
      EXPECT_FALSE(QZReadMoleculeLoop(ims, mol));
      EXPECT_EQ(mol.NumAtoms(), 0u);
    }
    EXPECT_TRUE(messages.Has(row.warning)) << ::testing::PrintToString(messages.Texts());
    EXPECT_EQ(ims.GetErrorCount(), row.errors);
  }
}

}  // namespace qzbmixedstreams_test
