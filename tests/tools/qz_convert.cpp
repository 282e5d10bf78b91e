// Converts molecule files: reads every molecule of each IN through the molecule stream and writes
// it to its OUT, each in the format its file extension names, with the default flavors; warnings go
// to standard error as the toolkit writes them. One run converts many pairs, since a process start
// of the sanitized build costs more than most files' molecules; a pair that fails does not stop
// the others. The exit status is 1 when a record could not be read or a molecule could not be
// written (the others are still converted), 2 for bad arguments or a file that could not be
// opened.
// Usage: qz_convert IN OUT [IN OUT]... bench/heldout/compare.py compares its output with RDKit.
#include <algorithm>  // for std::max
#include <cstdio>     // for std::fprintf

#include "chem/formats/dispatch/qzreadmolecule.h"   // for QZChem::QZReadMolecule
#include "chem/formats/dispatch/qzwritemolecule.h"  // for QZChem::QZWriteMolecule, QZWriteResult
#include "chem/io/qzmolstream.h"                    // for QZChem::qzmolistream, qzmolostream
#include "chem/model/qzmol.h"                       // for QZChem::QZMol

namespace {

// Converts input to output; the exit status of this pair alone.
int Convert(const char* input, const char* output) {
  QZChem::qzmolistream in;
  if (!in.open(input)) {
    std::fprintf(stderr, "cannot read %s\n", input);
    return 2;
  }
  QZChem::qzmolostream out;
  if (!out.open(output)) {
    std::fprintf(stderr, "cannot write %s\n", output);
    return 2;
  }
  int failedWrites = 0;
  QZChem::QZMol mol;
  for (size_t index = 0; QZChem::QZReadMolecule(in, mol); ++index) {
    if (QZChem::QZWriteMolecule(out, mol) != QZChem::QZWriteResult::Done) {
      std::fprintf(stderr, "%s: molecule %zu not written\n", output, index);
      ++failedWrites;
    }
  }
  out.close();
  if (in.GetErrorCount() > 0) {
    std::fprintf(stderr, "%s: %d records not read\n", input, in.GetErrorCount());
  }
  return in.GetErrorCount() > 0 || failedWrites > 0 ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc % 2 == 0) {
    std::fprintf(stderr, "usage: %s IN OUT [IN OUT]...\n", argv[0]);
    return 2;
  }
  int status = 0;
  for (int i = 1; i < argc; i += 2) status = std::max(status, Convert(argv[i], argv[i + 1]));
  return status;
}
