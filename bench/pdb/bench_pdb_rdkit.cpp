// Times RDKit's C++ PDB reader on one file, as MolFromPDBFile does by default (proximity bonding,
// sanitized; hydrogens kept, as ours keeps them) and plain (neither), and prints one JSON line with
// the seconds per read of each run of each and the atom count. Usage: qz_bench_pdb_rdkit FILE
// [RUNS [READS]]; bench/pdb.py sets it beside our default read. Built only where RDKit's
// development files are.
#include <GraphMol/FileParsers/FileParsers.h>  // for RDKit::PDBFileToMol
#include <GraphMol/RWMol.h>                    // for RDKit::RWMol
#include <RDGeneral/RDLog.h>                   // for boost::logging::disable_logs

#include <cstdio>     // for std::printf, std::fprintf
#include <exception>  // for std::exception
#include <memory>     // for std::unique_ptr
#include <string>     // for std::string

#include "bench/pdb/pdbbenchruns.h"  // for QZBench::TimeRuns, QZBench::JsonSeconds, ...
#include "bench/qzbenchargs.h"       // for QZBench::RunsFromArgs

int main(int argc, char** argv) {
  const int runs = QZBench::RunsFromArgs(argc, argv, "FILE [RUNS [READS]]", 1, 3);
  if (runs == 0) return 2;
  const int reads = QZBench::ReadsFromArgs(argc, argv);
  boost::logging::disable_logs("rdApp.*");
  const std::string path = argv[1];
  size_t atoms = 0;
  const auto read = [&](bool perceive) {
    const std::unique_ptr<RDKit::RWMol> mol(
        RDKit::PDBFileToMol(path, perceive, false, 0, perceive));
    atoms = mol ? mol->getNumAtoms() : 0;
  };
  try {
    const auto perceived = QZBench::TimeRuns(runs, reads, [&] { read(true); });
    const auto plain = QZBench::TimeRuns(runs, reads, [&] { read(false); });
    std::printf("{\"atoms\":%zu,\"default_s\":%s,\"plain_s\":%s}\n", atoms,
                QZBench::JsonSeconds(perceived).c_str(), QZBench::JsonSeconds(plain).c_str());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", path.c_str(), error.what());
    return 1;
  }
  return 0;
}
