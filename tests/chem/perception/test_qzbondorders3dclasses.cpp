// Geometry classes of the 3D bond-order perception: the mean neighbour angle, the classes it gives,
// the flattening of five- and six-membered rings (flat hetero rings become trigonal; all-carbon,
// proline and puckered rings, and rings with an out-of-plane substituent, keep their classes) and
// the protein backbone rule. RDKit geometries as in test_qzbondorders3d.cpp; the flat rings are
// regular polygons placed by hand.
#include "chem/perception/qzbondorders3d.h"

#include <gtest/gtest.h>

#include <cmath>    // for std::cos, std::sin
#include <cstdint>  // for uint8_t, uint32_t
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/model/qzatombase.h"                        // for QZChem::QZAtomBase
#include "chem/model/qzgeometryhelpers.h"                 // for QZChem::QZGetAbsTorsion
#include "chem/model/qzringperception.h"                  // for QZChem::QZPerceiveRings
#include "chem/perception/qzgeometryclass.h"              // for QZChem::QZGeometryClass
#include "chem/perception/residue/qzresidue.h"            // for QZChem::QZSetAtomResidue
#include "tests/chem/perception/qzbondorders3dtesting.h"  // for QZBondOrders3DTesting::Perceived
#include "tests/chem/perception/qzconnectivitytesting.h"  // for QZConnectivityTesting::Molecule

