// Open Babel's side of bench/inchi.py, in C++ so that no Python time counts against it: every
// molecule of a SMILES file, read before the clock starts, written as an InChI line by its InChI
// format with the default options, on the same InChI library as ours. Prints the JSON line of
// qz_bench_inchi. Usage: qz_bench_inchi_openbabel SMILES [RUNS]
#include <openbabel/atom.h>
#include <openbabel/mol.h>
#include <openbabel/obconversion.h>
#include <openbabel/oberror.h>

#include <chrono>   // for std::chrono::steady_clock
#include <cstdio>   // for std::printf
#include <fstream>  // for std::ifstream
#include <memory>   // for std::unique_ptr
#include <string>   // for std::string, std::getline
#include <vector>   // for std::vector

#include "bench/qzbenchargs.h"  // for QZBench::RunsFromArgs, QZBench::PeakKilobytes, ...

int main(int argc, char** argv) {
  const int runs = QZBench::RunsFromArgs(argc, argv, "SMILES [RUNS]", 1, 3);
  if (runs == 0) return 2;
  OpenBabel::obErrorLog.StopLogging();
  OpenBabel::OBConversion conversion;
  if (!conversion.SetInAndOutFormats("smi", "inchi")) return 1;
  std::vector<std::unique_ptr<OpenBabel::OBMol>> mols;
  size_t atoms = 0;
  std::ifstream lines(argv[1]);
  for (std::string line; std::getline(lines, line);) {
    auto mol = std::make_unique<OpenBabel::OBMol>();
    if (!conversion.ReadString(mol.get(), line)) continue;
    atoms += mol->NumAtoms();
    for (OpenBabel::OBAtomIterator atom = mol->BeginAtoms(); atom != mol->EndAtoms(); ++atom) {
      atoms += (*atom)->GetImplicitHCount();
    }
    mols.push_back(std::move(mol));
  }
  std::vector<double> seconds;
  size_t written = 0;
  for (int run = 0; run < runs; ++run) {
    written = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto& mol : mols) written += conversion.WriteString(mol.get()).size();
    seconds.push_back(QZBench::Seconds(start, std::chrono::steady_clock::now()));
  }
  std::printf("{\"molecules\":%zu,\"atoms\":%zu,\"bytes\":%zu,\"peak_kb\":%ld", mols.size(), atoms,
              written, QZBench::PeakKilobytes());
  QZBench::PrintRuns("seconds", seconds);
  std::printf("}\n");
  return 0;
}
