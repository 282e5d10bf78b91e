// Stereocentres and stereo double bonds against RDKit's potential stereo (Chem.FindPotentialStereo)
// on about 300 drug-like molecules of tests/data/chem/perception/rdkit_stereo.json (written by
// make_rdkit_stereo.py beside it), a tenth of them again with every hydrogen an atom. Our set of
// centres is the stereocentres plus the ring-stereo atoms; bonds are the stereogenic double bonds.
// The configurations are compared by RDKit itself (check_rdkit_stereo.py).
//
// Known differences, our own rules, counted and printed by kind:
// - bridgeheads whose ring neighbours are equivalent (bicyclo[2.2.2]octane, norbornane) are neither
//   centres nor ring-stereo atoms here: the bridges fix their arrangement;
// - in a cyclopropane with three equal substituents the middle atom is pseudo-asymmetric: a
//   ring-stereo candidate without a partner here, where RDKit counts it and not its neighbour;
// - the C=NH of a guanidine is a stereo double bond here (its ends differ), not for RDKit.
#include <gtest/gtest.h>
#include <rapidjson/document.h>  // for rapidjson::Document, rapidjson::Value

#include <algorithm>  // for std::sort, std::set_difference
#include <cstdint>    // for uint32_t
#include <cstdio>     // for std::printf
#include <iterator>   // for std::back_inserter
#include <map>        // for std::map
#include <string>     // for std::string
#include <utility>    // for std::pair
#include <vector>     // for std::vector

#include "chem/model/qzatombase.h"              // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"              // for QZChem::QZBondBase
#include "chem/model/qzelements.h"              // for QZChem::QZGetElementSymbol
#include "chem/model/qzgraphmolecule.h"         // for QZChem::QZGraphMolecule
#include "chem/stereo/qzstereoperception.h"     // for QZChem::QZPerceiveStereocenters, ...
#include "foundation/qziterhandle.h"            // for QZSystem::QZIterHandle
#include "tests/chem/qzfixturetesting.h"        // for QZFixtureTesting::LoadFixture
#include "tests/chem/stereo/qzstereotesting.h"  // for QZStereoTesting::FromTables, ...

