// Times reading every molecule of a MOL2 file through qzmolistream with the default MOL2 flavor
// (the Tripos typing, Kekule pass and ring perception of the reader), and writing the molecules
// read to a MOL2 file with the default output flavor (aromaticity, Tripos types, names), and prints
// one JSON line with the fastest of several runs of each. Usage: qz_bench_mol2 FILE OUT [RUNS];
// bench/mol2.py calls it next to Open Babel and RDKit on the same file.
#include <algorithm>  // for std::min
#include <chrono>     // for std::chrono::steady_clock
#include <cstdio>     // for std::printf, std::fprintf
#include <memory>     // for std::unique_ptr
#include <vector>     // for std::vector

#include "chem/formats/dispatch/qzreadmolecule.h"   // for QZChem::QZReadMoleculeLoop
#include "chem/formats/dispatch/qzwritemolecule.h"  // for QZChem::QZWriteMoleculeByFormat
#include "chem/io/qzformat.h"                       // for QZChem::QZFormat
#include "chem/io/qzmolstream.h"                    // for QZChem::qzmolistream, qzmolostream
#include "chem/model/qzgraphmolecule.h"             // for QZChem::QZGraphMolecule

#include "bench/qzbenchargs.h"  // for QZBench::RunsFromArgs, QZBench::Seconds

namespace {

using Molecules = std::vector<std::unique_ptr<QZChem::QZGraphMolecule>>;

// False when the file cannot be opened.
bool ReadAll(const char* path, Molecules& molecules, double& seconds, size_t& atoms) {
  molecules.clear();
  atoms = 0;
  const auto start = std::chrono::steady_clock::now();
  QZChem::qzmolistream in;
  if (!in.open(path)) return false;
  in.SetFormat(QZChem::QZFormat::MOL2);
  auto mol = std::make_unique<QZChem::QZGraphMolecule>();
  while (QZChem::QZReadMoleculeLoop(in, *mol)) {
    atoms += mol->NumAtoms();
    molecules.push_back(std::move(mol));
    mol = std::make_unique<QZChem::QZGraphMolecule>();
  }
  seconds = std::min(seconds, QZBench::Seconds(start, std::chrono::steady_clock::now()));
  return true;
}

bool WriteAll(const char* path, Molecules& molecules, double& seconds) {
  const auto start = std::chrono::steady_clock::now();
  QZChem::qzmolostream out;
  if (!out.open(path)) return false;
  out.SetFormat(QZChem::QZFormat::MOL2);
  for (auto& mol : molecules) QZChem::QZWriteMoleculeByFormat(out, *mol);
  out.close();
  seconds = std::min(seconds, QZBench::Seconds(start, std::chrono::steady_clock::now()));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = QZBench::RunsFromArgs(argc, argv, "FILE OUT [RUNS]", 2, 3);
  if (runs == 0) return 2;
  double readSeconds = 1e300, writeSeconds = 1e300;
  size_t atoms = 0;
  Molecules molecules;
  for (int run = 0; run < runs; ++run) {
    if (!ReadAll(argv[1], molecules, readSeconds, atoms)) {
      std::fprintf(stderr, "cannot open %s\n", argv[1]);
      return 1;
    }
    if (!WriteAll(argv[2], molecules, writeSeconds)) {
      std::fprintf(stderr, "cannot write %s\n", argv[2]);
      return 1;
    }
  }
  std::printf("{\"molecules\":%zu,\"atoms\":%zu,\"read_s\":%.4f,\"write_s\":%.4f}\n",
              molecules.size(), atoms, readSeconds, writeSeconds);
  return 0;
}
