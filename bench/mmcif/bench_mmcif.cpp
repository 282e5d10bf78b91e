// Times reading every molecule of an mmCIF file through qzmolistream (its format from the file
// name) with the default flavor (reader, bonds from the block and after-read perception:
// connectivity, rings, bond orders, hydrogens, charges, secondary structure) and as mmCIF with no
// perception (the reader and its own bonds), and prints one JSON line with every run's seconds of
// each and the peak memory. Usage: qz_bench_mmcif FILE [RUNS [default|plain]] (one of the reads
// alone, for its peak memory); bench/mmcif.py calls it next to gemmi and Open Babel on the same
// files.
#include "bench/qzbenchstreamread.h"  // for QZBench::TimeDefaultAndPlainReads
#include "chem/io/qzformat.h"         // for QZChem::QZFormat
#include "chem/io/qzmolstream.h"      // for QZChem::qzmolistream

namespace {

// A small-molecule CIF word always asks for connectivity: the plain read is an mmCIF read.
void PrepareMMCIF(QZChem::qzmolistream& in, bool plain) {
  if (!plain) return;
  in.SetFormat(QZChem::QZFormat::MMCIF);
  in.SetFlavor(QZChem::QZFormat::MMCIF, 0);
}

}  // namespace

int main(int argc, char** argv) {
  return QZBench::TimeDefaultAndPlainReads(argc, argv, PrepareMMCIF);
}
