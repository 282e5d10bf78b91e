// Times substructure search over a grid of SMARTS patterns and molecules (SMILES, the first tab- or
// blank-separated field of each line) and prints one JSON line with the fastest of several runs of
// each mode: all matches, unique matches and single match, with the matches counted. Patterns and
// molecules are read before the clock starts; each search stores at most 1000 matches, as RDKit.
// Usage: qz_bench_subsearch PATTERNS SMILES [RUNS]. bench/subsearch.py calls it next to RDKit and
// Open Babel on the same grid.
#include <algorithm>  // for std::min
#include <chrono>     // for std::chrono::steady_clock
#include <cstdint>    // for uint64_t
#include <cstdio>     // for std::printf, std::fprintf
#include <cstdlib>    // for std::atoi
#include <fstream>    // for std::ifstream
#include <memory>     // for std::unique_ptr
#include <string>     // for std::string, std::getline
#include <vector>     // for std::vector

#include "chem/model/qzgraphmolecule.h"     // for QZChem::QZGraphMolecule
#include "chem/search/match/qzmatch.h"      // for QZChem::QZMatchBase
#include "chem/search/match/qzsubsearch.h"  // for QZChem::QZSubSearch
#include "chem/smiles/qzsmilesparse.h"      // for QZChem::QZParseSmiles
#include "foundation/qzerrorhandler.h"      // for QZSystem::QZErrorHandler
#include "foundation/qzerrorhandlerimpl.h"  // for QZSystem::QZErrorLevel
#include "foundation/qziterhandle.h"        // for QZSystem::QZIterHandle

namespace {

std::vector<std::string> Lines(const char* path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) lines.push_back(line.substr(0, line.find_first_of("\t ")));
  }
  return lines;
}

uint64_t Count(const QZChem::QZSubSearch& search, const QZChem::QZMolBase& mol, bool unique) {
  uint64_t count = 0;
  for (QZSystem::QZIterHandle<QZChem::QZMatchBase> match(search.Match(mol, unique)); match;
       ++match) {
    ++count;
  }
  return count;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s PATTERNS SMILES [RUNS]\n", argv[0]);
    return 2;
  }
  const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 3;
  // Patterns with explicit hydrogens warn on every hydrogen-free target.
  QZSystem::QZErrorHandler::SetLevel(QZSystem::QZErrorLevel::Silent);
  std::vector<std::unique_ptr<QZChem::QZSubSearch>> searches;
  for (const std::string& pattern : Lines(argv[1])) {
    searches.push_back(std::make_unique<QZChem::QZSubSearch>(pattern.c_str()));
    searches.back()->SetMaxMatches(1000);  // RDKit's default maxMatches
  }
  QZChem::QZSmilesParseOptions options;
  options.quiet = 1;
  std::vector<std::unique_ptr<QZChem::QZGraphMolecule>> mols;
  for (const std::string& line : Lines(argv[2])) {
    auto mol = std::make_unique<QZChem::QZGraphMolecule>();
    if (QZChem::QZParseSmiles(*mol, line, options)) mols.push_back(std::move(mol));
  }
  double best[3] = {1e300, 1e300, 1e300};
  uint64_t found[3] = {0, 0, 0};
  for (int run = 0; run < runs; ++run) {
    for (int mode = 0; mode < 3; ++mode) {
      uint64_t count = 0;
      const auto start = std::chrono::steady_clock::now();
      for (const auto& search : searches) {
        for (const auto& mol : mols) {
          count += mode == 2 ? search->SingleMatch(*mol) : Count(*search, *mol, mode == 1);
        }
      }
      const double seconds =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      best[mode] = std::min(best[mode], seconds);
      found[mode] = count;
    }
  }
  std::printf(
      "{\"patterns\": %zu, \"molecules\": %zu, \"all_s\": %.6f, \"all_matches\": %llu, "
      "\"unique_s\": %.6f, \"unique_matches\": %llu, \"single_s\": %.6f, \"single_hits\": %llu}\n",
      searches.size(), mols.size(), best[0], static_cast<unsigned long long>(found[0]), best[1],
      static_cast<unsigned long long>(found[1]), best[2],
      static_cast<unsigned long long>(found[2]));
  return 0;
}
