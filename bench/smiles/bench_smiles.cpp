// Times reading SMILES and writing canonical isomeric SMILES for every line of one file (the first
// tab- or blank-separated field), and prints one JSON line with the fastest of several runs: the
// read pass over all lines, then the write pass over the molecules read. Usage: qz_bench_smiles
// FILE [RUNS]. bench/smiles.py calls it next to RDKit and Open Babel on the same file.
#include <algorithm>  // for std::min
#include <chrono>     // for std::chrono::steady_clock
#include <cstdint>    // for uint32_t
#include <cstdio>     // for std::printf, std::fprintf
#include <fstream>    // for std::ifstream
#include <memory>     // for std::unique_ptr
#include <string>     // for std::string, std::getline
#include <vector>     // for std::vector

#include "chem/model/qzgraphmolecule.h"  // for QZChem::QZGraphMolecule
#include "chem/smiles/qzsmilesflavor.h"  // for QZChem::QZSmilesFlavor
#include "chem/smiles/qzsmilesparse.h"   // for QZChem::QZParseSmiles
#include "chem/smiles/qzsmileswriter.h"  // for QZChem::QZCreateSmilesString

#include "bench/qzbenchargs.h"  // for QZBench::RunsFromArgs, QZBench::Seconds

int main(int argc, char** argv) {
  const int runs = QZBench::RunsFromArgs(argc, argv, "FILE [RUNS]", 1, 3);
  if (runs == 0) return 2;
  std::ifstream in(argv[1]);
  if (!in) {
    std::fprintf(stderr, "cannot open %s\n", argv[1]);
    return 1;
  }
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line.substr(0, line.find_first_of("\t ")));
  }
  using QZChem::QZSmilesFlavor;
  constexpr uint32_t flavor = QZSmilesFlavor::CanonicalOrder | QZSmilesFlavor::WriteIsotopes |
                              QZSmilesFlavor::WriteAtomStereo | QZSmilesFlavor::WriteBondStereo;
  QZChem::QZSmilesParseOptions options;
  options.quiet = 1;
  double bestRead = 1e300;
  double bestWrite = 1e300;
  size_t unread = 0;
  size_t unwritten = 0;
  size_t characters = 0;
  for (int run = 0; run < runs; ++run) {
    std::vector<std::unique_ptr<QZChem::QZGraphMolecule>> mols;
    mols.reserve(lines.size());
    unread = 0;
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& line : lines) {
      mols.emplace_back(new QZChem::QZGraphMolecule);
      if (!QZChem::QZParseSmiles(*mols.back(), line, options)) ++unread;
    }
    const auto read = std::chrono::steady_clock::now();
    unwritten = 0;
    characters = 0;
    std::string text;
    for (const auto& mol : mols) {
      QZChem::QZCreateSmilesString(text, *mol, flavor);
      if (text.empty()) ++unwritten;
      characters += text.size();
    }
    const auto written = std::chrono::steady_clock::now();
    bestRead = std::min(bestRead, QZBench::Seconds(start, read));
    bestWrite = std::min(bestWrite, QZBench::Seconds(read, written));
  }
  std::printf("{\"molecules\":%zu,\"unread\":%zu,\"unwritten\":%zu,\"characters\":%zu,"
              "\"read_s\":%.4f,\"write_s\":%.4f}\n",
              lines.size(), unread, unwritten, characters, bestRead, bestWrite);
  return 0;
}
