// Reads SMILES (the first tab- or blank-separated field of each line) and prints the molecule
// screen of each of a screen type (1, the default, 2 or 3): first one line with the permutation
// table (the bit of every registration index), then per molecule the number of aromatic atoms
// after the screens' preparation and the set bits, as "A BIT BIT ..."; a molecule we cannot read
// prints "-". Usage: qz_molecule_screens SMILES [TYPE].
// tests/chem/search/screencreators/check_rdkit_molecule_screen.py compares the pattern bits with RDKit's
// matches.
#include <cstdint>  // for uint32_t
#include <cstdio>   // for std::fprintf, std::printf
#include <fstream>  // for std::ifstream
#include <memory>   // for std::make_unique, std::unique_ptr
#include <string>   // for std::string, std::getline

#include "chem/model/qzatombase.h"                                            // for QZChem::QZAtomBase
#include "chem/model/qzgraphmolecule.h"                                       // for QZChem::QZGraphMolecule
#include "chem/search/screenbase/qzsubsearchscreen.h"                         // for QZChem::QZSubSearchScreen
#include "chem/search/screencreators/mdl/qzmdlscreencreator.h"                // for the type-2 creator
#include "chem/search/screencreators/mdl/qzmdlscreenpermutation.h"            // for its permutation
#include "chem/search/screencreators/molecule/qzmoleculescreencreator.h"      // for the type-1 creator
#include "chem/search/screencreators/molecule/qzmoleculescreenpermutation.h"  // for its permutation
#include "chem/search/screencreators/smarts/qzsmartsscreencreator.h"          // for the type-3 creator
#include "chem/search/screencreators/smarts/qzsmartsscreenpermutation.h"      // for its permutation
#include "chem/smiles/qzsmilesparse.h"                                        // for QZChem::QZParseSmiles
#include "foundation/qziterhandle.h"                                          // for QZSystem::QZIterHandle

namespace {

using namespace QZChem;

uint32_t AromaticAtoms(const QZMolBase& mol) {
  uint32_t aromatic = 0;
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    aromatic += atom->IsAromatic();
  }
  return aromatic;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string type = argc == 3 ? argv[2] : "1";
  if (argc < 2 || argc > 3 || (type != "1" && type != "2" && type != "3")) {
    std::fprintf(stderr, "usage: %s SMILES [1|2|3]\n", argv[0]);
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::fprintf(stderr, "cannot open %s\n", argv[1]);
    return 1;
  }
  std::unique_ptr<QZSubSearchScreenCreatorBase> made;
  if (type == "2") {
    made = std::make_unique<QZMDLSubSearchScreenCreator>();
    for (int32_t bit : QZMDLScreenPermutation) std::printf("%d ", bit);
  } else if (type == "3") {
    made = std::make_unique<QZSMARTSSubSearchScreenCreator>();
    for (int32_t bit : QZSMARTSScreenPermutation) std::printf("%d ", bit);
  } else {
    made = std::make_unique<QZMoleculeSubSearchScreenCreator>();
    for (int32_t bit : QZMoleculeScreenPermutation) std::printf("%d ", bit);
  }
  std::printf("\n");
  const QZSubSearchScreenCreatorBase& creator = *made;
  QZSmilesParseOptions options;
  options.quiet = 1;
  for (std::string line; std::getline(in, line);) {
    QZGraphMolecule mol;
    if (!QZParseSmiles(mol, line.substr(0, line.find_first_of("\t ")), options) ||
        !creator.PrepareMolecule(mol)) {
      std::printf("-\n");
      continue;
    }
    QZSubSearchScreen screen;
    creator.SetMoleculeBits(screen, mol);
    std::printf("%u", AromaticAtoms(mol));
    for (uint32_t bit = screen.FirstBit(); bit != QZSubSearchScreen::NoBit;
         bit = screen.NextBit(bit)) {
      std::printf(" %u", bit);
    }
    std::printf("\n");
  }
  return 0;
}
