// Writes the generalised SMARTS queries of the screen soundness tests and our matcher's answers:
// for every EVERY-th molecule of a SMILES file (the first tab- or blank-separated field of each
// line), one query from a fragment of it (fragments of up to MAX_ATOMS atoms), matched against
// that molecule and against TARGETS other molecules of the file picked at random. One line per
// query: "SMARTS<TAB>SOURCE<TAB>LINE:0|1 LINE:0|1 ...", lines counted from 0, the source's first.
// Usage: qz_screen_queries SMILES [EVERY [MAX_ATOMS [TARGETS]]].
// tests/chem/search/screencreators/check_rdkit_screen_queries.py has RDKit answer the same pairs.
#include <algorithm>  // for std::max
#include <cstdint>  // for uint32_t
#include <cstdio>   // for std::fprintf, std::printf
#include <cstdlib>  // for std::atoi
#include <fstream>  // for std::ifstream
#include <memory>   // for std::unique_ptr
#include <random>   // for std::mt19937
#include <string>   // for std::string, std::getline
#include <vector>   // for std::vector

#include "chem/match/qzsubsearch.h"                                      // for QZChem::QZSubSearch
#include "chem/model/qzgraphmolecule.h"                                  // for QZChem::QZGraphMolecule
#include "chem/model/qzqmol.h"  // for QZChem::QZQueryMolecule
#include "chem/smiles/qzsmartsparse.h"                                   // for QZChem::QZParseSmarts
#include "tests/chem/search/screencreators/qzscreenfragments.h"          // for QZScreenFragments::PreparedMolecule
#include "tests/chem/search/screencreators/qzscreengeneralisedsmarts.h"  // for QZScreenGeneralisedSmarts::Query

int main(int argc, char** argv) {
  if (argc < 2 || argc > 5) {
    std::fprintf(stderr, "usage: %s SMILES [EVERY [MAX_ATOMS [TARGETS]]]\n", argv[0]);
    return 2;
  }
  const uint32_t every = argc > 2 ? static_cast<uint32_t>(std::max(1, std::atoi(argv[2]))) : 3;
  const uint32_t maxAtoms = argc > 3 ? static_cast<uint32_t>(std::max(1, std::atoi(argv[3]))) : 12;
  const uint32_t targets = argc > 4 ? static_cast<uint32_t>(std::max(0, std::atoi(argv[4]))) : 8;
  std::ifstream in(argv[1]);
  if (!in) {
    std::fprintf(stderr, "cannot open %s\n", argv[1]);
    return 1;
  }
  std::vector<std::unique_ptr<QZChem::QZGraphMolecule>> molecules;  // null where we cannot read
  for (std::string line; std::getline(in, line);) {
    molecules.push_back(QZScreenFragments::PreparedMolecule(line.substr(0, line.find_first_of("\t "))));
  }
  std::mt19937 random(20261245);
  for (size_t source = 0; source < molecules.size(); source += every) {
    const size_t other = random() % molecules.size();
    if (!molecules[source] || !molecules[other]) continue;
    const std::string smarts =
        QZScreenGeneralisedSmarts::Query(*molecules[source], *molecules[other], random, maxAtoms);
    QZChem::QZQueryMolecule query;
    if (smarts.empty() || !QZChem::QZParseSmarts(query, smarts.c_str(), 3)) {
      std::printf("%s\t%zu\tunreadable\n", smarts.c_str(), source);
      continue;
    }
    const QZChem::QZSubSearch search(query);
    std::string answers;
    std::vector<size_t> lines{source};
    for (uint32_t t = 0; t < targets; ++t) lines.push_back(random() % molecules.size());
    for (const size_t target : lines) {
      if (!molecules[target]) continue;
      if (!answers.empty()) answers += ' ';
      answers += std::to_string(target) + (search.SingleMatch(*molecules[target]) ? ":1" : ":0");
    }
    std::printf("%s\t%zu\t%s\n", smarts.c_str(), source, answers.c_str());
  }
  return 0;
}
