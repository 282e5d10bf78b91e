// Perception from coordinates alone against RDKit on about 500 drug-like molecules
// (tests/data/chem/perception/rdkit_druglike.json, written by make_rdkit_druglike.py beside it):
// connectivity, rings, bond orders from 3D, implicit hydrogens and formal charges run as a reader
// runs them. The bond graph must be RDKit's for every molecule. Bond orders, charges and hydrogen
// counts are compared per atom, against RDKit's molecule after the near-neutral-pH model for
// heavy-atom files and against the neutral molecule when the file keeps its hydrogens; the
// fraction of molecules agreeing on every atom must stay above a floor, and the test prints it with
// the disagreements counted by functional group.
//
// What counts as agreement: each atom's formal charge, total hydrogen count and sum of bond orders.
// The sum does not depend on the Kekule form chosen for an aromatic ring, so two Kekule forms of
// one ring agree. The terminal atoms of one element on one centre (the oxygens of a carboxylate,
// sulfonate or nitro group, the nitrogens of an amidinium) are compared as a set, since the peer's
// choice among such resonance forms is arbitrary. A nitro group written N(=O)=O is compared as
// [N+](=O)[O-]: one group in two notations.
#include <gtest/gtest.h>
#include <rapidjson/document.h>  // for rapidjson::Document, rapidjson::Value

#include <algorithm>  // for std::sort, std::min, std::max
#include <cstdint>    // for uint32_t
#include <cstdio>     // for std::printf
#include <map>        // for std::map
#include <set>        // for std::set
#include <string>     // for std::string
#include <tuple>      // for std::tie
#include <utility>    // for std::pair
#include <vector>     // for std::vector

#include "chem/model/qzatombase.h"                        // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"                        // for QZChem::QZBondBase
#include "chem/model/qzringperception.h"                  // for QZChem::QZPerceiveRings
#include "chem/perception/qzbondorders3d.h"               // for QZChem::QZAssignBondOrdersFrom3D
#include "chem/perception/qzconnectivity.h"               // for QZChem::QZDetermineConnectivity
#include "chem/perception/qzformalcharges.h"              // for QZAssignFormalChargesFromValence
#include "chem/perception/qzimplicith.h"                  // for QZChem::QZAssignImplicitHCounts
#include "foundation/qziterhandle.h"                      // for QZSystem::QZIterHandle
#include "tests/chem/perception/qzconnectivitytesting.h"  // for QZConnectivityTesting::Molecule
#include "tests/chem/qzfixturetesting.h"                  // for QZFixtureTesting::LoadFixture

namespace qzperceptiontruth_test {

namespace {

using QZConnectivityTesting::Molecule;
using QZConnectivityTesting::Pair;

constexpr uint32_t H = 1, N = 7, O = 8;

struct AtomState {
  int charge;
  uint32_t hydrogens;
  uint32_t valence;  // sum of the orders of the atom's bonds

