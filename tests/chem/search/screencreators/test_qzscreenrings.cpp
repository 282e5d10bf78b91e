// Ring perception of the screens: every cycle of a size (RDKit's ring info agrees where all
// cycles are smallest rings), the aromatic rules of the screen types on both sides, ring masks and
// ring systems (checked against the rings the patterns find), ring degrees, bridged systems and
// the bounded search for large rings.
#include <gtest/gtest.h>

#include <algorithm>  // for std::count, std::includes
#include <cstdint>  // for uint32_t
#include <memory>   // for std::unique_ptr
#include <set>      // for std::set
#include <string>   // for std::string
#include <thread>   // for std::thread
#include <vector>   // for std::vector

#include "chem/match/qzsubsearch.h"                            // for QZChem::QZSubSearch
#include "chem/model/qzatombase.h"                             // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"                             // for QZChem::QZBondBase
#include "chem/model/qzcomponents.h"                           // for QZChem::QZDetermineRingSystems
#include "chem/model/qzgraphmolecule.h"                        // for QZChem::QZGraphMolecule
#include "chem/perception/qzatomfunctors.h"                    // for QZChem::QZIsHetero
#include "chem/perception/qzbondfunctors.h"                    // for QZChem::QZIsAromaticBond
#include "chem/search/screenbase/qzscreentype.h"               // for QZChem::QZScreenTypeId
#include "chem/search/screencreators/qzscreenrings.h"
#include "chem/search/screencreators/qzscreenside.h"                // for QZChem::QZScreenSide
#include "foundation/qzbitvector.h"                            // for QZSystem::QZBitVector
#include "foundation/qziterhandle.h"                           // for QZSystem::QZIterHandle
#include "tests/chem/search/screencreators/qzscreentesting.h"  // for QZScreenTesting::Molecule

