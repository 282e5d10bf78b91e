// Times reading every molecule of a PDB file through qzmolistream with the default PDB flavor
// (reader and after-read perception: connectivity, rings, bond orders, hydrogens, charges,
// secondary structure) and with the reader's bits alone, and prints one JSON line with the fastest
// of several runs of each. Usage: qz_bench_pdb FILE [RUNS]; bench/pdb.py calls it next to gemmi,
// RDKit and Open Babel on the same files.
#include "bench/qzbenchstreamread.h"  // for QZBench::TimeDefaultAndPlainReads
#include "chem/io/qzformat.h"         // for QZChem::QZFormat
#include "chem/io/qzmolstream.h"      // for QZChem::qzmolistream

namespace {

void PreparePDB(QZChem::qzmolistream& in, bool plain) {
  in.SetFormat(QZChem::QZFormat::PDB);
  if (plain) in.SetFlavor(QZChem::QZFormat::PDB, in.GetFlavor(QZChem::QZFormat::PDB) & 0xFF);
}

}  // namespace

int main(int argc, char** argv) {
  return QZBench::TimeDefaultAndPlainReads(argc, argv, PreparePDB);
}
