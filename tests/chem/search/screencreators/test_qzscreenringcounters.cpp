// Ring counters on both sides: the pinned cases of naphthalene, pyrrole, piperazine, toluene and
// the query rules (alternatives, the threshold-one ring rule, open elements), and the soundness
// property over the SMILES corpus: wherever a query matches a molecule, no query-side count
// exceeds the molecule-side count (ring perception, counters, position pairs and bridged
// systems).
#include <gtest/gtest.h>

#include <algorithm>   // for std::any_of, std::find
#include <cstdint>     // for uint32_t
#include <deque>       // for std::deque
#include <fstream>     // for std::ifstream
#include <functional>  // for std::function
#include <memory>      // for std::unique_ptr, std::make_unique
#include <random>      // for std::mt19937
#include <sstream>     // for std::istringstream
#include <string>      // for std::string, std::getline
#include <vector>      // for std::vector

#include "chem/match/qzsubsearch.h"                            // for QZChem::QZSubSearch
#include "chem/model/qzatombase.h"                             // for QZChem::QZAtomBase
#include "chem/model/qzgraphmolecule.h"                        // for QZChem::QZGraphMolecule
#include "chem/model/qzqmol.h"                                 // for QZChem::QZQueryMolecule
#include "chem/model/qzringperception.h"                       // for QZChem::QZPerceiveRings
#include "chem/query/qzexprbuilder.h"                          // for QZChem::QZAtomExprOption
#include "chem/search/screenbase/qzscreentype.h"               // for QZChem::QZScreenTypeId
#include "chem/search/screencreators/qzscreenringcounters.h"
#include "chem/search/screencreators/qzscreenringpairs.h"      // for QZChem::QZScreenRingSystemHeteroPairs
#include "chem/search/screencreators/qzscreenside.h"           // for QZChem::QZScreenSide
#include "chem/search/screencreators/qzscreenrings.h"          // for QZScreenLabelRingSystems
#include "foundation/qziterhandle.h"                           // for QZSystem::QZIterHandle
#include "tests/chem/search/screencreators/qzscreenringpairtesting.h"  // for QZScreenRingPairTesting
#include "tests/chem/search/screencreators/qzscreentesting.h"  // for QZScreenTesting::Molecule

