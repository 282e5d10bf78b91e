// Model 1 against RDKit's default aromaticity on the molecules of
// tests/data/chem/perception/rdkit_aromaticity.json (made by make_rdkit_aromaticity.py beside it):
// element, charge, hydrogen count and Kekule bond orders in, aromatic atoms and bonds compared.
#include <gtest/gtest.h>

#include <string>  // for std::string
#include <vector>  // for std::vector

#include <rapidjson/document.h>  // for rapidjson::Document, rapidjson::Value

#include "chem/model/qzgraphmolecule.h"                 // for QZChem::QZGraphMolecule
#include "chem/perception/qzaromaticity.h"              // for QZChem::QZAssignAromaticFlags
#include "chem/perception/qzaromodel.h"                 // for QZChem::QZAroModel
#include "tests/chem/model/qzmoltesting.h"              // for QZMolTesting::Atoms, Bonds
#include "tests/chem/perception/qzperceptiontesting.h"  // for QZPerceptionTesting::Structure
#include "tests/chem/qzfixturetesting.h"                // for QZFixtureTesting::LoadFixture

namespace qzrdkitaromaticity_test {

namespace {

struct PeerMolecule {
  std::string name;
  QZPerceptionTesting::Structure structure;
  std::string aromaticAtoms;  // '1' per aromatic atom, in atom order
  std::string aromaticBonds;
};

std::vector<PeerMolecule> LoadPeerMolecules() {
  std::vector<PeerMolecule> molecules;
  rapidjson::Document document;
  if (!QZFixtureTesting::LoadFixture("chem/perception/rdkit_aromaticity.json", document)) {
    return molecules;
  }
  for (const rapidjson::Value& entry : document["molecules"].GetArray()) {
    PeerMolecule mol;
    mol.name = entry["name"].GetString();
    for (const rapidjson::Value& atom : entry["atoms"].GetArray()) {
      QZPerceptionTesting::AtomSpec spec{atom[0].GetUint()};
      spec.formalCharge = atom[1].GetInt();
      spec.implicitHydrogens = atom[2].GetUint();
      mol.structure.atoms.push_back(spec);
    }
    for (const rapidjson::Value& bond : entry["bonds"].GetArray()) {
      mol.structure.bonds.push_back({bond[0].GetUint(), bond[1].GetUint(), bond[2].GetUint()});
    }
    mol.aromaticAtoms = entry["aromaticAtoms"].GetString();
    mol.aromaticBonds = entry["aromaticBonds"].GetString();
    molecules.push_back(std::move(mol));
  }
  return molecules;
}

template <class T>
std::string FlagText(const std::vector<T*>& items) {
  std::string text;
  for (const T* item : items) text += item->IsAromatic() ? '1' : '0';
  return text;
}

uint32_t CountSame(const std::string& a, const std::string& b) {
  uint32_t same = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) same += a[i] == b[i] ? 1 : 0;
  return same;
}

// RDKit's model and model 1 share the 4n+2 rule, the zero electrons of ring carbons with an
// exocyclic double bond to an electronegative atom, and aromaticity of fused perimeters such as
// azulene's (whose fusion bond neither marks). Of 470 molecules (4537 atoms, 4790 bonds) they
// differ in three, all on elements where the electron table decides otherwise than RDKit:
// - tellurophene: model 1 keeps two-valent tellurium out (model 2 lets it in); RDKit lets it in;
// - arsole: model 1 counts the arsenic lone pair (class 30, two electrons); RDKit does not;
// - thiophene S-oxide: model 1 counts two electrons for the sulfur of S=O (class 18); RDKit keeps
//   the S-oxide out.
// Agreement: 467 of 470 molecules, 4522 of 4537 atoms (99.67%), 4775 of 4790 bonds (99.69%).
TEST(QZAromaticityAgainstRDKit, DaylightModelAgreesWithRDKitDefault) {
  const std::vector<PeerMolecule> molecules = LoadPeerMolecules();
  ASSERT_EQ(molecules.size(), 470u);
  const std::vector<std::string> knownDifferences = {"c1cc[te]c1", "C1=C[AsH]C=C1",
                                                     "O=S1C=CC=C1"};
  std::vector<std::string> differences;
  uint32_t atoms = 0, agreeingAtoms = 0, bonds = 0, agreeingBonds = 0;
  for (const PeerMolecule& peer : molecules) {
    SCOPED_TRACE(peer.name);
    QZChem::QZGraphMolecule mol;
    QZPerceptionTesting::AddStructure(mol, peer.structure);
    ASSERT_TRUE(QZChem::QZAssignAromaticFlags(mol, QZChem::QZAroModel::Daylight));
    const std::string atomFlags = FlagText(QZMolTesting::Atoms(mol));
    const std::string bondFlags = FlagText(QZMolTesting::Bonds(mol));
    ASSERT_EQ(atomFlags.size(), peer.aromaticAtoms.size());
    ASSERT_EQ(bondFlags.size(), peer.aromaticBonds.size());
    atoms += static_cast<uint32_t>(atomFlags.size());
    bonds += static_cast<uint32_t>(bondFlags.size());
    agreeingAtoms += CountSame(atomFlags, peer.aromaticAtoms);
    agreeingBonds += CountSame(bondFlags, peer.aromaticBonds);
    if (atomFlags != peer.aromaticAtoms || bondFlags != peer.aromaticBonds) {
      differences.push_back(peer.name);
    }
  }
  EXPECT_EQ(differences, knownDifferences);
  EXPECT_GE(agreeingAtoms, atoms * 0.996) << agreeingAtoms << " of " << atoms << " atoms";
  EXPECT_GE(agreeingBonds, bonds * 0.996) << agreeingBonds << " of " << bonds << " bonds";
}

}  // namespace

}  // namespace qzrdkitaromaticity_test