namespace qzstereoperceptionpeer_test {

namespace {

using QZChem::QZAtomBase;
using QZChem::QZBondBase;
using Pair = std::pair<uint32_t, uint32_t>;

// Fraction of molecules whose centres and bonds both agree; measured 326 of 330 (0.9879), the rest
// being the known differences above (see the counts the test prints).
constexpr double AgreementFloor = 0.985;

struct StereoSets {
  std::vector<uint32_t> centres;  // positions in the fixture's atom rows
  std::vector<Pair> bonds;        // sorted position pairs
};

StereoSets Ours(QZChem::QZMolBase& mol) {
  const std::vector<QZAtomBase*> atoms = QZStereoTesting::Atoms(mol);
  std::map<const QZAtomBase*, uint32_t> position;
  for (uint32_t i = 0; i < atoms.size(); ++i) position[atoms[i]] = i;
  StereoSets sets;
  QZChem::QZPerceiveStereocenters(mol, false);
  for (uint32_t i = 0; i < atoms.size(); ++i) {
    if (atoms[i]->IsChiral()) sets.centres.push_back(i);
  }
  for (QZSystem::QZIterHandle<QZAtomBase> atom(QZChem::QZGetRingStereoAtoms(mol)); atom; ++atom) {
    sets.centres.push_back(position[*atom]);
  }
  for (QZSystem::QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    if (!bond->IsChiral()) continue;
    const uint32_t a = position[bond->GetBgn()], b = position[bond->GetEnd()];
    sets.bonds.emplace_back(std::min(a, b), std::max(a, b));
  }
  std::sort(sets.centres.begin(), sets.centres.end());
  std::sort(sets.bonds.begin(), sets.bonds.end());
  return sets;
}

StereoSets RDKits(const rapidjson::Value& entry) {
  StereoSets sets;
  for (const rapidjson::Value& atom : entry["centres"].GetArray())
    sets.centres.push_back(atom.GetUint());
  for (const rapidjson::Value& bond : entry["double_bonds"].GetArray()) {
    sets.bonds.emplace_back(bond[0].GetUint(), bond[1].GetUint());
  }
  std::sort(sets.centres.begin(), sets.centres.end());
  std::sort(sets.bonds.begin(), sets.bonds.end());
  return sets;
}

template <class T>
std::vector<T> Minus(const std::vector<T>& a, const std::vector<T>& b) {
  std::vector<T> rest;
  std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(rest));
  return rest;
}

// A centre's kind of difference: who has it, and on which element; a tertiary amine nitrogen is
// named apart.
std::string CentreKind(const char* who, const QZAtomBase& atom) {
  const bool tertiaryAmine = atom.IsNitrogen() && atom.GetTotalHCount() == 0;
  return std::string("centre, ") + who + ", " +
         (tertiaryAmine ? std::string("tertiary amine N")
                        : QZChem::QZGetElementSymbol(atom.GetAtomicNum()));
}

TEST(StereoPerceptionPeer, CentresAndDoubleBondsAgreeWithRDKit) {
  rapidjson::Document document;
  ASSERT_TRUE(QZFixtureTesting::LoadFixture("chem/perception/rdkit_stereo.json", document));
  const rapidjson::Value& molecules = document["molecules"];
  ASSERT_GE(molecules.Size(), 300u);
  std::map<std::string, std::vector<std::string>> kinds;  // kind: SMILES showing it
  uint32_t agreeing = 0, rdkitCentres = 0, rdkitBonds = 0;
  for (const rapidjson::Value& entry : molecules.GetArray()) {
    const std::string smiles = entry["smiles"].GetString();
    SCOPED_TRACE(smiles);
    QZChem::QZGraphMolecule mol;
    ASSERT_TRUE(QZStereoTesting::FromTables(mol, entry));
    const StereoSets ours = Ours(mol);
    const StereoSets theirs = RDKits(entry);
    rdkitCentres += static_cast<uint32_t>(theirs.centres.size());
    rdkitBonds += static_cast<uint32_t>(theirs.bonds.size());
    if (ours.centres == theirs.centres && ours.bonds == theirs.bonds) {
      ++agreeing;
      continue;
    }
    const std::vector<QZAtomBase*> atoms = QZStereoTesting::Atoms(mol);
    for (uint32_t i : Minus(ours.centres, theirs.centres)) {
      kinds[CentreKind("ours only", *atoms[i])].push_back(smiles);
    }
    for (uint32_t i : Minus(theirs.centres, ours.centres)) {
      kinds[CentreKind("RDKit only", *atoms[i])].push_back(smiles);
    }
    if (!Minus(ours.bonds, theirs.bonds).empty()) kinds["double bond, ours only"].push_back(smiles);
    if (!Minus(theirs.bonds, ours.bonds).empty())
      kinds["double bond, RDKit only"].push_back(smiles);
  }
  const double agreement = double(agreeing) / molecules.Size();
  std::printf(
      "stereo sets agree with RDKit on %u of %u molecules (%.2f%%; %u RDKit centres, %u "
      "RDKit double bonds); floor %.2f%%\n",
      agreeing, molecules.Size(), 100.0 * agreement, rdkitCentres, rdkitBonds,
      100.0 * AgreementFloor);
  for (const auto& [kind, examples] : kinds) {
    std::printf("  %s: %zu, e.g. %s\n", kind.c_str(), examples.size(), examples.front().c_str());
  }
  EXPECT_GE(agreement, AgreementFloor);
}

// Every molecule of the fixture goes through the 3D steps without a flat-centre failure: RDKit's
// embeddings are never flat at a centre.
TEST(StereoPerceptionPeer, EmbeddedCentresAreNeverFlat) {
  rapidjson::Document document;
  ASSERT_TRUE(QZFixtureTesting::LoadFixture("chem/perception/rdkit_stereo.json", document));
  for (const rapidjson::Value& entry : document["molecules"].GetArray()) {
    SCOPED_TRACE(entry["smiles"].GetString());
    QZChem::QZGraphMolecule mol;
    ASSERT_TRUE(QZStereoTesting::FromTables(mol, entry));
    EXPECT_TRUE(QZStereoTesting::PerceiveFrom3D(mol));
  }
}

}  // namespace

}  // namespace qzstereoperceptionpeer_test