namespace qzscreenringcounters_test {

namespace screen_ring_counters_test {

using namespace QZChem;
using namespace QZScreenRingPairTesting;
using QZScreenTesting::Molecule;
using QZScreenTesting::PreparedQuery;
using QZSystem::QZIterHandle;

// Checks the two readings of a structure that QZScreenSide offers, one through Molecule for a
// concrete molecule and one through Query for a pattern, by calling the same counters on both. The
// first tests pin exact values on small structures. The last test pairs the two readings in a
// table made by AllCounts, fills one row of values per corpus molecule and per query, and compares
// them by index wherever QZSubSearch finds a match. Its queries come from Fragment, which cuts
// pieces out of the corpus molecules, and from a list of written SMARTS. Both rows have to be
// filled from the same table, since an index is all that links a query value to its molecule
// value.
constexpr int MoleculeType = QZScreenTypeId::Molecule;
constexpr int MDLType = QZScreenTypeId::MDL;
constexpr int SMARTSType = QZScreenTypeId::SMARTS;

TEST(ScreenRingCounters, KekuleNaphthalene) {
  const QZGraphMolecule mol = Molecule("C1=CC2=CC=CC=C2C=C1");
  EXPECT_EQ(QZScreenSide::Molecule(mol).Rings(6), 2u);
  // The ten atoms of the outer cycle count as a ring of their own, beside the two six-rings that
  // share the fusion bond.
  EXPECT_EQ(QZScreenSide::Molecule(mol).Rings(10), 1u);
  EXPECT_EQ(QZScreenSide::Molecule(mol).Carbocycles(6), 2u);
  EXPECT_EQ(QZScreenSide::Molecule(mol).SaturatedRings(6), 0u);
  // The 4 is a lower bound: both rings hold six carbons and still count.
  EXPECT_EQ(QZScreenSide::Molecule(mol).RingsWithCarbon(6, 4), 2u);
  EXPECT_EQ(QZScreenSide::Molecule(mol).AromaticRings(6, MoleculeType), 0u);
  // Under the MDL type only the ring whose bonds alternate; the other has two single bonds in a
  // row and no aromatic bond.
  EXPECT_EQ(QZScreenSide::Molecule(mol).AromaticRings(6, MDLType), 1u);
}

TEST(ScreenRingCounters, PyrroleAndPiperazine) {
  const QZGraphMolecule pyrrole = Molecule("c1cc[nH]c1");
  // The ring is written with aromatic atoms, so the three type values have to agree here, unlike
  // for the Kekule input above.
  for (const int type : {MoleculeType, MDLType, SMARTSType}) {
    SCOPED_TRACE(type);
    EXPECT_EQ(QZScreenSide::Molecule(pyrrole).AromaticRingsWithElementExactly(5, 7, 1, type), 1u);
    // Exactly 2 fails because the ring holds one nitrogen; the at-least form below accepts the
    // same ring for 1.
    EXPECT_EQ(QZScreenSide::Molecule(pyrrole).AromaticRingsWithElementExactly(5, 7, 2, type), 0u);
    EXPECT_EQ(QZScreenSide::Molecule(pyrrole).AromaticRingsWithElement(5, 7, 1, type), 1u);
  }
  EXPECT_EQ(QZScreenSide::Molecule(pyrrole).RingsWithHetero(5, 1), 1u);
  EXPECT_EQ(QZScreenSide::Molecule(pyrrole).RingsWithHetero(5, 2), 0u);

  const QZGraphMolecule piperazine = Molecule("C1CNCCN1");
  // Arguments are ring size, atomic number and least number of such atoms. The ring holds two
  // nitrogens, so 2 is met and 3 is not.
  EXPECT_EQ(QZScreenSide::Molecule(piperazine).RingsWithElement(6, 7, 2), 1u);
  EXPECT_EQ(QZScreenSide::Molecule(piperazine).RingsWithElement(6, 7, 3), 0u);
  // Two nitrogens satisfy a threshold of 1, so the saturated count is an at-least count as well.
  EXPECT_EQ(QZScreenSide::Molecule(piperazine).SaturatedRingsWithElement(6, 7, 1), 1u);
  EXPECT_EQ(QZScreenSide::Molecule(piperazine).SaturatedRingsWithElement(6, 8, 1), 0u);
  EXPECT_EQ(QZScreenSide::Molecule(piperazine).SaturatedRings(6), 1u);
  EXPECT_EQ(QZScreenSide::Molecule(piperazine).RingsWithHetero(6, 2), 1u);
}

TEST(ScreenRingCounters, TooFewRingAtoms) {
  // Three ring atoms cannot form a four-ring, and butane below has no ring atoms at all. The
  // temporary molecule lives until the end of the full expression, long enough for the count to
  // read it.
  EXPECT_EQ(QZScreenSide::Molecule(Molecule("C1CC1")).Rings(4), 0u);
  EXPECT_EQ(QZScreenSide::Molecule(Molecule("C1CC1")).Rings(3), 1u);
  EXPECT_EQ(QZScreenSide::Molecule(Molecule("CCCC")).Rings(3), 0u);
}

TEST(ScreenRingCounters, ElementOnRingAtoms) {
  // The methyl carbon only: the ring carbons' ring neighbours have two ring bonds, not three.
  const QZGraphMolecule toluene = Molecule("Cc1ccccc1");
  // Arguments are atomic number, bond order and ring size, where a size of 0 accepts a ring of any
  // size.
  EXPECT_EQ(QZScreenSide::Molecule(toluene).ElementOnRingOfSize(6, 1, 0), 1u);
  EXPECT_EQ(QZScreenSide::Molecule(toluene).ElementOnRingOfSize(6, 2, 0), 0u);
  EXPECT_EQ(QZScreenSide::Molecule(toluene).ElementOnRingOfSize(6, 1, 6), 1u);
  EXPECT_EQ(QZScreenSide::Molecule(toluene).ElementOnRingOfSize(6, 1, 5), 0u);  // no five-ring
  // Naphthalene: the six carbons bonded to a fusion carbon by a ring bond (the two fusion carbons
  // to each other), each by a bond of order 1 or 2 of the Kekule form.
  const QZGraphMolecule naphthalene = Molecule("c1ccc2ccccc2c1");
  // Which of these bonds are double depends on the Kekule form chosen, so only the sum over both
  // orders is pinned. Each of the six atoms has a single bond to a fusion carbon and so falls
  // under one order, never both.
  EXPECT_EQ(QZScreenSide::Molecule(naphthalene).ElementOnRingOfSize(6, 1, 0) +
                QZScreenSide::Molecule(naphthalene).ElementOnRingOfSize(6, 2, 0),
            6u);
  // Indanone's carbonyl oxygen sits on a five-ring atom, which is on no six-ring.
  const QZGraphMolecule indanone = Molecule("O=C1CCc2ccccc21");
  // The double bond to oxygen counts for size 5 and for any size. It gives 0 for size 6, and 0 for
  // order 1 even with the size left open.
  EXPECT_EQ(QZScreenSide::Molecule(indanone).ElementOnRingOfSize(8, 2, 5), 1u);
  EXPECT_EQ(QZScreenSide::Molecule(indanone).ElementOnRingOfSize(8, 2, 6), 0u);
  EXPECT_EQ(QZScreenSide::Molecule(indanone).ElementOnRingOfSize(8, 2, 0), 1u);
  EXPECT_EQ(QZScreenSide::Molecule(indanone).ElementOnRingOfSize(8, 1, 0), 0u);
}

TEST(ScreenRingCounters, QueryElementOnRingAtoms) {
  // The single bond fixes order 1; the implicit bond (single or aromatic) fixes none.
  EXPECT_EQ(QZScreenSide::Query(*PreparedQuery("C-c1ccccc1")).ElementOnRingOfSize(6, 1, 0), 1u);
  // A match may map this bond to an aromatic one, so claiming order 1 would demand something the
  // query does not.
  EXPECT_EQ(QZScreenSide::Query(*PreparedQuery("Cc1ccccc1")).ElementOnRingOfSize(6, 1, 0), 0u);
  EXPECT_EQ(QZScreenSide::Query(*PreparedQuery("[#6]-c1ccccc1")).ElementOnRingOfSize(6, 1, 6), 1u);
  // The any-atom may match an element other than carbon, so it adds nothing to the carbon count
  // even though its bond is fixed.
  EXPECT_EQ(QZScreenSide::Query(*PreparedQuery("*-c1ccccc1")).ElementOnRingOfSize(6, 1, 0), 0u);
}

// The OR rule takes the least over the alternatives; the aromatic count uses it only under the
// SMARTS type and otherwise counts the one-atom query itself.
TEST(ScreenRingCounters, QueryAlternatives) {
  // The alternatives hold one and two six-rings. A match proves only one of them, so the count is
  // min(1, 2) = 1.
  const auto rings = PreparedQuery("[$(C1CCCCC1),$(C1CCCCC1C1CCCCC1)]");
  EXPECT_EQ(QZScreenSide::Query(*rings).Rings(6), 1u);
  // The smaller alternative stands second here, so taking the first one's value would give 2
  // instead of 1.
  const auto aromatic = PreparedQuery("[$(c1ccccc1-c1ccccc1),$(c1ccccc1)]");
  EXPECT_EQ(QZScreenSide::Query(*aromatic).AromaticRings(6, SMARTSType), 1u);
  EXPECT_EQ(QZScreenSide::Query(*aromatic).AromaticRings(6, MoleculeType), 0u);
  // The alternatives hold two and three rings, so the least is 2: the rule does not merely reduce
  // the answer to yes or no.
  const auto both = PreparedQuery("[$(c1ccccc1-c1ccccc1),$(c1ccccc1-c1ccccc1-c1ccccc1)]");
  EXPECT_EQ(QZScreenSide::Query(*both).AromaticRings(6, SMARTSType), 2u);
  // One alternative has one nitrogen in its ring, the other two. For threshold 1 the counts are 1
  // and 1, for threshold 2 they are 0 and 1, so the least drops from 1 to 0.
  const auto nitrogen = PreparedQuery("[$(C1CCNCC1),$(C1CNCCN1)]");
  EXPECT_EQ(QZScreenSide::Query(*nitrogen).RingsWithElement(6, 7, 1), 1u);
  EXPECT_EQ(QZScreenSide::Query(*nitrogen).RingsWithElement(6, 7, 2), 0u);
  EXPECT_EQ(QZScreenSide::Query(*nitrogen).RingsWithHetero(6, 1), 1u);
}

// An atom off the query's rings of the size counts once for threshold 1 when it fixes that ring
// size and the element; a fixed ring size of another size does not count.
TEST(ScreenRingCounters, ThresholdOneRingRule) {
  // The numbers after the pattern are ring size, atomic number, threshold and the expected count,
  // in the order RingsWithElement takes the first three.
  struct Row {
    const char* smarts;
    uint32_t size, element, count, expected;
  };
  // An atom fixed to a six-ring proves one such ring with one nitrogen, hence 1 for threshold 1
  // and 0 for threshold 2. In the last row the outer nitrogen cannot map onto the piperidine ring,
  // whose six atoms are already taken by other query atoms, so its ring is a second one and the
  // count is 1 + 1 = 2.
  const std::vector<Row> rows = {
      {"[N;r6]", 6, 7, 1, 1},  {"[N;r6]", 6, 7, 2, 0}, {"[N;r5]", 6, 7, 1, 0},
      {"[N;r6]", 6, 8, 1, 0},  {"[N;r6]C", 6, 7, 1, 1}, {"N", 6, 7, 1, 0},
      // The atom lies on the query's own six-ring, which is counted instead.
      {"[N;r6]1CCCCC1", 6, 7, 1, 1},
      // Off the six-ring but fixing six: the ring plus the one the atom lies on.
      {"[N;r6]C1CCNCC1", 6, 7, 1, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.smarts);
    const auto query = PreparedQuery(row.smarts);
    EXPECT_EQ(QZScreenSide::Query(*query).RingsWithElement(row.size, row.element, row.count),
              row.expected);
  }
  // The same rule for hetero atoms: oxygen is one, so a fixed five-ring counts for size 5 and not
  // for size 6, and carbon below gives nothing.
  EXPECT_EQ(QZScreenSide::Query(*PreparedQuery("[O;r5]")).RingsWithHetero(5, 1), 1u);
  EXPECT_EQ(QZScreenSide::Query(*PreparedQuery("[O;r5]")).RingsWithHetero(6, 1), 0u);
  EXPECT_EQ(QZScreenSide::Query(*PreparedQuery("[C;r5]")).RingsWithHetero(5, 1), 0u);
  // Both members of the list are hetero atoms, so the atom counts although its element stays open.
  EXPECT_EQ(QZScreenSide::Query(*PreparedQuery("[N,O;r5]")).RingsWithHetero(5, 1), 1u);
  // One atom cannot prove two hetero atoms in a ring, so the rule stops at threshold 1.
  EXPECT_EQ(QZScreenSide::Query(*PreparedQuery("[O;r5]")).RingsWithHetero(5, 2), 0u);
}

TEST(ScreenRingCounters, QueryCountsOnlyWhatIsFixed) {
  struct Row {
    const char* name;
    const char* smarts;
    // The rows call different counters with different arguments, so each carries its own callable.
    std::function<uint32_t(const QZQMolBase&)> count;
    uint32_t expected;
  };
  // Several rows come in pairs that differ in one open atom or bond. The ring with one any-atom
  // fixes five carbons: too few for a carbocycle, which needs all six, yet enough for a threshold
  // of four.
  const std::vector<Row> rows = {
      {"carbocycle", "[#6]1[#6][#6][#6][#6][#6]1",
       [](const QZQMolBase& q) { return QZScreenSide::Query(q).Carbocycles(6); }, 1},
      {"open atom spoils the carbocycle", "[#6]1[#6][#6]*[#6][#6]1",
       [](const QZQMolBase& q) { return QZScreenSide::Query(q).Carbocycles(6); }, 0},
      {"four fixed carbons", "[#6]1[#6][#6]*[#6][#6]1",
       [](const QZQMolBase& q) { return QZScreenSide::Query(q).RingsWithCarbon(6, 4); }, 1},
      {"saturated with single bonds", "C1-C-C-C-C-C-1",
       [](const QZQMolBase& q) { return QZScreenSide::Query(q).SaturatedRings(6); }, 1},
      {"implicit bonds fix no order", "C1CCCCC1",
       [](const QZQMolBase& q) { return QZScreenSide::Query(q).SaturatedRings(6); }, 0},
      {"saturated with nitrogen", "C1-C-N-C-C-C-1",
       [](const QZQMolBase& q) { return QZScreenSide::Query(q).SaturatedRingsWithElement(6, 7, 1); },
       1},
      {"hetero sets", "[N,O]1CCCCC1",
       [](const QZQMolBase& q) { return QZScreenSide::Query(q).RingsWithHetero(6, 1); }, 1},
      {"any atom is no hetero atom", "*1CCCCC1",
       [](const QZQMolBase& q) { return QZScreenSide::Query(q).RingsWithHetero(6, 1); }, 0},
      {"hydrogen is no hetero atom", "[#1]1CCCCC1",
       [](const QZQMolBase& q) { return QZScreenSide::Query(q).RingsWithHetero(6, 1); }, 0},
      {"exactly one nitrogen, all fixed", "c1cc[nH]c1",
       [](const QZQMolBase& q) {
         // All five atoms have a fixed element, so no match can bring in a second nitrogen and the
         // exact count may be claimed.
         return QZScreenSide::Query(q).AromaticRingsWithElementExactly(5, 7, 1, SMARTSType);
       },
       1},
      // An open aromatic atom may be a second nitrogen.
      {"exactly one nitrogen, one open", "c1ca[nH]c1",
       [](const QZQMolBase& q) {
         return QZScreenSide::Query(q).AromaticRingsWithElementExactly(5, 7, 1, SMARTSType);
       },
       0},
      {"at least one nitrogen, one open", "c1ca[nH]c1",
       [](const QZQMolBase& q) {
         // A further nitrogen at the open atom would only raise the number, so the at-least count
         // holds where the exact one does not.
         return QZScreenSide::Query(q).AromaticRingsWithElement(5, 7, 1, SMARTSType);
       },
       1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The prepared query is a temporary; it lives until the count has returned.
    EXPECT_EQ(row.count(*PreparedQuery(row.smarts)), row.expected);
  }
}

// ---- Soundness over the corpus ----

struct NamedCount {
  // Printed when a comparison fails, so it spells out the size, element, order or type that tells
  // the entry apart from its neighbours.
  std::string name;
  // Must ask for the same feature with the same arguments as the query callable next to it;
  // otherwise the comparison of the two values says nothing.
  std::function<uint32_t(const QZMolBase&)> molecule;
  std::function<uint32_t(const QZQMolBase&)> query;
};

// A yes/no feature over the ring systems of one size, as a count of 0 or 1.
template <class Mol, class Test>
std::function<uint32_t(const Mol&)> OverSystems(uint32_t size, Test test) {
  // Size and test are captured by value because the returned function outlives this call. Mol
  // occurs only in the return type, so callers have to name it explicitly.
  return [size, test](const Mol& mol) -> uint32_t {
    std::vector<uint32_t> atomLabels;
    std::vector<uint32_t> bondLabels;
    // The call fills both label vectors for this graph and returns the number of systems; the test
    // needs all three from the same graph and size.
    const uint32_t systems = QZScreenLabelRingSystems(mol, size, atomLabels, bondLabels);
    // With values of 0 and 1, the later at-most comparison reads as an implication: a query value
    // of 1 demands a molecule value of 1.
    return test(mol, systems, atomLabels, bondLabels) ? 1 : 0;
  };
}

using Labels = std::vector<uint32_t>;

// Builds the table in a fixed order, 115 entries in all, and the position of an entry is its index
// in the value rows of the last test. Sizes, elements and types are captured by value in each
// callable, since the loop variables are gone when the callables run.
std::vector<NamedCount> AllCounts() {
  std::vector<NamedCount> counts;
  auto add = [&counts](std::string name, std::function<uint32_t(const QZMolBase&)> molecule,
                       std::function<uint32_t(const QZQMolBase&)> query) {
    counts.push_back({std::move(name), std::move(molecule), std::move(query)});
  };
  for (uint32_t n = 3; n <= 9; ++n) {
    add("rings " + std::to_string(n), [n](const QZMolBase& m) { return QZScreenSide::Molecule(m).Rings(n); },
        [n](const QZQMolBase& q) { return QZScreenSide::Query(q).Rings(n); });
  }
  // Both sides of an entry receive the same type, because the aromatic count of one structure can
  // differ between types, as the naphthalene test shows.
  for (const int type : {MoleculeType, MDLType, SMARTSType}) {
    const std::string suffix = " type " + std::to_string(type);
    for (const uint32_t n : {5u, 6u, 7u}) {
      add("aromatic " + std::to_string(n) + suffix,
          [n, type](const QZMolBase& m) { return QZScreenSide::Molecule(m).AromaticRings(n, type); },
          [n, type](const QZQMolBase& q) { return QZScreenSide::Query(q).AromaticRings(n, type); });
    }
    add("aromatic 5 exactly one N" + suffix,
        [type](const QZMolBase& m) {
          return QZScreenSide::Molecule(m).AromaticRingsWithElementExactly(5, 7, 1, type);
        },
        [type](const QZQMolBase& q) {
          return QZScreenSide::Query(q).AromaticRingsWithElementExactly(5, 7, 1, type);
        });
    for (const uint32_t n : {5u, 6u}) {
      for (const uint32_t e : {7u, 8u, 16u}) {
        add("aromatic " + std::to_string(n) + " with " + std::to_string(e) + suffix,
            [n, e, type](const QZMolBase& m) {
              return QZScreenSide::Molecule(m).AromaticRingsWithElement(n, e, 1, type);
            },
            [n, e, type](const QZQMolBase& q) {
              return QZScreenSide::Query(q).AromaticRingsWithElement(n, e, 1, type);
            });
      }
    }
  }
  for (const uint32_t n : {5u, 6u}) {
    const std::string size = std::to_string(n);
    add("carbocycles " + size, [n](const QZMolBase& m) { return QZScreenSide::Molecule(m).Carbocycles(n); },
        [n](const QZQMolBase& q) { return QZScreenSide::Query(q).Carbocycles(n); });
    add("rings with 4 C " + size,
        [n](const QZMolBase& m) { return QZScreenSide::Molecule(m).RingsWithCarbon(n, 4); },
        [n](const QZQMolBase& q) { return QZScreenSide::Query(q).RingsWithCarbon(n, 4); });
    for (const auto& [e, c] : std::vector<std::pair<uint32_t, uint32_t>>{
             {7, 1}, {7, 2}, {8, 1}, {16, 1}}) {
      // The captures e = e and c = c make ordinary copies: a plain capture of a structured binding
      // is not allowed before C++20, and the vector behind the bindings ends with the loop.
      add("rings " + size + " with " + std::to_string(c) + "x" + std::to_string(e),
          [n, e = e, c = c](const QZMolBase& m) {
            return QZScreenSide::Molecule(m).RingsWithElement(n, e, c);
          },
          [n, e = e, c = c](const QZQMolBase& q) {
            return QZScreenSide::Query(q).RingsWithElement(n, e, c);
          });
    }
    for (const uint32_t c : {1u, 2u, 3u}) {
      add("rings " + size + " with hetero " + std::to_string(c),
          [n, c](const QZMolBase& m) { return QZScreenSide::Molecule(m).RingsWithHetero(n, c); },
          [n, c](const QZQMolBase& q) { return QZScreenSide::Query(q).RingsWithHetero(n, c); });
    }
    for (const uint32_t e : {7u, 8u}) {
      add("saturated " + size + " with " + std::to_string(e),
          [n, e](const QZMolBase& m) { return QZScreenSide::Molecule(m).SaturatedRingsWithElement(n, e, 1); },
          [n, e](const QZQMolBase& q) {
            return QZScreenSide::Query(q).SaturatedRingsWithElement(n, e, 1);
          });
    }
  }
  for (const uint32_t n : {3u, 4u}) {
    add("rings " + std::to_string(n) + " with hetero 1",
        [n](const QZMolBase& m) { return QZScreenSide::Molecule(m).RingsWithHetero(n, 1); },
        [n](const QZQMolBase& q) { return QZScreenSide::Query(q).RingsWithHetero(n, 1); });
  }
  for (const uint32_t n : {5u, 6u, 7u}) {
    add("saturated " + std::to_string(n),
        [n](const QZMolBase& m) { return QZScreenSide::Molecule(m).SaturatedRings(n); },
        [n](const QZQMolBase& q) { return QZScreenSide::Query(q).SaturatedRings(n); });
  }
  for (const uint32_t e : {6u, 7u, 8u, 16u}) {
    for (const uint32_t o : {1u, 2u}) {
      // Size 0 stands for a ring of any size, so the open form is tested beside the two fixed
      // sizes.
      for (const uint32_t n : {0u, 5u, 6u}) {
        add("element " + std::to_string(e) + " order " + std::to_string(o) + " on ring " +
                std::to_string(n),
            [e, o, n](const QZMolBase& m) { return QZScreenSide::Molecule(m).ElementOnRingOfSize(e, o, n); },
            [e, o, n](const QZQMolBase& q) {
              return QZScreenSide::Query(q).ElementOnRingOfSize(e, o, n);
            });
      }
    }
  }
  // The position pairs and their carriers, read as features a query may only have when the
  // molecule has them too.
  for (const uint32_t n : {5u, 6u}) {
    for (const uint32_t k : {1u, 2u, 3u}) {
      const std::string where = " size " + std::to_string(n) + " k " + std::to_string(k);
      // Each entry labels the ring systems anew on whichever graph it is given, so molecule labels
      // are never used with query atoms.
      add("position pairs" + where,
          OverSystems<QZMolBase>(n, [n, k](const QZMolBase& m, uint32_t s, const Labels& a,
                                           const Labels& b) {
            return HasPair(m, k, n, s, a, b);
          }),
          OverSystems<QZQMolBase>(n, [n, k](const QZQMolBase& q, uint32_t s, const Labels& a,
                                            const Labels& b) {
            return HasPair(q, k, n, s, a, b);
          }));
      add("hetero pairs" + where,
          OverSystems<QZMolBase>(n, [n, k](const QZMolBase& m, uint32_t s, const Labels& a,
                                           const Labels& b) {
            return HeteroPairs(QZScreenSide::Molecule(m), k, n, s, a, b);
          }),
          OverSystems<QZQMolBase>(n, [n, k](const QZQMolBase& q, uint32_t s, const Labels& a,
                                            const Labels& b) {
            return HeteroPairs(QZScreenSide::Query(q), k, n, s, a, b);
          }));
      add("C-N pairs" + where,
          OverSystems<QZMolBase>(n, [n, k](const QZMolBase& m, uint32_t s, const Labels& a,
                                           const Labels& b) {
            return ElementPairs(QZScreenSide::Molecule(m), k, n, 6, 7, s, a, b);
          }),
          OverSystems<QZQMolBase>(n, [n, k](const QZQMolBase& q, uint32_t s, const Labels& a,
                                            const Labels& b) {
            return ElementPairs(QZScreenSide::Query(q), k, n, 6, 7, s, a, b);
          }));
      // The elements are passed nitrogen first, 7 then 6, the reverse of the order in the entry
      // above.
      add("N atom with C pairs" + where,
          OverSystems<QZMolBase>(n, [n, k](const QZMolBase& m, uint32_t s, const Labels& a,
                                           const Labels& b) {
            const QZScreenSide side = QZScreenSide::Molecule(m);
            return ElementAtomPairs(side, k, n, 7, 6, s, a, b);
          }),
          OverSystems<QZQMolBase>(n, [n, k](const QZQMolBase& q, uint32_t s, const Labels& a,
                                            const Labels& b) {
            return ElementAtomPairs(QZScreenSide::Query(q), k, n, 7, 6, s, a, b);
          }));
    }
  }
  add("bridged", [](const QZMolBase& m) { return QZScreenHasBridgedRingSystem(m) ? 1u : 0u; },
      [](const QZQMolBase& q) { return QZScreenHasBridgedRingSystem(q) ? 1u : 0u; });
  // One function serves both sides, so a query is counted on its own atoms and bonds.
  add("high ring degree", QZScreenCountHighRingDegreeAtoms,
      [](const QZQMolBase& q) { return QZScreenCountHighRingDegreeAtoms(q); });
  add("ring fusion", QZScreenCountRingFusionAtoms,
      [](const QZQMolBase& q) { return QZScreenCountRingFusionAtoms(q); });
  return counts;
}

// Returns at most limit strings, and fewer when the file runs out. A file that cannot be opened
// gives an empty vector without any error, so the caller has to check the size.
std::vector<std::string> CorpusSmiles(size_t limit) {
  std::ifstream corpus(std::string(QZ_TEST_DATA_DIR) + "/chem/smiles/corpus.smi");
  std::vector<std::string> smiles;
  std::string line;
  // The size is tested first, so no line is read once the limit is reached.
  while (smiles.size() < limit && std::getline(corpus, line)) {
    std::istringstream fields(line);
    std::string input;
    std::string canonical;  // RDKit's, with aromatic atoms in lower case
    // A line with fewer than two fields is skipped and does not count towards the limit.
    if (fields >> input >> canonical) smiles.push_back(canonical);
  }
  return smiles;
}

// A connected piece of the molecule (breadth first from one atom) as a query whose expressions
// the expression builder makes from the atoms and bonds; rings perceived on what is left.
std::unique_ptr<QZQueryMolecule> Fragment(const QZMolBase& mol, std::mt19937& random,
                                          uint32_t atomOptions, uint32_t bondOptions) {
  auto query = std::make_unique<QZQueryMolecule>(mol);
  // The expressions are built while the molecule is whole. After the cut, an atom of an opened
  // ring could be described as lying on no ring, and the fragment might no longer match the
  // molecule it came from.
  query->BuildExpressions(atomOptions, bondOptions);
  std::vector<QZAtomBase*> atoms;
  // The atoms are gathered first, for picking one by index and so that the deletions below do not
  // run inside an atom iteration.
  for (QZIterHandle<QZAtomBase> atom(query->GetAtoms()); atom; ++atom) atoms.push_back(*atom);
  // Without atoms the remainder by the size below would divide by zero.
  if (atoms.empty()) return query;
  // The remainder is 0 to 11, so a fragment aims at 3 to 14 atoms.
  const size_t wanted = 3 + random() % 12;
  std::vector<QZAtomBase*> kept{atoms[random() % atoms.size()]};
  std::deque<QZAtomBase*> queue{kept.front()};
  // Ends at the wanted size or when the start atom's connected part is used up. A molecule of
  // several parts therefore yields atoms of one part only, possibly fewer than wanted.
  while (!queue.empty() && kept.size() < wanted) {
    QZAtomBase* atom = queue.front();
    queue.pop_front();
    for (QZIterHandle<QZAtomBase> neighbour(atom->GetAtoms()); neighbour; ++neighbour) {
      // The size is tested again here because one atom may have several neighbours left when the
      // last place is filled. The search through kept stops a ring from adding an atom twice.
      if (kept.size() < wanted && std::find(kept.begin(), kept.end(), *neighbour) == kept.end()) {
        kept.push_back(*neighbour);
        queue.push_back(*neighbour);
      }
    }
  }
  // Atoms go only after the walk has finished, since the walk follows the neighbours of the whole
  // molecule.
  for (QZAtomBase* atom : atoms) {
    if (std::find(kept.begin(), kept.end(), atom) == kept.end()) query->DeleteAtom(atom);
  }
  // The cut may have opened rings, so what was perceived on the whole molecule no longer fits. It
  // has to be cleared before the rings are perceived again, not after, or the new result would be
  // lost.
  query->ClearPerceived();
  QZPerceiveRings(*query);
  return query;
}

TEST(ScreenRingCounters, QueryCountsNeverExceedMatchedMolecules) {
  namespace A = QZAtomExprOption;
  namespace B = QZBondExprOption;
  const std::vector<std::string> corpus = CorpusSmiles(250);
  // Stops the test here: with an empty corpus the remainder by molecules.size() below would divide
  // by zero, and with a short one the totals at the end would lose their meaning.
  ASSERT_GE(corpus.size(), 250u) << "the corpus file is missing or cut short";
  const std::vector<NamedCount> counts = AllCounts();

  std::vector<QZGraphMolecule> molecules;
  std::vector<std::vector<uint32_t>> moleculeCounts;
  for (const std::string& smiles : corpus) {
    molecules.push_back(Molecule(smiles.c_str()));
    std::vector<uint32_t> values;
    // The molecule values do not depend on the query, so they are computed once, in table order,
    // and reused for every query.
    for (const NamedCount& count : counts) values.push_back(count.molecule(molecules.back()));
    moleculeCounts.push_back(std::move(values));
  }

  // Used in turn, 80 fragments each. The middle pair asks for elements alone and leaves the bonds
  // open, so those fragments match widely and their query side must not claim any bond order or
  // aromaticity.
  const std::vector<std::pair<uint32_t, uint32_t>> options = {
      {A::AtomicNumber | A::Aromaticity, B::BondOrder | B::Aromaticity},
      {A::AtomicNumber, 0},
      {A::AtomicNumber | A::Aromaticity | A::RingMember, B::Aromaticity},
  };
  std::vector<std::string> names;
  std::vector<std::unique_ptr<QZQueryMolecule>> queries;
  // The fixed seed makes a failure repeatable. The generator's sequence is set by the standard and
  // the code takes plain remainders instead of a library distribution, so the draws are the same
  // on every platform; an extra draw in Fragment would change all later fragments.
  std::mt19937 random(42);
  for (size_t i = 0; i < 240; ++i) {
    const auto& [atomOptions, bondOptions] = options[i % options.size()];
    // With 250 molecules, steps of 7 visit 240 different ones, as 7 and 250 share no factor: i =
    // 35 takes number 245 and i = 36 takes number 2.
    queries.push_back(Fragment(molecules[(i * 7) % molecules.size()], random, atomOptions,
                               bondOptions));
    names.push_back("fragment " + std::to_string(i) + " of " + corpus[(i * 7) % corpus.size()]);
  }
  // These 24 patterns bring in forms that need writing by hand, such as alternatives, element
  // lists, fixed ring sizes and any-atoms, and raise the total to 264 queries.
  for (const char* smarts :
       {"[N;r6]", "[O;r5]", "[#7;r5]:c", "[$(c1ccccc1),$(c1ccncc1)]", "[$(C1CCCCC1),$(C1CCCC1)]",
        "[$(c1ccncc1),$(c1ncccn1)]", "[#7]1:*:*:*:*:1", "c1ccccc1", "C1CCCCC1", "[N,O]1CCCCC1",
        "*1:*:*:*:*:*~1", "O=C1CCCN1", "c1ccc2ccccc2c1", "C-c1ccccc1", "O=C-c1ccccc1",
        "[#6]-[#6]1-[#6]-[#6]-[#6]-[#6]-[#6]-1", "c1ccsc1", "c1cnc[nH]1", "[r6]-[#8]",
        "N1CCNCC1", "c1ccc2[nH]ccc2c1", "[R2]", "*1**1", "C1CC1"}) {
    queries.push_back(PreparedQuery(smarts));
    names.push_back(smarts);
  }

  size_t matched = 0;
  size_t matchedWithRingCounts = 0;
  for (size_t q = 0; q < queries.size(); ++q) {
    std::vector<uint32_t> queryCounts;
    // Taken in the same table order as the molecule rows, so index c means the same feature on
    // both sides.
    for (const NamedCount& count : counts) queryCounts.push_back(count.query(*queries[q]));
    QZSubSearch search(*queries[q]);
    search.SetHydrogenCheck(false);  // fragments of molecules written with explicit hydrogens
    for (size_t m = 0; m < molecules.size(); ++m) {
      // The rule binds matching pairs only; a query that does not match may well have larger
      // counts than the molecule.
      if (!search.SingleMatch(molecules[m])) continue;
      ++matched;
      // Adds 1 when at least one query value is not zero. A row of zeros passes every comparison
      // below, so such pairs are tallied apart.
      matchedWithRingCounts += std::any_of(queryCounts.begin(), queryCounts.end(),
                                           [](uint32_t value) { return value != 0; });
      for (size_t c = 0; c < counts.size(); ++c) {
        // For benzene as the query, Rings(6) is 1, so each molecule it matches must count at least
        // one six-ring. A larger query value would make a screen that compares these counts drop a
        // molecule that does match. The check does not stop the test, so one run reports all the
        // features that fail.
        EXPECT_LE(queryCounts[c], moleculeCounts[m][c])
            << counts[c].name << ": query " << names[q] << " in " << corpus[m];
      }
    }
  }
  // Enough pairs, and enough with rings in the query, for the property to mean something.
  EXPECT_GE(matched, 2000u);
  // Without these two lower limits the test would also pass if nothing matched, or if the query
  // side answered 0 throughout.
  EXPECT_GE(matchedWithRingCounts, 1000u);
}

}  // namespace screen_ring_counters_test

}  // namespace qzscreenringcounters_test
