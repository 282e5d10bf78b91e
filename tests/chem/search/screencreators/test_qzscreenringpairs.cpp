// Ring-system position pairs: branch-atom pairs of xylenes and 1-methylnaphthalene at ortho, meta
// and para distance, the hetero, element and element-atom carrier tests on both sides, single
// rings whose own atoms carry nothing, the answers without systems, and large fused systems
// against every pair tested alone.
#include <gtest/gtest.h>

#include <cstddef>  // for size_t
#include <cstdint>  // for uint32_t
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/model/qzatombase.h"                             // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"                             // for QZChem::QZBondBase
#include "chem/model/qzgraphmolecule.h"                        // for QZChem::QZGraphMolecule
#include "chem/perception/qzpartpred.h"                        // for QZChem::QZPartPredT
#include "chem/search/screencreators/qzscreenringpairs.h"
#include "chem/search/screencreators/qzscreenrings.h"          // for QZChem::QZScreenLabelRingSystems
#include "chem/search/screencreators/qzscreenside.h"           // for QZChem::QZScreenSide
#include "foundation/qzfunctors.h"                             // for QZSystem::QZIsTrue, QZNot
#include "foundation/qziterhandle.h"                           // for QZSystem::QZIterHandle
#include "tests/chem/search/screencreators/qzscreenfragments.h"  // for PreparedMolecule
#include "tests/chem/search/screencreators/qzscreenringpairtesting.h"  // for QZScreenRingPairTesting
#include "tests/chem/search/screencreators/qzscreensoundness.h"  // for QZScreenSoundness::Corpus
#include "tests/chem/search/screencreators/qzscreentesting.h"    // for QZScreenTesting::Molecule

