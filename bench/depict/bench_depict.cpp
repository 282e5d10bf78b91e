// Times the 2D depiction pass (layout, stereo depiction checks and repairs) for every line of one
// SMILES file (the first tab- or blank-separated field), and prints one JSON line with every run's
// seconds. Each run lays out fresh copies of the molecules read, so that no run finds the
// coordinates of the one before. Usage: qz_bench_depict FILE [RUNS]. bench/depict.py calls it
// next to RDKit and Open Babel on the same file.
#include <chrono>   // for std::chrono::steady_clock
#include <cstdio>   // for std::printf, std::fprintf
#include <fstream>  // for std::ifstream
#include <memory>   // for std::unique_ptr
#include <string>   // for std::string, std::getline
#include <vector>   // for std::vector

#include "chem/depict/qzstereodepiction.h"  // for QZChem::QZCorrectStereoDepiction
#include "chem/model/qzgraphmolecule.h"     // for QZChem::QZGraphMolecule
#include "chem/smiles/qzsmilesparse.h"      // for QZChem::QZParseSmiles

#include "bench/qzbenchargs.h"  // for QZBench::RunsFromArgs, QZBench::Seconds, QZBench::PrintRuns

int main(int argc, char** argv) {
  const int runs = QZBench::RunsFromArgs(argc, argv, "FILE [RUNS]", 1, 3);
  if (runs == 0) return 2;
  std::ifstream in(argv[1]);
  if (!in) {
    std::fprintf(stderr, "cannot open %s\n", argv[1]);
    return 1;
  }
  QZChem::QZSmilesParseOptions options;
  options.quiet = 1;
  std::vector<std::unique_ptr<QZChem::QZGraphMolecule>> read;
  size_t unread = 0;
  size_t atoms = 0;
  for (std::string line; std::getline(in, line);) {
    auto mol = std::make_unique<QZChem::QZGraphMolecule>();
    if (!QZChem::QZParseSmiles(*mol, line.substr(0, line.find_first_of("\t ")), options)) {
      ++unread;
      continue;
    }
    atoms += mol->NumAtoms();
    read.push_back(std::move(mol));
  }
  std::vector<double> seconds;
  size_t incorrect = 0;
  for (int run = 0; run < runs; ++run) {
    std::vector<std::unique_ptr<QZChem::QZGraphMolecule>> mols;
    mols.reserve(read.size());
    for (const auto& mol : read) mols.emplace_back(new QZChem::QZGraphMolecule(*mol));
    incorrect = 0;
    const auto start = std::chrono::steady_clock::now();
    for (const auto& mol : mols) {
      if (!QZChem::QZCorrectStereoDepiction(*mol)) ++incorrect;
    }
    seconds.push_back(QZBench::Seconds(start, std::chrono::steady_clock::now()));
  }
  std::printf("{\"molecules\":%zu,\"unread\":%zu,\"atoms\":%zu,\"incorrect\":%zu",
              read.size(), unread, atoms, incorrect);
  QZBench::PrintRuns("depict_s", seconds);
  std::printf("}\n");
  return 0;
}
