// The passes after the distance bonds, run through QZDetermineConnectivity: the degree caps and
// their residue adjacency, the hydrogen and halogen prunes, and the iron-sulphur prunes. Several
// fixtures start from bonds made by hand, since the prunes act on every bond, and several delete
// more than one bond of one atom or of one walk, where deleting while iterating would go wrong.
#include "chem/perception/qzbondpruning.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <utility>
#include <string>
#include <vector>

#include "chem/perception/qzconnectivity.h"               // for QZChem::QZDetermineConnectivity
#include "chem/perception/qzlinkbond.h"                   // for QZChem::QZFormLinkRecordBond
#include "chem/perception/residue/qzresidue.h"            // for QZChem::QZResidueToText
#include "foundation/qzerrorhandlerimpl.h"                // for QZSystem::QZErrorLevel
#include "tests/chem/perception/qzconnectivitytesting.h"  // for QZConnectivityTesting::Molecule
#include "tests/foundation/qzerrortesting.h"              // for RecordingHandler, ScopedHandler

namespace qzbondpruning_test {

namespace {

using QZChem::QZDetermineConnectivity;
using QZChem::QZResidue;
using QZConnectivityTesting::Molecule;
using QZConnectivityTesting::Pair;
using QZConnectivityTesting::Residue;
using QZErrorTesting::Message;
using QZErrorTesting::RecordingHandler;
using QZErrorTesting::ScopedHandler;

constexpr uint32_t H = 1, C = 6, N = 7, O = 8, F = 9, S = 16, Cl = 17, Fe = 26, Br = 35, I = 53;

TEST(QZGetMaxExplicitDegree, PerElement) {
  const std::pair<uint32_t, uint32_t> rows[] = {{H, 1}, {F, 1}, {Br, 1}, {O, 2}, {5, 3}, {I, 3},
                                                {Cl, 4}, {C, 4}, {N, 4}, {S, 4}, {Fe, 4}, {0, 4}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.first);
    EXPECT_EQ(row.second, QZChem::QZGetMaxExplicitDegree(row.first));
  }
}

TEST(QZPruneHydrogenHalogenBonds, HydrogenKeepsItsNearestHeavyNeighbour) {
  Molecule m;
  m.Add(O, 0, 0, 0);
  m.Add(H, 1.0f, 0, 0);
  m.Add(N, 2.1f, 0, 0);
  QZDetermineConnectivity(m.mol, true);
  EXPECT_EQ((std::vector<Pair>{{0, 1}}), m.Bonds());
}

// Hand-made bonds to three heavy atoms and one hydrogen: the walk deletes three bonds of one atom,
// and the bond it keeps at the end is not the first it kept.
TEST(QZPruneHydrogenHalogenBonds, HydrogenWithManyBondsKeepsOne) {
  Molecule m;
  m.Add(H, 0, 0, 0);
  m.Add(C, 1.3f, 0, 0);
  m.Add(H, 0, 0.7f, 0);
  m.Add(N, 0, -1.05f, 0);
  m.Add(O, 0, 0, 2.5f);
  for (uint32_t other : {2u, 1u, 4u, 3u}) m.Bond(0, other);
  QZChem::QZPruneHydrogenHalogenBonds(m.mol);
  EXPECT_EQ((std::vector<Pair>{{0, 3}}), m.Bonds());
}

// Within 0.4 to 0.91 A of two hydrogens and nothing else: the nearer one stays.
TEST(QZPruneHydrogenHalogenBonds, HydrogenBetweenHydrogensKeepsTheNearer) {
  Molecule m;
  m.Add(H, 0, 0, 0);
  m.Add(H, 0.8f, 0, 0);
  m.Add(H, -0.6f, 0, 0);
  QZDetermineConnectivity(m.mol, true);
  EXPECT_EQ((std::vector<Pair>{{0, 2}}), m.Bonds());
}

TEST(QZPruneHydrogenHalogenBonds, FluorineKeepsOneBond) {
  Molecule m;
  m.Add(F, 0, 0, 0);
  m.Add(C, 1.35f, 0, 0);
  m.Add(C, -1.6f, 0, 0);
  QZDetermineConnectivity(m.mol, true);
  EXPECT_EQ((std::vector<Pair>{{0, 1}}), m.Bonds());
}

TEST(QZPruneHydrogenHalogenBonds, HalogenLosesBondsFarLongerThanItsShortest) {
  struct Row {
    const char* what;
    uint32_t halogen;
    float second, third;
    std::vector<Pair> expected;
  };
  const Row rows[] = {
      {"Cl at 1.75 and 2.0: ratio 1.31, both stay", Cl, 2.0f, 0.0f, {{0, 1}, {0, 2}}},
      {"Cl at 1.75 and 2.2: ratio 1.58, the longer goes", Cl, 2.2f, 0.0f, {{0, 1}}},
      {"Br at 1.75, 2.2 and 2.3: both longer go", Br, 2.2f, 2.3f, {{0, 1}}},
      {"I at 1.75, 2.0 and 2.3: only the longest goes", I, 2.0f, 2.3f, {{0, 1}, {0, 2}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Molecule m;
    m.Add(row.halogen, 0, 0, 0);
    m.Add(C, 1.75f, 0, 0);
    m.Add(C, -row.second, 0, 0);
    m.Bond(0, 2);
    m.Bond(0, 1);
    if (row.third > 0) {
      m.Add(C, 0, row.third, 0);
      m.Bond(0, 3);
    }
    QZChem::QZPruneHydrogenHalogenBonds(m.mol);
    EXPECT_EQ(row.expected, m.Bonds());
  }
}

// An oxygen bonded (by distance) to two carbons of its own residue and one of another residue.
struct OverBondedOxygen {
  Molecule m;
  OverBondedOxygen(const QZResidue& own, const QZResidue& other, const char* otherName) {
    m.Add(O, 0, 0, 0, " OG ", own);
    m.Add(C, 1.4f, 0, 0, " CB ", own);
    m.Add(C, -0.7f, 1.212f, 0, " CA ", own);
    m.Add(C, -0.7f, -1.212f, 0, otherName, other);
  }
};

TEST(QZEnforceMaxExplicitDegree, BreaksTheBondToANonAdjacentResidue) {
  const QZResidue own = Residue("SER", 10), other = Residue("LEU", 40);
  OverBondedOxygen fixture(own, other, " CD1");
  RecordingHandler recorder;
  ScopedHandler scoped(recorder);
  QZDetermineConnectivity(fixture.m.mol, true);
  EXPECT_EQ((std::vector<Pair>{{0, 1}, {0, 2}}), fixture.m.Bonds());
  const std::vector<Message> expected = {
      {QZSystem::QZErrorLevel::Debug,
       "Breaking the bond(s) between " + QZChem::QZResidueToText(own, " ") + " and " +
           QZChem::QZResidueToText(other, " ") + ": maximum explicit degree exceeded for  OG "}};
  EXPECT_EQ(expected, recorder.Messages());
}

// Three over-bonded oxygens far apart, each reaching into a residue of its own: the first break
// is told in full, the others only in the count that follows.
TEST(QZEnforceMaxExplicitDegree, ManyBreaksAreToldOnceWithTheirCount) {
  Molecule m;
  const QZResidue first = Residue("SER", 10), firstOther = Residue("LEU", 40);
  for (int copy = 0; copy < 3; ++copy) {
    const QZResidue own = Residue("SER", 10 + 100 * copy);
    const QZResidue other = Residue("LEU", 40 + 100 * copy);
    const float x = 20.0f * static_cast<float>(copy);
    m.Add(O, x, 0, 0, " OG ", own);
    m.Add(C, x + 1.4f, 0, 0, " CB ", own);
    m.Add(C, x - 0.7f, 1.212f, 0, " CA ", own);
    m.Add(C, x - 0.7f, -1.212f, 0, " CD1", other);
  }
  RecordingHandler recorder;
  ScopedHandler scoped(recorder);
  QZDetermineConnectivity(m.mol, true);
  EXPECT_EQ((std::vector<Pair>{{0, 1}, {0, 2}, {4, 5}, {4, 6}, {8, 9}, {8, 10}}), m.Bonds());
  const std::vector<Message> expected = {
      {QZSystem::QZErrorLevel::Debug,
       "Breaking the bond(s) between " + QZChem::QZResidueToText(first, " ") + " and " +
           QZChem::QZResidueToText(firstOther, " ") +
           ": maximum explicit degree exceeded for  OG "},
      {QZSystem::QZErrorLevel::Debug,
       "Breaking the bond(s) between residues: maximum explicit degree exceeded, 3 times in all"}};
  EXPECT_EQ(expected, recorder.Messages());
}

TEST(QZEnforceMaxExplicitDegree, AdjacentResiduesBreakOnlyWhileNamesStillExceed) {
  struct Row {
    const char* what;
    QZResidue other;
    const char* otherName;
    std::vector<Pair> expected;
  };
  auto inserted = [](int number, char code) {
    QZResidue r = Residue("SER", number);
    r.InsertCode = code;
    return r;
  };
  const Row rows[] = {
      {"next residue, distinct names", Residue("GLY", 11), " N  ", {{0, 1}, {0, 2}}},
      {"previous residue, distinct names", Residue("GLY", 9), " N  ", {{0, 1}, {0, 2}}},
      {"next residue, a name repeated: two distinct names", Residue("GLY", 11), " CA ",
       {{0, 1}, {0, 2}, {0, 3}}},
      {"insertion code A after the plain number", inserted(10, 'A'), " N  ", {{0, 1}, {0, 2}}},
      {"other chain: not adjacent", Residue("GLY", 11, "B"), " CA ", {{0, 1}, {0, 2}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    OverBondedOxygen fixture(Residue("SER", 10), row.other, row.otherName);
    QZDetermineConnectivity(fixture.m.mol, true);
    EXPECT_EQ(row.expected, fixture.m.Bonds());
  }
}

// A hydroxyl hydrogen 1.17 A from the carbonyl oxygen of the residue before its own (as THR HG1
// sits by the O of the GLN before it in a real complex): only that contact goes, and the peptide
// bond between the two residues stays.
TEST(QZEnforceMaxExplicitDegree, AdjacentResiduesKeepThePeptideBond) {
  const QZResidue before = Residue("GLN", 388), own = Residue("THR", 389);
  Molecule m;
  m.Add(C, 0, 0, 0, " C  ", before);
  m.Add(O, 0, 1.23f, 0, " O  ", before);
  m.Add(N, 1.15f, -0.67f, 0, " N  ", own);
  m.Add(O, 0, 3.36f, 0, " OG1", own);
  m.Add(H, 0, 2.40f, 0, " HG1", own);
  QZDetermineConnectivity(m.mol, true);
  EXPECT_EQ((std::vector<Pair>{{0, 1}, {0, 2}, {3, 4}}), m.Bonds());
}

TEST(QZEnforceMaxExplicitDegree, OverTheLimitInsideItsOwnResidueKeepsItsBonds) {
  const QZResidue own = Residue("SER", 10);
  OverBondedOxygen fixture(own, own, " CD1");
  QZDetermineConnectivity(fixture.m.mol, true);
  EXPECT_EQ((std::vector<Pair>{{0, 1}, {0, 2}, {0, 3}}), fixture.m.Bonds());
}

// The LINK bond joins two oxygens that are both over their limit through bonds of their own
// residues (a serine and a sugar); it is formed first, as the readers do, and survives the caps.
TEST(QZEnforceMaxExplicitDegree, LinkBondBetweenOverBondedAtomsSurvives) {
  const QZResidue first = Residue("SER", 10), second = Residue("NAG", 50);
  Molecule m;
  m.Add(O, 0, 0, 0, " OG ", first);
  m.Add(C, 1.4f, 0, 0, " CB ", first);
  m.Add(C, -0.7f, 1.212f, 0, " CA ", first);
  m.Add(O, -0.7f, -1.45f, 0, " OG1", second);
  m.Add(C, -0.7f, -2.85f, 0, " CB ", second);
  m.Add(C, -1.9f, -0.75f, 0, " CG2", second);
  ASSERT_TRUE(QZChem::QZFormLinkRecordBond(m[0], m[3], m.mol));
  QZDetermineConnectivity(m.mol, true);
  EXPECT_TRUE(m.mol.GetBond(m[0], m[3])) << "the LINK bond stays";
  EXPECT_GT(m[0]->GetExplicitDegree(), 2u);
  EXPECT_GT(m[3]->GetExplicitDegree(), 2u);
}

TEST(QZCountDistinctNbrNames, AlternateCopiesCountOnce) {
  Molecule m;
  m.Add(O, 0, 0, 0, " OG ");
  m.Add(C, 1, 0, 0, " CB ");
  m.Add(C, 2, 0, 0, " CB ");
  m.Add(C, 3, 0, 0, " CA ");
  for (uint32_t other : {1u, 2u, 3u}) m.Bond(0, other);
  EXPECT_EQ(2u, QZChem::QZCountDistinctNbrNames(*m[0]));
}

TEST(QZBreakResidueBonds, DeletesEveryBondBetweenTheTwoResiduesButLinkBonds) {
  const QZResidue x = Residue("ALA", 1), y = Residue("GLY", 2), z = Residue("SER", 3);
  Molecule m;
  m.Add(C, 0, 0, 0, " C  ", x);
  m.Add(C, 1, 0, 0, " CA ", x);
  m.Add(N, 2, 0, 0, " N  ", y);
  m.Add(C, 3, 0, 0, " CA ", y);
  m.Add(N, 4, 0, 0, " N  ", z);
  m.Bond(0, 2);
  m.Bond(3, 1);
  m.Bond(0, 1);
  m.Bond(3, 4);
  m.Bond(1, 2);
  m[1]->SetBoolDataByName("__LINK_BOND_FLAG__", true);
  m[2]->SetBoolDataByName("__LINK_BOND_FLAG__", true);
  QZChem::QZBreakResidueBonds(m.mol, y, x);
  EXPECT_EQ((std::vector<Pair>{{0, 1}, {1, 2}, {3, 4}}), m.Bonds());
}

TEST(QZPruneIronSulfurBonds, BridgesAndLongBonds) {
  struct Row {
    const char* what;
    std::vector<std::pair<uint32_t, std::array<float, 3>>> atoms;
    std::vector<Pair> handMade;
    std::vector<Pair> expected;
  };
  const Row rows[] = {
      {"Fe-Fe across two sulphur bridges goes",
       {{Fe, {1.35f, 0, 0}}, {Fe, {-1.35f, 0, 0}}, {S, {0, 1.75f, 0}}, {S, {0, -1.75f, 0}}},
       {},
       {{0, 2}, {0, 3}, {1, 2}, {1, 3}}},
      {"S-S bridging one iron goes",
       {{Fe, {1.35f, 0, 0}}, {S, {0, 1.1f, 0}}, {S, {0, -1.1f, 0}}},
       {},
       {{0, 1}, {0, 2}}},
      {"long S-Fe of a sulphur with four bonds goes",
       {{S, {0, 0, 0}}, {C, {1.8f, 0, 0}}, {C, {-0.6f, 1.7f, 0}}, {C, {-0.6f, -1.7f, 0}},
        {Fe, {0, 0, 3.9f}}},
       {{0, 4}},
       {{0, 1}, {0, 2}, {0, 3}}},
      {"long S-Fe of a sulphur with three bonds stays",
       {{S, {0, 0, 0}}, {C, {1.8f, 0, 0}}, {C, {-0.6f, 1.7f, 0}}, {Fe, {0, 0, 3.9f}}},
       {{3, 0}},
       {{0, 1}, {0, 2}, {0, 3}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Molecule m;
    for (const auto& [element, xyz] : row.atoms) m.Add(element, xyz[0], xyz[1], xyz[2]);
    for (const Pair& bond : row.handMade) m.Bond(bond.first, bond.second);
    QZDetermineConnectivity(m.mol, true);
    EXPECT_EQ(row.expected, m.Bonds());
  }
}

}  // namespace

}  // namespace qzbondpruning_test
