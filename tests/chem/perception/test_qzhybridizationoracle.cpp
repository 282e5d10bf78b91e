// Hybridization against RDKit on about 500 drug-like molecules: the fixture
// tests/data/chem/perception/rdkit_hybridization.json (from make_rdkit_hybridization.py beside it)
// holds RDKit's code of every atom. The two programs define some cases differently, so the test
// pins the agreement rate and the kinds of disagreement instead of asking for equality.
#include <gtest/gtest.h>
#include <rapidjson/document.h>  // for rapidjson::Document, rapidjson::Value

#include <cstdint>  // for uint32_t
#include <map>      // for std::map
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/model/qzatombase.h"            // for QZChem::QZAtomBase
#include "chem/model/qzgraphmolecule.h"       // for QZChem::QZGraphMolecule
#include "chem/perception/qzhybridization.h"  // for QZChem::QZAssignHybridization
#include "chem/smiles/qzsmilesparse.h"        // for QZChem::QZParseSmiles
#include "foundation/qziterhandle.h"          // for QZSystem::QZIterHandle
#include "tests/chem/qzfixturetesting.h"      // for QZFixtureTesting::LoadFixture

namespace qzhybridizationoracle_test {

namespace {

using QZChem::QZAtomBase;

// The documented kinds of disagreement; anything else is a fault.
//  - a monovalent atom (halogen, hydroxyl anion): ours is undetermined, RDKit gives sp3 or sp2;
//  - an oxygen with two single bonds next to a pi system (aryl ethers, esters, furans drawn as
//    single bonds): RDKit counts conjugation and gives sp2, ours is sp3 by valence and degree;
//  - a trivalent nitrogen-group atom where the two conjugation tests differ: QZAtomIsConjugated
//    needs two pi contacts or a multiple bond to N, O or S next door, so anilines, N-aryl amines
//    and sulfonamides are sp3 here and sp2 in RDKit, while RDKit keeps some phosphorus sp3.
const char* DifferenceKind(const QZAtomBase& atom, uint32_t theirs, uint32_t ours) {
  const uint32_t z = atom.GetAtomicNum();
  if (atom.GetValence() < 2 && ours == 0) return "monovalent atom";
  if (z == 8 && atom.GetFormalCharge() == 0 && atom.GetValence() == 2 &&
      atom.GetDegree() == 2 && theirs == 2 && ours == 3) {
    return "oxygen with two single bonds next to a pi system";
  }
  if ((z == 7 || z == 15) && atom.GetFormalCharge() == 0 && atom.GetValence() == 3 &&
      atom.GetDegree() == 3 && theirs + ours == 5) {
    return "trivalent nitrogen-group atom, conjugation defined differently";
  }
  return nullptr;
}

TEST(HybridizationOracle, AgreesWithRDKitOnDrugLikeMolecules) {
  rapidjson::Document document;
  ASSERT_TRUE(QZFixtureTesting::LoadFixture("chem/perception/rdkit_hybridization.json", document));
  const rapidjson::Value& molecules = document["molecules"];
  ASSERT_GE(molecules.Size(), 400u);
  uint32_t atoms = 0;
  uint32_t agreeing = 0;
  std::map<std::string, uint32_t> kinds;
  for (const rapidjson::Value& entry : molecules.GetArray()) {
    SCOPED_TRACE(entry["smiles"].GetString());
    QZChem::QZGraphMolecule mol;
    ASSERT_TRUE(QZChem::QZParseSmiles(mol, entry["smiles"].GetString(), false, false));
    ASSERT_TRUE(QZChem::QZAssignHybridization(mol));
    const rapidjson::Value& codes = entry["codes"];
    ASSERT_EQ(codes.Size(), mol.NumAtoms());
    uint32_t i = 0;
    for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom, ++i) {
      ++atoms;
      const uint32_t theirs = codes[i].GetUint();
      const uint32_t ours = atom->GetHyb();
      if (ours == theirs) {
        ++agreeing;
        continue;
      }
      const char* kind = DifferenceKind(**atom, theirs, ours);
      EXPECT_NE(kind, nullptr) << "atom " << i << " z " << atom->GetAtomicNum() << ": RDKit "
                               << theirs << ", ours " << ours;
      if (kind) ++kinds[kind];
    }
  }
  // 9956 of 10779 atoms (92.4%) when the fixture was made.
  EXPECT_GE(agreeing * 1000, atoms * 920u);
  ::testing::Test::RecordProperty("agreeing", std::to_string(agreeing) + " of " +
                                                  std::to_string(atoms));
  for (const auto& kind : kinds) ::testing::Test::RecordProperty(kind.first, kind.second);
}

}  // namespace

}  // namespace qzhybridizationoracle_test
