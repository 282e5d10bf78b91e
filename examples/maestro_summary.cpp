// Prints every entry of Maestro files (.mae text, .maegz or .mae.gz gzip) as one line: title,
// atoms, bonds and the molecular formula. The reader's default perception adds the implicit
// hydrogens, so entries written without hydrogens still get their full formula.
// Usage: maestro_summary FILE...
#include <cstdio>     // for std::printf, std::fprintf
#include <exception>  // for std::exception
#include <string>     // for std::string

#include "chem/model/qzformula.h"     // for QZChem::QZMolecularFormulaText
#include "chem/model/qzgraphmol.h"    // for QZChem::QZGraphMol
#include "maestro/qzmaestroreader.h"  // for QZMaestro::QZMaestroReader

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FILE...\n", argv[0]);
    return 2;
  }
  int status = 0;
  for (int i = 1; i < argc; ++i) {
    std::printf("%s\n", argv[i]);
    try {
      QZMaestro::QZMaestroReader reader(argv[i]);
      QZChem::QZGraphMol mol;
      while (reader.Read(mol)) {
        std::string formula;
        QZChem::QZMolecularFormulaText(formula, mol, QZChem::QZHydrogenIsotopes::AsHydrogen);
        std::printf("  %-20s %4u atoms %4u bonds  %s\n", mol->GetTitle(), mol->NumAtoms(),
                    mol->NumBonds(), formula.c_str());
      }
    } catch (const std::exception& error) {
      std::fprintf(stderr, "%s: %s\n", argv[i], error.what());
      status = 1;
    }
  }
  return status;
}
