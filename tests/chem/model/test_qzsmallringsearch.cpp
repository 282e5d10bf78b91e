// Bounded smallest-ring queries against the unbounded QZBondGetSmallestRingSize: for every bond of
// each shape and every bound, one search object answers that size when it fits the bound and 0
// otherwise, also for the shapes where the ring flags and the ring bonds disagree.
#include <gtest/gtest.h>

#include <cstdint>  // for uint32_t
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/model/qzgraphmolecule.h"      // for QZChem::QZGraphMolecule
#include "chem/model/qzringperception.h"     // for QZChem::QZPerceiveRings
#include "chem/model/qzsmallestring.h"       // for QZChem::QZBondGetSmallestRingSize
#include "chem/model/qzsmallringsearch.h"    // for QZChem::QZSmallRingSearch
#include "tests/chem/model/qzmolbuilding.h"  // for QZTest::AddGraph, AddChain, AddRing

namespace qzsmallringsearch_test {

namespace {

using QZChem::QZGraphMolecule;

struct SmallRingShape {
  const char* name;
  uint32_t atoms;
  std::vector<QZTest::BondSpec> bonds;
};

std::vector<QZTest::BondSpec> SmallRingCycle(uint32_t n) {
  std::vector<QZTest::BondSpec> bonds;
  for (uint32_t i = 0; i < n; ++i) bonds.push_back({i, (i + 1) % n, 1});
  return bonds;
}

std::vector<QZTest::BondSpec> SmallRingJoined(std::vector<QZTest::BondSpec> bonds,
                                              const std::vector<QZTest::BondSpec>& more) {
  bonds.insert(bonds.end(), more.begin(), more.end());
  return bonds;
}

const std::vector<SmallRingShape>& SmallRingShapes() {
  static const std::vector<SmallRingShape> shapes = {
      {"cyclopropane", 3, SmallRingCycle(3)},
      {"cyclohexane", 6, SmallRingCycle(6)},
      {"cyclooctane", 8, SmallRingCycle(8)},
      // Decalin: the fusion bond 0-5 lies on two 6-rings, the outer path on a 10-ring only.
      {"decalin", 10, SmallRingJoined(SmallRingCycle(10), {{0, 5, 1}})},
      // A 3-ring fused to a 12-ring along bond 0-1.
      {"3-ring on a 12-ring", 13, SmallRingJoined(SmallRingCycle(12), {{0, 12, 1}, {12, 1, 1}})},
      // Cubane: every bond on 4-rings.
      {"cubane", 8,
       SmallRingJoined(SmallRingCycle(4), {{4, 5, 1}, {5, 6, 1}, {6, 7, 1}, {7, 4, 1},
                                           {0, 4, 1}, {1, 5, 1}, {2, 6, 1}, {3, 7, 1}})},
      // Two bonds between the same atoms are flagged in a ring but close none.
      {"parallel bonds", 4, {{0, 1, 1}, {0, 1, 1}, {1, 2, 1}, {2, 3, 1}}},
      {"parallel bond beside a 4-ring", 4, SmallRingJoined(SmallRingCycle(4), {{0, 1, 1}})},
      // A chain with a pendant 5-ring.
      {"chain and ring", 8, SmallRingJoined(SmallRingCycle(5), {{4, 5, 1}, {5, 6, 1}, {6, 7, 1}})},
  };
  return shapes;
}

uint32_t SmallRingExpected(const QZChem::QZBondBase* bond, uint32_t limit) {
  const uint32_t size = QZChem::QZBondGetSmallestRingSize(bond);
  return size <= limit ? size : 0;
}

TEST(QZSmallRingSearch, AgreesWithTheUnboundedSizeWithinEveryBound) {
  for (const SmallRingShape& shape : SmallRingShapes()) {
    SCOPED_TRACE(shape.name);
    QZGraphMolecule mol;
    const QZTest::Built built =
        QZTest::AddGraph(mol, std::vector<uint32_t>(shape.atoms, 6), shape.bonds);
    QZChem::QZPerceiveRings(mol);
    // One object for every query, so that a query that leaves state behind shows in the next.
    QZChem::QZSmallRingSearch search(mol);
    for (uint32_t limit = 0; limit <= shape.atoms + 1; ++limit) {
      for (size_t b = 0; b < built.bonds.size(); ++b) {
        SCOPED_TRACE("limit " + std::to_string(limit) + ", bond " + std::to_string(b));
        EXPECT_EQ(search.BondRingSizeUpTo(*built.bonds[b], limit),
                  SmallRingExpected(built.bonds[b], limit));
      }
    }
  }
}

// A chain bond flagged by hand: the unbounded query answers the atom count, so the bounded one
// does exactly when the count fits its bound.
TEST(QZSmallRingSearch, FlagsWithoutRingBondsGiveTheAtomCountWithinTheBound) {
  QZGraphMolecule mol;
  const QZTest::Built chain = QZTest::AddChain(mol, 5);
  QZChem::QZPerceiveRings(mol);
  chain.bonds[2]->SetInRing(true);
  QZChem::QZSmallRingSearch search(mol);
  EXPECT_EQ(search.BondRingSizeUpTo(*chain.bonds[2], 7), 5u);
  EXPECT_EQ(search.BondRingSizeUpTo(*chain.bonds[2], 4), 0u);
  EXPECT_EQ(search.BondRingSizeUpTo(*chain.bonds[1], 7), 0u);
}

// A bond of another molecule is not searched.
TEST(QZSmallRingSearch, BondsOfAnotherMoleculeGiveZero) {
  QZGraphMolecule mol;
  QZGraphMolecule other;
  QZTest::AddRing(mol, 6);
  const QZTest::Built ring = QZTest::AddRing(other, 6);
  QZChem::QZPerceiveRings(mol);
  QZChem::QZPerceiveRings(other);
  QZChem::QZSmallRingSearch search(mol);
  EXPECT_EQ(search.BondRingSizeUpTo(*ring.bonds[0], 7), 0u);
}

}  // namespace

}  // namespace qzsmallringsearch_test
