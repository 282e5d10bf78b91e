// Reads a PDB file through a molecule stream and prints what was read, for the peer comparison in
// tests/chem/formats/pdb/check_pdb_peers.py. One tab-separated line per atom, molecule by molecule:
//     atom  molecule  model  serial  name  atomic-number  mass-number  residue-name
//          residue-number  insertion-code  chain  altloc  x  y  z
// and one per bond:  bond  molecule  serial-1  serial-2  order
// Each file's lines follow a line "file  FILE"; one run reads many files, since a process start
// of the sanitized build costs more than most files' atoms.
// Flavor: the default PDB input flavor, or with --plain its reader bits alone (no perception).
// With --write the arguments are FILE OUT pairs, and the molecules of each FILE are also written
// to its OUT as PDB with the default output flavor.
// Usage: qz_pdb_dump [--plain] FILE... or qz_pdb_dump [--plain] --write FILE OUT [FILE OUT]...
#include <cstdio>   // for std::printf, std::fprintf
#include <cstring>  // for std::strcmp
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/formats/dispatch/qzreadmolecule.h"   // for QZChem::QZReadMoleculeLoop
#include "chem/formats/dispatch/qzwritemolecule.h"  // for QZChem::QZWriteMoleculeByFormat
#include "chem/formats/pdb/qzpdbflavors.h"          // for QZChem::QZIFlavor::PDB
#include "chem/io/qzformat.h"                       // for QZChem::QZFormat
#include "chem/io/qzmolstream.h"                    // for QZChem::qzmolistream
#include "chem/model/qzatombase.h"                  // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"                  // for QZChem::QZBondBase
#include "chem/model/qzgraphmolecule.h"             // for QZChem::QZGraphMolecule
#include "chem/perception/residue/qzresidue.h"      // for QZChem::QZGetAtomResidue
#include "foundation/qziterhandle.h"                // for QZSystem::QZIterHandle

namespace {

void Dump(const QZChem::QZMolBase& mol, int index) {
  using QZSystem::QZIterHandle;
  for (QZIterHandle<QZChem::QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    const QZChem::QZResidue& residue = QZChem::QZGetAtomResidue(**atom);
    float xyz[3] = {0.0f, 0.0f, 0.0f};
    mol.GetCoords(*atom, xyz);
    std::printf("atom\t%d\t%d\t%d\t%s\t%u\t%u\t%s\t%d\t%c\t%s\t%c\t%.3f\t%.3f\t%.3f\n", index,
                residue.ModelNumber, residue.SerialNumber, atom->GetName(), atom->GetAtomicNum(),
                atom->GetIsotope(), residue.Name.c_str(), residue.ResidueNumber,
                residue.InsertCode, residue.ChainId.c_str(), residue.AlternateLocation, xyz[0],
                xyz[1], xyz[2]);
  }
  for (QZIterHandle<QZChem::QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    std::printf("bond\t%d\t%d\t%d\t%u\n", index,
                QZChem::QZGetAtomResidue(*bond->GetBgn()).SerialNumber,
                QZChem::QZGetAtomResidue(*bond->GetEnd()).SerialNumber, bond->GetOrder());
  }
}

// Dumps the molecules of input, and writes them to output unless it is null; false with a
// message when a file cannot be opened.
bool DumpFile(const char* input, const char* output, bool plain) {
  QZChem::qzmolistream ims;
  if (!ims.open(input)) {
    std::fprintf(stderr, "cannot open %s\n", input);
    return false;
  }
  ims.SetFormat(QZChem::QZFormat::PDB);
  if (plain)
    ims.SetFlavor(QZChem::QZFormat::PDB,
                  ims.GetFlavor(QZChem::QZFormat::PDB) & QZChem::QZIFlavor::PDB::ReaderBits);
  QZChem::qzmolostream oms;
  if (output && (!oms.open(output) || !oms.SetFormat(QZChem::QZFormat::PDB))) {
    std::fprintf(stderr, "cannot write %s\n", output);
    return false;
  }
  std::printf("file\t%s\n", input);
  QZChem::QZGraphMolecule mol;
  for (int index = 0; QZChem::QZReadMoleculeLoop(ims, mol); ++index) {
    Dump(mol, index);
    if (output) QZChem::QZWriteMoleculeByFormat(oms, mol);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  bool plain = false;
  bool write = false;
  std::vector<const char*> files;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--plain") == 0) {
      plain = true;
    } else if (std::strcmp(argv[i], "--write") == 0) {
      write = true;
    } else {
      files.push_back(argv[i]);
    }
  }
  if (files.empty() || (write && files.size() % 2 != 0)) {
    std::fprintf(stderr, "usage: %s [--plain] FILE... or %s [--plain] --write FILE OUT...\n",
                 argv[0], argv[0]);
    return 2;
  }
  for (size_t i = 0; i < files.size(); i += write ? 2 : 1) {
    if (!DumpFile(files[i], write ? files[i + 1] : nullptr, plain)) return 1;
  }
  return 0;
}