namespace qzscreenrings_test {

namespace screen_rings_test {

using namespace QZChem;
using QZScreenTesting::Molecule;
using QZScreenTesting::PreparedQuery;
using QZScreenTesting::SetBitsOf;
using QZSystem::QZBitVector;
using QZSystem::QZIterHandle;

constexpr int MoleculeType = QZScreenTypeId::Molecule;
constexpr int MDLType = QZScreenTypeId::MDL;
constexpr int SMARTSType = QZScreenTypeId::SMARTS;

const char* const C60 =
    "c12c3c4c5c1c1c6c7c2c2c8c3c3c9c4c4c%10c5c5c1c1c6c6c%11c7c2c2c7c8c3c3c8c9c4c4c9c%10c5c5c1c1c6c"
    "6c%11c2c2c7c3c3c8c4c4c9c5c1c1c6c2c3c41";

uint32_t Count(const std::vector<QZAtomBondSet>& rings) {
  return static_cast<uint32_t>(rings.size());
}

uint32_t RingCount(const char* smiles, uint32_t size) {
  return Count(QZScreenRingsOfSize(Molecule(smiles), size));
}

uint32_t AromaticCount(const QZMolBase& mol, uint32_t size, int type) {
  return QZScreenSide::Molecule(mol).AromaticRings(size, type);
}

TEST(ScreenRings, PatternsExistForSizesThreeToThirty) {
  EXPECT_EQ(QZScreenRingPattern(2), nullptr);
  EXPECT_EQ(QZScreenRingPattern(31), nullptr);
  for (uint32_t size = 3; size <= 30; ++size) {
    ASSERT_NE(QZScreenRingPattern(size), nullptr) << size;
    EXPECT_EQ(QZScreenRingPattern(size)->GetMaxMatches(), 4096u);
    EXPECT_EQ(QZScreenRingPattern(size), QZScreenRingPattern(size));  // built once
  }
  EXPECT_EQ(RingCount("C1CCCCC1", 2), 0u);
  EXPECT_EQ(RingCount("C1CCCCC1", 31), 0u);
}

// The expected numbers are those of RDKit's RingInfo.AtomRings, which here lists every cycle of
// the size; naphthalene's ten-ring and the all-cycle counts beyond it are the screens' own.
TEST(ScreenRings, EveryCycleOfTheSize) {
  struct Row {
    const char* name;
    const char* smiles;
    uint32_t size;
    uint32_t rings;
  };
  const std::vector<Row> rows = {
      {"naphthalene six-rings", "c1ccc2ccccc2c1", 6, 2},
      {"naphthalene ten-ring", "c1ccc2ccccc2c1", 10, 1},
      {"naphthalene no five-ring", "c1ccc2ccccc2c1", 5, 0},
      {"spiro[4.4]nonane", "C1CCC2(C1)CCCC2", 5, 2},
      {"cubane", "C12C3C4C1C5C2C3C45", 4, 6},
      {"adamantane", "C1C2CC3CC1CC(C2)C3", 6, 4},
      {"C60 pentagons", C60, 5, 12},
      {"C60 hexagons", C60, 6, 20},
      {"30-membered macrocycle", "C1CCCCCCCCCCCCCCCCCCCCCCCCCCCCC1", 30, 1},
      {"cyclopropane in four-rings", "C1CC1", 4, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(RingCount(row.smiles, row.size), row.rings);
  }
}

// Atoms around the ring, bonds in the same order, each bond joining its two ring neighbours.
TEST(ScreenRings, RingsKeepRingOrder) {
  const QZGraphMolecule mol = Molecule("c1ccc2ccccc2c1");
  for (const uint32_t size : {6u, 10u}) {
    for (const QZAtomBondSet& ring : QZScreenRingsOfSize(mol, size)) {
      const auto& atoms = ring.Atoms();
      const auto& bonds = ring.Bonds();
      ASSERT_EQ(atoms.size(), size);
      ASSERT_EQ(bonds.size(), size);
      for (uint32_t i = 0; i < size; ++i) {
        EXPECT_NE(atoms[i]->GetBond(atoms[(i + 1) % size]), nullptr);
        const QZBondBase* next = bonds[(i + 1) % size];
        EXPECT_TRUE(bonds[i]->GetBgn() == next->GetBgn() || bonds[i]->GetBgn() == next->GetEnd() ||
                    bonds[i]->GetEnd() == next->GetBgn() || bonds[i]->GetEnd() == next->GetEnd());
      }
    }
  }
}

TEST(ScreenRings, AromaticRingsByScreenType) {
  struct Row {
    const char* name;
    const char* smiles;
    uint32_t molecule, mdl, smarts;
  };
  const std::vector<Row> rows = {
      {"benzene with aromatic flags", "c1ccccc1", 1, 1, 1},
      {"Kekule benzene", "C1=CC=CC=C1", 0, 1, 0},
      {"cyclohexa-1,3-diene", "C1=CC=CCC1", 0, 0, 0},
      {"cyclohexane", "C1CCCCC1", 0, 0, 0},
      {"naphthalene", "c1ccc2ccccc2c1", 2, 2, 2},
      {"Kekule cyclooctatetraene is no six-ring", "C1=CC=CC=CC=C1", 0, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const QZGraphMolecule mol = Molecule(row.smiles);
    EXPECT_EQ(AromaticCount(mol, 6, MoleculeType), row.molecule);
    EXPECT_EQ(AromaticCount(mol, 6, MDLType), row.mdl);
    EXPECT_EQ(AromaticCount(mol, 6, SMARTSType), row.smarts);
  }
  EXPECT_EQ(AromaticCount(Molecule("c1cc[nH]c1"), 5, MDLType), 1u);
  EXPECT_EQ(AromaticCount(Molecule("C1=CC=CN1"), 5, MDLType), 0u);  // bond rule: six-rings only
}

// One aromatic bond among five single bonds passes the MDL bond counts; without it the ring fails.
TEST(ScreenRings, MDLBondCountsOfASixRing) {
  QZGraphMolecule mol = Molecule("C1CCCCC1");
  EXPECT_EQ(AromaticCount(mol, 6, MDLType), 0u);
  QZIterHandle<QZBondBase> first(mol.GetBonds());
  first->SetAromatic(true);
  EXPECT_EQ(AromaticCount(mol, 6, MDLType), 1u);
  EXPECT_EQ(AromaticCount(mol, 6, MoleculeType), 0u);
}

TEST(ScreenRings, QueryAromaticRings) {
  struct Row {
    const char* name;
    const char* pattern;
    uint32_t size;
    uint32_t molecule, mdl, smarts;
  };
  const std::vector<Row> rows = {
      // Implicit bonds are single-or-aromatic, which the MDL rule does not count.
      {"aromatic atoms", "c1ccccc1", 6, 1, 0, 1},
      {"any atoms, aromatic bonds", "*1:*:*:*:*:*:1", 6, 0, 1, 0},
      {"five aromatic bonds and one open bond", "*1:*:*:*:*:*~1", 6, 0, 1, 0},
      {"four aromatic bonds and two open bonds", "*1:*:*:*:*~*~1", 6, 0, 0, 0},
      {"aliphatic ring", "C1CCCCC1", 6, 0, 0, 0},
      {"aromatic five-ring", "c1cc[nH]c1", 5, 1, 0, 1},
      {"aromatic five-ring with aromatic bonds", "c1:c:c:[nH]:c:1", 5, 1, 1, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const auto query = PreparedQuery(row.pattern);
    EXPECT_EQ(Count(QZScreenQueryAromaticRingsOfSize(*query, row.size, MoleculeType)),
              row.molecule);
    EXPECT_EQ(Count(QZScreenQueryAromaticRingsOfSize(*query, row.size, MDLType)), row.mdl);
    EXPECT_EQ(Count(QZScreenQueryAromaticRingsOfSize(*query, row.size, SMARTSType)), row.smarts);
    EXPECT_EQ(Count(QZScreenQueryAromaticRingsOfSize(*query, row.size, 7)), 0u);
  }
}

// The masks hold the atoms of the rings the patterns find and at least their bonds (the patterns
// give one cycle per atom set, so cubane's many eight-cycles come as one).
TEST(ScreenRings, MasksCoverEveryRingOfTheSize) {
  const std::vector<const char*> molecules = {
      "c1ccc2ccccc2c1", "C12C3C4C1C5C2C3C45", "C1C2CC3CC1CC(C2)C3", "C1CC2CCC1C2",
      "C1CCC2(C1)CCCC2", C60, "C1CC2CC1C1CCC21", "c1ccc2c(c1)ccc1ccccc12"};
  for (const char* smiles : molecules) {
    const QZGraphMolecule mol = Molecule(smiles);
    for (uint32_t size = 3; size <= 10; ++size) {
      SCOPED_TRACE(std::string(smiles) + " size " + std::to_string(size));
      std::set<uint32_t> atoms;
      std::set<uint32_t> bonds;
      for (const QZAtomBondSet& ring : QZScreenRingsOfSize(mol, size)) {
        for (const QZAtomBase* atom : ring.Atoms()) atoms.insert(atom->GetIdx());
        for (const QZBondBase* bond : ring.Bonds()) bonds.insert(bond->GetIdx());
      }
      QZBitVector atomMask;
      QZBitVector bondMask;
      EXPECT_EQ(QZScreenMarkRingsOfSize(mol, size, atomMask, bondMask), !atoms.empty());
      EXPECT_EQ(atomMask.GetSize(), mol.GetMaxAtomIdx());
      EXPECT_EQ(bondMask.GetSize(), mol.GetMaxBondIdx());
      EXPECT_EQ(SetBitsOf(atomMask), std::vector<uint32_t>(atoms.begin(), atoms.end()));
      const std::vector<uint32_t> marked = SetBitsOf(bondMask);
      EXPECT_TRUE(std::includes(marked.begin(), marked.end(), bonds.begin(), bonds.end()));
      QZBitVector hasMask;
      EXPECT_EQ(QZScreenHasRingOfSize(mol, size, hasMask), !atoms.empty());
      EXPECT_EQ(hasMask, atomMask);
    }
  }
}

// Every cubane bond lies on a four-ring, also the last one, whose atoms all lie on faces found
// before it.
TEST(ScreenRings, MasksReachTheLastBondOfACage) {
  const QZGraphMolecule cubane = Molecule("C12C3C4C1C5C2C3C45");
  QZBitVector atoms;
  QZBitVector bonds;
  EXPECT_TRUE(QZScreenMarkRingsOfSize(cubane, 4, atoms, bonds));
  EXPECT_EQ(atoms.CountBits(), 8u);
  EXPECT_EQ(bonds.CountBits(), 12u);
}

TEST(ScreenRings, RingSystems) {
  std::vector<uint32_t> atomLabels;
  std::vector<uint32_t> bondLabels;
  const QZGraphMolecule naphthalene = Molecule("c1ccc2ccccc2c1");
  EXPECT_EQ(QZScreenLabelRingSystems(naphthalene, 6, atomLabels, bondLabels), 1u);
  EXPECT_EQ(atomLabels, std::vector<uint32_t>(10, 1));
  EXPECT_EQ(bondLabels, std::vector<uint32_t>(11, 1));

  // Biphenyl: two systems, numbered in atom order; the bond between them is in neither.
  const QZGraphMolecule biphenyl = Molecule("c1ccccc1-c1ccccc1");
  EXPECT_EQ(QZScreenLabelRingSystems(biphenyl, 6, atomLabels, bondLabels), 2u);
  EXPECT_EQ(atomLabels, (std::vector<uint32_t>{1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2}));
  EXPECT_EQ(bondLabels[6], 0u);
  EXPECT_EQ(std::count(bondLabels.begin(), bondLabels.end(), 1u), 6);
  EXPECT_EQ(std::count(bondLabels.begin(), bondLabels.end(), 2u), 6);

  // Indane for five-rings: the fused bond lies on the six-ring too and carries the label; the
  // six-ring's other atoms stay outside.
  const QZGraphMolecule indane = Molecule("C1Cc2ccccc2C1");
  EXPECT_EQ(QZScreenLabelRingSystems(indane, 5, atomLabels, bondLabels), 1u);
  EXPECT_EQ(std::count(atomLabels.begin(), atomLabels.end(), 1u), 5);
  EXPECT_EQ(std::count(bondLabels.begin(), bondLabels.end(), 1u), 5);

  // No ring of the size: nothing labelled, stale labels of an earlier call cleared.
  EXPECT_EQ(QZScreenLabelRingSystems(naphthalene, 5, atomLabels, bondLabels), 0u);
  EXPECT_EQ(atomLabels, std::vector<uint32_t>(10, 0));
  EXPECT_EQ(bondLabels, std::vector<uint32_t>(11, 0));

  // A cage is one system although one ring per unmarked atom does not reach all its bonds.
  const QZGraphMolecule cubane = Molecule("C12C3C4C1C5C2C3C45");
  EXPECT_EQ(QZScreenLabelRingSystems(cubane, 4, atomLabels, bondLabels), 1u);
  EXPECT_EQ(bondLabels, std::vector<uint32_t>(12, 1));
}

TEST(ScreenRings, RingDegrees) {
  struct Row {
    const char* name;
    const char* smiles;
    uint32_t high, fusion;
  };
  const std::vector<Row> rows = {
      {"spiro[4.4]nonane", "C1CCC2(C1)CCCC2", 1, 1},
      {"naphthalene", "c1ccc2ccccc2c1", 0, 2},
      {"cyclohexane", "C1CCCCC1", 0, 0},
      {"adamantane", "C1C2CC3CC1CC(C2)C3", 0, 4},
      {"toluene", "Cc1ccccc1", 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const QZGraphMolecule mol = Molecule(row.smiles);
    EXPECT_EQ(QZScreenCountHighRingDegreeAtoms(mol), row.high);
    EXPECT_EQ(QZScreenCountRingFusionAtoms(mol), row.fusion);
  }
}

TEST(ScreenRings, BridgedRingSystems) {
  struct Row {
    const char* name;
    const char* smiles;
    bool bridged;
  };
  const std::vector<Row> rows = {
      {"norbornane", "C1CC2CCC1C2", true},
      {"bicyclo[2.2.2]octane", "C1CC2CCC1CC2", true},
      {"bicyclo[3.2.1]octane", "C1CC2CCC(C1)C2", true},
      {"bicyclo[4.3.1]decane", "C12CCCCC(C2)CCC1", true},
      {"bicyclo[3.1.1]heptane", "C1CC2CC(C1)C2", true},
      // None of the six skeletons is bicyclo[3.3.1]nonane.
      {"adamantane", "C1C2CC3CC1CC(C2)C3", false},
      {"naphthalene", "c1ccc2ccccc2c1", false},
      {"decalin", "C1CCC2CCCCC2C1", false},
      {"spiro[4.4]nonane", "C1CCC2(C1)CCCC2", false},
      {"cyclohexane", "C1CCCCC1", false},
      {"a quaternary ring carbon", "CC1(C)CCCCC1", false},
      {"a ring atom with five heavy neighbours", "FP1(F)(F)CCCC1", true},
      {"the fifth neighbour a hydrogen", "F[PH]1(F)CCCC1", false},
      {"a five-neighbour ring atom beside an unbridged ring", "FP1(F)(F)CCCC1.c1ccccc1", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(QZScreenHasBridgedRingSystem(Molecule(row.smiles)), row.bridged);
  }
}

// The query side takes a skeleton only on atoms of certain element; its high-degree test reads
// the query graph as the molecule side reads a molecule.
TEST(ScreenRings, BridgedQueries) {
  const struct {
    const char* smarts;
    bool bridged;
  } rows[] = {
      {"C1CC2CCC1C2", true},
      {"[#6]1[#6][#6]2[#6][#6][#6]1[#7]2", true},
      {"*1**2***1*2", false},
      {"[#6]1[#6][#6]2[#6][#6][#6]1[#6,#7]2", false},
      {"C1CCCCC1", false},
      {"c1ccc2ccccc2c1", false},
      {"FP1(F)(F)CCCC1", true},
      {"*1(*)(*)(*)****1", true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.smarts);
    EXPECT_EQ(QZScreenQueryHasBridgedRingSystem(*PreparedQuery(row.smarts)), row.bridged);
  }
}

TEST(ScreenRings, RingOfSeveralSizes) {
  auto has = [](const char* smiles, const std::vector<uint32_t>& sizes) {
    const QZGraphMolecule mol = Molecule(smiles);
    std::vector<uint32_t> labels(mol.GetMaxAtomIdx());
    const uint32_t systems = QZDetermineRingSystems(mol, labels.data());
    return QZScreenHasRingOfSizes(mol, systems, labels, sizes);
  };
  EXPECT_TRUE(has("c1ccc2ccccc2c1", {10, 11, 12}));
  EXPECT_TRUE(has("C1CCCCCCCCCCC1", {10, 11, 12}));
  // Twelve ring atoms, but the largest system has six.
  EXPECT_FALSE(has("c1ccccc1-c1ccccc1", {10, 11, 12}));
  EXPECT_FALSE(has("C1CCCCCCCC1", {10, 11, 12}));
  const std::vector<uint32_t> twentyToThirty = {20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30};
  EXPECT_TRUE(has("C1CCCCCCCCCCCCCCCCCCCCCCCCCCCCC1", twentyToThirty));
  EXPECT_FALSE(has("C1CCCCCCCCCCCCCCCCCCCCCCCCCCCCC1", {13, 14, 15}));
  EXPECT_TRUE(has(C60, twentyToThirty));
  EXPECT_FALSE(has("c1ccc2ccccc2c1", {}));
  const QZGraphMolecule naphthalene = Molecule("c1ccc2ccccc2c1");
  EXPECT_FALSE(QZScreenHasRingOfSizes(naphthalene, 0, std::vector<uint32_t>(10, 1), {10}));
  // A system count beyond what labels can hold is read as what the labels hold.
  EXPECT_TRUE(QZScreenHasRingOfSizes(naphthalene, 0xFFFFFFFFu, std::vector<uint32_t>(10, 1), {10}));
}

// Large inputs finish: C60's ten-cycles are its 30 pairs of hexagons sharing a bond, and its
// twenty- and thirty-cycles, far more than 4096, stop at the match limit.
TEST(ScreenRings, LargeRingsStopAtTheLimit) {
  const QZGraphMolecule c60 = Molecule(C60);
  EXPECT_EQ(Count(QZScreenRingsOfSize(c60, 10)), 30u);
  EXPECT_EQ(Count(QZScreenRingsOfSize(c60, 20)), QZScreenRingMatchLimit);
  EXPECT_EQ(Count(QZScreenRingsOfSize(c60, 30)), QZScreenRingMatchLimit);
  std::vector<uint32_t> atomLabels;
  std::vector<uint32_t> bondLabels;
  EXPECT_EQ(QZScreenLabelRingSystems(c60, 6, atomLabels, bondLabels), 1u);
  EXPECT_EQ(std::count(bondLabels.begin(), bondLabels.end(), 1u), 90);
}

TEST(ScreenRings, Predicates) {
  const QZGraphMolecule mol = Molecule("[H]OC(C)(C)c1ccccc1");
  std::vector<bool> hetero;
  std::vector<bool> degreeThree;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    hetero.push_back(QZIsHetero()(**atom));
    degreeThree.push_back(QZHasHvyDegree(3)(**atom));
  }
  // H, O, the quaternary carbon (heavy degree 4), two methyls, the ipso carbon, five more.
  EXPECT_EQ(hetero, (std::vector<bool>{false, true, false, false, false, false, false, false,
                                       false, false, false}));
  EXPECT_EQ(degreeThree, (std::vector<bool>{false, false, false, false, false, true, false,
                                            false, false, false, false}));
  uint32_t aromaticBonds = 0;
  for (QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    aromaticBonds += QZIsAromaticBond()(**bond);
  }
  EXPECT_EQ(aromaticBonds, 6u);
}

// The shared patterns serve several threads at once, each on its own molecule.
TEST(ScreenRings, ThreadsShareThePatterns) {
  const std::vector<const char*> molecules = {"c1ccc2ccccc2c1", "C1CC2CCC1C2", C60,
                                              "C1CCC2(C1)CCCC2"};
  auto answers = [](const char* smiles) {
    const QZGraphMolecule mol = Molecule(smiles);
    std::vector<uint32_t> values;
    for (uint32_t size = 3; size <= 12; ++size) {
      values.push_back(Count(QZScreenRingsOfSize(mol, size)));
    }
    values.push_back(QZScreenHasBridgedRingSystem(mol) ? 1 : 0);
    return values;
  };
  std::vector<std::vector<uint32_t>> expected;
  for (const char* smiles : molecules) expected.push_back(answers(smiles));
  std::vector<std::vector<uint32_t>> found(molecules.size());
  std::vector<std::thread> threads;
  for (size_t i = 0; i < molecules.size(); ++i) {
    threads.emplace_back([&, i] { found[i] = answers(molecules[i]); });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(found, expected);
}

}  // namespace screen_rings_test

}  // namespace qzscreenrings_test
