// Conformer torsions against RDKit's GetDihedralRad and SetDihedralRad on the same embedded
// coordinates (tests/data/chem/model/rdkit_torsions.json, written by make_rdkit_torsions.py beside
// it), in double and single precision, and the refusals: ring bonds, unbonded or coinciding axis
// atoms, a far atom off the moving side, null and foreign atoms.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include "chem/model/qzconfbase.h"
#include "chem/model/qzconftorsion.h"
#include "chem/model/qzgeometryhelpers.h"
#include "chem/model/qzgraphmolecule.h"
#include "chem/model/qzmcmolecule.h"
#include "chem/model/qzringperception.h"
#include "chem/model/qztorsion.h"
#include "tests/chem/model/qzmcmoltesting.h"
#include "tests/chem/model/qzmoltesting.h"
#include "tests/chem/qzfixturetesting.h"  // for QZFixtureTesting::LoadFixture

namespace qzconftorsion_test {

using namespace QZChem;
using namespace QZMCMolTesting;

namespace {

// One dihedral of a fixture molecule. The atoms are positions in OracleMolecule::atoms, before is
// the angle on the untouched coordinates, target the angle to set, and after holds every atom's
// position once it is set. For ring rows after stays empty, because no turn is expected there.
struct OracleTorsion {
  uint32_t atoms[4];
  double target, before;
  bool ring;
  std::vector<std::array<double, 3>> after;
};

// Bonds, coords and torsions all refer to atoms by position in the atoms list, so the fixture
// order must survive loading and building.
struct OracleMolecule {
  std::string name;
  std::vector<uint32_t> atoms;
  std::vector<QZMolTesting::BondSpec> bonds;
  std::vector<std::array<double, 3>> coords;
  std::vector<OracleTorsion> torsions;
};

std::vector<std::array<double, 3>> ReadPoints(const rapidjson::Value& array) {
  std::vector<std::array<double, 3>> points;
  for (const rapidjson::Value& point : array.GetArray()) {
    points.push_back({point[0].GetDouble(), point[1].GetDouble(), point[2].GetDouble()});
  }
  return points;
}

// Returns an empty list when the fixture cannot be loaded; the size check in CompareWithOracle
// turns that into a failure instead of a loop that tests nothing.
std::vector<OracleMolecule> LoadOracle() {
  rapidjson::Document document;
  std::vector<OracleMolecule> molecules;
  if (!QZFixtureTesting::LoadFixture("chem/model/rdkit_torsions.json", document)) return molecules;
  for (const rapidjson::Value& entry : document["molecules"].GetArray()) {
    OracleMolecule mol;
    mol.name = entry["name"].GetString();
    for (const rapidjson::Value& atom : entry["atoms"].GetArray())
      mol.atoms.push_back(atom.GetUint());
    for (const rapidjson::Value& bond : entry["bonds"].GetArray()) {
      mol.bonds.push_back({bond[0].GetUint(), bond[1].GetUint(), bond[2].GetUint()});
    }
    mol.coords = ReadPoints(entry["coords"]);
    for (const rapidjson::Value& row : entry["torsions"].GetArray()) {
      OracleTorsion torsion{};
      for (int i = 0; i < 4; ++i) torsion.atoms[i] = row["atoms"][i].GetUint();
      torsion.target = row["target"].GetDouble();
      torsion.before = row["before"].GetDouble();
      torsion.ring = row["ring"].GetBool();
      if (!torsion.ring) torsion.after = ReadPoints(row["after"]);
      mol.torsions.push_back(torsion);
    }
    molecules.push_back(mol);
  }
  return molecules;
}

// The difference of two angles, wrapped into (-pi, pi], so that +pi and -pi agree.
double AngleGap(double a, double b) {
  // The remainder picks the nearest multiple of 2 pi: for 3.1 and -3.1 the raw difference 6.2
  // becomes about -0.083, the short way round.
  return std::remainder(a - b, 2 * M_PI);
}

// Holds a molecule of coordinate type T and its atoms in fixture order, so atoms[i] pairs with
// coords[i] and after[i].
template <class T>
struct Built {
  QZMCMolOf<T> mol;
  std::vector<QZAtomBase*> atoms;

