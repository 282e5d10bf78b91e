// Lays out a molecule given as SMILES in 2D, writes it as a molfile and prints its canonical
// SMILES, InChI and InChIKey.
// Usage: layout_from_smiles SMILES OUT.mol
#include <cstdio>  // for std::printf, std::fprintf
#include <string>  // for std::string

#include "api/qzdepict.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s SMILES OUT.mol\n", argv[0]);
    return 2;
  }
  QZChem::QZGraphMol mol;
  if (!QZChem::QZSmilesToMolecule(mol, argv[1])) return 1;  // the parser said why
  if (!QZChem::QZGenerate2DCoordinates(mol)) {
    std::fprintf(stderr, "no 2D layout for %s\n", argv[1]);
    return 1;
  }

  std::string canonical;
  QZChem::QZCreateSmilesString(
      canonical, mol,
      QZChem::QZOFlavor::SMILES::CanonicalOrder | QZChem::QZOFlavor::SMILES::WriteIsotopes |
          QZChem::QZOFlavor::SMILES::WriteAtomStereo | QZChem::QZOFlavor::SMILES::WriteBondStereo);
  const QZChem::QZInChIOptions options(QZChem::QZGetDefaultOFlavor(QZChem::QZFormat::INCHI));
  std::string inchi;
  std::string key;
  QZChem::QZCreateInChI(inchi, mol, options);
  QZChem::QZCreateInChIForKey(key, mol, options);
  std::printf("SMILES   %s\nInChI    %s\nInChIKey %s\n", canonical.c_str(), inchi.c_str(),
              key.c_str());

  QZChem::qzmolostream output;
  if (!output.open(argv[2])) return 1;
  const bool written = QZChem::QZWriteMoleculeByFormat(output, mol) == QZChem::QZWriteResult::Done;
  output.close();
  return written && !canonical.empty() && !inchi.empty() ? 0 : 1;
}
