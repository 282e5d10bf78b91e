// Draws every molecule of IN with the macrocycle layout switched on and writes it to OUT (an SD
// file: the wedges are chosen from the drawing and the molecule's stereo). A molecule whose layout
// fails, or whose drawing does not show its stereo, is reported on standard error and not written,
// so that a reader of OUT misses it.
// Usage: qz_macrocycle_drawings IN OUT. tests/chem/depict/check_sd_drawings_rdkit.py has RDKit
// read the drawings back.
#include <cstdio>  // for std::fprintf

#include "chem/depict/qzgenerate2d.h"               // for QZChem::QZGenerate2DCoordinates
#include "chem/depict/qzstereodepiction.h"          // for QZChem::QZHasCorrectAtomStereoDepiction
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
  QZChem::qzmolostream out;
  if (!in.open(argv[1]) || !out.open(argv[2])) {
    std::fprintf(stderr, "cannot open %s or %s\n", argv[1], argv[2]);
    return 2;
  }
  int failed = 0;
  QZChem::QZMol mol;
  for (size_t index = 0; QZChem::QZReadMolecule(in, mol); ++index) {
    if (!QZChem::QZGenerate2DCoordinates(mol, true)) {
      std::fprintf(stderr, "molecule %zu: macrocycle layout failed\n", index);
      ++failed;
    } else if (!QZChem::QZHasCorrectAtomStereoDepiction(mol) ||
               !QZChem::QZHasCorrectBondStereoDepiction(mol)) {
      std::fprintf(stderr, "molecule %zu: drawing hides its stereo\n", index);
      ++failed;
    } else if (QZChem::QZWriteMolecule(out, mol) != QZChem::QZWriteResult::Done) {
      std::fprintf(stderr, "molecule %zu: not written\n", index);
      ++failed;
    }
  }
  out.close();
  return failed > 0 || in.GetErrorCount() > 0 ? 1 : 0;
}
