// Reads a PDB file through a molecule stream and prints what was read, for the peer comparison in
// tests/chem/formats/pdb/check_pdb_peers.py. One tab-separated line per atom, molecule by molecule:
//     atom  molecule  model  serial  name  atomic-number  mass-number  residue-name
//          residue-number  insertion-code  chain  altloc  x  y  z
// and one per bond:  bond  molecule  serial-1  serial-2  order
// Flavor: the default PDB input flavor, or with --plain its reader bits alone (no perception).
// With --write OUT the molecules are also written to OUT as PDB with the default output flavor.
// Usage: qz_pdb_dump [--plain] [--write OUT] FILE
#include <cstdio>   // for std::printf, std::fprintf
#include <cstring>  // for std::strcmp
#include <string>   // for std::string

#include "chem/formats/dispatch/qzreadmolecule.h"   // for QZChem::QZReadMoleculeLoop
#include "chem/formats/dispatch/qzwritemolecule.h"  // for QZChem::QZWriteMoleculeByFormat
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

}  // namespace

int main(int argc, char** argv) {
  bool plain = false;
  const char* output = nullptr;
  const char* input = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--plain") == 0) {
      plain = true;
    } else if (std::strcmp(argv[i], "--write") == 0 && i + 1 < argc) {
      output = argv[++i];
    } else {
      input = argv[i];
    }
  }
  if (!input) {
    std::fprintf(stderr, "usage: %s [--plain] [--write OUT] FILE\n", argv[0]);
    return 2;
  }
  QZChem::qzmolistream ims;
  if (!ims.open(input)) {
    std::fprintf(stderr, "cannot open %s\n", input);
    return 1;
  }
  ims.SetFormat(QZChem::QZFormat::PDB);
  if (plain) ims.SetFlavor(QZChem::QZFormat::PDB, ims.GetFlavor(QZChem::QZFormat::PDB) & 0xFF);
  QZChem::qzmolostream oms;
  if (output && (!oms.open(output) || !oms.SetFormat(QZChem::QZFormat::PDB))) {
    std::fprintf(stderr, "cannot write %s\n", output);
    return 1;
  }
  QZChem::QZGraphMolecule mol;
  for (int index = 0; QZChem::QZReadMoleculeLoop(ims, mol); ++index) {
    Dump(mol, index);
    if (output) QZChem::QZWriteMoleculeByFormat(oms, mol);
  }
  return 0;
}
