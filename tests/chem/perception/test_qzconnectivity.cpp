// Distance bonds of connectivity perception: the stated distances, 2D and empty molecules, the
// same bonds from every enumeration strategy (against a brute-force scan of the pair rule), the
// hash cells at 0 and across a cell edge, the residue rules, the mmCIF special bonds, and
// coordinates that are huge or not finite; the pairs a file's given bonds leave to distances, and
// the given bonds the prunes keep.
#include "chem/perception/qzconnectivity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "chem/perception/qzbondflags.h"                 // for QZChem::QZMMCIFSpecialBondFlag
#include "chem/perception/qzcovalentradius.h"            // for QZChem::QZGetCovalentRadius
#include "foundation/qzerrorhandlerimpl.h"               // for QZSystem::QZErrorLevel
#include "tests/chem/perception/qzconnectivitytesting.h" // for QZConnectivityTesting::Molecule
#include "tests/foundation/qzerrortesting.h"             // for RecordingHandler, ScopedHandler

namespace qzconnectivity_test {

namespace {

using QZChem::QZDetermineConnectivity;
using QZConnectivityTesting::Molecule;
using QZConnectivityTesting::Pair;
using QZConnectivityTesting::Residue;
using QZErrorTesting::Message;
using QZErrorTesting::RecordingHandler;
using QZErrorTesting::ScopedHandler;

// The bonds of a two-atom molecule: the one bond or none.
std::vector<Pair> Single(bool bonded) {
  return bonded ? std::vector<Pair>{{0, 1}} : std::vector<Pair>{};
}

constexpr uint32_t H = 1, He = 2, C = 6, N = 7, O = 8, S = 16, Zn = 30, Eu = 63;

TEST(QZGetCovalentRadius, TableValuesAndElementsWithout) {
  const std::pair<uint32_t, double> rows[] = {{0, 0.0},  {1, 0.23},  {2, 0.0},  {6, 0.68},
                                              {16, 1.02}, {26, 1.34}, {63, 1.99}, {85, 0.0},
                                              {88, 1.90}, {95, 1.51}, {96, 0.0},  {1000, 0.0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.first);
    EXPECT_EQ(row.second, QZChem::QZGetCovalentRadius(row.first));
  }
  for (uint32_t z = 0; z < 120; ++z) EXPECT_LE(QZChem::QZGetCovalentRadius(z), 1.99) << z;
}

// (0.68 + 0.68 + 0.45)^2 = 3.2761 is the C-C limit; below 0.4 A atoms are overlapping copies.
TEST(QZDetermineConnectivity, StatedDistances) {
  struct Row {
    const char* what;
    uint32_t first, second;
    float distance;
    bool bonded;
  };
  const Row rows[] = {
      {"C-C at 1.5", C, C, 1.5f, true},       {"C-C at 1.80", C, C, 1.80f, true},
      {"C-C at 1.82", C, C, 1.82f, false},    {"C-C at 0.3", C, C, 0.3f, false},
      {"C-C at 0.41", C, C, 0.41f, true},     {"He-C at 1.0", He, C, 1.0f, false},
      {"Eu-Eu at 4.42", Eu, Eu, 4.42f, true}, {"Eu-Eu at 4.44", Eu, Eu, 4.44f, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Molecule m;
    m.Add(row.first, 0, 0, 0);
    m.Add(row.second, row.distance, 0, 0);
    QZDetermineConnectivity(m.mol, true);
    EXPECT_EQ(Single(row.bonded), m.Bonds());
  }
}

TEST(QZDetermineConnectivity, TwoDimensionalMoleculeWarnsEmptyOneIsSilent) {
  RecordingHandler recorder;
  ScopedHandler scoped(recorder);
  Molecule flat;
  flat.Add(C, 0, 0, 0);
  flat.Add(C, 1.5f, 0, 0);
  flat.mol.SetDimension(2);
  QZDetermineConnectivity(flat.mol, true);
  EXPECT_TRUE(flat.Bonds().empty());
  Molecule empty;
  QZDetermineConnectivity(empty.mol, true);
  const std::vector<Message> expected = {
      {QZSystem::QZErrorLevel::Warning, "QZDetermineConnectivity() requires 3D coordinates!"}};
  EXPECT_EQ(expected, recorder.Messages());
}

// Carbons only and no residue records: the pair rule is the distance window alone and no prune
// applies (a carbon's cap of 4 is never broken inside one residue), so the bonds must equal the
// scan.
std::vector<Pair> ScanCarbonBonds(const std::vector<std::array<float, 3>>& points) {
  const double reach = double(0.68f + 0.68f) + 0.45;
  std::vector<Pair> pairs;
  for (uint32_t i = 0; i < points.size(); ++i) {
    for (uint32_t j = i + 1; j < points.size(); ++j) {
      double d2 = 0.0;
      for (int axis = 0; axis < 3; ++axis) {
        const double delta = double(points[i][axis]) - double(points[j][axis]);
        d2 += delta * delta;
      }
      if (d2 >= 0.16 && d2 <= reach * reach) pairs.emplace_back(i, j);
    }
  }
  return pairs;
}

TEST(QZDetermineConnectivity, EveryStrategyGivesTheScannedBonds) {
  struct Case {
    uint32_t atoms;  // 12: all pairs, 13 and 100: z window, 101 and more: hashed cells
    float halfSide;
  };
  const Case cases[] = {{12, 1.5f}, {13, 1.6f}, {100, 3.5f}, {101, 3.5f}, {400, 5.5f},
                        {1500, 9.0f}};
  uint32_t seed = 7;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.atoms);
    std::mt19937 engine(seed++);
    std::uniform_real_distribution<float> coordinate(-c.halfSide, c.halfSide);
    std::vector<std::array<float, 3>> points(c.atoms);
    Molecule m;
    for (auto& point : points) {
      for (float& value : point) value = coordinate(engine);
      m.Add(C, point[0], point[1], point[2]);
    }
    const std::vector<Pair> expected = ScanCarbonBonds(points);
    ASSERT_FALSE(expected.empty());
    QZDetermineConnectivity(m.mol, true);
    EXPECT_EQ(expected, m.Bonds());
  }
}

// Clusters 60 A apart on a wide grid, as in many copies of a protein side by side: cells far
// apart share keys of the short cell key, and the hash must still give exactly the scanned bonds.
TEST(QZDetermineConnectivity, ClustersSpreadFarApartGiveTheScannedBonds) {
  std::mt19937 engine(11);
  std::uniform_real_distribution<float> coordinate(-2.5f, 2.5f);
  std::vector<std::array<float, 3>> points;
  Molecule m;
  for (int gx = 0; gx < 12; ++gx) {
    for (int gy = 0; gy < 10; ++gy) {
      for (int k = 0; k < 10; ++k) {
        const std::array<float, 3> point = {60.0f * gx + coordinate(engine),
                                            60.0f * gy + coordinate(engine), coordinate(engine)};
        points.push_back(point);
        m.Add(C, point[0], point[1], point[2]);
      }
    }
  }
  const std::vector<Pair> expected = ScanCarbonBonds(points);
  ASSERT_FALSE(expected.empty());
  QZDetermineConnectivity(m.mol, true);
  EXPECT_EQ(expected, m.Bonds());
}

// 101 far-away carbons force the hashed strategy. Cells are 4.43 wide and merge around 0.
TEST(QZDetermineConnectivity, HashedCellsAroundZeroAndAcrossAnEdge) {
  Molecule m;
  m.Add(C, -0.75f, 0, 0);  // 0 and 1: on both sides of 0, one merged cell
  m.Add(C, 0.75f, 0, 0);
  m.Add(Eu, 4.0f, 20, 0);  // 2 and 3: cells 0 and 1 along x, 4.4 apart
  m.Add(Eu, 8.4f, 20, 0);
  m.Add(C, -1.0f, 40, 0);  // 4 and 5: x = -1.0 and +1.0 share cell 0
  m.Add(C, 0.2f, 40, 0);
  for (int i = 0; i < 101; ++i) m.Add(C, 100.0f + 3.0f * i, 100, 100);
  QZDetermineConnectivity(m.mol, true);
  EXPECT_EQ((std::vector<Pair>{{0, 1}, {2, 3}, {4, 5}}), m.Bonds());
}

TEST(QZDetermineConnectivity, ResidueRules) {
  using QZChem::QZResidue;
  auto with = [](QZResidue residue, auto change) {
    change(residue);
    return residue;
  };
  const QZResidue ala = Residue("ALA", 10);
  const QZResidue ala11 = Residue("ALA", 11);
  const QZResidue cys1 = Residue("CYS", 1), cys2 = Residue("CYS", 2);
  const QZResidue water = Residue("HOH", 500);
  const QZResidue zinc = Residue(" ZN", 600);
  const QZResidue acetate = Residue("ACY", 700);
  auto alt = [&](char code) {
    return with(ala, [code](QZResidue& r) { r.AlternateLocation = code; });
  };
  auto model = [&](int number) {
    return with(ala, [number](QZResidue& r) { r.ModelNumber = number; });
  };
  auto fragment = [&](QZResidue r, int number) {
    return with(r, [number](QZResidue& f) { f.FragmentNumber = number; });
  };
  struct Row {
    const char* what;
    uint32_t z1;
    const char* name1;
    QZResidue r1;
    uint32_t z2;
    const char* name2;
    QZResidue r2;
    float distance;
    bool altLocAware;
    bool bonded;
  };
  const Row rows[] = {
      {"alternate locations A and B", C, " CB ", alt('A'), C, " CG ", alt('B'), 1.5f, true, false},
      {"A and B without altLocAware", C, " CB ", alt('A'), C, " CG ", alt('B'), 1.5f, false, true},
      {"A and blank", C, " CB ", alt('A'), C, " CG ", alt(' '), 1.5f, true, true},
      {"A and A", C, " CB ", alt('A'), C, " CG ", alt('A'), 1.5f, true, true},
      {"different models", C, " CB ", model(1), C, " CG ", model(2), 1.5f, true, false},
      {"different fragments", C, " C  ", fragment(ala, 1), N, " N  ", fragment(ala11, 2), 1.33f,
       true, false},
      {"CYS SG to CYS SG across fragments", S, " SG ", fragment(cys1, 1), S, " SG ",
       fragment(cys2, 2), 2.05f, true, true},
      {"CYS SG to CYS SG across models", S, " SG ", with(cys1, [](QZResidue& r) {
         r.ModelNumber = 1;
       }), S, " SG ", with(cys2, [](QZResidue& r) { r.ModelNumber = 2; }), 2.05f, true, false},
      {"peptide bond between residues", C, " C  ", ala, N, " N  ", ala11, 1.33f, true, true},
      {"water oxygen next to a protein nitrogen", O, " O  ", water, N, " N  ", ala, 1.2f, true,
       false},
      {"zinc ion next to a cysteine sulphur", Zn, "ZN  ", zinc, S, " SG ", cys1, 2.3f, true,
       false},
      {"solvent-like residue name", C, " C  ", acetate, N, " N  ", ala, 1.4f, true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Molecule m;
    m.Add(row.z1, 0, 0, 0, row.name1, row.r1);
    m.Add(row.z2, row.distance, 0, 0, row.name2, row.r2);
    QZDetermineConnectivity(m.mol, row.altLocAware);
    EXPECT_EQ(Single(row.bonded), m.Bonds());
  }
}

TEST(QZDetermineConnectivity, WithoutResidueRecordsAMetalBondsByDistance) {
  Molecule m;
  m.Add(Zn, 0, 0, 0);
  m.Add(S, 2.3f, 0, 0);
  QZDetermineConnectivity(m.mol, true);
  EXPECT_EQ((std::vector<Pair>{{0, 1}}), m.Bonds());
}

// The hydrogen's own special bond to oxygen stays; no distance bond reaches it, until the flags
// are cleared.
TEST(QZDetermineConnectivity, HydrogenWithAnMMCIFSpecialBondGetsNoDistanceBond) {
  Molecule m;
  m.Add(O, 0, 0, 0);
  m.Add(H, 0.96f, 0, 0);
  m.Add(N, 1.9f, 0.5f, 0);
  m.Bond(0, 1)->SetBoolDataByName(QZChem::QZMMCIFSpecialBondFlag, false);
  QZDetermineConnectivity(m.mol, true);
  EXPECT_EQ((std::vector<Pair>{{0, 1}}), m.Bonds());
  QZChem::QZClearMMCIFSpecialBondFlags(m.mol);
  EXPECT_FALSE(m.mol.GetBond(m[0], m[1])->HasDataByName(QZChem::QZMMCIFSpecialBondFlag));
  QZDetermineConnectivity(m.mol, true);
  EXPECT_EQ((std::vector<Pair>{{0, 1}}), m.Bonds()) << "the N-H bond is pruned: O is nearer";
}

TEST(QZDetermineConnectivity, NonFiniteCoordinatesLeaveTheMoleculeUnchanged) {
  for (float bad : {std::numeric_limits<float>::quiet_NaN(),
                    std::numeric_limits<float>::infinity()}) {
    SCOPED_TRACE(bad);
    RecordingHandler recorder;
    ScopedHandler scoped(recorder);
    Molecule m;
    m.Add(C, 0, 0, 0);
    m.Add(C, 1.5f, 0, 0);
    m.Add(H, 0.5f, 0, 0);
    m.Add(H, 0.5f, 0.9f, bad);
    m.Bond(2, 0);
    m.Bond(2, 1);
    QZDetermineConnectivity(m.mol, true);
    EXPECT_EQ((std::vector<Pair>{{0, 2}, {1, 2}}), m.Bonds()) << "neither added nor pruned";
    const std::vector<Message> expected = {
        {QZSystem::QZErrorLevel::Warning,
         "QZDetermineConnectivity(): atom 3 has non-finite coordinates; no bonds perceived"}};
    EXPECT_EQ(expected, recorder.Messages());
  }
}

// What a file gives of each atom's bonds decides which pairs distances may join, and the pairs
// found are those the perception bonds, the molecule left unchanged, in 2D too (a writer asks
// which atoms a reader will join).
TEST(QZFindDistanceBondsBesideGivenBonds, PairsAreThoseThePerceptionBonds) {
  using QZChem::QZGivenBonds;
  struct Row {
    const char* what;
    std::vector<QZGivenBonds> given;
    std::vector<Pair> expected;
  };
  // A chain of three carbons 1.5 A apart.
  const Row rows[] = {
      {"nothing given", {}, {{0, 1}, {1, 2}}},
      {"the middle atom's bonds all given", {QZGivenBonds::None, QZGivenBonds::All}, {}},
      {"some of the end atoms' bonds given",
       {QZGivenBonds::Some, QZGivenBonds::None, QZGivenBonds::Some},
       {{0, 1}, {1, 2}}},
      {"some of two neighbours' bonds given",
       {QZGivenBonds::Some, QZGivenBonds::Some, QZGivenBonds::None},
       {{1, 2}}},
  };
  for (const int dimension : {2, 3}) {
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(row.what) + ", dimension " + std::to_string(dimension));
      Molecule m;
      for (int i = 0; i < 3; ++i) m.Add(C, 1.5f * i, 0, 0);
      m.mol.SetDimension(dimension);
      std::vector<Pair> found;
      for (const auto& [a, b] :
           QZChem::QZFindDistanceBondsBesideGivenBonds(m.mol, true, row.given)) {
        found.emplace_back(std::min(a->GetIdx(), b->GetIdx()), std::max(a->GetIdx(), b->GetIdx()));
      }
      std::sort(found.begin(), found.end());
      EXPECT_EQ(row.expected, found);
      EXPECT_TRUE(m.Bonds().empty());
      if (dimension != 3) continue;
      QZChem::QZDetermineConnectivityBesideGivenBonds(m.mol, true, row.given);
      EXPECT_EQ(row.expected, m.Bonds());
    }
  }
}