  explicit Built(const OracleMolecule& oracle) {
    atoms = QZMolTesting::Build(mol, oracle.atoms, oracle.bonds);
    for (size_t i = 0; i < atoms.size(); ++i) {
      SetXyzDouble(mol, atoms[i], oracle.coords[i][0], oracle.coords[i][1], oracle.coords[i][2]);
    }
  }
  // The trailing 0 is only a starting value; GetTorsion overwrites it with the measured angle.
  QZTorsion Torsion(const OracleTorsion& row) const {
    return {atoms[row.atoms[0]], atoms[row.atoms[1]], atoms[row.atoms[2]], atoms[row.atoms[3]], 0};
  }
};

template <class T>
void CompareWithOracle(double tolerance) {
  const std::vector<OracleMolecule> oracle = LoadOracle();
  ASSERT_EQ(oracle.size(), 5u);
  for (const OracleMolecule& molecule : oracle) {
    for (size_t row = 0; row < molecule.torsions.size(); ++row) {
      SCOPED_TRACE(molecule.name + " torsion " + std::to_string(row));
      const OracleTorsion& expected = molecule.torsions[row];
      // Each row gets a new molecule, since the fixture's after positions start from the embedded
      // coordinates and an earlier turn would spoil them.
      Built<T> built(molecule);
      QZTorsion torsion = built.Torsion(expected);
      QZConfBase* conf = built.mol.GetActive();
      EXPECT_NEAR(AngleGap(conf->GetTorsion(torsion), expected.before), 0, tolerance);
      // The record overload also stores the angle it returns. Both sides come from the same
      // calculation on the same coordinates, so exact equality holds.
      EXPECT_EQ(torsion.value, conf->GetTorsion(torsion));
      // The target goes in only after the reads above, because every GetTorsion call on this
      // record replaces its value.
      torsion.value = expected.target;
      ASSERT_EQ(conf->SetTorsion(torsion), !expected.ring);
      if (expected.ring) {
        // A refused turn must leave the atoms in place. The tolerance covers the rounding of the
        // fixture's doubles when they are stored as T.
        for (size_t i = 0; i < built.atoms.size(); ++i) {
          EXPECT_NEAR(XyzOf(*conf, built.atoms[i])[0], molecule.coords[i][0], tolerance);
        }
        continue;
      }
      // Compared with expected.target and not torsion.value, which this very call overwrites with
      // the measured angle.
      EXPECT_NEAR(AngleGap(conf->GetTorsion(torsion), expected.target), 0, tolerance);
      // Every atom is compared, the still ones too: turning the wrong side of the bond would give
      // the right angle but the wrong positions.
      for (size_t i = 0; i < built.atoms.size(); ++i) {
        SCOPED_TRACE(i);
        const std::array<double, 3> xyz = XyzOf(*conf, built.atoms[i]);
        for (int axis = 0; axis < 3; ++axis)
          EXPECT_NEAR(xyz[axis], expected.after[i][axis], tolerance);
      }
    }
  }
}

TEST(ConfTorsion, DoubleConformerMatchesRDKit) {
  CompareWithOracle<double>(1e-9);
}
// The tolerance stays at the double test's 1e-9, since the expected numbers are themselves read as
// doubles.
TEST(ConfTorsion, LongDoubleConformerMatchesRDKit) {
  CompareWithOracle<long double>(1e-9);
}
// Floats between 4 and 8 lie about 4.8e-7 apart, so 2e-5 leaves room for some forty such steps of
// accumulated rounding.
TEST(ConfTorsion, FloatConformerMatchesRDKit) {
  CompareWithOracle<float>(2e-5);
}
TEST(ConfTorsion, HalfConformerMatchesRDKitRoughly) {
  CompareWithOracle<QZPlatform::QZHalfFloat>(2e-2);
}

// Butane with hydrogens from the fixture: atoms 0-3 are the carbons.
OracleMolecule Butane() {
  return LoadOracle().front();
}

TEST(ConfTorsion, PerceivedRingBondIsRefused) {
  const OracleMolecule ringed = LoadOracle()[3];
  Built<double> built(ringed);
  // Rings are perceived explicitly before the turn, whereas CompareWithOracle calls SetTorsion
  // without this step; the refusal has to be the same either way.
  QZPerceiveRings(built.mol);
  const QZTorsion torsion = built.Torsion(ringed.torsions[0]);
  EXPECT_FALSE(built.mol.GetActive()->SetTorsion(torsion));
}

TEST(ConfTorsion, RefusalsLeaveTheCoordinatesAlone) {
  const OracleMolecule butane = Butane();
  Built<double> built(butane);
  const std::vector<QZAtomBase*>& a = built.atoms;
  QZConfBase* conf = built.mol.GetActive();
  QZGraphMolecule other;
  QZAtomBase* stranger = other.NewAtom(6);
  struct Row {
    const char* what;
    QZAtomBase *first, *second, *third, *fourth;
  };
  // The carbons form the chain 0-1-2-3. Turning about 1-2 moves the side of atom 2, so atom 0
  // cannot serve as the fourth atom, nor atom 3 as the first.
  const std::vector<Row> rows = {
      {"b and c not bonded", a[0], a[1], a[3], a[2]},
      {"d off the moving side", a[0], a[1], a[2], a[0]},
      {"a on the moving side", a[3], a[1], a[2], a[3]},
      {"null atom", nullptr, a[1], a[2], a[3]},
      {"foreign atom", stranger, a[1], a[2], a[3]},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_FALSE(conf->SetTorsion(row.first, row.second, row.third, row.fourth, 1.0));
    for (size_t i = 0; i < a.size(); ++i) {
      // Exact equality is meant: a double conformer holds the fixture values unrounded, and a
      // refusal may not write even a tiny change.
      EXPECT_EQ(XyzOf(*conf, a[i]), butane.coords[i]);
    }
  }
  // Puts atom 2 on top of atom 1, leaving the axis without a direction. This comes last because it
  // alters the coordinates that the loop compares with the fixture.
  SetXyzDouble(*conf, a[2], butane.coords[1][0], butane.coords[1][1], butane.coords[1][2]);
  EXPECT_FALSE(conf->SetTorsion(a[0], a[1], a[2], a[3], 1.0));
}

TEST(ConfTorsion, MissingAtomGivesTheNoTorsionValue) {
  Built<float> built(Butane());
  const QZConfBase* conf = built.mol.GetActive();
  EXPECT_EQ(conf->GetTorsion(nullptr, built.atoms[1], built.atoms[2], built.atoms[3]), QZNoTorsion);
  // This is the largest finite float widened to double, far outside the range of any real angle in
  // radians.
  EXPECT_EQ(QZNoTorsion, 3.4028234663852886e38);
  QZTorsion record{built.atoms[0], built.atoms[1], built.atoms[2], nullptr, 0};
  EXPECT_EQ(conf->GetTorsion(record), QZNoTorsion);
  // The record receives the no-torsion value as well, so its earlier 0 cannot be mistaken for a
  // measured angle.
  EXPECT_EQ(record.value, QZNoTorsion);
}

TEST(ConfTorsion, NewConformerWithTorsionsLeavesTheSourceAlone) {
  const OracleMolecule butane = Butane();
  Built<double> built(butane);
  QZConfBase* source = built.mol.GetActive();
  // The source is marked deleted first, to show that its coordinates can still be copied and that
  // the new conformer does not inherit the mark.
  built.mol.DeleteConf(source);
  const std::vector<QZTorsion> torsions = {
      {built.atoms[0], built.atoms[1], built.atoms[2], built.atoms[3], butane.torsions[0].target}};
  QZConfBase* turned = built.mol.NewConf(*source, torsions);
  ASSERT_NE(turned, nullptr);
  EXPECT_FALSE(turned->IsDeleted());
  // Index 1 shows that the deleted source still counts in the numbering.
  EXPECT_EQ(turned->GetIdx(), 1u);
  EXPECT_EQ(built.mol.GetActive(), turned);
  for (size_t i = 0; i < built.atoms.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(XyzOf(*source, built.atoms[i]), butane.coords[i]);
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(XyzOf(*turned, built.atoms[i])[axis], butane.torsions[0].after[i][axis], 1e-9);
    }
  }
}

}  // namespace

}  // namespace qzconftorsion_test
