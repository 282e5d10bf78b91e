// Ring-closure digits, components and reaction sections of SMILES output, read back by the
// parser; and a chain of a hundred thousand atoms, which must not need a deep call stack.
#include <gtest/gtest.h>

#include <cstdint>  // for uint32_t
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/model/qzatombase.h"                   // for QZChem::QZAtomBase
#include "chem/model/qzgraphmolecule.h"              // for QZChem::QZGraphMolecule
#include "chem/model/qzringperception.h"             // for QZChem::QZPerceiveRings
#include "chem/smiles/qzsmilesflavor.h"              // for QZChem::QZOFlavor::SMILES
#include "tests/chem/smiles/qzsmileswritetesting.h"  // for QZSmilesWriteTesting::Rewrite, ...

namespace qzsmileswriterings_test {

namespace {

using QZChem::QZAtomBase;
using QZChem::QZGraphMolecule;
using QZSmilesWriteTesting::Rewrite;
using QZSmilesWriteTesting::Write;

// A hub atom bonded to every atom of a chain: all closures open at the hub at once.
void BuildFan(QZGraphMolecule& mol, uint32_t spokes) {
  QZAtomBase* hub = mol.NewAtom(6);
  QZAtomBase* previous = nullptr;
  for (uint32_t i = 0; i < spokes; ++i) {
    QZAtomBase* atom = mol.NewAtom(6);
    mol.NewBond(hub, atom, 1);
    if (previous) mol.NewBond(previous, atom, 1);
    previous = atom;
  }
  for (QZAtomBase* atom : QZSmilesTesting::Atoms(mol)) {
    const uint32_t degree = atom->GetExplicitDegree();
    atom->SetImplicitHCount(degree < 4 ? 4 - degree : 0);
  }
  QZChem::QZPerceiveRings(mol);
}

// The parser's view of a text: atoms and bonds, and the same text once more from what it read.
void ExpectReadsBack(const std::string& text, uint32_t atoms, uint32_t bonds) {
  QZGraphMolecule mol;
  ASSERT_TRUE(QZSmilesTesting::Parse(mol, text.c_str()).ok) << text;
  EXPECT_EQ(mol.NumAtoms(), atoms);
  EXPECT_EQ(mol.NumBonds(), bonds);
  EXPECT_EQ(Write(mol, 0).text, text);
}

struct TextRow {
  const char* smiles;
  const char* expected;
};

TEST(SmilesWriteRings, DigitsInTurnThenLowestFree) {
  const std::vector<TextRow> rows = {
      {"C1CCCCC1", "C1CCCCC1"},
      {"C1CC2CCC1CC2", "C1CC2CCC1CC2"},
      // Nine rings take 1 to 9 even though each is closed before the next opens; the tenth takes
      // the lowest free digit.
      {"C1CC1C1CC1C1CC1C1CC1C1CC1C1CC1C1CC1C1CC1C1CC1C1CC1",
       "C1CC1C2CC2C3CC3C4CC4C5CC5C6CC6C7CC7C8CC8C9CC9C1CC1"},
      // Each component starts again from digit 1.
      {"C1CC1.C1CC1", "C1CC1.C1CC1"},
      {"C1CC1.C1CC1C1CC1", "C1CC1.C1CC1C2CC2"},
  };
  for (const TextRow& row : rows) {
    SCOPED_TRACE(row.smiles);
    EXPECT_EQ(Rewrite(row.smiles, 0), row.expected);
  }
}

TEST(SmilesWriteRings, TwoDigitClosuresReadBack) {
  QZGraphMolecule mol;
  BuildFan(mol, 12);
  const QZSmilesWriteTesting::WriteResult result = Write(mol, 0);
  ASSERT_TRUE(result.ok);
  EXPECT_EQ(result.text, "C123456789%10%11CC1C2C3C4C5C6C7C8C9C%10C%11");
  ExpectReadsBack(result.text, 13, 23);
}

// 99 closures at once still fit; the 100th fails with both warnings and an empty text.
TEST(SmilesWriteRings, HundredOpenClosuresFail) {
  QZGraphMolecule fits;
  BuildFan(fits, 100);
  const QZSmilesWriteTesting::WriteResult ok = Write(fits, 0);
  ASSERT_TRUE(ok.ok);
  EXPECT_NE(ok.text.find("%99"), std::string::npos);
  ExpectReadsBack(ok.text, 101, 199);

  QZGraphMolecule tooMany;
  BuildFan(tooMany, 101);
  tooMany.SetTitle("fan");
  const QZSmilesWriteTesting::WriteResult failed = Write(tooMany, 0);
  EXPECT_FALSE(failed.ok);
  EXPECT_EQ(failed.text, "");
  const std::vector<std::string> expected = {
      "Structure has more than 99 ring closures open at once.",
      "Problem has been detected during SMILES generation for molecule `fan`."};
  EXPECT_EQ(failed.warnings, expected);
}

TEST(SmilesWriteReactions, SectionsInRoleOrder) {
  const std::vector<TextRow> rows = {
      {"CC>>CO", "CC>>CO"}, {"CC>O>CO", "CC>O>CO"}, {"CC.N>O>CO.C", "CC.N>O>CO.C"},
      {"CC>>", "CC>>"},     {">>CO", ">>CO"},       {"CC>O>", "CC>O>"},
  };
  for (const TextRow& row : rows) {
    SCOPED_TRACE(row.smiles);
    EXPECT_EQ(Rewrite(row.smiles, 0), row.expected);
  }
}

// Agents and catalysts share the middle section, the catalysts after the agents.
TEST(SmilesWriteReactions, CatalystFollowsAgents) {
  QZGraphMolecule mol;
  ASSERT_TRUE(QZSmilesTesting::Parse(mol, "CC>O.N>CO").ok);
  const std::vector<QZAtomBase*> atoms = QZSmilesTesting::Atoms(mol);
  ASSERT_EQ(atoms[2]->GetAtomicNum(), 8u);
  atoms[2]->SetRxnRole(4);
  EXPECT_EQ(Write(mol, 0).text, "CC>N.O>CO");
}

// Writing and reading a hundred-thousand-atom chain and its ring uses explicit stacks only.
TEST(SmilesWriteRings, LongChainAndRing) {
  const uint32_t count = 100000;
  std::string chain(count, 'C');
  ExpectReadsBack(chain, count, count - 1);
  const std::string ring = "C1" + std::string(count - 2, 'C') + "C1";
  ExpectReadsBack(ring, count, count);
  QZGraphMolecule mol;
  ASSERT_TRUE(QZSmilesTesting::Parse(mol, chain.c_str()).ok);
  const uint32_t all = QZChem::QZOFlavor::SMILES::WriteAtomStereo |
                       QZChem::QZOFlavor::SMILES::WriteBondStereo |
                       QZChem::QZOFlavor::SMILES::CanonicalOrder;
  EXPECT_EQ(Write(mol, all).text, chain);
}

// The walk that places '/' and '\' along a conjugated chain of fifty thousand trans double
// bonds.
TEST(SmilesWriteRings, LongStereoPolyene) {
  std::string polyene = "C";
  for (int i = 0; i < 50000; ++i) polyene += "/C=C";
  polyene += "/C";
  QZGraphMolecule mol;
  ASSERT_TRUE(QZSmilesTesting::Parse(mol, polyene.c_str()).ok);
  const QZSmilesWriteTesting::WriteResult result =
      Write(mol, QZChem::QZOFlavor::SMILES::WriteBondStereo);
  EXPECT_TRUE(result.warnings.empty());
  EXPECT_EQ(result.text, polyene);
}

}  // namespace

}  // namespace qzsmileswriterings_test
