// The Kekule core against an exhaustive search: on random small graphs it must find a form exactly
// when one exists, and then the one that the lowest-index-bond-first rule names; plus the array
// contract (decided bonds untouched, ends that need nothing, repeated bonds).
#include <gtest/gtest.h>

#include <cstdint>  // for int32_t, uint8_t, uint32_t
#include <random>   // for std::mt19937, std::uniform_int_distribution
#include <vector>   // for std::vector

#include "chem/model/qzgraphmolecule.h"      // for QZChem::QZGraphMolecule
#include "chem/perception/qzkekulebonds.h"   // for QZChem::QZSolveKekuleBonds
#include "tests/chem/model/qzmolbuilding.h"  // for QZTest::AddGraph, QZTest::Built

namespace qzkekulebonds_test {

namespace {

using QZChem::QZBondBase;
using QZChem::QZGraphMolecule;
using QZChem::QZSolveKekuleBonds;

struct Arrays {
  std::vector<QZBondBase*> candidates;
  std::vector<int32_t> need;
  std::vector<int32_t> settled;
  std::vector<uint8_t> orders;
};

// Every bond a candidate, every atom in need of one double bond.
Arrays AllCandidates(const QZChem::QZMolBase& mol, const QZTest::Built& built) {
  Arrays arrays{std::vector<QZBondBase*>(built.bonds.begin(), built.bonds.end()),
                std::vector<int32_t>(mol.GetMaxAtomIdx(), 0),
                std::vector<int32_t>(mol.GetMaxBondIdx(), 0),
                std::vector<uint8_t>(mol.GetMaxBondIdx(), 0)};
  return arrays;
}

bool Solve(Arrays& arrays) {
  return QZSolveKekuleBonds(arrays.candidates.data(), arrays.need.data(),
                            static_cast<uint32_t>(arrays.need.size()), arrays.settled.data(),
                            static_cast<uint32_t>(arrays.settled.size()), arrays.orders.data());
}

// Tries every choice of double bonds, the assignments in decreasing order when read as numbers with
// bond 0 as the highest digit, so the first valid one is the lowest-index-first form. Atoms without
// bonds lie in no set of candidates and are not the core's concern.
bool ExhaustiveForm(uint32_t atomCount, const std::vector<QZTest::BondSpec>& bonds,
                    std::vector<uint8_t>& form) {
  const uint32_t n = static_cast<uint32_t>(bonds.size());
  std::vector<uint32_t> bonded(atomCount, 0);
  for (const QZTest::BondSpec& bond : bonds) bonded[bond.begin] = bonded[bond.end] = 1;
  for (uint64_t choice = (uint64_t{1} << n); choice-- > 0;) {
    std::vector<uint32_t> doubles(atomCount, 0);
    for (uint32_t i = 0; i < n; ++i) {
      if (choice >> (n - 1 - i) & 1) {
        ++doubles[bonds[i].begin];
        ++doubles[bonds[i].end];
      }
    }
    bool valid = true;
    for (uint32_t a = 0; a < atomCount; ++a) valid = valid && doubles[a] == bonded[a];
    if (!valid) continue;
    form.assign(n, 1);
    for (uint32_t i = 0; i < n; ++i) {
      if (choice >> (n - 1 - i) & 1) form[i] = 2;
    }
    return true;
  }
  return false;
}

// Random graphs of up to ten atoms and sixteen bonds, most of them with rings of odd and even size,
// so that blossoms, dead ends and several forms all occur.
TEST(QZSolveKekuleBonds, AgreesWithExhaustiveSearch) {
  std::mt19937 random(20240611);
  uint32_t solvable = 0;
  for (int trial = 0; trial < 400; ++trial) {
    SCOPED_TRACE(trial);
    const uint32_t atomCount = 2 + random() % 9;
    const uint32_t bondCount = atomCount - 1 + random() % 8;
    std::vector<QZTest::BondSpec> bonds;
    for (uint32_t i = 0; i < bondCount; ++i) {
      const uint32_t a = random() % atomCount;
      uint32_t b = random() % atomCount;
      if (a == b) b = (b + 1) % atomCount;
      bonds.push_back({a, b, 1});
    }
    QZGraphMolecule mol;
    const QZTest::Built built = QZTest::AddGraph(mol, std::vector<uint32_t>(atomCount, 6), bonds);
    Arrays arrays = AllCandidates(mol, built);
    std::vector<uint8_t> expected;
    const bool exists = ExhaustiveForm(atomCount, bonds, expected);
    ASSERT_EQ(Solve(arrays), exists);
    for (uint32_t i = 0; i < bondCount; ++i) {
      EXPECT_NE(arrays.settled[i], 0);
      if (exists) {
        EXPECT_EQ(arrays.orders[i], expected[i]) << "bond " << i;
      }
    }
    if (exists) {
      ++solvable;
      for (const QZTest::BondSpec& bond : bonds) {
        EXPECT_NE(arrays.need[bond.begin], 0);
        EXPECT_NE(arrays.need[bond.end], 0);
      }
    }
  }
  EXPECT_GT(solvable, 40u);
}

TEST(QZSolveKekuleBonds, DecidedBondsAndEndsThatNeedNothing) {
  // A chain 0-1-2-3 with bond 0 already decided and atom 3 needing nothing.
  QZGraphMolecule mol;
  const QZTest::Built built =
      QZTest::AddGraph(mol, {6, 6, 6, 6}, {{0, 1, 1}, {1, 2, 1}, {2, 3, 1}});
  Arrays arrays = AllCandidates(mol, built);
  arrays.settled[0] = 1;
  arrays.orders[0] = 7;
  arrays.need[0] = 1;
  arrays.need[3] = 1;
  EXPECT_TRUE(Solve(arrays));
  EXPECT_EQ(arrays.orders[0], 7);
  EXPECT_EQ(arrays.orders[1], 2);
  EXPECT_EQ(arrays.orders[2], 1);
}

// Two bonds between the same atoms: only the lower-index one becomes double.
TEST(QZSolveKekuleBonds, RepeatedBondTakesOneDouble) {
  QZGraphMolecule mol;
  const QZTest::Built built = QZTest::AddGraph(mol, {6, 6}, {{0, 1, 1}, {1, 0, 1}});
  Arrays arrays = AllCandidates(mol, built);
  EXPECT_TRUE(Solve(arrays));
  EXPECT_EQ(arrays.orders[0], 2);
  EXPECT_EQ(arrays.orders[1], 1);
}

}  // namespace

}  // namespace qzkekulebonds_test
