// Times substructure search over a grid of SMARTS patterns and molecules (SMILES, the first tab- or
// blank-separated field of each line) and prints one JSON line with the seconds of every run of
// each mode (all matches, unique matches, single match) and the matches counted. Patterns and
// molecules are read before the clock starts; the searches have no match limit, as the peers'
// programs (bench_subsearch_openbabel.cpp, bench_subsearch_rdkit.cpp) on the same grid.
// A thread keeps what its searches worked out about a molecule while the molecule stays unchanged;
// with --fresh, each molecule's change stamp is moved before every search, so that each search
// works on its molecule as on a new one.
// Usage: qz_bench_subsearch [--fresh] PATTERNS SMILES [RUNS]. bench/subsearch.py calls it and the
// peers'.
#include <cstdint>  // for uint64_t
#include <cstring>  // for std::strcmp
#include <memory>   // for std::unique_ptr
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "bench/qzbenchargs.h"                     // for QZBench::RunsFromArgs
#include "bench/subsearch/qzbenchsubsearchgrid.h"  // for QZBench::GridLines, QZBench::GridTimes
#include "chem/match/qzmatch.h"                    // for QZChem::QZMatchBase
#include "chem/match/qzsubsearch.h"                // for QZChem::QZSubSearch
#include "chem/model/qzgraphmolecule.h"            // for QZChem::QZGraphMolecule
#include "chem/smiles/qzsmilesparse.h"             // for QZChem::QZParseSmiles
#include "foundation/qzerrorhandler.h"             // for QZSystem::QZErrorHandler
#include "foundation/qzerrorhandlerimpl.h"         // for QZSystem::QZErrorLevel
#include "foundation/qziterhandle.h"               // for QZSystem::QZIterHandle

namespace {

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
  const bool fresh = argc > 1 && std::strcmp(argv[1], "--fresh") == 0;
  if (fresh) {
    --argc;
    ++argv;
  }
  const int runs = QZBench::RunsFromArgs(argc, argv, "[--fresh] PATTERNS SMILES [RUNS]", 2, 3);
  if (runs == 0) return 2;
  // Patterns with explicit hydrogens warn on every hydrogen-free target.
  QZSystem::QZErrorHandler::SetLevel(QZSystem::QZErrorLevel::Silent);
  std::vector<std::unique_ptr<QZChem::QZSubSearch>> searches;
  for (const std::string& pattern : QZBench::GridLines(argv[1])) {
    searches.push_back(std::make_unique<QZChem::QZSubSearch>(pattern.c_str()));
    searches.back()->SetMaxMatches(0);
  }
  QZChem::QZSmilesParseOptions options;
  options.quiet = 1;
  std::vector<std::unique_ptr<QZChem::QZGraphMolecule>> mols;
  for (const std::string& line : QZBench::GridLines(argv[2])) {
    auto mol = std::make_unique<QZChem::QZGraphMolecule>();
    if (QZChem::QZParseSmiles(*mol, line, options)) mols.push_back(std::move(mol));
  }
  QZBench::GridTimes times;
  for (int run = 0; run < runs; ++run) {
    for (int mode = 0; mode < QZBench::GridModes; ++mode) {
      uint64_t count = 0;
      const double start = QZBench::ThreadSeconds();
      for (const auto& search : searches) {
        for (const auto& mol : mols) {
          if (fresh) mol->NoteChange();
          count += mode == QZBench::SingleMode ? search->SingleMatch(*mol)
                                               : Count(*search, *mol, mode == QZBench::UniqueMode);
        }
      }
      times.Add(mode, QZBench::ThreadSeconds() - start, count);
    }
  }
  QZBench::PrintGridTimes(times, searches.size(), mols.size());
  return 0;
}
