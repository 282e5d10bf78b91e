// Database-backed molecules packed into the bytes of a binary molecule record and rebuilt from
// them: the content comes back whole, packing encodes only when the molecule changed through its
// own slots, and copies keep the packed state.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <memory>
#include <string>

#include "chem/model/qzdbmolecule.h"
#include "chem/model/qzgraphmolecule.h"
#include "chem/model/qzmolfactory.h"
#include "chem/model/qzsddata.h"
#include "chem/perception/residue/qzresidue.h"
#include "chem/smiles/qzsmilesparse.h"
#include "foundation/qztags.h"
#include "tests/chem/model/qzmolequality.h"
#include "tests/qztestdirs.h"

namespace qzbdbmolecule_test {

using QZChem::QZDBMolecule;
using QZChem::QZGraphMolecule;

// A molecule with the properties every record kind carries, copied into a database molecule.
std::unique_ptr<QZDBMolecule> Dressed(const std::string& smiles, QZGraphMolecule& graph) {
  EXPECT_TRUE(QZChem::QZParseSmiles(graph, smiles, false, false)) << smiles;
  graph.SetTitle("db " + smiles);
  graph.SetEnergy(-2.5);
  float x = 0;
  for (QZMolTesting::QZAtomBase* atom : QZMolTesting::Atoms(graph)) {
    QZMolTesting::SetXyz(graph, atom, x, 1.0f, -x);
    atom->SetPartialCharge(0.25 * x);
    x += 1.5f;
  }
  QZChem::QZAddSDData(graph, "ID", smiles);
  graph.SetDoubleData(QZSystem::QZGetTag("qzb db weight"), 12.5);
  return std::make_unique<QZDBMolecule>(graph);
}

TEST(QZBDBMolecule, PackingKeepsTheWholeMolecule) {
  std::ifstream in(std::string(QZ_TEST_DATA_DIR) + "/chem/smiles/corpus.smi");
  std::string line;
  int tried = 0;
  while (std::getline(in, line) && tried < 300) {
    QZGraphMolecule graph;
    const std::string smiles = line.substr(0, line.find('\t'));
    if (!QZChem::QZParseSmiles(graph, smiles, false, false)) continue;
    ++tried;
    SCOPED_TRACE(smiles);
    QZGraphMolecule dressed;
    auto mol = Dressed(smiles, dressed);
    ASSERT_TRUE(mol->Compress());
    ASSERT_TRUE(mol->IsCompressed());
    EXPECT_FALSE(mol->Record().Bytes().empty());
    EXPECT_EQ(mol->NumAtoms(), 0u);  // a packed molecule reads as an empty one
    ASSERT_TRUE(mol->UnCompress());
    EXPECT_FALSE(mol->IsModified());
    // The binary format leaves the integer bond types out by default.
    for (QZMolTesting::QZBondBase* bond : QZMolTesting::Bonds(dressed)) bond->SetIntType(0);
    QZMolTesting::ExpectSameMolecule(dressed, *mol);
    if (::testing::Test::HasFailure()) return;
  }
  EXPECT_EQ(tried, 300);
}

TEST(QZBDBMolecule, TheFactoryMakesOneAndAnEmptyOnePacks) {
  std::unique_ptr<QZChem::QZMolBase> made(QZChem::QZNewMolBase(2));
  auto* mol = dynamic_cast<QZDBMolecule*>(made.get());
  ASSERT_NE(mol, nullptr);
  EXPECT_FALSE(mol->IsModified());
  EXPECT_TRUE(mol->Compress());
  EXPECT_TRUE(mol->IsCompressed());
  EXPECT_TRUE(mol->Compress());  // nothing more to do
  EXPECT_TRUE(mol->UnCompress());
  EXPECT_FALSE(mol->IsCompressed());
  EXPECT_TRUE(mol->UnCompress());
  EXPECT_EQ(mol->NumAtoms(), 0u);
}

// Only the molecule's own slots mark it: an atom renamed directly is not seen, new coordinates are.
// (Atom edits that invalidate perception reach the molecule's perceived flags, which mark it.)
TEST(QZBDBMolecule, OnlyMarkedChangesAreEncoded) {
  QZGraphMolecule graph;
  auto mol = Dressed("CC(=O)[O-]", graph);
  ASSERT_TRUE(mol->Compress());
  ASSERT_TRUE(mol->UnCompress());
  ASSERT_FALSE(mol->IsModified());
  QZMolTesting::Atoms(*mol)[0]->SetName("renamed");
  EXPECT_FALSE(mol->IsModified());
  ASSERT_TRUE(mol->Compress());
  ASSERT_TRUE(mol->UnCompress());
  EXPECT_STREQ(QZMolTesting::Atoms(*mol)[0]->GetName(), "");

  const float moved[3] = {7.0f, 8.0f, 9.0f};
  ASSERT_TRUE(mol->SetCoords(QZMolTesting::Atoms(*mol)[1], moved));
  EXPECT_TRUE(mol->IsModified());
  ASSERT_TRUE(mol->Compress());
  ASSERT_TRUE(mol->UnCompress());
  EXPECT_EQ(QZMolTesting::CoordsOf(*mol, QZMolTesting::Atoms(*mol)[1]),
            (std::array<float, 3>{7.0f, 8.0f, 9.0f}));
}

// Each datum comes back once; data under unnamed tags, which no record carries, stay on the
// packed molecule.
TEST(QZBDBMolecule, GenericDataComesBackOnce) {
  QZGraphMolecule graph;
  auto mol = Dressed("c1ccccc1O", graph);
  mol->SetRxn(true);
  const auto counts = QZMolTesting::DataCountsByTag(*mol);
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(mol->Compress());
    EXPECT_TRUE(mol->IsRxn());
    EXPECT_FALSE(mol->HasData(QZSystem::QZGetTag("qzb db weight")));
    ASSERT_TRUE(mol->UnCompress());
    EXPECT_EQ(QZMolTesting::DataCountsByTag(*mol), counts);
    EXPECT_DOUBLE_EQ(mol->GetTypedData<double>(QZSystem::QZGetTag("qzb db weight")), 12.5);
    mol->SetTitle("changed");  // the second round encodes again
  }
}

