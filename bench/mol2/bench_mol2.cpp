// Times reading every molecule of a MOL2 file through qzmolistream with the default MOL2 flavor
// (the Tripos typing, Kekule pass and ring perception of the reader), and reading it while writing
// each molecule read to a MOL2 file with the default output flavor (aromaticity, Tripos types,
// names), and prints one JSON line with every run's seconds of each; a run's write time is the
// difference of its two passes. Both stream one molecule at a time, as the peers do: holding 10^5
// molecules at once would time the first touch of a gigabyte of fresh memory rather than the
// format.
// Usage: qz_bench_mol2 FILE OUT [RUNS]; bench/mol2.py calls it next to Open Babel and RDKit on the
// same file.
#include <chrono>  // for std::chrono::steady_clock
#include <cstdio>  // for std::printf, std::fprintf
#include <vector>  // for std::vector

#include "chem/formats/dispatch/qzreadmolecule.h"   // for QZChem::QZReadMoleculeLoop
#include "chem/formats/dispatch/qzwritemolecule.h"  // for QZChem::QZWriteMoleculeByFormat
#include "chem/io/qzformat.h"                       // for QZChem::QZFormat
#include "chem/io/qzmolstream.h"                    // for QZChem::qzmolistream, qzmolostream
#include "chem/model/qzgraphmolecule.h"             // for QZChem::QZGraphMolecule

#include "bench/qzbenchargs.h"  // for QZBench::RunsFromArgs, QZBench::Seconds, QZBench::PrintRuns

namespace {

struct Counts {
  size_t molecules = 0;
  size_t atoms = 0;
};

// Reads every molecule of path, writing each to out when out is open; seconds is the time taken.
// False when the file cannot be opened.
bool Convert(const char* path, QZChem::qzmolostream* out, double& seconds, Counts& counts) {
  counts = Counts{};
  const auto start = std::chrono::steady_clock::now();
  QZChem::qzmolistream in;
  if (!in.open(path)) return false;
  in.SetFormat(QZChem::QZFormat::MOL2);
  QZChem::QZGraphMolecule mol;
  while (QZChem::QZReadMoleculeLoop(in, mol)) {
    ++counts.molecules;
    counts.atoms += mol.NumAtoms();
    if (out) QZChem::QZWriteMoleculeByFormat(*out, mol);
  }
  if (out) out->close();
  seconds = QZBench::Seconds(start, std::chrono::steady_clock::now());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = QZBench::RunsFromArgs(argc, argv, "FILE OUT [RUNS]", 2, 3);
  if (runs == 0) return 2;
  std::vector<double> reads, writes;
  Counts counts;
  for (int run = 0; run < runs; ++run) {
    double readSeconds = 0.0, bothSeconds = 0.0;
    if (!Convert(argv[1], nullptr, readSeconds, counts)) {
      std::fprintf(stderr, "cannot open %s\n", argv[1]);
      return 1;
    }
    QZChem::qzmolostream out;
    if (!out.open(argv[2]) || !out.SetFormat(QZChem::QZFormat::MOL2)) {
      std::fprintf(stderr, "cannot write %s\n", argv[2]);
      return 1;
    }
    Convert(argv[1], &out, bothSeconds, counts);
    reads.push_back(readSeconds);
    writes.push_back(bothSeconds - readSeconds);
  }
  std::printf("{\"molecules\":%zu,\"atoms\":%zu", counts.molecules, counts.atoms);
  QZBench::PrintRuns("read_s", reads);
  QZBench::PrintRuns("write_s", writes);
  std::printf("}\n");
  return 0;
}
