// Reads SMILES, one per line (the first tab- or blank-separated field), and prints the canonical
// isomeric SMILES written for each, one per line; a line that cannot be read gives an empty line,
// so that output lines stay aligned with input lines. The writer's warnings go to standard error;
// the parser's are switched off.
// Usage: qz_smiles_canonical FILE. tests/chem/smiles/check_rdkit_equivalence.py compares its
// output with RDKit.
#include <cstdint>  // for uint32_t
#include <cstdio>   // for std::fprintf, std::fwrite, std::fputc
#include <fstream>  // for std::ifstream
#include <string>   // for std::string, std::getline

#include "chem/model/qzgraphmolecule.h"  // for QZChem::QZGraphMolecule
#include "chem/smiles/qzsmilesflavor.h"  // for QZChem::QZOFlavor::SMILES
#include "chem/smiles/qzsmilesparse.h"   // for QZChem::QZParseSmiles
#include "chem/smiles/qzsmileswriter.h"  // for QZChem::QZCreateSmilesString

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::fprintf(stderr, "cannot open %s\n", argv[1]);
    return 1;
  }
  namespace QZOFlavor = QZChem::QZOFlavor;
  constexpr uint32_t flavor = QZOFlavor::SMILES::CanonicalOrder | QZOFlavor::SMILES::WriteIsotopes |
                              QZOFlavor::SMILES::WriteAtomStereo |
                              QZOFlavor::SMILES::WriteBondStereo;
  QZChem::QZSmilesParseOptions options;
  options.quiet = 1;
  std::string line;
  std::string text;
  while (std::getline(in, line)) {
    text.clear();
    QZChem::QZGraphMolecule mol;
    if (QZChem::QZParseSmiles(mol, line.substr(0, line.find_first_of("\t ")), options)) {
      QZChem::QZCreateSmilesString(text, mol, flavor);
    }
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
  }
  return 0;
}