  bool operator==(const AtomState& other) const {
    return charge == other.charge && hydrogens == other.hydrogens && valence == other.valence;
  }
  bool operator<(const AtomState& other) const {
    return std::tie(charge, hydrogens, valence) <
           std::tie(other.charge, other.hydrogens, other.valence);
  }
};

// One molecule of the fixture with the answer to compare with.
struct Expected {
  std::string smiles;
  std::vector<uint32_t> elements;
  std::vector<Pair> bonds;  // sorted (smaller, larger) atom-index pairs
  std::vector<AtomState> states;
  std::vector<uint32_t> groups;
};

Expected ReadExpected(const rapidjson::Value& entry, const char* chargesKey,
                      const char* hydrogensKey) {
  Expected expected;
  expected.smiles = entry["smiles"].GetString();
  for (const rapidjson::Value& z : entry["atoms"].GetArray()) expected.elements.push_back(z.GetUint());
  const size_t n = expected.elements.size();
  std::vector<uint32_t> valences(n, 0);
  for (const rapidjson::Value& bond : entry["bonds"].GetArray()) {
    const uint32_t a = bond[0].GetUint(), b = bond[1].GetUint(), order = bond[2].GetUint();
    expected.bonds.emplace_back(std::min(a, b), std::max(a, b));
    valences.at(a) += order;
    valences.at(b) += order;
  }
  std::sort(expected.bonds.begin(), expected.bonds.end());
  for (size_t i = 0; i < n; ++i) {
    expected.states.push_back({entry[chargesKey][i].GetInt(), entry[hydrogensKey][i].GetUint(),
                               valences[i]});
    expected.groups.push_back(entry["groups"][i].GetUint());
  }
  return expected;
}

// The molecule as a reader of a coordinates-only file leaves it.
void Perceive(Molecule& molecule) {
  QZChem::QZDetermineConnectivity(molecule.mol, false);
  QZChem::QZPerceiveRings(molecule.mol);
  QZChem::QZAssignBondOrdersFrom3D(molecule.mol);
  QZChem::QZAssignImplicitHCounts(molecule.mol);
  QZChem::QZAssignFormalChargesFromValence(molecule.mol);
}

// A nitrogen with exactly two terminal oxygens, both doubly bonded, and no charge.
bool IsPentavalentNitro(const QZChem::QZAtomBase& atom) {
  if (atom.GetAtomicNum() != N || atom.GetFormalCharge() != 0) return false;
  uint32_t doubleOxygens = 0, terminalOxygens = 0;
  for (QZSystem::QZIterHandle<QZChem::QZBondBase> bond(atom.GetBonds()); bond; ++bond) {
    const QZChem::QZAtomBase* other = bond->GetNbr(&atom);
    if (other->GetAtomicNum() != O || other->GetExplicitDegree() != 1) continue;
    ++terminalOxygens;
    if (bond->GetOrder() == 2) ++doubleOxygens;
  }
  return terminalOxygens == 2 && doubleOxygens == 2;
}

// Per-atom states of the perceived molecule, nitro groups in the charge-separated notation;
// nitroGroups counts the groups rewritten.
std::vector<AtomState> PerceivedStates(const Molecule& molecule, uint32_t& nitroGroups) {
  std::vector<AtomState> states;
  for (const QZChem::QZAtomBase* atom : molecule.atoms) {
    states.push_back({atom->GetFormalCharge(), atom->GetTotalHCount(), atom->GetExplicitValence()});
  }
  for (const QZChem::QZAtomBase* atom : molecule.atoms) {
    if (!IsPentavalentNitro(*atom)) continue;
    ++nitroGroups;
    states[atom->GetIdx()] = {1, 0, 4};
    for (QZSystem::QZIterHandle<QZChem::QZAtomBase> nbr(atom->GetAtoms()); nbr; ++nbr) {
      if (nbr->GetAtomicNum() == O && nbr->GetExplicitDegree() == 1) {
        states[nbr->GetIdx()] = {-1, 0, 1};
        break;
      }
    }
  }
  return states;
}

// Atoms whose perceived state disagrees with the expected one. Terminal non-hydrogen atoms are
// compared as the sorted states of the terminal atoms of their element on their centre; when such
// a set differs, all of its atoms disagree.
std::vector<uint32_t> DisagreeingAtoms(const Expected& expected,
                                       const std::vector<AtomState>& perceived) {
  const size_t n = expected.elements.size();
  std::vector<uint32_t> heavyDegree(n, 0), centre(n, 0);
  for (const Pair& bond : expected.bonds) {
    if (expected.elements[bond.second] != H) ++heavyDegree[bond.first], centre[bond.first] = bond.second;
    if (expected.elements[bond.first] != H) ++heavyDegree[bond.second], centre[bond.second] = bond.first;
  }
  std::map<std::pair<uint32_t, uint32_t>, std::vector<uint32_t>> terminalSets;
  std::vector<uint32_t> disagreeing;
  for (uint32_t i = 0; i < n; ++i) {
    if (expected.elements[i] != H && heavyDegree[i] == 1) {
      terminalSets[{centre[i], expected.elements[i]}].push_back(i);
    } else if (!(perceived[i] == expected.states[i])) {
      disagreeing.push_back(i);
    }
  }
  for (const auto& terminalSet : terminalSets) {
    std::vector<AtomState> ours, theirs;
    for (uint32_t i : terminalSet.second) {
      ours.push_back(perceived[i]);
      theirs.push_back(expected.states[i]);
    }
    std::sort(ours.begin(), ours.end());
    std::sort(theirs.begin(), theirs.end());
    if (ours == theirs) continue;
    disagreeing.insert(disagreeing.end(), terminalSet.second.begin(), terminalSet.second.end());
  }
  std::sort(disagreeing.begin(), disagreeing.end());
  return disagreeing;
}

// Net charge and total hydrogen count.
std::pair<int, uint32_t> Totals(const std::vector<AtomState>& states) {
  std::pair<int, uint32_t> totals{0, 0};
  for (const AtomState& state : states) {
    totals.first += state.charge;
    totals.second += state.hydrogens;
  }
  return totals;
}

// The first way in which an atom disagrees: bond orders, then charge, then hydrogens.
const char* DisagreementKind(const AtomState& ours, const AtomState& theirs) {
  if (ours.valence != theirs.valence) return "bond orders";
  if (ours.charge != theirs.charge) return "charge";
  return "hydrogens";
}

struct Tally {
  uint32_t molecules = 0, graphsAgreeing = 0, ordersAgreeing = 0, fullyAgreeing = 0;
  // molecules whose net charge and hydrogen total agree, whatever atoms carry them: agreement up
  // to tautomers and charge placement
  uint32_t totalsAgreeing = 0;
  uint32_t nitroGroups = 0;
  // molecules with at least one disagreeing atom, by kind and functional group
  std::map<std::string, uint32_t> byCategory;

