// Writes the first COUNT molecules of a SMILES file (the first tab- or blank-separated field of
// each line) as CDX files, one per molecule, through the molecule streams with the format's
// default flavor (aromaticity, a 2D drawing with wedges), and lists what was written in
// OUT_DIR/graphs.tsv: per molecule its file, the atomic numbers, formal charges and hydrogen
// counts in atom order and the bonds as "begin-end:order" (aromatic bonds in the Kekule orders written).
// Usage: qz_cdx_write SMILES_FILE OUT_DIR COUNT. tests/chem/formats/cdx/check_babel_cdx.py reads
// the files with Open Babel and compares the graphs.
#include <cstdio>   // for std::fprintf
#include <cstdlib>  // for std::atoi
#include <fstream>  // for std::ifstream, std::ofstream
#include <string>   // for std::string, std::getline, std::to_string

#include "chem/formats/dispatch/qzwritemolecule.h"  // for QZChem::QZWriteMoleculeByFormat
#include "chem/formats/smiles/qzsmilesline.h"       // for QZChem::QZSmilesToMolecule
#include "chem/io/qzmolstream.h"                    // for QZChem::qzmolostream
#include "chem/model/qzatombase.h"                  // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"                  // for QZChem::QZBondBase
#include "chem/model/qzgraphmolecule.h"             // for QZChem::QZGraphMolecule
#include "chem/perception/qzaromaticity.h"          // for QZChem::QZAssignAromaticFlags
#include "chem/perception/qzaromodel.h"             // for QZChem::QZAroModel
#include "foundation/qziterhandle.h"                // for QZSystem::QZIterHandle

namespace {

using QZSystem::QZIterHandle;

// The graph as the writer sees it: aromaticity of the format's default model.
std::string GraphLine(const QZChem::QZMolBase& written) {
  QZChem::QZGraphMolecule mol;
  mol.CopyFrom(written);
  QZChem::QZAssignAromaticFlags(mol, QZChem::QZAroModel::Quorvane);
  std::string elements;
  std::string charges;
  std::string hydrogens;
  for (QZIterHandle<QZChem::QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    elements += (elements.empty() ? "" : ",") + std::to_string(atom->GetAtomicNum());
    charges += (charges.empty() ? "" : ",") + std::to_string(atom->GetFormalCharge());
    hydrogens += (hydrogens.empty() ? "" : ",") + std::to_string(atom->GetImplicitHCount());
  }
  std::string bonds;
  for (QZIterHandle<QZChem::QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    bonds += (bonds.empty() ? "" : ",") + std::to_string(bond->GetBgnIdx()) + "-" +
             std::to_string(bond->GetEndIdx()) + ":" +
             std::to_string(bond->GetOrder());
  }
  return elements + "\t" + charges + "\t" + hydrogens + "\t" + bonds;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s SMILES_FILE OUT_DIR COUNT\n", argv[0]);
    return 2;
  }
  std::ifstream in(argv[1]);
  const std::string folder = argv[2];
  std::ofstream graphs(folder + "/graphs.tsv");
  const int count = std::atoi(argv[3]);
  if (!in || !graphs) {
    std::fprintf(stderr, "cannot open the files\n");
    return 1;
  }
  std::string line;
  for (int index = 0; index < count && std::getline(in, line); ++index) {
    QZChem::QZGraphMolecule mol;
    if (!QZChem::QZSmilesToMolecule(mol, line.substr(0, line.find_first_of("\t ")))) continue;
    const std::string name = std::to_string(index) + ".cdx";
    QZChem::qzmolostream out;
    if (!out.open((folder + "/" + name).c_str()) || QZChem::QZWriteMoleculeByFormat(out, mol) != 0) {
      std::fprintf(stderr, "line %d not written\n", index);
      continue;
    }
    out.close();
    graphs << name << "\t" << GraphLine(mol) << "\n";
  }
  return 0;
}
