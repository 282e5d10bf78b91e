// The screen-out rate of each screen type on a query set: generalised SMARTS queries (those of the
// screen soundness tests) from fragments of every EVERY-th molecule of a SMILES file, each against
// every molecule of the file. A pair is ruled out when the query screen has a bit that the
// molecule screen lacks; the substructure search then confirms that none of the ruled-out pairs
// matches, and counts the pairs that do not match at all (what a perfect screen would rule out).
// Every query is screened as a caller screens it, through the type's query check, its own
// preparation and SetQueryBits, whether or not the check accepts it (the count of accepted queries
// is printed too).
// Usage: qz_bench_screen_out SMILES [EVERY] prints one JSON line per screen type.
// bench/screens.py prints the rates next to the screens' timings.
#include <algorithm>  // for std::max
#include <chrono>     // for std::chrono::steady_clock
#include <cstdint>    // for uint32_t, uint64_t
#include <cstdio>     // for std::fprintf, std::printf
#include <cstdlib>    // for std::atoi
#include <fstream>    // for std::ifstream
#include <memory>     // for std::unique_ptr, std::make_unique
#include <random>     // for std::mt19937
#include <string>     // for std::string, std::getline
#include <vector>     // for std::vector

#include "bench/qzbenchargs.h"                                            // for QZBench::Seconds
#include "chem/match/qzsubsearch.h"                                       // for QZChem::QZSubSearch
#include "chem/model/qzgraphmolecule.h"                                   // for QZChem::QZGraphMolecule
#include "chem/model/qzqmol.h"  // for QZChem::QZQueryMolecule
#include "chem/search/screenbase/qzscreentype.h"                          // for QZChem::QZScreenType
#include "chem/search/screenbase/qzsubsearchscreen.h"                     // for QZChem::QZSubSearchScreen
#include "chem/search/screencreators/mdl/qzmdlscreencreator.h"            // for the type-2 creator
#include "chem/search/screencreators/molecule/qzmoleculescreencreator.h"  // for the type-1 creator
#include "chem/search/screencreators/smarts/qzsmartsscreencreator.h"      // for the type-3 creator
#include "chem/smiles/qzsmartsparse.h"                                    // for QZChem::QZParseSmarts
#include "foundation/qzbitvector.h"                                       // for QZSystem::QZBitVector
#include "tests/chem/search/screencreators/qzscreenfragments.h"           // for QZScreenFragments::PreparedMolecule
#include "tests/chem/search/screencreators/qzscreengeneralisedsmarts.h"   // for QZScreenGeneralisedSmarts::Query