namespace qzscreenringpairs_test {

namespace screen_ring_pairs_test {

using namespace QZChem;
using namespace QZScreenRingPairTesting;
using QZScreenTesting::Molecule;
using QZScreenTesting::PreparedQuery;
using QZSystem::QZIterHandle;

// A molecule or query with its ring systems of one size.
struct Systems {
  Systems(const QZMolBase& mol, uint32_t size)
      : size(size), count(QZScreenLabelRingSystems(mol, size, atoms, bonds)) {}
  uint32_t size;
  std::vector<uint32_t> atoms;
  std::vector<uint32_t> bonds;
  uint32_t count;
};

uint32_t Pairs(const char* smiles, uint32_t k) {
  const QZGraphMolecule mol = Molecule(smiles);
  const Systems six(mol, 6);
  return CountPairs(mol, k, 6, six.count, six.atoms, six.bonds);
}

TEST(ScreenRingPairs, PositionPairs) {
  struct Row {
    const char* name;
    const char* smiles;
    uint32_t ortho, meta, para;
  };
  const std::vector<Row> rows = {
      // Both ways round have three bonds: the first path decides.
      {"para-xylene", "Cc1ccc(C)cc1", 0, 0, 1},
      // For para the second way round is tried and has four bonds.
      {"meta-xylene", "Cc1cccc(C)c1", 0, 1, 0},
      {"ortho-xylene", "Cc1ccccc1C", 1, 0, 0},
      {"toluene", "Cc1ccccc1", 0, 0, 0},
      // Branch atoms C1, C4a and C8a: C1-C8a and C4a-C8a are ortho, C1-C4a meta, and every
      // second way round has five bonds.
      {"1-methylnaphthalene", "Cc1cccc2ccccc12", 2, 1, 0},
      {"mesitylene", "Cc1cc(C)cc(C)c1", 0, 3, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Pairs(row.smiles, 1), row.ortho);
    EXPECT_EQ(Pairs(row.smiles, 2), row.meta);
    EXPECT_EQ(Pairs(row.smiles, 3), row.para);
  }
  const QZGraphMolecule xylene = Molecule("Cc1ccc(C)cc1");
  const Systems six(xylene, 6);
  EXPECT_TRUE(HasPair(xylene, 3, 6, six.count, six.atoms, six.bonds));
  EXPECT_FALSE(HasPair(xylene, 2, 6, six.count, six.atoms, six.bonds));
}

// Every pair of branch atoms of one system tested with the distance walks alone: the count may
// skip pairs only when no ring distance k can join them.
uint32_t PairsOneByOne(const QZMolBase& mol, uint32_t k, const Systems& systems) {
  uint32_t pairs = 0;
  for (uint32_t label = 1; label <= systems.count; ++label) {
    const QZPartPredT<QZBondBase> inSystem(systems.bonds.data(),
                                           static_cast<uint32_t>(systems.bonds.size()),
                                           static_cast<int32_t>(label));
    const QZSystem::QZNot<QZBondBase> excluded(inSystem);
    std::vector<QZAtomBase*> branches;
    for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
      if (systems.atoms[atom->GetIdx()] == label && atom->GetHvyDegree() != 2) {
        branches.push_back(*atom);
      }
    }
    for (size_t i = 0; i < branches.size(); ++i) {
      for (size_t j = i + 1; j < branches.size(); ++j) {
        pairs += QZScreenAtomsAtRingDistance(branches[i], branches[j], excluded, systems.size,
                                             k + 1);
      }
    }
  }
  return pairs;
}

TEST(ScreenRingPairs, LargeFusedSystemsCountEveryPairAtDistance) {
  for (const char* smiles : {
           "c1cc2ccc3cccc4ccc(c1)c2c34",                          // pyrene
           "c1cc2ccc3ccc4ccc5ccc6ccc1c1c2c3c4c5c61",              // coronene
           "Cc1cc2ccc3cc(C)cc4ccc(c1)c2c34",                      // dimethylpyrene
           "c1ccc2cc3cc4cc5ccccc5cc4cc3cc2c1",                    // pentacene
           "C1CC2CCC3CCC4CCC5CCC6CCC1C1C2C3C4C5C61",              // perhydrocoronene
       }) {
    SCOPED_TRACE(smiles);
    const QZGraphMolecule mol = Molecule(smiles);
    const Systems six(mol, 6);
    ASSERT_GT(six.count, 0u);
    for (uint32_t k = 1; k <= 3; ++k) {
      EXPECT_EQ(CountPairs(mol, k, 6, six.count, six.atoms, six.bonds),
                PairsOneByOne(mol, k, six))
          << "k " << k;
    }
  }
}

// A single ring's pairs are read from the places of its atoms along it; with a bond across the
// ring, or rings of the size fused, the walks decide. Both count as every pair tested alone, on
// small rings and large, and on every twentieth corpus molecule.
TEST(ScreenRingPairs, SingleRingsCountEveryPairAtDistance) {
  std::vector<std::string> smiles = {
      "CC1CC(C)C1",                  // a four-ring's other way round is tried for no distance
      "CC1CC(C)C(C)C1",              // five
      "Cc1ccc(C)c(C)c1C",            // six
      "CC1CCC(C)CCC1C",              // seven: para both ways round
      "CC1CCCC(C)CCC1",              // eight
      "CC12CC(C)C1CC2C",             // bicyclo[2.2.0]hexane: a bond across the six-ring
      "CC1CCC(C)C2(CC2)C1",          // a spiro atom on the six-ring
      "Cc1ccc(cc1)-c1ccc(C)cc1C",    // two six-rings joined by a bond
  };
  for (const std::string& line : QZScreenSoundness::Corpus(20)) smiles.push_back(line);
  uint32_t counted = 0;
  for (const std::string& text : smiles) {
    const auto mol = QZScreenFragments::PreparedMolecule(text);
    if (!mol) continue;
    for (uint32_t size = 4; size <= 8; ++size) {
      const Systems systems(*mol, size);
      for (uint32_t k = 1; k <= 3; ++k) {
        SCOPED_TRACE(text + ", size " + std::to_string(size) + ", k " + std::to_string(k));
        const uint32_t pairs = CountPairs(*mol, k, size, systems.count,
                                                              systems.atoms, systems.bonds);
        EXPECT_EQ(pairs, PairsOneByOne(*mol, k, systems));
        counted += pairs;
      }
    }
  }
  EXPECT_GT(counted, 1000u);
}

TEST(ScreenRingPairs, RingDistanceOfOneAtom) {
  const QZGraphMolecule mol = Molecule("C1CCCCC1");
  QZIterHandle<QZAtomBase> atom(mol.GetAtoms());
  const QZSystem::QZIsTrue<QZBondBase> noBond;
  EXPECT_TRUE(QZScreenAtomsAtRingDistance(*atom, *atom, noBond, 6, 1));
  EXPECT_FALSE(QZScreenAtomsAtRingDistance(*atom, *atom, noBond, 6, 4));
}

TEST(ScreenRingPairs, NoSystemsGiveNothing) {
  const QZGraphMolecule mol = Molecule("Cc1cccc(N)c1");
  const Systems five(mol, 5);
  ASSERT_EQ(five.count, 0u);
  EXPECT_EQ(CountPairs(mol, 2, 5, 0, five.atoms, five.bonds), 0u);
  const QZScreenSide side = QZScreenSide::Molecule(mol);
  EXPECT_FALSE(HeteroPairs(side, 2, 5, 0, five.atoms, five.bonds));
  EXPECT_FALSE(ElementPairs(side, 2, 5, 6, 7, 0, five.atoms, five.bonds));
  EXPECT_FALSE(ElementAtomPairs(side, 2, 5, 6, 7, 0, five.atoms, five.bonds));
  // A system count with no labels behind it finds nothing either.
  const Systems six(mol, 6);
  EXPECT_EQ(CountPairs(mol, 2, 6, 99, std::vector<uint32_t>(), six.bonds), 0u);
  EXPECT_EQ(CountPairs(mol, 2, 6, 99, six.atoms, six.bonds), 1u);
}

TEST(ScreenRingPairs, Carriers) {
  struct Row {
    const char* name;
    const char* smiles;
    uint32_t k;
    bool hetero;
    bool carbonNitrogen;
  };
  const std::vector<Row> rows = {
      {"resorcinol", "Oc1cccc(O)c1", 2, true, false},
      {"3-methylaniline", "Cc1cccc(N)c1", 2, false, true},
      {"4-methylaniline at meta", "Cc1ccc(N)cc1", 2, false, false},
      {"4-methylaniline", "Cc1ccc(N)cc1", 3, false, true},
      // In a single ring the ring nitrogen beside each branch atom is no substituent.
      {"2,6-lutidine", "Cc1cccc(C)n1", 2, false, false},
      // In a fused system it is: 8-hydroxyquinoline's C8a carries the ring nitrogen (and C8 the
      // ring carbon C7).
      {"8-hydroxyquinoline", "Oc1cccc2cccnc12", 1, true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const QZGraphMolecule mol = Molecule(row.smiles);
    const Systems six(mol, 6);
    const QZScreenSide side = QZScreenSide::Molecule(mol);
    EXPECT_EQ(HeteroPairs(side, row.k, 6, six.count, six.atoms, six.bonds),
              row.hetero);
    EXPECT_EQ(ElementPairs(side, row.k, 6, 6, 7, six.count, six.atoms, six.bonds),
              row.carbonNitrogen);
    EXPECT_EQ(ElementPairs(side, row.k, 6, 7, 6, six.count, six.atoms, six.bonds),
              row.carbonNitrogen);
  }
}

// One set of pairs asked for element pairs in turn reads what its atoms carry once; each answer
// stays that of the pair alone, in either order of the elements.
TEST(ScreenRingPairs, OnePairSetAskedForManyElementPairs) {
  const QZGraphMolecule mol = Molecule("Nc1ccc(O)cc1Cl");
  const Systems six(mol, 6);
  const QZScreenSide side = QZScreenSide::Molecule(mol);
  QZScreenRingSystems systems(mol, 6, six.count, six.atoms, six.bonds);
  const QZScreenRingPositionPairs para(systems, 3);
  EXPECT_TRUE(para.AnyElementPair(side, 7, 8));
  EXPECT_TRUE(para.AnyElementPair(side, 8, 7));
  EXPECT_FALSE(para.AnyElementPair(side, 7, 7));
  EXPECT_FALSE(para.AnyElementPair(side, 6, 8));
  EXPECT_FALSE(para.AnyElementPair(side, 17, 8));
  EXPECT_FALSE(para.AnyElementPair(side, 7, 200));
  const QZScreenRingPositionPairs ortho(systems, 1);
  EXPECT_TRUE(ortho.AnyElementPair(side, 17, 7));
  EXPECT_FALSE(ortho.AnyElementPair(side, 17, 8));
  EXPECT_TRUE(para.AnyElementPair(side, 7, 8));
}

TEST(ScreenRingPairs, ElementAtomPairs) {
  const QZGraphMolecule aminopyridine = Molecule("Nc1ccccn1");
  const Systems six(aminopyridine, 6);
  // The ring nitrogen and the amino-bearing carbon are neighbours; the amino group is a nitrogen.
  const QZScreenSide side = QZScreenSide::Molecule(aminopyridine);
  EXPECT_TRUE(
      ElementAtomPairs(side, 1, 6, 7, 7, six.count, six.atoms, six.bonds));
  EXPECT_FALSE(
      ElementAtomPairs(side, 1, 6, 7, 8, six.count, six.atoms, six.bonds));
  EXPECT_FALSE(
      ElementAtomPairs(side, 2, 6, 7, 7, six.count, six.atoms, six.bonds));
  const QZGraphMolecule aminopicoline = Molecule("Nc1cccc(C)n1");
  const Systems picoline(aminopicoline, 6);
  EXPECT_TRUE(ElementAtomPairs(QZScreenSide::Molecule(aminopicoline), 1, 6, 7, 6,
                                                 picoline.count, picoline.atoms, picoline.bonds));
}

TEST(ScreenRingPairs, QueryCarriers) {
  struct Row {
    const char* name;
    const char* smarts;
    bool hetero;
    bool carbonNitrogen;
  };
  const std::vector<Row> rows = {
      {"resorcinol", "Oc1cccc(O)c1", true, false},
      {"oxygen sets", "[O,N]c1cccc([O,S])c1", true, false},
      {"3-methylaniline", "[#6]c1cccc([#7])c1", false, true},
      {"open atom takes no part", "*c1cccc([#7])c1", false, false},
      // A recursive atom is hetero when its anchor is; an oxygen beside a carbon anchor is not.
      {"anchored oxygens", "[$(OC)]c1cccc([$(OC)])c1", true, false},
      {"carbon anchors", "[$(CO)]c1cccc([$(CO)])c1", false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const auto query = PreparedQuery(row.smarts);
    const Systems six(*query, 6);
    ASSERT_EQ(six.count, 1u);
    EXPECT_EQ(CountPairs(*query, 2, 6, six.count, six.atoms, six.bonds), 1u);
    const QZScreenSide side = QZScreenSide::Query(*query);
    EXPECT_EQ(HeteroPairs(side, 2, 6, six.count, six.atoms, six.bonds),
              row.hetero);
    EXPECT_EQ(ElementPairs(side, 2, 6, 6, 7, six.count, six.atoms, six.bonds),
              row.carbonNitrogen);
  }
  const auto aminopyridine = PreparedQuery("[#7]c1cccc[#7]1");
  const Systems six(*aminopyridine, 6);
  const QZScreenSide side = QZScreenSide::Query(*aminopyridine);
  EXPECT_TRUE(
      ElementAtomPairs(side, 1, 6, 7, 7, six.count, six.atoms, six.bonds));
  EXPECT_FALSE(
      ElementAtomPairs(side, 1, 6, 7, 8, six.count, six.atoms, six.bonds));
  const auto open = PreparedQuery("[#7]c1cccc*1");
  const Systems openSix(*open, 6);
  EXPECT_FALSE(ElementAtomPairs(QZScreenSide::Query(*open), 1, 6, 7, 7,
                                                  openSix.count, openSix.atoms, openSix.bonds));
}

// Systems read once serve every distance, carrier test and query in any order: the walks they
// keep between the tests leave each answer as the test gives it alone.
TEST(ScreenRingPairs, SystemsReadOnceAnswerAsEachTestAlone) {
  std::vector<std::string> smiles = QZScreenSoundness::Corpus(15);
  smiles.insert(smiles.end(), {"c1ccc2c(c1)ccc1ccccc12", "Cc1cc2ccncc2c(N)c1O", "C1CCC2(CC1)CCCC2",
                               "Oc1ccc(Cl)cc1C1CCCCCC1N", "c1cc2ccc3cccc4ccc(c1)c2c34"});
  const std::vector<uint32_t> substituents = {6, 7, 8};
  uint32_t asked = 0;
  for (const std::string& text : smiles) {
    const auto mol = QZScreenFragments::PreparedMolecule(text);
    if (!mol) continue;
    for (const uint32_t size : {5u, 6u, 7u}) {
      const Systems systems(*mol, size);
      if (systems.count == 0) continue;
      QZScreenRingSystems shared(*mol, size, systems.count, systems.atoms, systems.bonds);
      for (const uint32_t k : {3u, 1u, 2u, 1u}) {
        SCOPED_TRACE(text + ", size " + std::to_string(size) + ", k " + std::to_string(k));
        const QZScreenRingPositionPairs pairs(shared, k);
        QZScreenRingSystems own(*mol, size, systems.count, systems.atoms, systems.bonds);
        const QZScreenRingPositionPairs alone(own, k);
        EXPECT_EQ(pairs.Count(), alone.Count());
        const QZScreenSide side = QZScreenSide::Molecule(*mol);
        EXPECT_EQ(pairs.AnyHeteroPair(side), alone.AnyHeteroPair(side));
        EXPECT_EQ(pairs.AnyElementPair(side, 6, 8), alone.AnyElementPair(side, 6, 8));
        EXPECT_EQ(QZScreenRingSystemElementAtomCarriers(side, shared, k, 7, substituents),
                  QZScreenRingSystemElementAtomCarriers(side, own, k, 7, substituents));
        ++asked;
      }
    }
  }
  EXPECT_GT(asked, 100u);
}

}  // namespace screen_ring_pairs_test

}  // namespace qzscreenringpairs_test
