// Times our InChI creation: every molecule of a SMILES file, read before the clock starts, written
// as an InChI line through the molecule writer with the default flavor (its preparation and the
// library call), into memory. Prints one JSON line with the molecules, their atoms (hydrogens
// included), every run's seconds and the peak resident memory. Usage: qz_bench_inchi SMILES [RUNS];
// bench/inchi.py runs it beside qz_bench_inchi_openbabel.
#include <chrono>  // for std::chrono::steady_clock
#include <cstdio>  // for std::printf, std::fprintf
#include <vector>  // for std::vector

#include "bench/qzbenchargs.h"                      // for QZBench::RunsFromArgs, QZBench::PeakKilobytes, ...
#include "chem/formats/dispatch/qzreadmolecule.h"   // for QZChem::QZReadMolecule
#include "chem/formats/dispatch/qzwritemolecule.h"  // for QZChem::QZWriteMolecule
#include "chem/io/qzformat.h"                       // for QZChem::QZFormat::INCHI, SMI
#include "chem/io/qzmolstream.h"                    // for QZChem::qzmolistream, qzmolostream
#include "chem/model/qzmol.h"                       // for QZChem::QZMol
#include "chem/model/qzatombase.h"                  // for QZChem::QZAtomBase
#include "foundation/qziterhandle.h"                // for QZSystem::QZIterHandle

int main(int argc, char** argv) {
  const int runs = QZBench::RunsFromArgs(argc, argv, "SMILES [RUNS]", 1, 3);
  if (runs == 0) return 2;
  QZChem::qzmolistream in;
  if (!in.open(argv[1])) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 1;
  }
  std::vector<QZChem::QZMol> mols;
  size_t atoms = 0;
  for (QZChem::QZMol mol; QZChem::QZReadMolecule(in, mol);) {
    const QZChem::QZMolBase& base = mol;
    atoms += base.NumAtoms();
    for (QZSystem::QZIterHandle<QZChem::QZAtomBase> atom(base.GetAtoms()); atom; ++atom) {
      atoms += atom->GetImplicitHCount();
    }
    mols.push_back(mol);
  }
  std::vector<double> seconds;
  size_t written = 0;
  for (int run = 0; run < runs; ++run) {
    QZChem::qzmolostream out;
    if (!out.openstring() || !out.SetFormat(QZChem::QZFormat::INCHI)) return 1;
    const auto start = std::chrono::steady_clock::now();
    for (QZChem::QZMol& mol : mols) QZChem::QZWriteMolecule(out, mol);
    out.close();
    seconds.push_back(QZBench::Seconds(start, std::chrono::steady_clock::now()));
    written = out.GetString().size();
  }
  std::printf("{\"molecules\":%zu,\"atoms\":%zu,\"bytes\":%zu,\"peak_kb\":%ld", mols.size(), atoms,
              written, QZBench::PeakKilobytes());
  QZBench::PrintRuns("seconds", seconds);
  std::printf("}\n");
  return 0;
}