  double Rate() const { return molecules == 0 ? 0.0 : double(fullyAgreeing) / molecules; }
};

// Perceives every fixture molecule whose hydrogens flag is withHydrogens and compares it with the
// answer under chargesKey and hydrogensKey.
Tally CompareAll(const rapidjson::Document& document, bool withHydrogens, const char* chargesKey,
                 const char* hydrogensKey) {
  std::vector<std::string> groupNames;
  for (const rapidjson::Value& name : document["groups"].GetArray()) {
    groupNames.push_back(name.GetString());
  }
  Tally tally;
  for (const rapidjson::Value& entry : document["molecules"].GetArray()) {
    if (entry["hydrogens"].GetBool() != withHydrogens) continue;
    const Expected expected = ReadExpected(entry, chargesKey, hydrogensKey);
    SCOPED_TRACE(expected.smiles);
    ++tally.molecules;
    Molecule molecule;
    const rapidjson::Value& coords = entry["coords"];
    for (uint32_t i = 0; i < expected.elements.size(); ++i) {
      molecule.Add(expected.elements[i], coords[i][0].GetFloat(), coords[i][1].GetFloat(),
                   coords[i][2].GetFloat());
    }
    Perceive(molecule);
    const std::vector<Pair> bonds = molecule.Bonds();
    EXPECT_EQ(bonds, expected.bonds) << "bond graph of " << expected.smiles;
    if (bonds != expected.bonds) {
      ++tally.byCategory["bond graph"];
      continue;
    }
    ++tally.graphsAgreeing;
    const std::vector<AtomState> perceived = PerceivedStates(molecule, tally.nitroGroups);
    const std::vector<uint32_t> disagreeing = DisagreeingAtoms(expected, perceived);
    std::set<std::string> categories;
    bool ordersAgree = true;
    std::string detail;
    for (uint32_t i : disagreeing) {
      const AtomState& ours = perceived[i];
      const AtomState& theirs = expected.states[i];
      const std::string kind = DisagreementKind(ours, theirs);
      ordersAgree = ordersAgree && ours.valence == theirs.valence;
      categories.insert(kind + " at " + groupNames.at(expected.groups[i]));
      detail += " " + std::to_string(i) + ":" + std::to_string(expected.elements[i]) + " (" +
                std::to_string(ours.charge) + "," + std::to_string(ours.hydrogens) + "," +
                std::to_string(ours.valence) + ")/(" + std::to_string(theirs.charge) + "," +
                std::to_string(theirs.hydrogens) + "," + std::to_string(theirs.valence) + ")";
    }
    if (ordersAgree) ++tally.ordersAgreeing;
    if (Totals(perceived) == Totals(expected.states)) ++tally.totalsAgreeing;
    if (disagreeing.empty()) {
      ++tally.fullyAgreeing;
      continue;
    }
    for (const std::string& category : categories) ++tally.byCategory[category];
    std::printf("disagrees: %s atom:Z (charge,H,valence ours)/(RDKit):%s\n",
                expected.smiles.c_str(), detail.c_str());
  }
  return tally;
}

void Print(const char* title, const Tally& tally) {
  std::printf("%s: %u molecules; bond graph agrees for %u, bond orders for %u, everything for %u "
              "(agreement rate %.3f), net charge and hydrogen total for %u; %u nitro groups "
              "written N(=O)=O\n",
              title, tally.molecules, tally.graphsAgreeing, tally.ordersAgreeing,
              tally.fullyAgreeing, tally.Rate(), tally.totalsAgreeing, tally.nitroGroups);
  for (const auto& category : tally.byCategory) {
    std::printf("  %4u molecules: %s\n", category.second, category.first.c_str());
  }
}

class QZPerceptionTruth : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QZFixtureTesting::LoadFixture("chem/perception/rdkit_druglike.json", document));
  }
  rapidjson::Document document;
};

// Heavy atoms only, the usual PDB-like case: RDKit's molecule after the near-neutral-pH model.
TEST_F(QZPerceptionTruth, HeavyAtomsAgainstPhModel) {
  const Tally tally = CompareAll(document, false, "ph_charges", "ph_hcounts");
  Print("heavy atoms, after the pH model", tally);
  EXPECT_GE(tally.molecules, 450u);
  EXPECT_EQ(tally.graphsAgreeing, tally.molecules);
  // measured 0.782
  EXPECT_GE(tally.Rate(), 0.75);
}

// Every hydrogen kept: the file states the protonation, so the answer is the neutral molecule.
TEST_F(QZPerceptionTruth, ExplicitHydrogensAgainstNeutralMolecule) {
  const Tally tally = CompareAll(document, true, "charges", "hcounts");
  Print("explicit hydrogens, neutral molecule", tally);
  EXPECT_GE(tally.molecules, 40u);
  EXPECT_EQ(tally.graphsAgreeing, tally.molecules);
  // measured 0.900
  EXPECT_GE(tally.Rate(), 0.85);
}

}  // namespace

}  // namespace qzperceptiontruth_test