namespace qzbondorders3dclasses_test {

namespace {

using QZBondOrders3DTesting::AtomRow;
using QZBondOrders3DTesting::Perceived;
using QZConnectivityTesting::Molecule;
using QZConnectivityTesting::Residue;
namespace Class = QZChem::QZGeometryClass;

constexpr uint32_t H = 1, C = 6, N = 7, O = 8;
constexpr double Pi = 3.14159265358979323846;

// The classes of all atoms in row order.
std::vector<uint8_t> Classes(Perceived& m) {
  std::vector<uint8_t> classes(m.mol.GetMaxAtomIdx(), 0xFF);
  QZChem::QZAssignGeometryClasses(m.mol, classes.data());
  std::vector<uint8_t> byRow;
  for (const QZChem::QZAtomBase* atom : m.atoms) byRow.push_back(classes[atom->GetIdx()]);
  return byRow;
}

// Sum of the absolute torsions over every four consecutive atoms of a ring given in ring order.
double RingTorsionSumDegrees(const Perceived& m, const std::vector<uint32_t>& ring) {
  const size_t n = ring.size();
  double sum = 0.0;
  for (size_t i = 0; i < n; ++i) {
    sum += QZChem::QZGetAbsTorsion(m.mol, m[ring[i]], m[ring[(i + 1) % n]],
                                   m[ring[(i + 2) % n]], m[ring[(i + 3) % n]]);
  }
  return sum * 180.0 / Pi;
}

// An atom at the origin bonded to atoms at the given points.
struct Star : Molecule {
  explicit Star(const std::vector<std::vector<float>>& points) {
    Add(C, 0, 0, 0);
    for (uint32_t i = 0; i < points.size(); ++i) {
      Add(C, points[i][0], points[i][1], points[i][2]);
      Bond(0, i + 1);
    }
  }
};

TEST(QZMeanNeighbourAngle, PairsOfNeighbours) {
  const float c = std::cos(static_cast<float>(Pi / 3)), s = std::sin(static_cast<float>(Pi / 3));
  struct Row {
    std::string name;
    std::vector<std::vector<float>> points;
    double degrees;
  };
  const std::vector<Row> rows = {
      {"right angle", {{1, 0, 0}, {0, 2, 0}}, 90.0},
      {"linear", {{1.2f, 0, 0}, {-1.5f, 0, 0}}, 180.0},
      {"same direction", {{1, 0, 0}, {2, 0, 0}}, 0.0},
      {"trigonal planar", {{1, 0, 0}, {-c, s, 0}, {-c, -s, 0}}, 120.0},
      {"tetrahedral", {{1, 1, 1}, {-1, -1, 1}, {-1, 1, -1}, {1, -1, -1}}, 109.47122063449069},
      // The coinciding neighbour gives two pairs of 0 degrees that still count: (90 + 0 + 0) / 3.
      {"a neighbour on the atom", {{1, 0, 0}, {0, 1, 0}, {0, 0, 0}}, 30.0},
      {"one neighbour", {{1, 0, 0}}, 0.0},
      {"no neighbour", {}, 0.0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Star star(row.points);
    EXPECT_NEAR(QZChem::QZMeanNeighbourAngle(star.mol, *star[0]), row.degrees, 1e-4);
  }
}

TEST(QZAssignGeometryClasses, ByDegreeAndMeanAngle) {
  struct Row {
    std::string name;
    double degrees;  // the angle between two neighbours, or of every pair of three in a plane
    uint32_t neighbours;
    uint8_t expected;
  };
  const std::vector<Row> rows = {
      {"one neighbour", 0, 1, Class::Terminal},
      {"two at 170", 170, 2, Class::Linear},
      {"two at 156", 156, 2, Class::Linear},
      {"two at 154", 154, 2, Class::Trigonal},
      {"two at 116", 116, 2, Class::Trigonal},
      {"two at 114", 114, 2, Class::Tetrahedral},
      {"three in a plane", 120, 3, Class::Trigonal},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<std::vector<float>> points;
    for (uint32_t i = 0; i < row.neighbours; ++i) {
      const double angle = i * row.degrees * Pi / 180.0;
      points.push_back({1.5f * static_cast<float>(std::cos(angle)),
                        1.5f * static_cast<float>(std::sin(angle)), 0.0f});
    }
    Star star(points);
    std::vector<uint8_t> classes(star.mol.GetMaxAtomIdx(), 0xFF);
    QZChem::QZAssignGeometryClasses(star.mol, classes.data());
    EXPECT_EQ(classes[star[0]->GetIdx()], row.expected);
    for (uint32_t i = 1; i <= row.neighbours; ++i) {
      EXPECT_EQ(classes[star[i]->GetIdx()], Class::Terminal);
    }
  }
  Star tetrahedral({{1, 1, 1}, {-1, -1, 1}, {-1, 1, -1}, {1, -1, -1}});
  std::vector<uint8_t> classes(tetrahedral.mol.GetMaxAtomIdx(), 0xFF);
  QZChem::QZAssignGeometryClasses(tetrahedral.mol, classes.data());
  EXPECT_EQ(classes[tetrahedral[0]->GetIdx()], Class::Tetrahedral);
}

// The oxygen of RDKit's furan is at 106 degrees, so tetrahedral by angle, like the ring carbons at
// 106 to 111; the flat five-membered hetero ring makes all five trigonal.
TEST(QZAssignGeometryClasses, FlatFuranBecomesTrigonal) {
  Perceived furan({{C, 0.7038f, 0.7320f, 0.1634f},
                   {C, -0.7121f, 0.7245f, 0.1608f},
                   {C, -1.0873f, -0.5672f, -0.1269f},
                   {O, 0.0077f, -1.3517f, -0.3008f},
                   {C, 1.0937f, -0.5556f, -0.1230f}});
  ASSERT_EQ(furan.mol.NumBonds(), 5u);
  ASSERT_LT(QZChem::QZMeanNeighbourAngle(furan.mol, *furan[3]), 115.0);
  ASSERT_LT(RingTorsionSumDegrees(furan, {0, 1, 2, 3, 4}), 37.5);
  EXPECT_EQ(Classes(furan), std::vector<uint8_t>(5, Class::Trigonal));
}

// Cyclopentadiene is flat, but an all-carbon ring is left alone: without hydrogens every carbon
// has only its ring angle (102 to 110 degrees) and stays tetrahedral.
TEST(QZAssignGeometryClasses, FlatAllCarbonRingKeepsClasses) {
  Perceived m({{C, -1.1183f, -0.1838f, -0.1356f},
               {C, 0.0007f, -1.1795f, -0.0444f},
               {C, 1.1668f, -0.5373f, 0.1140f},
               {C, 0.9302f, 0.8820f, 0.1403f},
               {C, -0.3819f, 1.1169f, -0.0018f}});
  ASSERT_LT(RingTorsionSumDegrees(m, {0, 1, 2, 3, 4}), 37.5);
  EXPECT_EQ(Classes(m), std::vector<uint8_t>(5, Class::Tetrahedral));
}

// Tetrahydrofuran's envelope has a torsion sum far above 37.5 degrees: every atom stays
// tetrahedral.
TEST(QZAssignGeometryClasses, PuckeredRingKeepsClasses) {
  Perceived m({{C, 0.4173f, -0.8636f, 0.4518f},
               {C, -0.8786f, -0.5399f, -0.2464f},
               {C, -0.9029f, 0.9714f, -0.1731f},
               {O, 0.4631f, 1.4089f, -0.2062f},
               {C, 1.3103f, 0.2682f, -0.0083f}});
  ASSERT_GE(RingTorsionSumDegrees(m, {0, 1, 2, 3, 4}), 37.5);
  EXPECT_EQ(Classes(m), std::vector<uint8_t>(5, Class::Tetrahedral));
}

// A regular pentagon of 1.5 A sides (108 degrees at every atom) with N first, then four carbons.
const std::vector<AtomRow> FlatPyrrolidine = {{N, 0.0000f, 1.2760f, 0},
                                              {C, -1.2135f, 0.3943f, 0},
                                              {C, -0.7500f, -1.0323f, 0},
                                              {C, 0.7500f, -1.0323f, 0},
                                              {C, 1.2135f, 0.3943f, 0}};

TEST(QZAssignGeometryClasses, FlatFiveRingsByContent) {
  struct Row {
    std::string name;
    std::vector<AtomRow> extra;      // atoms added after the ring
    std::vector<const char*> names;  // PDB names of the ring atoms in residue PRO, or none
    bool ringAtomThreeWithoutResidue;
    std::vector<uint8_t> expected;  // the ring atoms
  };
  const uint8_t T = Class::Trigonal, Q = Class::Tetrahedral;
  const std::vector<Row> rows = {
      {"hetero ring without residues", {}, {}, false, {T, T, T, T, T}},
      {"proline", {}, {" N  ", " CA ", " CB ", " CG ", " CD "}, false, {Q, Q, Q, Q, Q}},
      // Not every atom is proline's, so the ring flattens; the backbone rule then takes N and CA
      // back to tetrahedral.
      {"proline with one atom outside the residue",
       {},
       {" N  ", " CA ", " CB ", " CG ", " CD "},
       true,
       {Q, Q, T, T, T}},
      {"a methyl carbon 1.5 A above atom 2", {{C, -0.75f, -1.0323f, 1.5f}}, {}, false,
       {Q, Q, Q, Q, Q}},
      {"a hydrogen 1 A above atom 2", {{H, -0.75f, -1.0323f, 1.0f}}, {}, false,
       {T, T, T, T, T}},
      {"a carbon in the ring plane on atom 2", {{C, -1.6317f, -2.2458f, 0}}, {}, false,
       {T, T, T, T, T}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<AtomRow> atoms = FlatPyrrolidine;
    atoms.insert(atoms.end(), row.extra.begin(), row.extra.end());
    Perceived m(atoms);
    ASSERT_EQ(m.mol.NumBonds(), 5 + row.extra.size());
    for (uint32_t i = 0; i < row.names.size(); ++i) {
      if (row.ringAtomThreeWithoutResidue && i == 3) continue;
      m[i]->SetName(row.names[i]);
      QZChem::QZSetAtomResidue(*m[i], Residue("PRO", 1));
    }
    std::vector<uint8_t> classes = Classes(m);
    classes.resize(5);
    EXPECT_EQ(classes, row.expected);
  }
}

TEST(QZFlatFiveRingTest, TorsionLimitAndSubstituents) {
  Perceived flat(FlatPyrrolidine);
  const QZChem::QZAtomBase* ring[5] = {flat[0], flat[1], flat[2], flat[3], flat[4]};
  EXPECT_TRUE(QZChem::QZFlatFiveRingTest(flat.mol, ring));
  EXPECT_TRUE(QZChem::QZRingSubstituentTorsionsFlat(flat.mol, ring, 5));

  std::vector<AtomRow> bent = FlatPyrrolidine;
  bent.push_back({O, -0.75f, -1.0323f, 1.43f});
  Perceived substituted(bent);
  const QZChem::QZAtomBase* ring2[5] = {substituted[0], substituted[1], substituted[2],
                                         substituted[3], substituted[4]};
  EXPECT_FALSE(QZChem::QZRingSubstituentTorsionsFlat(substituted.mol, ring2, 5));
  EXPECT_FALSE(QZChem::QZFlatFiveRingTest(substituted.mol, ring2));

  // Lifting the nitrogen 0.5 A out of the plane puckers the ring past 37.5 degrees.
  std::vector<AtomRow> envelope = FlatPyrrolidine;
  envelope[0].z = 0.5f;
  Perceived puckered(envelope);
  const QZChem::QZAtomBase* ring3[5] = {puckered[0], puckered[1], puckered[2], puckered[3],
                                         puckered[4]};
  ASSERT_GE(RingTorsionSumDegrees(puckered, {0, 1, 2, 3, 4}), 37.5);
  EXPECT_FALSE(QZChem::QZFlatFiveRingTest(puckered.mol, ring3));
}

// A flat six-membered ring with one atom pushed out to 96 degrees becomes trigonal throughout; the
// cyclohexane chair of RDKit (torsions near 55 degrees) stays tetrahedral.
TEST(QZAssignGeometryClasses, SixRings) {
  Perceived flat({{C, 1.8000f, 0.0000f, 0},
                  {C, 0.7000f, 1.2124f, 0},
                  {C, -0.7000f, 1.2124f, 0},
                  {N, -1.4000f, 0.0000f, 0},
                  {C, -0.7000f, -1.2124f, 0},
                  {C, 0.7000f, -1.2124f, 0}});
  ASSERT_EQ(flat.mol.NumBonds(), 6u);
  ASSERT_LT(QZChem::QZMeanNeighbourAngle(flat.mol, *flat[0]), 115.0);
  EXPECT_EQ(Classes(flat), std::vector<uint8_t>(6, Class::Trigonal));

  Perceived chair({{C, -0.6902f, -1.2793f, 0.2525f},
                   {C, -1.3849f, -0.1403f, -0.4891f},
                   {C, -0.8254f, 1.2202f, -0.0820f},
                   {C, 0.6902f, 1.2793f, -0.2525f},
                   {C, 1.3849f, 0.1403f, 0.4891f},
                   {C, 0.8254f, -1.2202f, 0.0820f}});
  ASSERT_GE(RingTorsionSumDegrees(chair, {0, 1, 2, 3, 4, 5}), 72.0);
  EXPECT_EQ(Classes(chair), std::vector<uint8_t>(6, Class::Tetrahedral));
}

// Backbone N (121 degrees between its two neighbours) and CA (three neighbours in a plane) look
// trigonal; in an amino-acid residue they become tetrahedral.
TEST(QZAssignGeometryClasses, BackboneNitrogenAndAlphaCarbon) {
  struct Row {
    std::string name;
    const char* residue;  // null: no residue data
    const char* nName;
    const char* caName;
    uint8_t expected;
  };
  const std::vector<Row> rows = {
      {"alanine", "ALA", " N  ", " CA ", Class::Tetrahedral},
      {"unknown amino acid", "UNK", " N  ", " CA ", Class::Tetrahedral},
      {"not an amino acid", "HOH", " N  ", " CA ", Class::Trigonal},
      {"no residue data", nullptr, " N  ", " CA ", Class::Trigonal},
      {"side-chain names", "ALA", " NZ ", " CB ", Class::Trigonal},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Molecule m;
    m.Add(C, -1.2f, -0.8f, 0, " C  ");  // the carbonyl carbon of the residue before
    m.Add(N, 0, 0, 0, row.nName);
    m.Add(C, 1.3f, -0.7f, 0, row.caName);
    m.Add(C, 2.5f, 0.1f, 0, " C  ");
    m.Add(C, 1.3f, -2.2f, 0, " CB ");
    m.Bond(0, 1);
    m.Bond(1, 2);
    m.Bond(2, 3);
    m.Bond(2, 4);
    if (row.residue) {
      for (QZChem::QZAtomBase* atom : m.atoms) {
        QZChem::QZSetAtomResidue(*atom, Residue(row.residue, 2));
      }
    }
    QZChem::QZPerceiveRings(m.mol);
    std::vector<uint8_t> classes(m.mol.GetMaxAtomIdx(), 0xFF);
    QZChem::QZAssignGeometryClasses(m.mol, classes.data());
    EXPECT_EQ(classes[m[1]->GetIdx()], row.expected);
    EXPECT_EQ(classes[m[2]->GetIdx()], row.expected);
  }
}

// A linear atom named like a backbone nitrogen is not trigonal, so the rule leaves it linear.
TEST(QZAssignGeometryClasses, BackboneRuleOnlyChangesTrigonalAtoms) {
  Molecule m;
  m.Add(C, -1.4f, 0.1f, 0, " C  ");
  m.Add(N, 0, 0, 0, " N  ");
  m.Add(C, 1.4f, 0.1f, 0, " CA ");
  m.Bond(0, 1);
  m.Bond(1, 2);
  for (QZChem::QZAtomBase* atom : m.atoms) QZChem::QZSetAtomResidue(*atom, Residue("GLY", 1));
  std::vector<uint8_t> classes(m.mol.GetMaxAtomIdx(), 0xFF);
  QZChem::QZAssignGeometryClasses(m.mol, classes.data());
  EXPECT_EQ(classes[m[1]->GetIdx()], Class::Linear);
}

}  // namespace

}  // namespace qzbondorders3dclasses_test
