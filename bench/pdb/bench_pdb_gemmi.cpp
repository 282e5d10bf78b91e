// Times gemmi's C++ PDB reader (read_pdb_file: every model, chain, residue and atom into its
// structure hierarchy) on one file and prints one JSON line with the seconds per read of each run,
// the atom count and the peak memory. Usage: qz_bench_pdb_gemmi FILE [RUNS [READS [cold]]] (cold:
// no read before the timed ones); bench/pdb.py sets it beside our plain read.
#include <gemmi/pdb.hpp>  // for gemmi::read_pdb_file

#include <cstdio>   // for std::printf, std::fprintf
#include <string>   // for std::string
#include <exception>  // for std::exception

#include "bench/pdb/pdbbenchruns.h"  // for QZBench::TimeRuns, QZBench::JsonSeconds, ...
#include "bench/qzbenchargs.h"       // for QZBench::RunsFromArgs, QZBench::PrintPeakMemory

namespace {

size_t CountAtoms(const gemmi::Structure& structure) {
  size_t atoms = 0;
  for (const gemmi::Model& model : structure.models)
    for (const gemmi::Chain& chain : model.chains)
      for (const gemmi::Residue& residue : chain.residues) atoms += residue.atoms.size();
  return atoms;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = QZBench::RunsFromArgs(argc, argv, "FILE [RUNS [READS]]", 1, 3);
  if (runs == 0) return 2;
  const int reads = QZBench::ReadsFromArgs(argc, argv);
  const std::string path = argv[1];
  size_t atoms = 0;
  try {
    const auto seconds = QZBench::TimeRuns(
        runs, reads, [&] { atoms = CountAtoms(gemmi::read_pdb_file(path)); },
        QZBench::ColdFromArgs(argc, argv, "cold"));
    std::printf("{\"atoms\":%zu,\"seconds\":%s", atoms, QZBench::JsonSeconds(seconds).c_str());
    QZBench::PrintPeakMemory();
    std::printf("}\n");
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", path.c_str(), error.what());
    return 1;
  }
  return 0;
}
