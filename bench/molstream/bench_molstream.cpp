// Times reading every molecule of a SMILES file through qzmolistream (QZReadMoleculeLoop, with the
// aromaticity that a read adds) and writing them through qzmolostream as canonical SMILES with
// their titles (QZWriteUnmodifiedMolecule), and prints one JSON line with every run's seconds. Usage: qz_bench_molstream FILE OUTPUT [RUNS]; the output's extension chooses its format.
// bench/molstream.py calls it next to RDKit and Open Babel on the same file.
#include <chrono>     // for std::chrono::steady_clock
#include <cstdio>     // for std::printf, std::fprintf
#include <memory>     // for std::unique_ptr
#include <vector>     // for std::vector

#include "chem/formats/dispatch/qzreadmolecule.h"   // for QZChem::QZReadMoleculeLoop
#include "chem/formats/dispatch/qzwritemolecule.h"  // for QZChem::QZWriteUnmodifiedMolecule
#include "chem/io/qzmolstream.h"                    // for QZChem::qzmolistream, qzmolostream
#include "chem/model/qzmolbase.h"                   // for QZChem::QZMolBase
#include "chem/model/qzmolfactory.h"                // for QZChem::QZNewMolBase, QZMolType

#include "bench/qzbenchargs.h"  // for QZBench::RunsFromArgs, QZBench::Seconds, QZBench::PrintRuns

int main(int argc, char** argv) {
  const int runs = QZBench::RunsFromArgs(argc, argv, "FILE OUTPUT [RUNS]", 2, 3);
  if (runs == 0) return 2;
  std::vector<double> reads, writes;
  size_t molecules = 0;
  size_t unwritten = 0;
  int errors = 0;
  for (int run = 0; run < runs; ++run) {
    std::vector<std::unique_ptr<QZChem::QZMolBase>> mols;
    const auto start = std::chrono::steady_clock::now();
    QZChem::qzmolistream in;
    if (!in.open(argv[1])) return 1;
    for (;;) {
      std::unique_ptr<QZChem::QZMolBase> mol(QZChem::QZNewMolBase(QZChem::QZMolType::Graph));
      if (!QZChem::QZReadMoleculeLoop(in, *mol)) break;
      mols.push_back(std::move(mol));
    }
    errors = in.GetErrorCount();
    const auto read = std::chrono::steady_clock::now();
    QZChem::qzmolostream out;
    if (!out.open(argv[2])) return 1;
    unwritten = 0;
    for (const auto& mol : mols) {
      if (QZChem::QZWriteUnmodifiedMolecule(out, *mol) != QZChem::QZWriteResult::Done) ++unwritten;
    }
    out.close();
    const auto written = std::chrono::steady_clock::now();
    molecules = mols.size();
    reads.push_back(QZBench::Seconds(start, read));
    writes.push_back(QZBench::Seconds(read, written));
  }
  std::printf("{\"molecules\":%zu,\"errors\":%d,\"unwritten\":%zu", molecules, errors, unwritten);
  QZBench::PrintRuns("read_s", reads);
  QZBench::PrintRuns("write_s", writes);
  std::printf("}\n");
  return 0;
}
