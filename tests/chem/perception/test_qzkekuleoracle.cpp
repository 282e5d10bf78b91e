// Kekule forms against RDKit: on aromatic molecules as written in SMILES (lower-case bonds of
// integer type 5), the toolkit finds a form exactly when RDKit can kekulize the molecule, and every
// atom of its form has the total valence that RDKit's form gives it. The fixture
// tests/data/chem/perception/rdkit_kekule.json comes from make_rdkit_kekule.py beside it.
#include <gtest/gtest.h>
#include <rapidjson/document.h>  // for rapidjson::Document, rapidjson::Value

#include <cstdint>  // for uint32_t
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/model/qzgraphmolecule.h"             // for QZChem::QZGraphMolecule
#include "chem/perception/qzkekulize.h"             // for QZChem::QZKekulize
#include "tests/chem/perception/qzkekuletesting.h"  // for QZKekuleTesting::AddTyped
#include "tests/chem/qzfixturetesting.h"            // for QZFixtureTesting::LoadFixture

namespace qzkekuleoracle_test {

namespace {

using QZKekuleTesting::AtomSpec;
using QZKekuleTesting::TypedBond;

TEST(QZKekulizeOracle, AgreesWithRDKit) {
  rapidjson::Document document;
  ASSERT_TRUE(QZFixtureTesting::LoadFixture("chem/perception/rdkit_kekule.json", document));
  uint32_t failing = 0;
  const rapidjson::Value& molecules = document["molecules"];
  ASSERT_GT(molecules.Size(), 40u);
  for (const rapidjson::Value& entry : molecules.GetArray()) {
    SCOPED_TRACE(std::string(entry["name"].GetString()) + " " + entry["smiles"].GetString());
    std::vector<AtomSpec> atoms;
    for (const rapidjson::Value& atom : entry["atoms"].GetArray()) {
      atoms.push_back({atom[0].GetUint(), atom[2].GetUint(), atom[1].GetInt()});
    }
    std::vector<TypedBond> bonds;
    for (const rapidjson::Value& bond : entry["bonds"].GetArray()) {
      bonds.push_back({bond[0].GetUint(), bond[1].GetUint(), bond[2].GetUint()});
    }
    QZChem::QZGraphMolecule mol;
    const QZTest::Built built = QZKekuleTesting::AddTyped(mol, atoms, bonds);
    const bool kekulizable = entry["kekulizable"].GetBool();
    EXPECT_EQ(QZChem::QZKekulize(mol), kekulizable);
    if (!kekulizable) {
      ++failing;
      continue;
    }
    const rapidjson::Value& valences = entry["valences"];
    for (uint32_t i = 0; i < built.atoms.size(); ++i) {
      EXPECT_EQ(built.atoms[i]->GetValence(), valences[i].GetUint()) << "atom " << i;
    }
  }
  EXPECT_GE(failing, 5u);
}

}  // namespace

}  // namespace qzkekuleoracle_test
