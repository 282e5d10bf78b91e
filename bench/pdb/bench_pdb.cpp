// Times reading every molecule of a PDB file through qzmolistream with the default PDB flavor
// (reader and after-read perception: connectivity, rings, bond orders, hydrogens, charges,
// secondary structure) and with the reader's bits alone, and prints one JSON line with the fastest
// of several runs of each. Usage: qz_bench_pdb FILE [RUNS]; bench/pdb.py calls it next to gemmi,
// RDKit and Open Babel on the same files.
#include <algorithm>  // for std::min
#include <chrono>     // for std::chrono::steady_clock
#include <cstdio>     // for std::printf, std::fprintf

#include "chem/formats/dispatch/qzreadmolecule.h"  // for QZChem::QZReadMoleculeLoop
#include "chem/io/qzformat.h"                      // for QZChem::QZFormat
#include "chem/io/qzmolstream.h"                   // for QZChem::qzmolistream
#include "chem/model/qzgraphmolecule.h"            // for QZChem::QZGraphMolecule

#include "bench/qzbenchargs.h"  // for QZBench::RunsFromArgs, QZBench::Seconds

namespace {

struct Pass {
  double seconds = 1e300;
  size_t atoms = 0;
  size_t bonds = 0;
};

// False when the file cannot be opened.
bool ReadAll(const char* path, bool plain, Pass& pass) {
  const auto start = std::chrono::steady_clock::now();
  QZChem::qzmolistream in;
  if (!in.open(path)) return false;
  in.SetFormat(QZChem::QZFormat::PDB);
  if (plain) in.SetFlavor(QZChem::QZFormat::PDB, in.GetFlavor(QZChem::QZFormat::PDB) & 0xFF);
  QZChem::QZGraphMolecule mol;
  size_t atoms = 0, bonds = 0;
  while (QZChem::QZReadMoleculeLoop(in, mol)) {
    atoms += mol.NumAtoms();
    bonds += mol.NumBonds();
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  pass.seconds = std::min(pass.seconds, seconds);
  pass.atoms = atoms;
  pass.bonds = bonds;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = QZBench::RunsFromArgs(argc, argv, "FILE [RUNS]", 1, 3);
  if (runs == 0) return 2;
  Pass perceived, plain;
  for (int run = 0; run < runs; ++run) {
    if (!ReadAll(argv[1], false, perceived) || !ReadAll(argv[1], true, plain)) {
      std::fprintf(stderr, "cannot open %s\n", argv[1]);
      return 1;
    }
  }
  std::printf("{\"atoms\":%zu,\"bonds\":%zu,\"default_s\":%.4f,\"plain_bonds\":%zu,"
              "\"plain_s\":%.4f}\n",
              perceived.atoms, perceived.bonds, perceived.seconds, plain.bonds, plain.seconds);
  return 0;
}
