// Reads an mmCIF or chemical-component file through a molecule stream (its format from the file
// name) and prints what was read, for the peer comparison in
// tests/chem/formats/cif/check_mmcif_peers.py. One tab-separated line per atom, molecule by
// molecule:
//     atom  molecule  model  serial  name  atomic-number  residue-name  residue-number
//          insertion-code  chain  altloc  anisou-u11 (or "-")
// one per bond:  bond  molecule  atom-index-1  atom-index-2  order
// and one per molecule with stored CIF metadata:  metadata  molecule  roundtrip (1 when the set
// built from it reads back from its own text into the same set); with --metadata DIR the text of
// that set goes to DIR/<molecule>.cif.
// Each file's lines follow a line "file  FILE"; one run reads many files, since a process start
// of the sanitized build costs more than most files' atoms. With --metadata the arguments are
// FILE DIR pairs, the metadata texts of each FILE going to its DIR.
// With --plain the files are read as mmCIF with no perception after the read: the bonds are the
// reader's own.
// Usage: qz_mmcif_dump [--plain] FILE... or qz_mmcif_dump [--plain] --metadata FILE DIR...
#include <cstdio>   // for std::printf, std::fprintf
#include <cstring>  // for std::strcmp
#include <fstream>  // for std::ofstream
#include <string>   // for std::string

#include "chem/formats/cif/qzcifmetadata.h"        // for QZChem::QZCIFMetadata
#include "chem/formats/dispatch/qzreadmolecule.h"  // for QZChem::QZReadMoleculeLoop
#include "chem/formats/qzanisou.h"                 // for QZChem::QZGetAnisouArray
#include "chem/formats/qzmolannotations.h"         // for QZChem::QZHasCIFBlockData
#include "chem/io/qzformat.h"                      // for QZChem::QZFormat, QZFlavor
#include "chem/io/qzmolstream.h"                   // for QZChem::qzmolistream
#include "chem/model/qzatombase.h"                 // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"                 // for QZChem::QZBondBase
#include "chem/model/qzgraphmolecule.h"            // for QZChem::QZGraphMolecule
#include "chem/perception/residue/qzresidue.h"     // for QZChem::QZGetAtomResidue
#include "foundation/qziterhandle.h"               // for QZSystem::QZIterHandle

namespace {

using QZSystem::QZIterHandle;

bool SameSet(const QZChem::QZCIFMetadata& a, const QZChem::QZCIFMetadata& b) {
  if (a.GetBlockName() != b.GetBlockName() || a.GetCategoryNames() != b.GetCategoryNames()) {
    return false;
  }
  for (const std::string& name : a.GetCategoryNames()) {
    const QZChem::QZCIFCategory& x = *a.GetCategory(name);
    const QZChem::QZCIFCategory& y = *b.GetCategory(name);
    if (x.GetAttributes() != y.GetAttributes() || x.GetRawValues() != y.GetRawValues()) {
      return false;
    }
  }
  return true;
}

void DumpMetadata(const QZChem::QZMolBase& mol, int index, const char* folder) {
  if (!QZChem::QZHasCIFBlockData(mol)) return;
  const QZChem::QZCIFMetadata set(mol);
  const std::string text = set.WriteText();
  QZChem::QZCIFMetadata back;
  std::string name;
  const bool parsed = back.Parse(text, name, {});
  back.SetEntryID(name);
  std::printf("metadata\t%d\t%d\n", index, parsed && SameSet(set, back) ? 1 : 0);
  if (folder) std::ofstream(std::string(folder) + "/" + std::to_string(index) + ".cif") << text;
}

void Dump(const QZChem::QZMolBase& mol, int index, const char* folder) {
  for (QZIterHandle<QZChem::QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    const QZChem::QZResidue& residue = QZChem::QZGetAtomResidue(**atom);
    int u[6];
    const std::string u11 = QZChem::QZGetAnisouArray(u, **atom) ? std::to_string(u[0]) : "-";
    std::printf("atom\t%d\t%d\t%d\t%s\t%u\t%s\t%d\t%c\t%s\t%c\t%s\n", index, residue.ModelNumber,
                residue.SerialNumber, atom->GetName(), atom->GetAtomicNum(),
                residue.Name.c_str(), residue.ResidueNumber, residue.InsertCode,
                residue.ChainId.c_str(), residue.AlternateLocation, u11.c_str());
  }
  for (QZIterHandle<QZChem::QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    std::printf("bond\t%d\t%u\t%u\t%u\n", index, bond->GetBgn()->GetIdx(),
                bond->GetEnd()->GetIdx(), bond->GetOrder());
  }
  DumpMetadata(mol, index, folder);
}

// Dumps what a read of input finds, the metadata texts to folder unless it is null; false with a
// message when the file cannot be opened.
bool DumpFile(const char* input, bool plain, const char* folder) {
  QZChem::qzmolistream ims;
  if (!ims.open(input)) {
    std::fprintf(stderr, "cannot open %s\n", input);
    return false;
  }
  // A small-molecule CIF word always asks for connectivity: a plain read is an mmCIF read.
  if (plain) {
    ims.SetFormat(QZChem::QZFormat::MMCIF);
    ims.SetFlavor(QZChem::QZFormat::MMCIF, 0);
  }
  std::printf("file\t%s\n", input);
  QZChem::QZGraphMolecule mol;
  for (int index = 0; QZChem::QZReadMoleculeLoop(ims, mol); ++index) Dump(mol, index, folder);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  bool plain = false;
  bool metadata = false;
  int first = 1;
  for (; first < argc && argv[first][0] == '-'; ++first) {
    if (std::strcmp(argv[first], "--plain") == 0) {
      plain = true;
    } else if (std::strcmp(argv[first], "--metadata") == 0) {
      metadata = true;
    } else {
      break;
    }
  }
  if (first >= argc || argv[first][0] == '-' || (metadata && (argc - first) % 2 != 0)) {
    std::fprintf(stderr, "usage: %s [--plain] FILE... or %s [--plain] --metadata FILE DIR...\n",
                 argv[0], argv[0]);
    return 2;
  }
  for (int i = first; i < argc; i += metadata ? 2 : 1) {
    if (!DumpFile(argv[i], plain, metadata ? argv[i + 1] : nullptr)) return 1;
  }
  return 0;
}
