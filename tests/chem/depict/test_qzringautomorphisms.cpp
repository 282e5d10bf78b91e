// The ring-system symmetries kept per thread: each list holds automorphisms, a ring system met
// again gets the kept list, and one whose atoms are listed in another order gets a list of its own.
#include <gtest/gtest.h>

#include <algorithm>  // for std::min, std::max
#include <cstdint>    // for uint32_t
#include <set>        // for std::set
#include <utility>    // for std::pair
#include <vector>     // for std::vector

#include "chem/depict/qzringautomorphisms.h"    // for QZChem::QZFindRingAutomorphisms
#include "chem/model/qzatombase.h"              // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"              // for QZChem::QZBondBase
#include "chem/model/qzmolbase.h"               // for QZChem::QZMolBase
#include "chem/query/qzexprbuilder.h"           // for QZChem::QZBondExprOption
#include "foundation/qziterhandle.h"            // for QZSystem::QZIterHandle
#include "tests/chem/depict/qzdepicttesting.h"  // for QZDepictTesting::FromSmiles

namespace qzringautomorphisms_test {

namespace {

using QZChem::QZRingAutomorphism;
using QZDepictTesting::FromSmiles;
using QZSystem::QZIterHandle;

// The bonds as pairs of atom positions, lower first.
std::set<std::pair<uint32_t, uint32_t>> BondsByPosition(const QZChem::QZMolBase& mol) {
  std::vector<uint32_t> position(mol.GetMaxAtomIdx(), 0);
  uint32_t next = 0;
  for (QZIterHandle<QZChem::QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    position[atom->GetIdx()] = next++;
  }
  std::set<std::pair<uint32_t, uint32_t>> bonds;
  for (QZIterHandle<QZChem::QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    const uint32_t a = position[bond->GetBgnIdx()];
    const uint32_t b = position[bond->GetEndIdx()];
    bonds.emplace(std::min(a, b), std::max(a, b));
  }
  return bonds;
}

// Every list entry maps bonds onto bonds and is a permutation; the count is the ring system's.
void ExpectAutomorphisms(const QZChem::QZMolBase& mol, const std::vector<QZRingAutomorphism>& list,
                         size_t count) {
  EXPECT_EQ(list.size(), count);
  const auto bonds = BondsByPosition(mol);
  for (const QZRingAutomorphism& automorphism : list) {
    EXPECT_EQ(std::set<uint32_t>(automorphism.begin(), automorphism.end()).size(), mol.NumAtoms());
    for (const auto& [a, b] : bonds) {
      const uint32_t p = automorphism[a];
      const uint32_t q = automorphism[b];
      EXPECT_TRUE(bonds.count({std::min(p, q), std::max(p, q)})) << a << "-" << b;
    }
  }
}

TEST(RingAutomorphisms, KeptPerRingSystemAndRightForEach) {
  struct Case {
    const char* smiles;
    uint32_t bondOptions;
    size_t count;
  };
  // Cyclohexane twice (the second time from the memo), written from another atom (other neighbour
  // orders, a key of its own), naphthalene, and pyridine by element, and cyclohexene with its
  // bond orders tested.
  const Case cases[] = {{"C1CCCCC1", 0, 12},
                        {"C1CCCCC1", 0, 12},
                        {"C(C1)CCCC1", 0, 12},
                        {"c1ccc2ccccc2c1", 0, 4},
                        {"c1ccncc1", 0, 2},
                        {"C1=CCCCC1", QZChem::QZBondExprOption::BondOrder, 2}};
  for (const Case& row : cases) {
    SCOPED_TRACE(row.smiles);
    auto mol = FromSmiles(row.smiles);
    ExpectAutomorphisms(*mol, QZChem::QZFindRingAutomorphisms(*mol, row.bondOptions), row.count);
  }
  auto first = FromSmiles("C1CCCCC1");
  auto again = FromSmiles("C1CCCCC1");
  EXPECT_EQ(&QZChem::QZFindRingAutomorphisms(*first, 0),
            &QZChem::QZFindRingAutomorphisms(*again, 0));
}

}  // namespace

}  // namespace qzringautomorphisms_test