// An iodine whose bonds the file gives all keeps them through the halogen prune, though the one
// to oxygen is 1.3 times as long as the one to carbon; an iodine the file says nothing of loses it.
TEST(QZDetermineConnectivityBesideGivenBonds, GivenBondsOfAHalogenSurviveItsPrune) {
  using QZChem::QZGivenBonds;
  constexpr uint32_t I = 53;
  for (const QZGivenBonds iodine : {QZGivenBonds::All, QZGivenBonds::Some, QZGivenBonds::None}) {
    SCOPED_TRACE(static_cast<int>(iodine));
    Molecule m;
    m.Add(C, 0, 0, 0);
    m.Add(I, 2.1f, 0, 0);
    m.Add(O, 4.8f, 0, 0);
    m.Bond(0, 1);
    m.Bond(1, 2);
    QZChem::QZDetermineConnectivityBesideGivenBonds(m.mol, true,
                                                    {QZGivenBonds::All, iodine, QZGivenBonds::All});
    const std::vector<Pair> kept = {{0, 1}, {1, 2}};
    const std::vector<Pair> pruned = {{0, 1}};
    EXPECT_EQ(iodine == QZGivenBonds::All ? kept : pruned, m.Bonds());
  }
}

// An oxygen bonded to carbons of three other residues, far apart in sequence: the degree cap
// breaks those bonds unless the file gives all the bonds of the oxygen and of the carbon.
TEST(QZDetermineConnectivityBesideGivenBonds, GivenBondsBetweenResiduesSurviveTheDegreeCaps) {
  using QZChem::QZGivenBonds;
  for (const QZGivenBonds carbons : {QZGivenBonds::All, QZGivenBonds::Some}) {
    SCOPED_TRACE(static_cast<int>(carbons));
    Molecule m;
    m.Add(O, 0, 0, 0, " O1 ", Residue("LIG", 1));
    m.Add(C, 1.4f, 0, 0, " C1 ", Residue("LIG", 10));
    m.Add(C, -1.4f, 0, 0, " C1 ", Residue("LIG", 20));
    m.Add(C, 0, 1.4f, 0, " C1 ", Residue("LIG", 30));
    for (uint32_t carbon = 1; carbon <= 3; ++carbon) m.Bond(0, carbon);
    QZChem::QZDetermineConnectivityBesideGivenBonds(m.mol, true,
                                                    {QZGivenBonds::All, carbons, carbons, carbons});
    const std::vector<Pair> kept = {{0, 1}, {0, 2}, {0, 3}};
    if (carbons == QZGivenBonds::All) {
      EXPECT_EQ(kept, m.Bonds());
    } else {
      EXPECT_TRUE(m.Bonds().empty());
    }
  }
}

// Far beyond the range of a 32-bit cell index: the cells clamp, the keys wrap, and the hashed
// strategy still finds exactly the scanned bonds.
TEST(QZDetermineConnectivity, HugeCoordinatesGiveTheScannedBonds) {
  const float big = 1e30f, max = std::numeric_limits<float>::max();
  std::vector<std::array<float, 3>> points;
  for (int i = 0; i < 60; ++i) points.push_back({big, 1.5f * i, 0});
  for (int i = 0; i < 30; ++i) points.push_back({-max, -max, 1.4f * i});
  for (int i = 0; i < 30; ++i) points.push_back({3e9f, 1.45f * i, -2e9f});
  for (int i = 0; i < 10; ++i) points.push_back({1.3f * i, 0, 0});
  Molecule m;
  for (const auto& point : points) m.Add(C, point[0], point[1], point[2]);
  QZDetermineConnectivity(m.mol, true);
  const std::vector<Pair> expected = ScanCarbonBonds(points);
  EXPECT_EQ(59u + 29u + 29u + 9u, expected.size());
  EXPECT_EQ(expected, m.Bonds());
}

}  // namespace

}  // namespace qzconnectivity_test
