// Converts a molecule file: reads every molecule of IN through the molecule stream and writes it to
// OUT, each in the format its file extension names, with the default flavors; warnings go to
// standard error as the toolkit writes them. The exit status is 1 when a record could not be read
// or a molecule could not be written (the others are still converted), 2 for bad arguments.
// Usage: qz_convert IN OUT. bench/heldout/compare.py compares its output with RDKit.
#include <cstdio>  // for std::fprintf

#include "chem/formats/dispatch/qzreadmolecule.h"   // for QZChem::QZReadMolecule
#include "chem/formats/dispatch/qzwritemolecule.h"  // for QZChem::QZWriteMolecule, QZWriteResult
#include "chem/io/qzmolstream.h"                    // for QZChem::qzmolistream, qzmolostream
#include "chem/model/qzmol.h"                       // for QZChem::QZMol

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s IN OUT\n", argv[0]);
    return 2;
  }
  QZChem::qzmolistream in;
  if (!in.open(argv[1])) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 2;
  }
  QZChem::qzmolostream out;
  if (!out.open(argv[2])) {
    std::fprintf(stderr, "cannot write %s\n", argv[2]);
    return 2;
  }
  int failedWrites = 0;
  QZChem::QZMol mol;
  for (size_t index = 0; QZChem::QZReadMolecule(in, mol); ++index) {
    if (QZChem::QZWriteMolecule(out, mol) != QZChem::QZWriteResult::Done) {
      std::fprintf(stderr, "%s: molecule %zu not written\n", argv[2], index);
      ++failedWrites;
    }
  }
  out.close();
  if (in.GetErrorCount() > 0) {
    std::fprintf(stderr, "%s: %d records not read\n", argv[1], in.GetErrorCount());
  }
  return in.GetErrorCount() > 0 || failedWrites > 0 ? 1 : 0;
}
