// The property every query-side screen count must keep: when a query matches a molecule, the
// query's count is at most the molecule's. Checked for every counter over a few hundred molecules
// of the SMILES corpus and the SMARTS of the search tests and of the real-world SMARTS corpus. A
// pair breaks the property only where a query count exceeds the molecule's, so only those pairs
// need a search: each must find no match.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "chem/match/qzsubsearch.h"
#include "chem/model/qzelementpredicates.h"
#include "chem/model/qzgraphmolecule.h"
#include "chem/model/qzqmol.h"
#include "chem/model/qzringperception.h"
#include "chem/search/screencreators/qzscreenelementmasks.h"
#include "chem/search/screencreators/qzscreenfragmentcounters.h"
#include "chem/search/screencreators/qzscreenpathtests.h"
#include "chem/search/screencreators/qzscreenqueryfixes.h"
#include "chem/search/screencreators/qzscreenside.h"
#include "chem/smiles/qzsmartsparse.h"
#include "chem/smiles/qzsmilesparse.h"
#include "foundation/qzbitvector.h"
#include "foundation/qzfunctors.h"

namespace qzscreencountsoundness_test {

using namespace QZChem;
using QZSystem::QZBitVector;

// Cap on the corpus molecules loaded. The test asserts that at least 250 were read, so a value
// below that stops it before any query is tried.
constexpr size_t MoleculeCount = 300;

// One count in its two forms, which must measure the same quantity for the comparison to mean
// anything. The name serves only the messages: the failed pair and the list of idle features.
struct Feature {
  std::string name;
  std::function<uint32_t(const QZMolBase&)> molecule;
  std::function<uint32_t(const QZQMolBase&)> query;
};

// The atoms whose neighbourhood of two bonds holds at least minimum atoms, from the histogram:
// the creators compare these sums.
uint32_t HistogramAtLeast(const QZMolBase& mol, uint32_t minimum) {
  // Sums are compared rather than single bins because a matched atom may have more neighbours than
  // its query atom and so land in a higher bin. Each sum from a minimum upwards can only gain from
  // that. With bins 2:3 and 4:1, a minimum of 2 gives 4 atoms, 3 gives 1 and 5 gives 0.
  QZScreenHistogram histogram;
  QZScreenNearAtomHistogram(mol, histogram, 2, QZSystem::QZIsTrue<QZAtomBase>());
  uint32_t atoms = 0;
  for (const auto& entry : histogram) {
    if (entry.first >= minimum) atoms += entry.second;
  }
  return atoms;
}

// 64 words of 32 set bits, 2048 in all. The ring path features pass the same full mask for the
// molecule and for the query, so it cannot make the two answers differ.
std::vector<uint32_t> AllAtoms() { return std::vector<uint32_t>(64, 0xffffffffu); }

// For counts that need more than one call on a QZScreenSide, or that take the molecule itself. The
// caller has to keep the two callables in step, as nothing here checks that they ask the same
// question.
template <class M, class Q>
Feature Twin(std::string name, M molecule, Q query) {
  return {std::move(name), molecule, query};
}

// A count of the screen side, asked of the molecule and of the query.
template <class Count>
Feature OneSide(std::string name, Count count) {
  // Both lambdas hold their own copy of count, so the feature outlives the caller's callable. The
  // QZScreenSide is a temporary that ends with the call, so count has to return a plain number and
  // keep no reference to the side.
  return {std::move(name), [count](const QZMolBase& m) { return count(QZScreenSide::Molecule(m)); },
          [count](const QZQMolBase& q) { return count(QZScreenSide::Query(q)); }};
}

// The position of a feature in this list is its identity in the test: the molecule counts, the
// query counts and the idle tally are all indexed by it. The list is therefore built once and not
// reordered afterwards.
std::vector<Feature> Features() {
  const QZBitVector no = QZScreenNOElementSet();
  const QZBitVector nos = QZScreenNOSElementSet();
  const QZBitVector hetero = QZHeteroElementSet();
  const QZBitVector halogens = [] {
    QZBitVector set;
    for (uint32_t element : {9u, 17u, 35u, 53u}) set.SetBit(element);
    return set;
  }();
  std::vector<Feature> features;
  // SMARTS never fix a minimum hydrogen count (H{2,} stays a count range), so the minimum-count
  // features are left to the counter tests, which build such queries.
  for (uint32_t e : {16u, 17u}) {
    features.push_back(OneSide("element " + std::to_string(e), [e](const QZScreenSide& s) { return s.Element(e); }));
  }
  // Each of these three elements gets 27 features, 81 together, which is more than half of the
  // list.
  for (uint32_t e : {6u, 7u, 8u}) {
    const std::string n = std::to_string(e);
    features.push_back(OneSide("element " + n, [e](const QZScreenSide& s) { return s.Element(e); }));
    features.push_back(OneSide("aromatic " + n, [e](const QZScreenSide& s) { return s.AromaticElement(e); }));
    features.push_back(OneSide("aliphatic " + n, [e](const QZScreenSide& s) { return s.AliphaticElement(e); }));
    features.push_back(OneSide("ring " + n, [e](const QZScreenSide& s) { return s.RingElement(e); }));
    for (uint32_t h : {0u, 1u, 2u, 3u}) {
      const std::string nh = n + " H" + std::to_string(h);
      // A query atom that says nothing about hydrogens can match an atom with any number of them.
      // Counting it under H0, or under any other h, would promise something the molecule need not
      // have.
      features.push_back(OneSide("hcount " + nh, [e, h](const QZScreenSide& s) { return s.ElementHCount(e, h); }));
    }
    for (uint32_t c : {1u, 2u, 3u, 4u}) {
      const std::string nc = n + " " + std::to_string(c);
      features.push_back(OneSide("connections " + nc, [e, c](const QZScreenSide& s) { return s.ElementConnections(e, c); }));
      features.push_back(OneSide("degree " + nc, [e, c](const QZScreenSide& s) { return s.ElementDegree(e, c); }));
      features.push_back(OneSide("heavy valence " + nc, [e, c](const QZScreenSide& s) { return s.ElementMinHvyValence(e, c); }));
    }
    for (uint32_t o : {1u, 2u, 3u}) {
      const std::string no_ = n + " order " + std::to_string(o);
      features.push_back(OneSide("bonds of order " + no_, [e, o](const QZScreenSide& s) { return s.ElementBondOrder(e, o, 1); }));
    }
    for (int charge : {-1, 0, 1}) {
      // Charge 0 is the delicate case: [#6] also matches a charged carbon, so a query atom with no
      // charge stated must not be counted as neutral.
      features.push_back(OneSide("charge " + std::to_string(charge) + " " + n,
                                 [e, charge](const QZScreenSide& s) { return s.ChargedAtoms(charge, e); }));
    }
    features.push_back(OneSide("near ring atoms " + n, [e](const QZScreenSide& s) { return s.ElementNearRingAtoms(e, 1, 2); }));
  }
  for (const auto& [name, set] : std::vector<std::pair<std::string, QZBitVector>>{
           {"N O", no}, {"N O S", nos}, {"hetero", hetero}, {"halogens", halogens}}) {
    // The init capture copies the set into the closure. The vector looped over is a temporary that
    // dies with the loop, while the features are called long after it, and C++17 does not let a
    // lambda capture a structured binding by its bare name.
    features.push_back(OneSide("set " + name, [set = set](const QZScreenSide& s) { return s.ElementSet(set); }));
    features.push_back(OneSide("set double bond " + name, [set = set](const QZScreenSide& s) { return s.ElementSetBondOrder(set, 2, 1); }));
    features.push_back(OneSide("set heavy valence " + name, [set = set](const QZScreenSide& s) { return s.ElementSetMinHvyValence(set, 2); }));
    features.push_back(Twin("adjacent " + name, [set = set](const QZMolBase& m) { return QZScreenSide::Molecule(m).AdjacentElementPairs(set, set); },
                            [set = set](const QZQMolBase& q) { return QZScreenSide::Query(q).AdjacentElementPairs(set, set); }));
  }
  features.push_back(OneSide("two single bonds of carbon", [](const QZScreenSide& s) { return s.ElementBondOrder(6, 1, 2); }));
  features.push_back(OneSide("halides", [](const QZScreenSide& s) { return s.Halides(); }));
  features.push_back(OneSide("any charge", [](const QZScreenSide& s) { return s.AnyChargedAtoms(); }));
  features.push_back(OneSide("triple bonds", [](const QZScreenSide& s) { return s.TripleBonds(); }));
  for (const auto& [o, a, b] : std::vector<std::tuple<uint32_t, uint32_t, uint32_t>>{
           {0, 0, 0}, {1, 6, 6}, {2, 6, 8}, {1, 6, 7}, {0, 7, 0}, {2, 6, 6}, {1, 6, 8}}) {
    // The name reads order, then the two elements: the triple {2, 6, 8} becomes "2 6-8".
    const std::string name = std::to_string(o) + " " + std::to_string(a) + "-" + std::to_string(b);
    features.push_back(OneSide("aliphatic bonds " + name, [o = o, a = a, b = b](const QZScreenSide& s) { return s.AliphaticBonds(o, a, b); }));
    features.push_back(OneSide("chain bonds " + name, [o = o, a = a, b = b](const QZScreenSide& s) { return s.ChainBonds(o, a, b); }));
  }
  features.push_back(OneSide("carbon fragment", [](const QZScreenSide& s) { return s.LargestCarbonFragment(); }));
  features.push_back(OneSide("ring carbon fragment", [](const QZScreenSide& s) { return s.LargestRingCarbonFragment(); }));
  features.push_back(OneSide("saturated carbon fragment", [](const QZScreenSide& s) { return s.LargestSaturatedCarbonFragment(); }));
  features.push_back(OneSide("saturated fragment", [](const QZScreenSide& s) { return s.LargestSaturatedFragment(); }));
  features.push_back(Twin("ring system", QZScreenLargestRingSystemSize, [](const QZQMolBase& q) { return QZScreenLargestRingSystemSize(q); }));
  for (uint32_t n : {1u, 2u}) {
    for (uint32_t k : {1u, 2u, 3u, 4u}) {
      // Again a threshold sum: an atom with three such neighbours counts for k of 1, 2 and 3, so
      // extra neighbours in the molecule never lower its count.
      features.push_back(Twin("near non-carbon " + std::to_string(k) + " within " + std::to_string(n),
                              [k, n](const QZMolBase& m) { return QZScreenCountAtLeast(QZScreenSide::Molecule(m).NonCarbonNearEachAtom(n), k); },
                              [k, n](const QZQMolBase& q) { return QZScreenCountAtLeast(QZScreenSide::Query(q).NonCarbonNearEachAtom(n), k); }));
    }
  }
  for (uint32_t minimum : {1u, 2u, 3u, 4u, 6u}) {
    features.push_back(Twin("neighbourhood of " + std::to_string(minimum),
                            [minimum](const QZMolBase& m) { return HistogramAtLeast(m, minimum); },
                            [minimum](const QZQMolBase& q) { return HistogramAtLeast(q, minimum); }));
  }
  // Elements and bond orders alternate, beginning and ending with an element, so a chain has an
  // odd number of entries: {6, 1, 6, 2, 8} is three atoms joined by two bonds.
  const std::vector<std::vector<int>> chains = {
      {6, 1, 6, 2, 8}, {6, 0, 7, 0, 6}, {6, 2, 6, 0, 6}, {8, 0, 6, 0, 6, 0, 8}, {7, 1, 6, 2, 8}};
  for (const std::vector<int>& path : chains) {
    // The yes or no becomes 1 or 0, so the same comparison covers it: a query holding the path (1)
    // against a molecule without it (0) is a pair that must not match.
    features.push_back(Twin("chain path", [path](const QZMolBase& m) { return uint32_t{QZScreenSide::Molecule(m).HasElementPath(path)}; },
                            [path](const QZQMolBase& q) { return uint32_t{QZScreenSide::Query(q).HasElementPath(path)}; }));
  }
  // Here the number of entries is even, because the last bond order closes the ring: 12 entries
  // are six atoms and six bonds, 10 entries are five of each.
  const std::vector<std::vector<int>> rings = {{6, 0, 6, 0, 6, 0, 6, 0, 6, 0, 6, 0},
                                               {7, 0, 6, 0, 6, 0, 6, 0, 6, 0},
                                               {6, 2, 6, 0, 6, 0, 6, 0, 6, 0, 6, 0}};
  for (const std::vector<int>& path : rings) {
    features.push_back(Twin("ring path", [path](const QZMolBase& m) { return uint32_t{QZScreenSide::Molecule(m).HasRingElementPath(path, AllAtoms())}; },
                            [path](const QZQMolBase& q) { return uint32_t{QZScreenSide::Query(q).HasRingElementPath(path, AllAtoms())}; }));
  }
  // Pairs of bond order and element around a centre, which is passed separately as element 6. {2,
  // 8, 0, 7} therefore describes two neighbours, an oxygen and a nitrogen.
  const std::vector<std::vector<int>> stars = {{2, 8, 0, 8, 0, 6}, {2, 8, 0, 7}, {0, 6, 0, 6, 0, 6}};
  for (bool inRing : {false, true}) {
    for (const std::vector<int>& star : stars) {
      features.push_back(Twin("neighbour star", [star, inRing](const QZMolBase& m) { return uint32_t{QZScreenSide::Molecule(m).HasElementBondPath(6, star, inRing)}; },
                              [star, inRing](const QZQMolBase& q) { return uint32_t{QZScreenSide::Query(q).HasElementBondPath(6, star, inRing)}; }));
    }
  }
  return features;
}

std::vector<std::unique_ptr<QZGraphMolecule>> CorpusMolecules() {
  std::ifstream corpus(std::string(QZ_TEST_DATA_DIR) + "/chem/smiles/corpus.smi");
  // The fatal ASSERT macros need a function returning void, so a missing file is only recorded
  // here. The empty result then fails the minimum of 250 molecules in the test.
  EXPECT_TRUE(corpus) << "corpus.smi";
  std::vector<std::unique_ptr<QZGraphMolecule>> molecules;
  std::string line;
  // The size is tested before reading, and skipped lines do not count towards the limit.
  while (molecules.size() < MoleculeCount && std::getline(corpus, line)) {
    std::istringstream fields(line);
    std::string kekule, aromatic;
    // The first column is read only to reach the second, so a line with a single field is skipped.
    if (line.empty() || line[0] == '#' || !(fields >> kekule >> aromatic)) continue;
    auto mol = std::make_unique<QZGraphMolecule>();
    if (!QZParseSmiles(*mol, aromatic, false, false)) continue;
    QZPerceiveRings(*mol);
    molecules.push_back(std::move(mol));
  }
  return molecules;
}

// Prepared as the screens prepare queries; null for a pattern that does not parse or is empty.
std::unique_ptr<QZQueryMolecule> Prepared(const std::string& smarts) {
  auto query = std::make_unique<QZQueryMolecule>();
  if (!QZParseSmarts(*query, smarts.c_str(), 3) || query->NumAtoms() == 0) return nullptr;
  // Writes an element or order only where the pattern fixes it, and 0 elsewhere. In
  // [#7]-[#6,#7]=CC~C the second atom gets 0: calling it carbon could overstate the query, since
  // it may match a nitrogen.
  QZScreenSetFixedElementsAndOrders(*query);
  QZPerceiveRings(*query);
  return query;
}

// Lines are collected unparsed. Prepared returns null for those that fail, and the test passes
// over them without adding to its number of queries.
std::vector<std::string> Patterns() {
  std::vector<std::string> patterns;
  std::string line;
  std::ifstream search(std::string(QZ_TEST_DATA_DIR) + "/chem/search/patterns.smarts");
  EXPECT_TRUE(search) << "patterns.smarts";
  while (std::getline(search, line)) {
    if (!line.empty() && line[0] != '#') patterns.push_back(line);
  }
  std::ifstream real(std::string(QZ_TEST_DATA_DIR) + "/chem/smiles/smarts_corpus.tsv");
  EXPECT_TRUE(real) << "smarts_corpus.tsv";
  while (std::getline(real, line)) {
    // Keeps the first column. Without a tab, find gives npos and substr keeps the whole line.
    if (!line.empty() && line[0] != '#') patterns.push_back(line.substr(0, line.find('\t')));
  }
  // Whole molecules as queries: each matches at least itself, where every count is at its
  // tightest.
  std::ifstream corpus(std::string(QZ_TEST_DATA_DIR) + "/chem/smiles/corpus.smi");
  // n advances only for usable lines, so comments and short lines do not use up the hundred.
  // Reading starts at the top of the file, where CorpusMolecules also starts, so these molecules
  // are among the targets.
  for (size_t n = 0; n < 100 && std::getline(corpus, line);) {
    std::istringstream fields(line);
    std::string kekule, aromatic;
    if (line.empty() || line[0] == '#' || !(fields >> kekule >> aromatic)) continue;
    patterns.push_back(aromatic);
    ++n;
  }
  // Recursive alternatives and conjuncts, whose counts take the smallest and the largest.
  for (const char* recursive : {"[$(CC=O),$(CC#N)]", "[$(c1ccccc1);$(cN)]", "[$(CO);$(CCO);!$(CN)]",
                                "[$(CO)][$(CO)]", "[$([N+]),$([O-])]", "[$(Cl),$(Br)]C",
                                "[$(C(F)(F)F),$(C(Cl)(Cl)Cl)]", "[$(N-C=O);$(NC(=O)C)]"}) {
    // Alternatives may claim only what every branch guarantees, and a negated branch guarantees
    // nothing present. Separate recursive atoms may also share what they find: [$(CO)][$(CO)]
    // matches the two carbons of an epoxide, C1CO1, which has one oxygen, so adding up an oxygen
    // for each atom would count too many.
    patterns.push_back(recursive);
  }
  return patterns;
}

TEST(ScreenCountSoundness, QueryCountsNeverExceedThoseOfMatchedMolecules) {
  const std::vector<Feature> features = Features();
  const auto molecules = CorpusMolecules();
  ASSERT_GE(molecules.size(), 250u);

  // Counted once per molecule, since every query is compared with the same numbers.
  std::vector<std::vector<uint32_t>> moleculeCounts;
  for (const auto& mol : molecules) {
    std::vector<uint32_t> counts;
    for (const Feature& feature : features) counts.push_back(feature.molecule(*mol));
    moleculeCounts.push_back(std::move(counts));
  }

  std::vector<uint32_t> queriesCounting(features.size(), 0);
  size_t searched = 0;
  size_t queries = 0;
  for (const std::string& smarts : Patterns()) {
    const auto query = Prepared(smarts);
    if (!query) continue;
    ++queries;
    std::vector<uint32_t> counts;
    for (size_t f = 0; f < features.size(); ++f) {
      counts.push_back(features[f].query(*query));
      if (counts.back() > 0) ++queriesCounting[f];
    }
    const QZSubSearch search(*query);
    for (size_t m = 0; m < molecules.size(); ++m) {
      // features.size() stands for "none exceeds". The loop stops at the first feature that does,
      // as one is enough to rule out a match: query counts 1, 3 against molecule counts 2, 2 give
      // index 1.
      size_t exceeding = features.size();
      for (size_t f = 0; f < features.size() && exceeding == features.size(); ++f) {
        if (counts[f] > moleculeCounts[m][f]) exceeding = f;
      }
      // With no count exceeding, the property holds whether or not the query matches, so the
      // costly search is skipped.
      if (exceeding == features.size()) continue;
      ++searched;
      EXPECT_FALSE(search.SingleMatch(*molecules[m]))
          << smarts << " matches molecule " << m << " but counts " << counts[exceeding] << " > "
          << moleculeCounts[m][exceeding] << " for " << features[exceeding].name;
    }
  }
  // Guards against pattern files that shrink or patterns that stop parsing, which would otherwise
  // only make the test weaker without failing it.
  EXPECT_GE(queries, 800u);
  EXPECT_GT(searched, 10000u);  // the property is tested, not passed by default
  // Nearly every feature is counted by some query (a few, such as oxygen with four connections,
  // by none), so the query sides are exercised.
  std::string idle;
  size_t idleCount = 0;
  for (size_t f = 0; f < features.size(); ++f) {
    if (queriesCounting[f] == 0) {
      idle += " [" + features[f].name + "]";
      ++idleCount;
    }
  }
  // At most a sixth of the features may be idle. With the 149 built now, 24 pass (144) and 25 fail
  // (150), so adding features that no pattern exercises can tip this check.
  EXPECT_LE(idleCount * 6, features.size()) << "features no query counts:" << idle;
}

}  // namespace qzscreencountsoundness_test
