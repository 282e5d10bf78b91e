// The walk that lists a molecule's rings of one size: over the corpus it lists the atom sets the
// ring pattern's search finds, each ring in ring order; it gives up on atoms that hold two rings
// (tetrahedrane's four), on its ring and step limits, and lists nothing without rings.
#include <gtest/gtest.h>

#include <algorithm>  // for std::sort
#include <cstdint>    // for uint32_t
#include <optional>   // for std::optional
#include <set>        // for std::set
#include <string>     // for std::string
#include <vector>     // for std::vector

#include "chem/match/qzmatch.h"                                  // for QZChem::QZMatchBase
#include "chem/match/qzsubsearch.h"                              // for QZChem::QZSubSearch
#include "chem/model/qzatombase.h"                               // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"                               // for QZChem::QZBondBase
#include "chem/model/qzgraphmolecule.h"                          // for QZChem::QZGraphMolecule
#include "chem/search/screencreators/qzscreencyclewalk.h"        // for QZChem::QZScreenWalkCyclesOfSize
#include "chem/search/screencreators/qzscreenrings.h"            // for QZChem::QZScreenRingPattern
#include "foundation/qziterhandle.h"                             // for QZSystem::QZIterHandle
#include "tests/chem/search/screencreators/qzscreenfragments.h"  // for PreparedMolecule
#include "tests/chem/search/screencreators/qzscreensoundness.h"  // for QZScreenSoundness::Corpus
#include "tests/chem/search/screencreators/qzscreentesting.h"    // for QZScreenTesting::Molecule

