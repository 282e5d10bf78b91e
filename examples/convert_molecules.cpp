// Converts a molecule file to another format and prints a summary: how many molecules were read and
// written, and the atom count and formula of the first few. The formats come from the extensions
// (a final ".gz" reads or writes gzip); "-" or a bare extension such as ".sdf" is standard input or
// output. Molecules a format cannot hold are refused with a warning and counted.
// Usage: convert_molecules IN OUT
#include <cstdint>  // for uint32_t
#include <cstdio>   // for std::printf, std::fprintf
#include <string>   // for std::string

#include "api/qzmolio.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s IN OUT\n", argv[0]);
    return 2;
  }
  QZChem::qzmolistream input;
  QZChem::qzmolostream output;
  if (!input.open(argv[1]) || !output.open(argv[2])) return 1;  // the stream said why

  const uint32_t shown = 5;
  uint32_t read = 0;
  uint32_t written = 0;
  QZChem::QZGraphMol mol;
  while (QZChem::QZReadMoleculeLoop(input, mol)) {
    ++read;
    if (read <= shown) {
      std::string formula;
      QZChem::QZMolecularFormulaText(formula, mol, QZChem::QZHydrogenIsotopes::AsHydrogen);
      std::printf("%-24s %5u atoms  %s\n", mol->GetTitle(), mol->NumAtoms(), formula.c_str());
    }
    if (QZChem::QZWriteMoleculeByFormat(output, mol) == QZChem::QZWriteResult::Done) ++written;
  }
  output.close();
  std::printf("%u molecules read from %s (%s), %u written to %s (%s)\n", read, argv[1],
              QZChem::QZGetFormatName(input.GetFormat()), written, argv[2],
              QZChem::QZGetFormatName(output.GetFormat()));
  return read == written ? 0 : 1;
}
