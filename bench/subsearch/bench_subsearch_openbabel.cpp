// Open Babel's side of bench/subsearch.py, in C++ so that no Python time counts against it: the
// same grid of SMARTS patterns and SMILES molecules as qz_bench_subsearch, timed the same way
// (each mode over the whole grid, the fastest of RUNS runs) and printed as the same JSON line.
// All matches are OBSmartsPattern::Match's map list, unique matches its GetUMapList, the single
// match Match(mol, true). Each molecule is searched once before the clock starts, so that the
// ring and aromaticity perception Open Babel does on its first search is not timed: our
// molecules come perceived from the SMILES reader.
// Usage: qz_bench_subsearch_openbabel PATTERNS SMILES [RUNS]
#include <openbabel/mol.h>
#include <openbabel/obconversion.h>
#include <openbabel/oberror.h>
#include <openbabel/parsmart.h>

#include <cstdint>    // for uint64_t
#include <memory>     // for std::unique_ptr
#include <string>     // for std::string
#include <vector>     // for std::vector

#include "bench/qzbenchargs.h"  // for QZBench::RunsFromArgs
#include "bench/subsearch/qzbenchsubsearchgrid.h"  // for QZBench::GridLines, QZBench::PrintGridTimes

int main(int argc, char** argv) {
  const int runs = QZBench::RunsFromArgs(argc, argv, "PATTERNS SMILES [RUNS]", 2, 3);
  if (runs == 0) return 2;
  OpenBabel::obErrorLog.StopLogging();
  std::vector<std::unique_ptr<OpenBabel::OBSmartsPattern>> patterns;
  for (const std::string& text : QZBench::GridLines(argv[1])) {
    auto pattern = std::make_unique<OpenBabel::OBSmartsPattern>();
    if (pattern->Init(text)) patterns.push_back(std::move(pattern));
  }
  OpenBabel::OBConversion conversion;
  conversion.SetInFormat("smi");
  std::vector<std::unique_ptr<OpenBabel::OBMol>> mols;
  for (const std::string& smiles : QZBench::GridLines(argv[2])) {
    auto mol = std::make_unique<OpenBabel::OBMol>();
    if (conversion.ReadString(mol.get(), smiles)) mols.push_back(std::move(mol));
  }
  for (auto& mol : mols) patterns.front()->Match(*mol, true);

  QZBench::GridTimes times;
  for (int run = 0; run < runs; ++run) {
    for (int mode = 0; mode < QZBench::GridModes; ++mode) {
      uint64_t count = 0;
      const double start = QZBench::ThreadSeconds();
      for (auto& pattern : patterns) {
        for (auto& mol : mols) {
          if (mode == QZBench::SingleMode) {
            count += pattern->Match(*mol, true);
          } else {
            pattern->Match(*mol);
            count += mode == QZBench::AllMode ? pattern->GetMapList().size()
                                              : pattern->GetUMapList().size();
          }
        }
      }
      times.Add(mode, QZBench::ThreadSeconds() - start, count);
    }
  }
  QZBench::PrintGridTimes(times, patterns.size(), mols.size());
  return 0;
}