namespace qzscreencyclewalk_test {

namespace {

using namespace QZChem;
using QZScreenTesting::Molecule;
using AtomSets = std::set<std::vector<uint32_t>>;

constexpr QZScreenCycleWalkLimits Generous{4096, 1'000'000};

std::vector<uint32_t> SortedIndices(const std::vector<QZAtomBase*>& atoms) {
  std::vector<uint32_t> indices;
  for (const QZAtomBase* atom : atoms) indices.push_back(atom->GetIdx());
  std::sort(indices.begin(), indices.end());
  return indices;
}

AtomSets SearchedSets(const QZMolBase& mol, uint32_t size) {
  AtomSets sets;
  for (QZSystem::QZIterHandle<QZMatchBase> match(QZScreenRingPattern(size)->Match(mol, true));
       match; ++match) {
    std::vector<QZAtomBase*> atoms;
    for (QZSystem::QZIterHandle<QZAtomBase> atom(match->GetTargetAtoms()); atom; ++atom) {
      atoms.push_back(*atom);
    }
    sets.insert(SortedIndices(atoms));
  }
  return sets;
}

// Atoms around the ring, bond k joining atoms k and k + 1, the last bond closing the ring.
void ExpectRingOrder(const QZAtomBondSet& ring, uint32_t size) {
  const auto& atoms = ring.Atoms();
  const auto& bonds = ring.Bonds();
  ASSERT_EQ(atoms.size(), size);
  ASSERT_EQ(bonds.size(), size);
  for (uint32_t k = 0; k < size; ++k) {
    EXPECT_EQ(bonds[k], atoms[k]->GetBond(atoms[(k + 1) % size])) << "bond " << k;
  }
}

// Every twentieth corpus molecule, prepared as the screens prepare targets, sizes 3 to 12.
TEST(ScreenCycleWalk, ListsWhatTheRingSearchFinds) {
  uint32_t walked = 0;
  uint32_t gaveUp = 0;
  for (const std::string& smiles : QZScreenSoundness::Corpus(20)) {
    const auto mol = QZScreenFragments::PreparedMolecule(smiles);
    if (!mol) continue;
    for (uint32_t size = 3; size <= 12; ++size) {
      SCOPED_TRACE(smiles + ", size " + std::to_string(size));
      std::vector<QZAtomBondSet> rings;
      if (!QZScreenWalkCyclesOfSize(*mol, size, Generous, rings)) {
        EXPECT_TRUE(rings.empty());
        ++gaveUp;
        continue;
      }
      ++walked;
      AtomSets walkedSets;
      for (const QZAtomBondSet& ring : rings) {
        ExpectRingOrder(ring, size);
        walkedSets.insert(SortedIndices(ring.Atoms()));
      }
      EXPECT_EQ(walkedSets.size(), rings.size());
      EXPECT_EQ(walkedSets, SearchedSets(*mol, size));
    }
  }
  EXPECT_GT(walked, 1000u);
  EXPECT_LT(gaveUp, walked / 100);
}

struct GiveUpRow {
  const char* smiles;
  uint32_t size;
  QZScreenCycleWalkLimits limits;
  const char* why;
};

TEST(ScreenCycleWalk, GivesUpWhereAListCouldNotTell) {
  const GiveUpRow rows[] = {
      {"C12C3C1C23", 4, Generous, "tetrahedrane's four atoms hold three four-rings"},
      {"c1ccc2ccccc2c1", 6, {2, 1'000'000}, "a second ring reaches a limit of two"},
      {"c1ccc2ccccc2c1", 10, {4096, 5}, "five bonds tried are not enough"},
  };
  for (const GiveUpRow& row : rows) {
    SCOPED_TRACE(std::string(row.smiles) + ": " + row.why);
    std::vector<QZAtomBondSet> rings(1);
    EXPECT_FALSE(QZScreenWalkCyclesOfSize(Molecule(row.smiles), row.size, row.limits, rings));
    EXPECT_TRUE(rings.empty());
  }
}

TEST(ScreenCycleWalk, ListsEachRingOnce) {
  struct Row {
    const char* smiles;
    uint32_t size;
    size_t rings;
  };
  // Naphthalene's ten atoms hold one ten-ring though its fusion bond joins two of them, and so
  // do bicyclobutane's four atoms one four-ring.
  for (const Row& row : {Row{"c1ccc2ccccc2c1", 6, 2}, Row{"c1ccc2ccccc2c1", 10, 1},
                         Row{"C1C2CC12", 4, 1},
                         Row{"C12C3C4C1C5C2C3C45", 4, 6}, Row{"C1CC1", 3, 1},
                         Row{"C1CC1", 4, 0}, Row{"CCCC", 3, 0}, Row{"C1CC1", 2, 0}}) {
    SCOPED_TRACE(std::string(row.smiles) + ", size " + std::to_string(row.size));
    std::vector<QZAtomBondSet> rings;
    EXPECT_TRUE(QZScreenWalkCyclesOfSize(Molecule(row.smiles), row.size, Generous, rings));
    EXPECT_EQ(rings.size(), row.rings);
  }
}

// Rings each on a system of their own are read off the systems rather than walked; they keep the
// walk's order and limits: each ring from its atom of lowest index towards the lower of that
// atom's two neighbours, the rings in the order of their first atoms, over molecules with fused
// systems and without.
TEST(ScreenCycleWalk, ListsEachRingFromItsLowestAtom) {
  uint32_t rings = 0;
  for (const std::string& smiles : QZScreenSoundness::Corpus(20)) {
    const auto mol = QZScreenFragments::PreparedMolecule(smiles);
    if (!mol) continue;
    for (uint32_t size = 3; size <= 12; ++size) {
      SCOPED_TRACE(smiles + ", size " + std::to_string(size));
      std::vector<QZAtomBondSet> listed;
      if (!QZScreenWalkCyclesOfSize(*mol, size, Generous, listed)) continue;
      uint32_t previousFirst = 0;
      for (const QZAtomBondSet& ring : listed) {
        const std::vector<QZAtomBase*>& atoms = ring.Atoms();
        ExpectRingOrder(ring, size);
        const uint32_t first = atoms.front()->GetIdx();
        EXPECT_EQ(first, SortedIndices(atoms).front());
        EXPECT_LT(atoms[1]->GetIdx(), atoms.back()->GetIdx());
        EXPECT_LE(previousFirst, first);
        previousFirst = first;
        ++rings;
      }
    }
  }
  EXPECT_GT(rings, 400u);
}

TEST(ScreenCycleWalk, SingleRingsKeepTheLimits) {
  const GiveUpRow rows[] = {
      {"C1CC1.C1CC1", 3, {2, 1'000'000}, "a second three-ring reaches a limit of two"},
      {"C1CCCCC1", 6, {4096, 5}, "five bonds tried are not enough for one ring"},
  };
  for (const GiveUpRow& row : rows) {
    SCOPED_TRACE(std::string(row.smiles) + ": " + row.why);
    std::vector<QZAtomBondSet> rings(1);
    EXPECT_FALSE(QZScreenWalkCyclesOfSize(Molecule(row.smiles), row.size, row.limits, rings));
    EXPECT_TRUE(rings.empty());
  }
  std::vector<QZAtomBondSet> rings;
  EXPECT_TRUE(QZScreenWalkCyclesOfSize(Molecule("C1CC1.C1CC1"), 3, {3, 1'000'000}, rings));
  EXPECT_EQ(rings.size(), 2u);
}

// The existence walk answers as the ring pattern's single match over sizes 3 to 30, every
// fifth corpus molecule, and tells nothing when its steps run out.
TEST(ScreenCycleWalk, FinderAnswersAsTheRingPatternMatches) {
  uint32_t found = 0;
  uint32_t told = 0;
  for (const std::string& smiles : QZScreenSoundness::Corpus(5)) {
    const auto mol = QZScreenFragments::PreparedMolecule(smiles);
    if (!mol) continue;
    for (uint32_t size = 3; size <= 30; ++size) {
      SCOPED_TRACE(smiles + ", size " + std::to_string(size));
      const std::optional<bool> has = QZScreenHasCycleOfSize(*mol, size, Generous.maxSteps);
      if (!has) continue;
      ++told;
      found += *has;
      EXPECT_EQ(*has, QZScreenRingPattern(size)->SingleMatch(*mol));
    }
  }
  EXPECT_GT(told, 12000u);
  EXPECT_GT(found, 1000u);
  EXPECT_FALSE(QZScreenHasCycleOfSize(Molecule("c1ccc2ccccc2c1"), 10, 5).has_value());
  EXPECT_EQ(QZScreenHasCycleOfSize(Molecule("C1CC1"), 2, 5), false);
}

}  // namespace

}  // namespace qzscreencyclewalk_test
