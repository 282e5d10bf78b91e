// RDKit's side of bench/subsearch.py, in C++ so that no Python time counts against it: the same
// grid of SMARTS patterns and SMILES molecules as qz_bench_subsearch, timed the same way and
// printed as the same JSON line. All and unique matches are SubstructMatch without and with
// uniquify and without a match limit, the single match SubstructMatch with maxMatches 1, as
// HasSubstructMatch does. The molecules are sanitized when read, as ours are perceived.
// Usage: qz_bench_subsearch_rdkit PATTERNS SMILES [RUNS]
#include <GraphMol/GraphMol.h>
#include <GraphMol/SmilesParse/SmilesParse.h>
#include <GraphMol/Substruct/SubstructMatch.h>
#include <RDGeneral/RDLog.h>

#include <climits>  // for UINT_MAX
#include <cstdint>  // for uint64_t
#include <memory>   // for std::unique_ptr
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "bench/qzbenchargs.h"                     // for QZBench::RunsFromArgs
#include "bench/subsearch/qzbenchsubsearchgrid.h"  // for QZBench::GridLines, QZBench::PrintGridTimes

int main(int argc, char** argv) {
  const int runs = QZBench::RunsFromArgs(argc, argv, "PATTERNS SMILES [RUNS]", 2, 3);
  if (runs == 0) return 2;
  RDLog::LogStateSetter quiet;
  std::vector<std::unique_ptr<RDKit::ROMol>> patterns;
  for (const std::string& text : QZBench::GridLines(argv[1])) {
    std::unique_ptr<RDKit::ROMol> pattern(RDKit::SmartsToMol(text));
    if (pattern) patterns.push_back(std::move(pattern));
  }
  std::vector<std::unique_ptr<RDKit::ROMol>> mols;
  for (const std::string& smiles : QZBench::GridLines(argv[2])) {
    std::unique_ptr<RDKit::ROMol> mol(RDKit::SmilesToMol(smiles));
    if (mol) mols.push_back(std::move(mol));
  }
  RDKit::SubstructMatchParameters all;
  all.uniquify = false;
  all.maxMatches = UINT_MAX;
  RDKit::SubstructMatchParameters unique;
  unique.maxMatches = UINT_MAX;
  RDKit::SubstructMatchParameters single;
  single.maxMatches = 1;
  const RDKit::SubstructMatchParameters* parameters[QZBench::GridModes] = {&all, &unique, &single};

  QZBench::GridTimes times;
  for (int run = 0; run < runs; ++run) {
    for (int mode = 0; mode < QZBench::GridModes; ++mode) {
      uint64_t count = 0;
      const double start = QZBench::ThreadSeconds();
      for (const auto& pattern : patterns) {
        for (const auto& mol : mols) {
          count += RDKit::SubstructMatch(*mol, *pattern, *parameters[mode]).size();
        }
      }
      times.Add(mode, QZBench::ThreadSeconds() - start, count);
    }
  }
  QZBench::PrintGridTimes(times, patterns.size(), mols.size());
  return 0;
}
