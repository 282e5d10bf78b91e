// The graph algorithms against RDKit on varied molecules: ring membership and smallest ring sizes
// of every atom and bond, component and ring-system counts and shortest path lengths. The fixture
// tests/data/chem/model/rdkit_rings.json comes from make_rdkit_rings.py beside it; it includes
// C60, cubane, adamantane, a ladder of forty and a sheet of 361 fused eight-membered rings and a
// disulfide-bridged peptide of 2621 atoms, where a depth-first smallest-ring search that re-walks
// atoms takes time exponential in the size of the ring system.
#include <gtest/gtest.h>

#include <string>  // for std::string
#include <vector>  // for std::vector

#include <rapidjson/document.h>  // for rapidjson::Document, rapidjson::Value

#include "chem/model/qzcomponents.h"         // for QZChem::QZDetermineComponents, ...RingSystems
#include "chem/model/qzgraphmolecule.h"      // for QZChem::QZGraphMolecule
#include "chem/model/qzgraphwalks.h"         // for QZChem::QZAtomPathBetween
#include "chem/model/qzringofsize.h"         // for QZChem::QZAtomIsInRingSize, ...
#include "chem/model/qzringperception.h"     // for QZChem::QZPerceiveRings
#include "chem/model/qzsmallestring.h"       // for QZChem::QZAtomGetSmallestRingSize, ...
#include "foundation/qzfunctors.h"           // for QZSystem::QZIsFalse
#include "tests/chem/model/qzmolbuilding.h"  // for QZTest::AddGraph
#include "tests/chem/model/qzmoltesting.h"   // for QZMolTesting::Collect
#include "tests/chem/qzfixturetesting.h"     // for QZFixtureTesting::LoadFixture

