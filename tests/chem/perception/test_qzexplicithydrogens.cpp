// Explicit hydrogens on small hand-built molecules: the new atoms and bonds, the bond-length and
// angle tables, the orientation helpers, and the placed geometry checked by distances, angles and
// dihedrals around each centre (free centres, hydroxyl toward an acceptor, methyl on an aromatic
// ring, amide NH2, cumulene ends, tertiary CH) and the centres that cannot be completed.
#include "chem/perception/qzexplicithydrogens.h"

#include <gtest/gtest.h>

#include <cmath>   // for std::fabs, std::sqrt
#include <string>  // for std::string
#include <vector>  // for std::vector

#include "chem/model/qzatombase.h"                    // for QZChem::QZAtomBase
#include "chem/model/qzgeometry.h"                    // for QZChem::QZDihedralAngle
#include "chem/model/qzringperception.h"              // for QZChem::QZPerceiveRings
#include "chem/perception/residue/qzresidue.h"        // for QZChem::QZSetAtomResidue
#include "tests/chem/perception/qzhydrogentesting.h"  // for QZHydrogenTesting::Molecule

namespace qzexplicithydrogens_test {

namespace {

using QZChem::QZAtomBase;
using QZHydrogenTesting::Degrees;
using QZHydrogenTesting::Distance;
using QZHydrogenTesting::Molecule;
using QZHydrogenTesting::Point;

constexpr uint32_t H = 1, C = 6, N = 7, O = 8, P = 15, S = 16, Se = 34;
constexpr double Tetrahedral = 109.47122063449069;  // the ideal angle, arccos(-1/3)
constexpr double AngleTolerance = 0.01;             // degrees; float coordinates
constexpr double LengthTolerance = 1e-5;

double DihedralDegrees(const Point& a, const Point& b, const Point& c, const Point& d) {
  const double p0[3] = {a[0], a[1], a[2]}, p1[3] = {b[0], b[1], b[2]};
  const double p2[3] = {c[0], c[1], c[2]}, p3[3] = {d[0], d[1], d[2]};
  return QZChem::QZDihedralAngle(p0, p1, p2, p3) * 180.0 / 3.141592653589793;
}

// Every hydrogen of the centre at index: at length from it.
void ExpectLengths(const Molecule& m, uint32_t centre, double length) {
  for (const QZAtomBase* h : m.Hydrogens(centre)) {
    EXPECT_NEAR(Distance(m.At(h), m.At(centre)), length, LengthTolerance);
  }
}

TEST(ExplicitHydrogensMake, HydrogensBecomeAtomsAtTheParentPosition) {
  Molecule m;
  m.Add(N, {1.0f, 2.0f, 3.0f}, 3);
  EXPECT_TRUE(QZChem::QZMakeAtomHydrogensExplicit(m.mol, *m[0]));
  EXPECT_EQ(m[0]->GetImplicitHCount(), 0u);
  EXPECT_EQ(m.mol.NumAtoms(), 4u);
  const std::vector<QZAtomBase*> hydrogens = m.Hydrogens(0);
  ASSERT_EQ(hydrogens.size(), 3u);
  for (const QZAtomBase* h : hydrogens) {
    EXPECT_EQ(m.At(h), m.At(0u));
    EXPECT_EQ(m.mol.GetBond(m[0], h)->GetOrder(), 1u);
    EXPECT_EQ(h->GetImplicitHCount(), 0u);
  }
  // Nothing left to make explicit.
  EXPECT_TRUE(QZChem::QZMakeAtomHydrogensExplicit(m.mol, *m[0]));
  EXPECT_EQ(m.mol.NumAtoms(), 4u);
}

// A residue atom's new hydrogens get the residue and PDB names after their heavy atom.
TEST(ExplicitHydrogensMake, ResidueAtomsNameTheirHydrogens) {
  Molecule m;
  QZAtomBase* cb = m.Add(C, {0.0f, 0.0f, 0.0f}, 2);
  cb->SetName(" CB ");
  QZChem::QZResidue serine;
  serine.Name = "SER";
  QZChem::QZSetAtomResidue(*cb, serine);
  EXPECT_TRUE(QZChem::QZMakeAtomHydrogensExplicit(m.mol, *cb));
  std::vector<std::string> names;
  for (const QZAtomBase* h : m.Hydrogens(0)) {
    names.emplace_back(h->GetName());
    EXPECT_EQ(QZChem::QZGetAtomResidue(*h).Name, "SER");
  }
  EXPECT_EQ(names, (std::vector<std::string>{" HB2", " HB3"}));
}

// An atom of another molecule is refused and neither molecule changes.
TEST(ExplicitHydrogensMake, AtomOfAnotherMoleculeIsRefused) {
  Molecule m, other;
  other.Add(C, {0.0f, 0.0f, 0.0f}, 4);
  EXPECT_FALSE(QZChem::QZMakeAtomHydrogensExplicit(m.mol, *other[0]));
  EXPECT_EQ(m.mol.NumAtoms(), 0u);
  EXPECT_EQ(other.mol.NumAtoms(), 1u);
  EXPECT_EQ(other[0]->GetImplicitHCount(), 4u);
}

TEST(ExplicitHydrogensAdd, PolarOnlyTouchesHeteroAtoms) {
  Molecule m(0);
  m.Add(C, {0.0f, 0.0f, 0.0f}, 3);
  m.Add(O, {0.0f, 0.0f, 0.0f}, 1);
  m.Bond(0, 1);
  EXPECT_TRUE(QZChem::QZAddExplicitHydrogens(m.mol, true, true));
  EXPECT_EQ(m[0]->GetImplicitHCount(), 3u);
  EXPECT_EQ(m.Hydrogens(0).size(), 0u);
  EXPECT_EQ(m[1]->GetImplicitHCount(), 0u);
  EXPECT_EQ(m.Hydrogens(1).size(), 1u);
  EXPECT_TRUE(QZChem::QZAddExplicitHydrogens(m.mol, false, true));
  EXPECT_EQ(m.Hydrogens(0).size(), 3u);
  EXPECT_EQ(m.mol.NumAtoms(), 6u);
}

// A 2D molecule gets its hydrogens, but they stay on their parents.
TEST(ExplicitHydrogensAdd, TwoDimensionalMoleculeKeepsHydrogensUnplaced) {
  Molecule m(2);
  m.Add(C, {0.0f, 0.0f, 0.0f}, 3);
  m.Add(O, {1.4f, 0.3f, 0.0f}, 1);
  m.Bond(0, 1);
  EXPECT_TRUE(QZChem::QZAddExplicitHydrogens(m.mol, false, true));
  EXPECT_EQ(m.mol.NumAtoms(), 6u);
  for (uint32_t parent : {0u, 1u}) {
    for (const QZAtomBase* h : m.Hydrogens(parent)) EXPECT_EQ(m.At(h), m.At(parent));
  }
}

TEST(ExplicitHydrogensAdd, WithoutCoordinatesRequestedHydrogensStayOnTheirParent) {
  Molecule m;
  m.Add(O, {0.5f, 0.5f, 0.5f}, 2);
  EXPECT_TRUE(QZChem::QZAddExplicitHydrogens(m.mol, false, false));
  for (const QZAtomBase* h : m.Hydrogens(0)) EXPECT_EQ(m.At(h), m.At(0u));
}

TEST(ExplicitHydrogensLength, ByElementAndCarbonHybridization) {
  struct Row {
    uint32_t element, hybridization;
    double length;
  };
  const std::vector<Row> rows = {
      {1, 0, 0.75},  {3, 3, 1.6},   {53, 0, 1.6},  {77, 0, 1.6},  {5, 2, 1.2},   {6, 1, 1.06},
      {6, 2, 1.08},  {6, 3, 1.1},   {6, 0, 1.1},   {7, 2, 1.0},   {8, 3, 0.95},  {9, 3, 0.9},
      {11, 0, 1.89}, {14, 3, 1.48}, {15, 3, 1.42}, {16, 3, 1.3},  {17, 3, 1.27}, {26, 0, 1.61},
      {78, 0, 1.61}, {30, 0, 1.62}, {32, 3, 1.53}, {33, 3, 1.52}, {34, 3, 1.46}, {35, 3, 1.4},
      {42, 0, 1.68}, {75, 0, 1.68}, {45, 0, 1.58}, {52, 3, 1.7},  {73, 0, 1.77}, {74, 0, 1.73},
      {76, 0, 1.66}, {0, 0, 1.5},   {12, 0, 1.5},  {118, 0, 1.5},
  };
  Molecule m;
  for (const Row& row : rows) {
    SCOPED_TRACE("element " + std::to_string(row.element) + " hybridization " +
                 std::to_string(row.hybridization));
    const QZAtomBase* atom = m.Add(row.element, {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(QZChem::QZHydrogenBondLength(*atom, row.hybridization), row.length);
  }
}

TEST(ExplicitHydrogensAngle, NarrowAnglesOfTwoCoordinateCentres) {
  struct Row {
    const char* what;
    uint32_t centre, nbr, order, centreHydrogens, hybridization;
    double radians;
  };
  const std::vector<Row> rows = {
      {"imine =N-H", N, C, 2, 1, 2, 1.9547687622336496},
      {"amine N, single bond, sp3", N, C, 1, 2, 3, 1.9111355309337912},  // degree 3
      {"water", O, H, 1, 1, 3, 1.8238690683340748},
      {"alcohol O", O, C, 1, 1, 3, 1.9111355309337912},
      {"=P-H", P, C, 2, 1, 2, 1.7976891295541597},
      {"thiol", S, C, 1, 1, 3, 1.7802358370342164},
      {"thiol, trigonal code", S, C, 1, 1, 2, 1.7802358370342164},
      {"aldehyde C", C, O, 2, 1, 2, 2.0943951023931957},
      {"methyl C", C, C, 1, 3, 3, 1.9111355309337912},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Molecule m;
    const QZAtomBase* centre = m.Add(row.centre, {0.0f, 0.0f, 0.0f}, row.centreHydrogens);
    const QZAtomBase* nbr = m.Add(row.nbr, {1.0f, 0.0f, 0.0f});
    m.Bond(0, 1, row.order);
    EXPECT_EQ(QZChem::QZHydrogenBondAngle(*centre, *nbr, row.hybridization), row.radians);
  }
}

TEST(ExplicitHydrogensAcceptor, AcceptorLikeAtoms) {
  struct Row {
    const char* what;
    uint32_t element;
    int charge;
    uint32_t implicitHydrogens, chainNeighbours;
    bool inRing, expected;
  };
  const std::vector<Row> rows = {
      {"pyridine N", N, 0, 0, 0, true, true},
      {"pyridinium N-H", N, 1, 1, 0, true, false},
      {"pyrrole N-H", N, 0, 1, 0, true, false},
      {"imine N outside a ring", N, 0, 0, 0, false, false},
      {"carbonyl O", O, 0, 0, 1, false, true},
      {"alkoxide O", O, -1, 0, 1, false, true},
      {"hydroxyl O", O, 0, 1, 1, false, false},
      {"ether O", O, 0, 0, 2, false, false},
      {"furan O", O, 0, 0, 0, true, true},
      {"oxonium O in a ring", O, 1, 0, 0, true, false},
      {"thione S", S, 0, 0, 1, false, true},
      {"selenone Se", Se, 0, 0, 1, false, true},
      {"carbon", C, 0, 0, 0, true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Molecule m(0);
    QZAtomBase* atom = m.Add(row.element, {0.0f, 0.0f, 0.0f}, row.implicitHydrogens);
    atom->SetFormalCharge(row.charge);
    if (row.inRing) {
      // A five-ring of carbons through the atom.
      for (uint32_t i = 1; i < 5; ++i) m.Add(C, {0.0f, 0.0f, 0.0f});
      for (uint32_t i = 0; i < 5; ++i) m.Bond(i, (i + 1) % 5);
    }
    for (uint32_t i = 0; i < row.chainNeighbours; ++i) {
      m.Add(C, {0.0f, 0.0f, 0.0f});
      m.Bond(0, static_cast<uint32_t>(m.atoms.size() - 1));
    }
    QZChem::QZPerceiveRings(m.mol);
    EXPECT_EQ(QZChem::QZIsAcceptorLike(*atom), row.expected);
  }
}

// The nearest terminal acceptor within the 3 angstrom box and sphere, the bonded neighbour and
// the centre skipped; only for O and S centres and heavy neighbours.
TEST(ExplicitHydrogensAcceptor, NearestAcceptorDirection) {
  Molecule m;
  const QZAtomBase* centre = m.Add(O, {0.0f, 0.0f, 0.0f}, 1);
  const QZAtomBase* carbon = m.Add(C, {-1.43f, 0.0f, 0.0f}, 3);
  m.Bond(0, 1);
  const QZAtomBase* near = m.Add(O, {0.0f, 2.5f, 1.0f});      // d^2 = 7.25
  const QZAtomBase* nearer = m.Add(O, {0.0f, -2.0f, 1.0f});   // d^2 = 5
  const QZAtomBase* outBox = m.Add(O, {3.1f, 0.0f, 0.0f});    // one component above 3
  const QZAtomBase* outSphere = m.Add(O, {2.0f, 2.0f, 1.5f});  // d^2 = 10.25
  const double unset[3] = {7.0, 7.0, 7.0};
  double out[3] = {7.0, 7.0, 7.0};

  EXPECT_FALSE(QZChem::QZNearestAcceptorDirection(out, *carbon, *centre, {outBox, outSphere}));
  EXPECT_EQ(out[0], unset[0]);
  EXPECT_TRUE(QZChem::QZNearestAcceptorDirection(out, *carbon, *centre,
                                                 {outBox, near, outSphere, nearer, centre}));
  EXPECT_NEAR(out[0], 0.0, 1e-6);
  EXPECT_NEAR(out[1], -2.0, 1e-6);
  EXPECT_NEAR(out[2], 1.0, 1e-6);
  // The bonded neighbour itself never counts.
  EXPECT_TRUE(QZChem::QZNearestAcceptorDirection(out, *nearer, *centre, {nearer, near}));
  EXPECT_NEAR(out[1], 2.5, 1e-6);
  // Of two equally near acceptors the first listed wins.
  const QZAtomBase* mirror = m.Add(O, {0.0f, 2.0f, -1.0f});  // d^2 = 5, like nearer
  EXPECT_TRUE(QZChem::QZNearestAcceptorDirection(out, *carbon, *centre, {mirror, nearer}));
  EXPECT_NEAR(out[1], 2.0, 1e-6);
  EXPECT_TRUE(QZChem::QZNearestAcceptorDirection(out, *carbon, *centre, {nearer, mirror}));
  EXPECT_NEAR(out[1], -2.0, 1e-6);
  // Not for a carbon centre, nor for a hydrogen neighbour.
  EXPECT_FALSE(QZChem::QZNearestAcceptorDirection(out, *centre, *carbon, {near}));
  const QZAtomBase* hydrogen = m.Add(H, {0.9f, 0.0f, 0.0f});
  m.Bond(0, static_cast<uint32_t>(m.atoms.size() - 1));
  EXPECT_FALSE(QZChem::QZNearestAcceptorDirection(out, *hydrogen, *centre, {near}));
}

// The reference half-plane of a tetrahedral centre's first hydrogen.
TEST(ExplicitHydrogensReference, Sp3Rules) {
  double out[3] = {0.0, 0.0, 0.0};
  {
    SCOPED_TRACE("an acceptor-like neighbour of nbr: toward it");
    Molecule m;
    const QZAtomBase* centre = m.Add(C, {0.0f, 0.0f, 0.0f}, 3);
    const QZAtomBase* nbr = m.Add(C, {1.5f, 0.0f, 0.0f});
    m.Add(C, {2.0f, -1.0f, 0.5f});
    m.Add(O, {2.1f, 1.0f, 0.0f});
    m.Bond(0, 1);
    m.Bond(1, 2);
    m.Bond(1, 3, 2);
    EXPECT_TRUE(QZChem::QZSp3ReferenceDirection(out, *nbr, *centre));
    EXPECT_NEAR(out[0], 0.6, 1e-6);
    EXPECT_NEAR(out[1], 1.0, 1e-6);
    EXPECT_NEAR(out[2], 0.0, 1e-6);
  }
  {
    SCOPED_TRACE("aromatic carbon nbr: the ring normal; its unplaced hydrogen is no ring atom");
    Molecule m;
    const QZAtomBase* centre = m.Add(C, {0.0f, 0.0f, 0.0f}, 3);
    const QZAtomBase* nbr = m.Add(C, {1.5f, 0.0f, 0.0f}, 0, true);
    m.Add(C, {2.2f, 1.2f, 0.0f}, 0, true);
    m.Add(C, {2.2f, -1.2f, 0.0f}, 0, true);
    m.Add(H, {1.5f, 0.0f, 0.0f});
    m.Bond(0, 1);
    m.Bond(1, 2);
    m.Bond(1, 3);
    m.Bond(1, 4);
    EXPECT_TRUE(QZChem::QZSp3ReferenceDirection(out, *nbr, *centre));
    EXPECT_NEAR(out[0], 0.0, 1e-6);
    EXPECT_NEAR(out[1], 0.0, 1e-6);
    EXPECT_GT(std::fabs(out[2]), 1.0);
  }
  {
    SCOPED_TRACE("otherwise anti to nbr's first heavy neighbour, even after a hydrogen");
    Molecule m;
    const QZAtomBase* centre = m.Add(O, {0.0f, 0.0f, 0.0f}, 1);
    const QZAtomBase* nbr = m.Add(C, {1.43f, 0.0f, 0.0f});
    m.Add(H, {1.8f, 1.0f, 0.0f});
    m.Add(C, {2.0f, -0.5f, 1.3f});
    m.Bond(0, 1);
    m.Bond(1, 2);
    m.Bond(1, 3);
    EXPECT_TRUE(QZChem::QZSp3ReferenceDirection(out, *nbr, *centre));
    EXPECT_NEAR(out[0], 1.43 - 2.0, 1e-6);
    EXPECT_NEAR(out[1], 0.5, 1e-6);
    EXPECT_NEAR(out[2], -1.3, 1e-6);
  }
  {
    SCOPED_TRACE("nbr without other neighbours, or only an unplaced one: none");
    Molecule m;
    const QZAtomBase* centre = m.Add(C, {0.0f, 0.0f, 0.0f}, 3);
    const QZAtomBase* nbr = m.Add(O, {1.43f, 0.0f, 0.0f});
    m.Bond(0, 1);
    EXPECT_FALSE(QZChem::QZSp3ReferenceDirection(out, *nbr, *centre));
    m.Add(H, {1.43f, 0.0f, 0.0f});
    m.Bond(1, 2);
    EXPECT_FALSE(QZChem::QZSp3ReferenceDirection(out, *nbr, *centre));
  }
}

TEST(ExplicitHydrogensReference, Sp2Rules) {
  double out[3] = {0.0, 0.0, 0.0};
  {
    SCOPED_TRACE("the acceptor-like neighbour ends the search");
    Molecule m;
    const QZAtomBase* centre = m.Add(N, {0.0f, 0.0f, 0.0f}, 2);
    const QZAtomBase* nbr = m.Add(C, {1.35f, 0.0f, 0.0f});
    m.Add(O, {2.0f, 1.0f, 0.0f});
    m.Add(C, {2.0f, -1.2f, 0.0f});
    m.Bond(0, 1);
    m.Bond(1, 2, 2);
    m.Bond(1, 3);
    EXPECT_TRUE(QZChem::QZSp2ReferenceDirection(out, *nbr, *centre));
    EXPECT_NEAR(out[1], 1.0, 1e-6);
  }
  {
    SCOPED_TRACE("without one, the last placed neighbour");
    Molecule m;
    const QZAtomBase* centre = m.Add(C, {0.0f, 0.0f, 0.0f}, 2);
    const QZAtomBase* nbr = m.Add(C, {1.34f, 0.0f, 0.0f});
    m.Add(C, {2.0f, 1.2f, 0.0f});
    m.Add(C, {2.0f, -1.2f, 0.0f});
    m.Add(H, {1.34f, 0.0f, 0.0f});  // unplaced: skipped
    m.Bond(0, 1, 2);
    m.Bond(1, 2);
    m.Bond(1, 3);
    m.Bond(1, 4);
    EXPECT_TRUE(QZChem::QZSp2ReferenceDirection(out, *nbr, *centre));
    EXPECT_NEAR(out[1], -1.2, 1e-6);
  }
  {
    SCOPED_TRACE("a terminal nbr: none");
    Molecule m;
    const QZAtomBase* centre = m.Add(C, {0.0f, 0.0f, 0.0f}, 2);
    const QZAtomBase* nbr = m.Add(O, {1.2f, 0.0f, 0.0f});
    m.Bond(0, 1, 2);
    EXPECT_FALSE(QZChem::QZSp2ReferenceDirection(out, *nbr, *centre));
  }
}

// Methane from an isolated carbon: h0 on +x, h1 at 109.5 degrees from it, h2 and h3 on the two
// tetrahedral positions.
TEST(ExplicitHydrogensPlace, MethaneFromAnIsolatedCarbon) {
  Molecule m;
  m.Add(C, {0.5f, -1.0f, 2.0f}, 4);
  EXPECT_TRUE(QZChem::QZAddExplicitHydrogens(m.mol, false, true));
  const std::vector<QZAtomBase*> h = m.Hydrogens(0);
  ASSERT_EQ(h.size(), 4u);
  const Point c = m.At(0u);
  EXPECT_NEAR(m.At(h[0])[0], c[0] + 1.1f, 1e-6);
  EXPECT_EQ(m.At(h[0])[1], c[1]);
  EXPECT_EQ(m.At(h[0])[2], c[2]);
  ExpectLengths(m, 0, 1.1);
  EXPECT_NEAR(Degrees(m.At(h[0]), c, m.At(h[1])), 109.5, AngleTolerance);
  for (size_t i = 0; i < 4; ++i) {
    for (size_t j = i + 1; j < 4; ++j) {
      SCOPED_TRACE("H" + std::to_string(i) + "-C-H" + std::to_string(j));
      EXPECT_NEAR(Degrees(m.At(h[i]), c, m.At(h[j])), Tetrahedral, 0.1);
    }
  }
}

// Water: h0 on +x at 0.95 angstroms, h1 at the water angle from it.
TEST(ExplicitHydrogensPlace, WaterFromAnIsolatedOxygen) {
  Molecule m;
  m.Add(O, {-3.0f, 4.0f, 0.25f}, 2);
  EXPECT_TRUE(QZChem::QZAddExplicitHydrogens(m.mol, false, true));
  const std::vector<QZAtomBase*> h = m.Hydrogens(0);
  ASSERT_EQ(h.size(), 2u);
  EXPECT_NEAR(m.At(h[0])[0], -3.0 + 0.95, 1e-6);
  ExpectLengths(m, 0, 0.95);
  EXPECT_NEAR(Degrees(m.At(h[0]), m.At(0u), m.At(h[1])), 104.5, AngleTolerance);
}

// Methanol beside formaldehyde, whose oxygen lies 2.79 angstroms from the hydroxyl oxygen: the
// hydroxyl hydrogen turns toward it (the same side of the C-O bond) at 109.5 degrees.
TEST(ExplicitHydrogensPlace, HydroxylTurnsTowardANearbyAcceptor) {
  Molecule m;
  m.Add(C, {0.0f, 0.0f, 0.0f}, 3);
  m.Add(O, {1.43f, 0.0f, 0.0f}, 1);
  m.Add(O, {2.3f, 2.6f, 0.5f});
  m.Add(C, {2.3f, 3.8f, 0.5f}, 2);
  m.Bond(0, 1);
  m.Bond(2, 3, 2);
  EXPECT_TRUE(QZChem::QZAddExplicitHydrogens(m.mol, false, true));
  const std::vector<QZAtomBase*> h = m.Hydrogens(1);
  ASSERT_EQ(h.size(), 1u);
  const Point oh = m.At(h[0]);
  ExpectLengths(m, 1, 0.95);
  EXPECT_NEAR(Degrees(m.At(0u), m.At(1u), oh), 109.5, AngleTolerance);
  EXPECT_NEAR(DihedralDegrees(oh, m.At(1u), m.At(0u), m.At(2u)), 0.0, AngleTolerance);
  EXPECT_LT(Distance(oh, m.At(2u)), Distance(m.At(1u), m.At(2u)));
  // The methyl and the formaldehyde carbon are complete as well.
  ExpectLengths(m, 0, 1.1);
  ExpectLengths(m, 3, 1.08);
  EXPECT_EQ(m.Hydrogens(3).size(), 2u);
}

// Toluene in the xy plane: the methyl's first hydrogen stands out of the ring plane, in the plane
// of the ring bond and the ring normal; the ring hydrogens lie in the ring plane on the bisectors.
TEST(ExplicitHydrogensPlace, MethylOnBenzeneLeavesTheRingPlane) {
  Molecule m;
  m.Add(C, {2.89f, 0.0f, 0.0f}, 3);  // the methyl first, while every ring hydrogen is unplaced
  const double r = 1.39;
  for (int i = 0; i < 6; ++i) {
    const double a = i * 3.141592653589793 / 3.0;
    m.Add(C, {float(r * std::cos(a)), float(r * std::sin(a)), 0.0f}, i == 0 ? 0 : 1, true);
  }
  m.Bond(0, 1);
  for (uint32_t i = 0; i < 6; ++i) m.Bond(1 + i, 1 + (i + 1) % 6, i % 2 == 0 ? 2 : 1);
  for (uint32_t i = 0; i < 6; ++i) m.mol.GetBond(m[1 + i], m[1 + (i + 1) % 6])->SetAromatic(true);
  QZChem::QZPerceiveRings(m.mol);
  EXPECT_TRUE(QZChem::QZAddExplicitHydrogens(m.mol, false, true));

  const std::vector<QZAtomBase*> methyl = m.Hydrogens(0);
  ASSERT_EQ(methyl.size(), 3u);
  const Point h0 = m.At(methyl[0]);
  EXPECT_NEAR(h0[1], 0.0, 1e-6);
  EXPECT_GT(std::fabs(h0[2]), 0.9);
  EXPECT_NEAR(Degrees(m.At(1u), m.At(0u), h0), 109.5, AngleTolerance);
  ExpectLengths(m, 0, 1.1);
  for (uint32_t i = 2; i <= 6; ++i) {
    SCOPED_TRACE("ring carbon " + std::to_string(i));
    const std::vector<QZAtomBase*> ring = m.Hydrogens(i);
    ASSERT_EQ(ring.size(), 1u);
    const Point h = m.At(ring[0]);
    EXPECT_NEAR(h[2], 0.0, 1e-6);
    EXPECT_NEAR(Distance(h, m.At(i)), 1.08, LengthTolerance);
    const uint32_t before = i == 1 ? 6 : i - 1, after = i == 6 ? 1 : i + 1;
    EXPECT_NEAR(Degrees(m.At(before), m.At(i), h), 120.0, 0.01);
    EXPECT_NEAR(Degrees(m.At(after), m.At(i), h), 120.0, 0.01);
  }
}

// Formamide with a trigonal NH2: the first hydrogen in the carbonyl plane on the oxygen's side,
// the second on the bisector opposite the carbon and the first hydrogen.
TEST(ExplicitHydrogensPlace, AmideNH2LiesInTheCarbonylPlane) {
  Molecule m;
  m.Add(C, {0.0f, 0.0f, 0.0f}, 1);
  m.Add(O, {-0.6f, 1.04f, 0.0f});
  m.Add(N, {1.35f, 0.0f, 0.0f}, 2);
  m.Bond(0, 1, 2);
  m.Bond(0, 2);
  m[0]->SetHyb(2);
  m[2]->SetHyb(2);
  EXPECT_TRUE(QZChem::QZAddExplicitHydrogens(m.mol, false, true));
  const std::vector<QZAtomBase*> h = m.Hydrogens(2);
  ASSERT_EQ(h.size(), 2u);
  const Point c = m.At(0u), o = m.At(1u), n = m.At(2u), h0 = m.At(h[0]), h1 = m.At(h[1]);
  ExpectLengths(m, 2, 1.0);
  EXPECT_NEAR(DihedralDegrees(o, c, n, h0), 0.0, AngleTolerance);
  EXPECT_NEAR(std::fabs(DihedralDegrees(o, c, n, h1)), 180.0, AngleTolerance);
  EXPECT_NEAR(Degrees(c, n, h0), 120.0, AngleTolerance);
  EXPECT_NEAR(Degrees(c, n, h1), 120.0, AngleTolerance);
  EXPECT_NEAR(Degrees(h0, n, h1), 120.0, AngleTolerance);
  // The formyl hydrogen completes the carbon's trigonal figure.
  const Point hc = m.At(m.Hydrogens(0)[0]);
  EXPECT_NEAR(Degrees(o, c, hc), Degrees(n, c, hc), AngleTolerance);
  EXPECT_NEAR(hc[2], 0.0, 1e-6);
}

// Allene: the hydrogens of one end lie in the plane perpendicular to the other end's.
TEST(ExplicitHydrogensPlace, CumuleneEndTurnsAcrossTheFarEnd) {
  Molecule m;
  m.Add(C, {-1.31f, 0.0f, 0.0f}, 2);
  m.Add(C, {0.0f, 0.0f, 0.0f});
  m.Add(C, {1.31f, 0.0f, 0.0f});
  m.Add(H, {1.85f, 0.0f, 0.93f});
  m.Add(H, {1.85f, 0.0f, -0.93f});
  m.Bond(0, 1, 2);
  m.Bond(1, 2, 2);
  m.Bond(2, 3);
  m.Bond(2, 4);
  m[0]->SetHyb(2);
  EXPECT_TRUE(QZChem::QZAddExplicitHydrogens(m.mol, false, true));
  const std::vector<QZAtomBase*> h = m.Hydrogens(0);
  ASSERT_EQ(h.size(), 2u);
  for (const QZAtomBase* hydrogen : h) {
    EXPECT_NEAR(m.At(hydrogen)[2], 0.0, 1e-6);
    EXPECT_NEAR(Degrees(m.At(1u), m.At(0u), m.At(hydrogen)), 120.0, AngleTolerance);
  }
  EXPECT_GT(m.At(h[0])[1], 0.5f);
  EXPECT_LT(m.At(h[1])[1], -0.5f);
}

// Isobutane's tertiary carbon: the hydrogen goes along the normal of its three carbons, on its
// own side.
TEST(ExplicitHydrogensPlace, TertiaryCarbonHydrogenAlongThePlaneNormal) {
  Molecule m;
  m.Add(C, {0.0f, 0.0f, 0.0f}, 1);
  m.Add(C, {1.45f, 0.0f, -0.51f});
  m.Add(C, {-0.725f, 1.256f, -0.51f});
  m.Add(C, {-0.725f, -1.256f, -0.51f});
  for (uint32_t i = 1; i <= 3; ++i) m.Bond(0, i);
  m[0]->SetHyb(3);
  EXPECT_TRUE(QZChem::QZMakeAtomHydrogensExplicit(m.mol, *m[0]));
  EXPECT_TRUE(QZChem::QZPlaceHydrogens(m.mol));
  const Point hc = m.At(m.Hydrogens(0).at(0));
  EXPECT_NEAR(hc[0], 0.0, 1e-6);
  EXPECT_NEAR(hc[1], 0.0, 1e-6);
  EXPECT_NEAR(hc[2], 1.1, 1e-6);
}

// Centres that cannot be completed keep every hydrogen on the centre and make the result false,
// while the other centres of the molecule are placed.
TEST(ExplicitHydrogensPlace, IncompleteCentresKeepTheirHydrogensUnplaced) {
  struct Row {
    const char* what;
    uint32_t element, hydrogens, placedNeighbours, hybridization;
  };
  const std::vector<Row> rows = {
      {"five hydrogens on a free atom", C, 5, 0, 3},
      {"five neighbours in total", C, 2, 3, 3},
      {"three neighbours, trigonal", C, 1, 3, 2},
      {"hypervalent hybridization", P, 2, 1, 4},
      {"linear with two hydrogens to go after one neighbour", C, 2, 1, 1},
      {"trigonal with three hydrogens to go after one neighbour", C, 3, 1, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Molecule m;
    m.Add(row.element, {0.0f, 0.0f, 0.0f}, row.hydrogens);
    const Point around[3] = {{1.5f, 0.0f, 0.0f}, {-0.5f, 1.4f, 0.0f}, {-0.5f, -0.7f, 1.2f}};
    for (uint32_t i = 0; i < row.placedNeighbours; ++i) {
      m.Add(C, around[i]);
      m.Bond(0, i + 1);
    }
    m[0]->SetHyb(row.hybridization);
    const uint32_t water = static_cast<uint32_t>(m.atoms.size());
    m.Add(O, {10.0f, 0.0f, 0.0f}, 2);
    EXPECT_FALSE(QZChem::QZAddExplicitHydrogens(m.mol, false, true));
    ASSERT_EQ(m.Hydrogens(0).size(), row.hydrogens);
    for (const QZAtomBase* h : m.Hydrogens(0)) EXPECT_EQ(m.At(h), m.At(0u));
    ExpectLengths(m, water, 0.95);
  }
}

// Only hydrogens still on their parent are moved: a second pass changes nothing.
TEST(ExplicitHydrogensPlace, PlacedHydrogensStayWhereTheyAre) {
  Molecule m;
  m.Add(C, {0.0f, 0.0f, 0.0f}, 3);
  m.Add(O, {1.43f, 0.0f, 0.0f}, 1);
  m.Bond(0, 1);
  EXPECT_TRUE(QZChem::QZAddExplicitHydrogens(m.mol, false, true));
  std::vector<Point> before;
  for (const QZAtomBase* atom : m.atoms) before.push_back(m.At(atom));
  for (uint32_t parent : {0u, 1u}) {
    for (const QZAtomBase* h : m.Hydrogens(parent)) before.push_back(m.At(h));
  }
  EXPECT_TRUE(QZChem::QZPlaceHydrogens(m.mol));
  std::vector<Point> after;
  for (const QZAtomBase* atom : m.atoms) after.push_back(m.At(atom));
  for (uint32_t parent : {0u, 1u}) {
    for (const QZAtomBase* h : m.Hydrogens(parent)) after.push_back(m.At(h));
  }
  EXPECT_EQ(before, after);
}

}  // namespace

}  // namespace qzexplicithydrogens_test
