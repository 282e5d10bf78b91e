// Times writing the first molecule of an mmCIF file as mmCIF text (format 26, default flavor:
// entities, components, cell, symmetry and connections regenerated) through a molecule stream into
// memory, and prints one JSON line with the fastest of several runs and the atom count.
// Usage: qz_bench_mmcif_write FILE [RUNS]; bench/mmcif_write.py calls it next to gemmi's
// make_mmcif_document on the same files.
#include <chrono>   // for std::chrono::steady_clock
#include <cstdio>   // for std::printf, std::fprintf
#include <cstdlib>  // for std::atoi
#include <string>   // for std::string

#include "chem/formats/dispatch/qzreadmolecule.h"   // for QZChem::QZReadMoleculeLoop
#include "chem/formats/dispatch/qzwritemolecule.h"  // for QZChem::QZWriteMoleculeByFormat
#include "chem/io/qzformat.h"                       // for QZChem::QZFormat
#include "chem/io/qzmolstream.h"                    // for QZChem::qzmolistream, qzmolostream
#include "chem/model/qzgraphmolecule.h"             // for QZChem::QZGraphMolecule

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FILE [RUNS]\n", argv[0]);
    return 2;
  }
  const int runs = argc > 2 ? std::atoi(argv[2]) : 3;
  QZChem::qzmolistream in;
  QZChem::QZGraphMolecule mol;
  if (!in.open(argv[1]) || !QZChem::QZReadMoleculeLoop(in, mol)) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 1;
  }
  double fastest = 1e300;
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
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    if (seconds.count() < fastest) fastest = seconds.count();
  }
  std::printf("{\"write_s\": %.6f, \"atoms\": %u, \"bytes\": %zu}\n", fastest, mol.NumAtoms(),
              bytes);
  return 0;
}