namespace qzrdkitrings_test {

namespace {

using QZChem::QZAtomBase;
using QZChem::QZBondBase;

struct OracleMolecule {
  std::string name;
  std::vector<uint32_t> atoms;
  std::vector<QZTest::BondSpec> bonds;
  std::vector<bool> atomInRing, bondInRing;
  std::vector<uint32_t> atomSmallestRing, bondSmallestRing;
  uint32_t components = 0;
  uint32_t ringSystems = 0;
  // begin atom, end atom, atoms on RDKit's shortest path (0 when there is none)
  std::vector<std::vector<uint32_t>> paths;
};

template <class T>
std::vector<T> ReadArray(const rapidjson::Value& array) {
  std::vector<T> values;
  for (const rapidjson::Value& value : array.GetArray()) values.push_back(value.Get<T>());
  return values;
}

std::vector<OracleMolecule> LoadOracle() {
  rapidjson::Document document;
  std::vector<OracleMolecule> molecules;
  if (!QZFixtureTesting::LoadFixture("chem/model/rdkit_rings.json", document)) return molecules;
  for (const rapidjson::Value& entry : document["molecules"].GetArray()) {
    OracleMolecule mol;
    mol.name = entry["name"].GetString();
    mol.atoms = ReadArray<uint32_t>(entry["atoms"]);
    for (const rapidjson::Value& bond : entry["bonds"].GetArray()) {
      mol.bonds.push_back({bond[0].GetUint(), bond[1].GetUint(), bond[2].GetUint()});
    }
    mol.atomInRing = ReadArray<bool>(entry["atomInRing"]);
    mol.bondInRing = ReadArray<bool>(entry["bondInRing"]);
    mol.atomSmallestRing = ReadArray<uint32_t>(entry["atomSmallestRing"]);
    mol.bondSmallestRing = ReadArray<uint32_t>(entry["bondSmallestRing"]);
    mol.components = entry["components"].GetUint();
    mol.ringSystems = entry["ringSystems"].GetUint();
    for (const rapidjson::Value& path : entry["paths"].GetArray()) {
      mol.paths.push_back(ReadArray<uint32_t>(path));
    }
    molecules.push_back(std::move(mol));
  }
  return molecules;
}

const std::vector<OracleMolecule>& Oracle() {
  static const std::vector<OracleMolecule> molecules = LoadOracle();
  return molecules;
}

TEST(QZRingsAgainstRDKit, FixtureIsComplete) {
  ASSERT_EQ(Oracle().size(), 50u);
  size_t atoms = 0;
  for (const OracleMolecule& mol : Oracle()) atoms += mol.atoms.size();
  EXPECT_GT(atoms, 3000u);
}

TEST(QZRingsAgainstRDKit, RingMembershipAndSmallestRings) {
  for (const OracleMolecule& oracle : Oracle()) {
    SCOPED_TRACE(oracle.name);
    QZChem::QZGraphMolecule mol;
    const QZTest::Built built = QZTest::AddGraph(mol, oracle.atoms, oracle.bonds);
    QZChem::QZPerceiveRings(mol);
    for (size_t i = 0; i < built.atoms.size(); ++i) {
      SCOPED_TRACE("atom " + std::to_string(i));
      ASSERT_EQ(built.atoms[i]->IsInRing(), oracle.atomInRing[i]);
      ASSERT_EQ(QZChem::QZAtomGetSmallestRingSize(built.atoms[i]), oracle.atomSmallestRing[i]);
    }
    for (size_t i = 0; i < built.bonds.size(); ++i) {
      SCOPED_TRACE("bond " + std::to_string(i));
      ASSERT_EQ(built.bonds[i]->IsInRing(), oracle.bondInRing[i]);
      ASSERT_EQ(QZChem::QZBondGetSmallestRingSize(built.bonds[i]), oracle.bondSmallestRing[i]);
    }
  }
}

TEST(QZRingsAgainstRDKit, ComponentsAndRingSystems) {
  for (const OracleMolecule& oracle : Oracle()) {
    SCOPED_TRACE(oracle.name);
    QZChem::QZGraphMolecule mol;
    QZTest::AddGraph(mol, oracle.atoms, oracle.bonds);
    QZChem::QZPerceiveRings(mol);
    std::vector<uint32_t> labels(mol.GetMaxAtomIdx());
    EXPECT_EQ(QZChem::QZDetermineComponents(mol, labels.data()), oracle.components);
    EXPECT_EQ(QZChem::QZDetermineRingSystems(mol, labels.data()), oracle.ringSystems);
  }
}

TEST(QZRingsAgainstRDKit, ShortestPathLengths) {
  const QZSystem::QZIsFalse<QZBondBase> nothingExcluded;
  for (const OracleMolecule& oracle : Oracle()) {
    SCOPED_TRACE(oracle.name);
    QZChem::QZGraphMolecule mol;
    const QZTest::Built built = QZTest::AddGraph(mol, oracle.atoms, oracle.bonds);
    for (const std::vector<uint32_t>& path : oracle.paths) {
      SCOPED_TRACE(std::to_string(path[0]) + " to " + std::to_string(path[1]));
      const std::vector<QZAtomBase*> found = QZMolTesting::Collect(QZChem::QZAtomPathBetween(
          built.atoms[path[0]], built.atoms[path[1]], nothingExcluded));
      ASSERT_EQ(found.size(), path[2]);
      for (size_t i = 1; i < found.size(); ++i) EXPECT_TRUE(found[i - 1]->IsConnected(found[i]));
    }
  }
}

// The exact-size queries agree with the smallest sizes: an atom lies on a ring of its smallest
// size and on none smaller, and the ring handed out is a closed cycle of distinct atoms.
TEST(QZRingsAgainstRDKit, ExactSizeAgreesWithSmallestSize) {
  for (const OracleMolecule& oracle : Oracle()) {
    SCOPED_TRACE(oracle.name);
    QZChem::QZGraphMolecule mol;
    const QZTest::Built built = QZTest::AddGraph(mol, oracle.atoms, oracle.bonds);
    QZChem::QZPerceiveRings(mol);
    for (size_t i = 0; i < built.atoms.size(); ++i) {
      const uint32_t smallest = oracle.atomSmallestRing[i];
      if (smallest == 0 || smallest > 8) continue;
      SCOPED_TRACE("atom " + std::to_string(i));
      ASSERT_TRUE(QZChem::QZAtomIsInRingSize(built.atoms[i], smallest));
      ASSERT_FALSE(QZChem::QZAtomIsInRingSize(built.atoms[i], smallest - 1));
      std::vector<QZAtomBase*> ring;
      ASSERT_TRUE(QZChem::QZAtomGetRingOfSize(built.atoms[i], smallest, ring));
      ASSERT_EQ(ring.size(), smallest);
      for (size_t k = 0; k < ring.size(); ++k) {
        EXPECT_TRUE(ring[k]->IsConnected(ring[(k + 1) % ring.size()]));
        for (size_t j = 0; j < k; ++j) EXPECT_NE(ring[j], ring[k]);
      }
    }
    for (size_t i = 0; i < built.bonds.size(); ++i) {
      const uint32_t smallest = oracle.bondSmallestRing[i];
      if (smallest == 0 || smallest > 8) continue;
      SCOPED_TRACE("bond " + std::to_string(i));
      ASSERT_TRUE(QZChem::QZBondIsInRingSize(built.bonds[i], smallest));
      ASSERT_FALSE(QZChem::QZBondIsInRingSize(built.bonds[i], smallest - 1));
    }
  }
}

}  // namespace

}  // namespace qzrdkitrings_test