namespace {

using Clock = std::chrono::steady_clock;
using Molecules = std::vector<std::unique_ptr<QZChem::QZGraphMolecule>>;

struct Query {
  std::string smarts;
  std::unique_ptr<QZChem::QZSubSearch> search;
};

std::vector<uint32_t> SetBits(const QZSystem::QZBitVector& bits) {
  std::vector<uint32_t> set;
  for (uint32_t bit = bits.FirstBit(); bit != QZSystem::QZBitVector::NoBit; bit = bits.NextBit(bit)) {
    set.push_back(bit);
  }
  return set;
}

bool RulesOut(const std::vector<uint32_t>& queryBits, const QZChem::QZSubSearchScreen& molecule) {
  for (const uint32_t bit : queryBits) {
    if (bit >= molecule.GetSize() || !molecule.IsBitSet(bit)) return true;
  }
  return false;
}

void Report(const QZChem::QZSubSearchScreenCreatorBase& creator, const Molecules& molecules,
            const std::vector<Query>& queries, const std::vector<std::vector<bool>>& matches) {
  std::vector<QZChem::QZSubSearchScreen> screens(molecules.size());
  for (size_t m = 0; m < molecules.size(); ++m) creator.SetMoleculeBits(screens[m], *molecules[m]);
  uint32_t accepted = 0;
  uint64_t pairs = 0, ruledOut = 0, confirmed = 0, nonMatching = 0;
  double querySeconds = 0;
  for (size_t q = 0; q < queries.size(); ++q) {
    // Each type prepares a query of its own, read again from the text.
    QZChem::QZQueryMolecule prepared;
    const auto start = Clock::now();
    QZChem::QZParseSmarts(prepared, queries[q].smarts.c_str(), 3);
    accepted += creator.IsValidQuery(prepared, nullptr);
    creator.PrepareQuery(prepared);
    QZChem::QZSubSearchScreen screen;
    creator.SetQueryBits(screen, prepared);
    querySeconds += QZBench::Seconds(start, Clock::now());
    const std::vector<uint32_t> bits = SetBits(screen);
    for (size_t m = 0; m < molecules.size(); ++m) {
      ++pairs;
      nonMatching += !matches[q][m];
      if (!RulesOut(bits, screens[m])) continue;
      ++ruledOut;
      confirmed += !matches[q][m];
      if (matches[q][m]) {
        std::fprintf(stderr, "unsound: type %d rules out %s, which matches molecule %zu\n",
                     creator.GetScreenType().GetType(), queries[q].smarts.c_str(), m);
      }
    }
  }
  std::printf("{\"type\": %d, \"queries\": %zu, \"accepted\": %u, \"pairs\": %llu, "
              "\"ruled_out\": %llu, \"confirmed\": %llu, \"non_matching\": %llu, "
              "\"query_seconds\": %.6f}\n",
              creator.GetScreenType().GetType(), queries.size(), accepted,
              static_cast<unsigned long long>(pairs), static_cast<unsigned long long>(ruledOut),
              static_cast<unsigned long long>(confirmed),
              static_cast<unsigned long long>(nonMatching), querySeconds);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: %s SMILES [EVERY]\n", argv[0]);
    return 2;
  }
  const size_t every = argc > 2 ? static_cast<size_t>(std::max(1, std::atoi(argv[2]))) : 9;
  std::ifstream in(argv[1]);
  if (!in) {
    std::fprintf(stderr, "cannot open %s\n", argv[1]);
    return 2;
  }
  Molecules molecules;
  for (std::string line; std::getline(in, line);) {
    if (auto mol = QZScreenFragments::PreparedMolecule(line.substr(0, line.find_first_of("\t ")))) {
      molecules.push_back(std::move(mol));
    }
  }
  if (molecules.empty()) return 2;
  std::mt19937 random(20261245);
  std::vector<Query> queries;
  for (size_t source = 0; source < molecules.size(); source += every) {
    const size_t other = random() % molecules.size();
    Query query;
    query.smarts = QZScreenGeneralisedSmarts::Query(*molecules[source], *molecules[other], random, 12);
    QZChem::QZQueryMolecule parsed;
    if (query.smarts.empty() || !QZChem::QZParseSmarts(parsed, query.smarts.c_str(), 3)) continue;
    query.search = std::make_unique<QZChem::QZSubSearch>(parsed);
    queries.push_back(std::move(query));
  }
  // The full search of every pair, once for all types.
  std::vector<std::vector<bool>> matches(queries.size(), std::vector<bool>(molecules.size()));
  for (size_t q = 0; q < queries.size(); ++q) {
    for (size_t m = 0; m < molecules.size(); ++m) matches[q][m] = queries[q].search->SingleMatch(*molecules[m]);
  }
  const QZChem::QZMoleculeSubSearchScreenCreator molecule;
  const QZChem::QZMDLSubSearchScreenCreator mdl;
  const QZChem::QZSMARTSSubSearchScreenCreator smarts;
  for (const QZChem::QZSubSearchScreenCreatorBase* creator :
       {static_cast<const QZChem::QZSubSearchScreenCreatorBase*>(&molecule),
        static_cast<const QZChem::QZSubSearchScreenCreatorBase*>(&mdl),
        static_cast<const QZChem::QZSubSearchScreenCreatorBase*>(&smarts)}) {
    Report(*creator, molecules, queries, matches);
  }
  return 0;
}