TEST(QZBDBMolecule, CopiesKeepThePackedState) {
  QZGraphMolecule graph;
  auto mol = Dressed("N[C@@H](C)C(=O)O", graph);
  ASSERT_TRUE(mol->Compress());
  std::unique_ptr<QZDBMolecule> copy(mol->CreateCopy());
  EXPECT_TRUE(copy->IsCompressed());
  EXPECT_EQ(copy->Record().Bytes(), mol->Record().Bytes());
  ASSERT_TRUE(copy->UnCompress());
  ASSERT_TRUE(mol->UnCompress());
  QZMolTesting::ExpectSameMolecule(*mol, *copy);

  std::unique_ptr<QZDBMolecule> expanded(mol->CreateCopy());
  EXPECT_FALSE(expanded->IsCompressed());
  QZMolTesting::ExpectSameMolecule(*mol, *expanded);
}

// A packed molecule edited through a slot that changes it is expanded first, not emptied.
TEST(QZBDBMolecule, EditingAPackedMoleculeExpandsIt) {
  QZGraphMolecule graph;
  auto mol = Dressed("CCO", graph);
  ASSERT_TRUE(mol->Compress());
  ASSERT_NE(mol->NewAtom(8), nullptr);
  EXPECT_FALSE(mol->IsCompressed());
  EXPECT_EQ(mol->NumAtoms(), 4u);
  EXPECT_STREQ(mol->GetTitle(), "db CCO");

  mol->Clear();
  EXPECT_TRUE(mol->Record().Bytes().empty());
  EXPECT_EQ(mol->NumAtoms(), 0u);
  EXPECT_TRUE(mol->IsModified());
}

// A molecule the record cannot carry unchanged (a residue name byte above 127) stays expanded.
TEST(QZBDBMolecule, AFailedEncodingChangesNothing) {
  QZGraphMolecule graph;
  auto mol = Dressed("CO", graph);
  QZChem::QZResidue residue;
  residue.Name = "A\xC3";
  QZChem::QZSetAtomResidue(*QZMolTesting::Atoms(*mol)[0], residue);
  EXPECT_FALSE(mol->Compress());
  EXPECT_FALSE(mol->IsCompressed());
  EXPECT_TRUE(mol->Record().Bytes().empty());
  EXPECT_EQ(mol->NumAtoms(), 2u);
  EXPECT_EQ(QZChem::QZGetAtomResidue(*QZMolTesting::Atoms(*mol)[0]).Name, "A\xC3");
}

}  // namespace qzbdbmolecule_test
