// Reads a molecule file in a given format through a molecule stream and prints what was read, for
// the peer comparison in tests/chem/formats/check_text_format_peers.py. One JSON object per line
// and molecule: {"title", "atoms": [[atomic number, formal charge, total hydrogens, x, y, z]],
// "bonds": [[atom index, atom index, order]]}, atoms indexed from 0 in molecule order.
// Each file's lines follow a line "# FILE"; one run reads many files, since a process start of
// the sanitized build costs more than most files' molecules. With --write the arguments are
// FILE OUT pairs, and the molecules of each FILE are also written to its OUT in the same format,
// default flavors.
// Usage: qz_format_dump mol2|xyz|mmod|fasta FILE... or
//        qz_format_dump mol2|xyz|mmod|fasta --write FILE OUT [FILE OUT]...
#include <cstdint>  // for uint32_t
#include <cstdio>   // for std::printf, std::fprintf
#include <cstring>  // for std::strcmp
#include <string>   // for std::string

#include "chem/formats/dispatch/qzreadmolecule.h"   // for QZChem::QZReadMoleculeLoop
#include "chem/formats/dispatch/qzwritemolecule.h"  // for QZChem::QZWriteMoleculeByFormat
#include "chem/io/qzformat.h"                       // for QZChem::QZFormat
#include "chem/io/qzmolstream.h"                    // for QZChem::qzmolistream, qzmolostream
#include "chem/model/qzatombase.h"                  // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"                  // for QZChem::QZBondBase
#include "chem/model/qzgraphmolecule.h"             // for QZChem::QZGraphMolecule
#include "foundation/qziterhandle.h"                // for QZSystem::QZIterHandle

namespace {

std::string Quoted(const char* text) {
  std::string out = "\"";
  for (const char* c = text; *c; ++c) {
    if (*c == '"' || *c == '\\') out += '\\';
    if (static_cast<unsigned char>(*c) >= 32) out += *c;
  }
  return out + "\"";
}

void Dump(const QZChem::QZMolBase& mol) {
  using QZSystem::QZIterHandle;
  std::printf("{\"title\": %s, \"atoms\": [", Quoted(mol.GetTitle()).c_str());
  const char* separator = "";
  for (QZIterHandle<QZChem::QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    double xyz[3] = {0.0, 0.0, 0.0};
    mol.GetCoords(*atom, xyz);
    std::printf("%s[%u, %d, %u, %.4f, %.4f, %.4f]", separator, atom->GetAtomicNum(),
                atom->GetFormalCharge(), atom->GetTotalHCount(), xyz[0], xyz[1], xyz[2]);
    separator = ", ";
  }
  std::printf("], \"bonds\": [");
  separator = "";
  for (QZIterHandle<QZChem::QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    std::printf("%s[%u, %u, %u]", separator, bond->GetBgnIdx(), bond->GetEndIdx(),
                bond->GetOrder());
    separator = ", ";
  }
  std::printf("]}\n");
}

// Dumps the molecules of input in format id, and writes them to output unless it is null; false
// with a message when a file cannot be opened.
bool DumpFile(uint32_t id, const char* input, const char* output) {
  QZChem::qzmolistream ims;
  if (!ims.open(input) || !ims.SetFormat(id)) {
    std::fprintf(stderr, "cannot open %s\n", input);
    return false;
  }
  QZChem::qzmolostream oms;
  if (output && (!oms.open(output) || !oms.SetFormat(id))) {
    std::fprintf(stderr, "cannot write %s\n", output);
    return false;
  }
  std::printf("# %s\n", input);
  QZChem::QZGraphMolecule mol;
  while (QZChem::QZReadMoleculeLoop(ims, mol)) {
    Dump(mol);
    if (output) QZChem::QZWriteMoleculeByFormat(oms, mol);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const char* format = argc > 1 ? argv[1] : "";
  const bool write = argc > 2 && std::strcmp(argv[2], "--write") == 0;
  const int first = write ? 3 : 2;
  const uint32_t id = std::strcmp(format, "mol2") == 0    ? QZChem::QZFormat::MOL2
                      : std::strcmp(format, "xyz") == 0   ? QZChem::QZFormat::XYZ
                      : std::strcmp(format, "mmod") == 0  ? QZChem::QZFormat::MMOD
                      : std::strcmp(format, "fasta") == 0 ? QZChem::QZFormat::FASTA
                                                          : 0;
  if (argc <= first || (write && (argc - first) % 2 != 0) || id == 0) {
    std::fprintf(stderr, "usage: %s mol2|xyz|mmod|fasta [--write] FILE [OUT]...\n", argv[0]);
    return 2;
  }
  for (int i = first; i < argc; i += write ? 2 : 1) {
    if (!DumpFile(id, argv[i], write ? argv[i + 1] : nullptr)) return 1;
  }
  return 0;
}
