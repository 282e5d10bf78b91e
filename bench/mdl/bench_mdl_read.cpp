// Times reading every record of an SD file through qzmolistream (QZReadMoleculeLoop with the
// default MDL flavor) and prints one JSON line with the fastest of several runs, the records read,
// the read errors and the atoms seen. Usage: qz_bench_mdl_read FILE [RUNS]; bench/mdl.py calls it
// next to RDKit and Open Babel on the same file.
#include <algorithm>  // for std::min, std::max
#include <chrono>     // for std::chrono::steady_clock
#include <cstdio>     // for std::printf, std::fprintf
#include <memory>     // for std::unique_ptr

#include "chem/formats/dispatch/qzreadmolecule.h"  // for QZChem::QZReadMoleculeLoop
#include "chem/io/qzmolstream.h"                   // for QZChem::qzmolistream
#include "chem/model/qzmolbase.h"                  // for QZChem::QZMolBase
#include "chem/model/qzmolfactory.h"               // for QZChem::QZNewMolBase

#include "bench/qzbenchargs.h"  // for QZBench::RunsFromArgs, QZBench::Seconds

int main(int argc, char** argv) {
  const int runs = QZBench::RunsFromArgs(argc, argv, "FILE", 1, 1);
  if (runs == 0) return 2;
  double best = 1e300;
  size_t records = 0;
  size_t atoms = 0;
  int errors = 0;
  for (int run = 0; run < runs; ++run) {
    const auto start = std::chrono::steady_clock::now();
    QZChem::qzmolistream in;
    if (!in.open(argv[1])) return 1;
    std::unique_ptr<QZChem::QZMolBase> mol(QZChem::QZNewMolBase(1));
    records = 0;
    atoms = 0;
    while (QZChem::QZReadMoleculeLoop(in, *mol)) {
      ++records;
      atoms += mol->NumAtoms();
    }
    errors = in.GetErrorCount();
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  std::printf("{\"records\":%zu,\"errors\":%d,\"atoms\":%zu,\"read_s\":%.4f}\n", records, errors,
              atoms, best);
  return 0;
}
