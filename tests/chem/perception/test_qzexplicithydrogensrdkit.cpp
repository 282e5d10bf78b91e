// Hydrogen placement on the 500 heavy-atom molecules of rdkit_druglike.json (RDKit-embedded 3D
// structures with RDKit's bonds, charges and hydrogen counts): every molecule completes, every
// X-H length is the table's, every H-X-Y angle lies within a few degrees of the angle the
// placement aims at (180 degrees for a linear centre; centres in three- and four-rings, whose
// ring angles no ideal figure fits, are only counted), and no hydrogen comes within 1 angstrom of
// a heavy atom other than its own.
// RDKit's AddHs(addCoords=True) on the same coordinates (explicithydrogens_rdkit.json, written by
// make_explicithydrogens_rdkit.py beside it) is an independent look at the lengths: the test
// prints the mean difference per hydrogen, and how far each of our hydrogens lies from the nearest
// of RDKit's on the same atom (methyl and hydroxyl rotations may differ), and only requires the
// same hydrogen count per atom.
#include <gtest/gtest.h>
#include <rapidjson/document.h>  // for rapidjson::Document, rapidjson::Value

#include <algorithm>  // for std::max
#include <cmath>      // for std::fabs
#include <cstdio>     // for std::printf
#include <string>     // for std::string
#include <vector>     // for std::vector

#include "chem/model/qzatombase.h"                    // for QZChem::QZAtomBase
#include "chem/model/qzringofsize.h"                  // for QZChem::QZAtomGetRingOfSize
#include "chem/model/qzringperception.h"              // for QZChem::QZPerceiveRings
#include "chem/perception/qzaromaticity.h"            // for QZChem::QZAssignAromaticFlags
#include "chem/perception/qzaromodel.h"               // for QZChem::QZAroModel
#include "chem/perception/qzexplicithydrogens.h"      // for QZChem::QZAddExplicitHydrogens
#include "chem/perception/qzhybridization.h"          // for QZChem::QZGetHybridization
#include "foundation/qziterhandle.h"                  // for QZSystem::QZIterHandle
#include "tests/chem/perception/qzhydrogentesting.h"  // for QZHydrogenTesting::Molecule
#include "tests/chem/qzfixturetesting.h"              // for QZFixtureTesting::LoadFixture

