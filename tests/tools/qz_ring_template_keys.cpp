// Reads ring-system skeletons with 2D coordinates, one per line: a SMILES, a tab, and x y for each
// atom in the SMILES' atom order. For each it prints one line per key probe of the built-in ring
// templates, with tabs between: the input line's number (from 0), the key, x y for each atom in
// template order (the molecule as generalised for that key, reordered with
// QZReorderAtomsSmilesOrder), the atomic number of each atom in that order, and the two template
// positions of each bond. A line that cannot be read prints nothing. scripts/make-ring-templates
// builds the template table, atom marks included, from this output.
// Usage: qz_ring_template_keys FILE
#include <cstdint>  // for uint32_t
#include <cstdio>   // for std::fprintf, std::printf
#include <fstream>  // for std::ifstream
#include <memory>   // for std::unique_ptr
#include <sstream>  // for std::istringstream
#include <string>   // for std::string, std::getline
#include <vector>   // for std::vector

#include "chem/depict/qzringtemplatelookup.h"  // for QZChem::QZProbeRingTemplateKeys
#include "chem/model/qzatombase.h"             // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"             // for QZChem::QZBondBase
#include "chem/model/qzgraphmolecule.h"        // for QZChem::QZGraphMolecule
#include "chem/model/qzmolfactory.h"           // for QZChem::QZNewMolBase
#include "chem/model/qzringperception.h"       // for QZChem::QZPerceiveRings
#include "chem/smiles/qzsmilesparse.h"         // for QZChem::QZParseSmiles
#include "chem/smiles/qzsmilestraversal.h"     // for QZChem::QZReorderAtomsSmilesOrder
#include "foundation/qziterhandle.h"           // for QZSystem::QZIterHandle

namespace {

using QZChem::QZAtomBase;
using QZChem::QZBondBase;
using QZChem::QZMolBase;
using QZSystem::QZIterHandle;

bool ReadSkeleton(const std::string& line, QZChem::QZGraphMolecule& mol) {
  const size_t tab = line.find('\t');
  if (tab == std::string::npos) return false;
  QZChem::QZSmilesParseOptions options;
  options.quiet = 1;
  options.skipKekulization = 1;
  if (!QZChem::QZParseSmiles(mol, line.substr(0, tab), options)) return false;
  std::istringstream numbers(line.substr(tab + 1));
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    float xyz[3] = {0.0f, 0.0f, 0.0f};
    if (!(numbers >> xyz[0] >> xyz[1])) return false;
    mol.SetCoords(atom.operator->(), xyz);
  }
  return true;
}

void PrintKey(unsigned long number, const std::string& key, const QZMolBase& mol) {
  std::unique_ptr<QZMolBase> ordered(QZChem::QZNewMolBase(mol, 1));
  if (!QZChem::QZReorderAtomsSmilesOrder(*ordered)) return;
  std::printf("%lu\t%s\t", number, key.c_str());
  std::vector<uint32_t> position(ordered->GetMaxAtomIdx(), 0);
  uint32_t k = 0;
  const char* separator = "";
  for (QZIterHandle<QZAtomBase> atom(ordered->GetAtoms()); atom; ++atom) {
    position[atom->GetIdx()] = k++;
    float xyz[3];
    ordered->GetCoords(atom.operator->(), xyz);
    std::printf("%s%.4f %.4f", separator, xyz[0], xyz[1]);
    separator = " ";
  }
  std::printf("\t");
  separator = "";
  for (QZIterHandle<QZAtomBase> atom(ordered->GetAtoms()); atom; ++atom) {
    std::printf("%s%u", separator, atom->GetAtomicNum());
    separator = " ";
  }
  std::printf("\t");
  separator = "";
  for (QZIterHandle<QZBondBase> bond(ordered->GetBonds()); bond; ++bond) {
    std::printf("%s%u %u", separator, position[bond->GetBgnIdx()], position[bond->GetEndIdx()]);
    separator = " ";
  }
  std::printf("\n");
}

}  // namespace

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
  std::string line;
  for (unsigned long number = 0; std::getline(in, line); ++number) {
    QZChem::QZGraphMolecule mol;
    if (!ReadSkeleton(line, mol)) continue;
    QZChem::QZPerceiveRings(mol);
    std::string key;
    QZChem::QZProbeRingTemplateKeys(mol, key, [&mol, number](const std::string& probeKey) {
      PrintKey(number, probeKey, mol);
      return false;
    });
  }
  return 0;
}
