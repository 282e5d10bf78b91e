// Times writing the first molecule of an mmCIF file as mmCIF text (format 26, default flavor:
// entities, components, cell, symmetry and connections regenerated) through a molecule stream into
// memory, and prints one JSON line with every run's seconds, the atom count and the peak memory
// (of the molecule read, its copy and the text, as gemmi's program holds its structure, document
// and text).
// Usage: qz_bench_mmcif_write FILE [RUNS]; bench/mmcif_write.py calls it next to gemmi's
// make_mmcif_document on the same files.
#include <chrono>  // for std::chrono::steady_clock
#include <cstdio>  // for std::printf, std::fprintf
#include <vector>  // for std::vector

#include "chem/formats/dispatch/qzreadmolecule.h"   // for QZChem::QZReadMoleculeLoop
#include "chem/formats/dispatch/qzwritemolecule.h"  // for QZChem::QZWriteMoleculeByFormat
#include "chem/io/qzformat.h"                       // for QZChem::QZFormat
#include "chem/io/qzmolstream.h"                    // for QZChem::qzmolistream, qzmolostream
#include "chem/model/qzgraphmolecule.h"             // for QZChem::QZGraphMolecule

#include "bench/qzbenchargs.h"  // for QZBench::RunsFromArgs, Seconds, PrintRuns, PrintPeakMemory

int main(int argc, char** argv) {
  const int runs = QZBench::RunsFromArgs(argc, argv, "FILE [RUNS]", 1, 3);
  if (runs == 0) return 2;
  QZChem::qzmolistream in;
  QZChem::QZGraphMolecule mol;
  if (!in.open(argv[1]) || !QZChem::QZReadMoleculeLoop(in, mol)) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 1;
  }
  std::vector<double> seconds;
  size_t bytes = 0;
  for (int run = 0; run < runs; ++run) {
    QZChem::QZGraphMolecule copy;
    copy.CopyFrom(mol);
    QZChem::qzmolostream out;
    out.SetFormat(QZChem::QZFormat::MMCIF);
    out.openstring();
    const auto start = std::chrono::steady_clock::now();
    if (QZChem::QZWriteMoleculeByFormat(out, copy) != QZChem::QZWriteResult::Done) return 1;
    bytes = out.GetString().size();
    seconds.push_back(QZBench::Seconds(start, std::chrono::steady_clock::now()));
  }
  std::printf("{\"atoms\":%u,\"bytes\":%zu", mol.NumAtoms(), bytes);
  QZBench::PrintRuns("write_s", seconds);
  QZBench::PrintPeakMemory();
  std::printf("}\n");
  return 0;
}