namespace qzexplicithydrogensrdkit_test {

namespace {

using QZChem::QZAtomBase;
using QZHydrogenTesting::Degrees;
using QZHydrogenTesting::Distance;
using QZHydrogenTesting::Molecule;
using QZHydrogenTesting::Point;

constexpr double Pi = 3.141592653589793;
// Only the first hydrogen of a centre sits at the aimed angle exactly; the others complete an
// ideal figure around heavy neighbours whose own angles are those of the embedded structure: the
// CH of a five-ring (ring angle near 106 degrees) is 127 degrees from its ring neighbours.
constexpr double AngleToleranceDegrees = 8.5;

bool InSmallRing(QZAtomBase* atom) {
  std::vector<QZAtomBase*> ring;
  return QZChem::QZAtomGetRingOfSize(atom, 3, ring) || QZChem::QZAtomGetRingOfSize(atom, 4, ring);
}

uint32_t Hybridization(const QZAtomBase& atom) {
  return atom.GetHyb() != 0 ? atom.GetHyb() : QZChem::QZGetHybridization(atom);
}

// The fixture's heavy atoms with RDKit's bonds, neutral charges and hydrogen counts (implicit),
// rings and aromaticity perceived as after a read.
void Build(Molecule& m, const rapidjson::Value& entry) {
  const rapidjson::Value& coords = entry["coords"];
  for (rapidjson::SizeType i = 0; i < entry["atoms"].Size(); ++i) {
    QZAtomBase* atom = m.Add(entry["atoms"][i].GetUint(),
                             {coords[i][0].GetFloat(), coords[i][1].GetFloat(),
                              coords[i][2].GetFloat()},
                             entry["hcounts"][i].GetUint());
    atom->SetFormalCharge(entry["charges"][i].GetInt());
  }
  for (const rapidjson::Value& bond : entry["bonds"].GetArray()) {
    m.Bond(bond[0].GetUint(), bond[1].GetUint(), bond[2].GetUint());
  }
  QZChem::QZPerceiveRings(m.mol);
  QZChem::QZAssignAromaticFlags(m.mol, QZChem::QZAroModel::Quorvane);
}

struct Tally {
  uint32_t molecules = 0, hydrogens = 0, angles = 0, within3 = 0, smallRingAngles = 0;
  double worstLength = 0.0, worstAngle = 0.0, closestHeavy = 1e9;
  double rdkitDifference = 0.0;  // sum over hydrogens of |our X-H length - RDKit's|
  double rdkitGap = 0.0;         // sum over hydrogens of the distance to RDKit's nearest
  uint32_t rdkitClose = 0;       // hydrogens within 0.3 angstrom of one of RDKit's
  std::vector<std::string> failures;
};

void CheckMolecule(const rapidjson::Value& entry, const rapidjson::Value& rdkit, Tally& tally) {
  Molecule m;
  Build(m, entry);
  const size_t heavyCount = m.atoms.size();
  // RDKit's hydrogens: count and mean X-H length per heavy atom.
  std::vector<uint32_t> rdkitCount(heavyCount, 0);
  std::vector<double> rdkitLength(heavyCount, 0.0);
  std::vector<std::vector<Point>> rdkitPoints(heavyCount);
  for (const rapidjson::Value& h : rdkit["hydrogens"].GetArray()) {
    const uint32_t parent = h[0].GetUint();
    const Point at{h[1].GetFloat(), h[2].GetFloat(), h[3].GetFloat()};
    ++rdkitCount.at(parent);
    rdkitLength.at(parent) += Distance(at, m.At(parent));
    rdkitPoints.at(parent).push_back(at);
  }
  const std::string smiles = entry["smiles"].GetString();
  if (!QZChem::QZAddExplicitHydrogens(m.mol, false, true)) tally.failures.push_back(smiles);
  ++tally.molecules;

  for (uint32_t x = 0; x < heavyCount; ++x) {
    const QZAtomBase& centre = *m[x];
    const std::vector<QZAtomBase*> hydrogens = m.Hydrogens(x);
    EXPECT_EQ(hydrogens.size(), rdkitCount[x]) << smiles << " atom " << x;
    const uint32_t hybridization = Hybridization(centre);
    const double length = QZChem::QZHydrogenBondLength(centre, hybridization);
    for (const QZAtomBase* h : hydrogens) {
      ++tally.hydrogens;
      const Point at = m.At(h);
      const double d = Distance(at, m.At(x));
      tally.worstLength = std::max(tally.worstLength, std::fabs(d - length));
      if (rdkitCount[x] != 0) {
        tally.rdkitDifference += std::fabs(d - rdkitLength[x] / rdkitCount[x]);
        double nearest = 1e9;
        for (const Point& theirs : rdkitPoints[x]) nearest = std::min(nearest, Distance(at, theirs));
        tally.rdkitGap += nearest;
        if (nearest <= 0.3) ++tally.rdkitClose;
      }
      for (QZSystem::QZIterHandle<QZAtomBase> y(centre.GetAtoms()); y; ++y) {
        if (*y == h) continue;
        const double aimed = hybridization == 1
                                 ? 180.0
                                 : QZChem::QZHydrogenBondAngle(centre, **y, hybridization) * 180.0 / Pi;
        const double off = std::fabs(Degrees(at, m.At(x), m.At(*y)) - aimed);
        if (InSmallRing(m[x])) {
          ++tally.smallRingAngles;
          continue;
        }
        ++tally.angles;
        if (off <= 3.0) ++tally.within3;
        tally.worstAngle = std::max(tally.worstAngle, off);
        EXPECT_LE(off, AngleToleranceDegrees)
            << smiles << " H on atom " << x << " against atom " << (*y)->GetIdx();
      }
      for (size_t other = 0; other < heavyCount; ++other) {
        if (other == x) continue;
        const double gap = Distance(at, m.At(static_cast<uint32_t>(other)));
        tally.closestHeavy = std::min(tally.closestHeavy, gap);
        EXPECT_GE(gap, 1.0) << smiles << " H on atom " << x << " near atom " << other;
      }
    }
  }
}

TEST(ExplicitHydrogensRDKit, PlacementOnEmbeddedDrugLikeMolecules) {
  rapidjson::Document druglike, rdkit;
  ASSERT_TRUE(QZFixtureTesting::LoadFixture("chem/perception/rdkit_druglike.json", druglike));
  ASSERT_TRUE(
      QZFixtureTesting::LoadFixture("chem/perception/explicithydrogens_rdkit.json", rdkit));
  const rapidjson::Value& entries = druglike["molecules"];
  Tally tally;
  for (const rapidjson::Value& placed : rdkit["molecules"].GetArray()) {
    const rapidjson::Value& entry = entries[placed["entry"].GetUint()];
    ASSERT_FALSE(entry["hydrogens"].GetBool());
    CheckMolecule(entry, placed, tally);
  }
  EXPECT_EQ(tally.molecules, 500u);
  EXPECT_TRUE(tally.failures.empty()) << tally.failures.size() << " molecules incomplete, first "
                                      << (tally.failures.empty() ? "" : tally.failures[0]);
  EXPECT_LT(tally.worstLength, 1e-5);
  std::printf(
      "hydrogen placement: %u molecules, %u hydrogens, %u H-X-Y angles (%.1f%% within 3 deg, "
      "worst %.2f deg off the aim; %u more at three- and four-ring centres); worst length error "
      "%.2g A, closest heavy atom %.3f A; mean |X-H length - RDKit's| %.4f A; mean distance to "
      "RDKit's nearest hydrogen %.3f A, %.1f%% within 0.3 A\n",
      tally.molecules, tally.hydrogens, tally.angles,
      tally.angles ? 100.0 * tally.within3 / tally.angles : 0.0, tally.worstAngle,
      tally.smallRingAngles, tally.worstLength,
      tally.closestHeavy, tally.hydrogens ? tally.rdkitDifference / tally.hydrogens : 0.0,
      tally.hydrogens ? tally.rdkitGap / tally.hydrogens : 0.0,
      tally.hydrogens ? 100.0 * tally.rdkitClose / tally.hydrogens : 0.0);
}

}  // namespace

}  // namespace qzexplicithydrogensrdkit_test
