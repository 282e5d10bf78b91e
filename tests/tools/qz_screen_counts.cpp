// Reads SMILES (the first tab- or blank-separated field of each line) and prints, per molecule, one
// line of molecule-side screen counts as NAME=VALUE fields, the first being the number of aromatic
// atoms of our reading (A); a molecule we cannot read prints "-". Hydrogen atoms our reading makes
// for bracket hydrogens of stereo centres are folded back into hydrogen counts first, as RDKit keeps
// them implicit. Usage: qz_screen_counts SMILES. tests/chem/search/screencreators/check_rdkit_screen_counts.py
// compares its output with RDKit.
#include <cstdint>  // for uint32_t
#include <cstdio>   // for std::fprintf, std::printf
#include <fstream>  // for std::ifstream
#include <string>   // for std::string, std::getline, std::to_string

#include "chem/model/qzatombase.h"                                // for QZChem::QZAtomBase
#include "chem/model/qzgraphmolecule.h"                           // for QZChem::QZGraphMolecule
#include "chem/model/qzringperception.h"                          // for QZChem::QZPerceiveRings
#include "chem/perception/qzhydrogenfold.h"                       // for QZChem::QZFoldHydrogensIntoCounts
#include "chem/search/screencreators/qzscreenelementmasks.h"      // for QZChem::QZScreenNOElementSet
#include "chem/search/screencreators/qzscreenfragmentcounters.h"  // for the fragment counts
#include "chem/search/screencreators/qzscreenside.h"              // for QZChem::QZScreenSide
#include "chem/smiles/qzsmilesparse.h"                            // for QZChem::QZParseSmiles
#include "foundation/qziterhandle.h"                              // for QZSystem::QZIterHandle

namespace {

using namespace QZChem;

void Field(const std::string& name, uint32_t value) { std::printf(" %s=%u", name.c_str(), value); }

void PrintCounts(const QZMolBase& mol) {
  uint32_t aromatic = 0;
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    aromatic += atom->IsAromatic();
  }
  std::printf("A=%u", aromatic);
  for (uint32_t e : {6u, 7u, 8u, 16u, 17u}) {
    const std::string n = std::to_string(e);
    Field("element" + n, QZScreenSide::Molecule(mol).Element(e));
    Field("aromatic" + n, QZScreenSide::Molecule(mol).AromaticElement(e));
    Field("ring" + n, QZScreenSide::Molecule(mol).RingElement(e));
    for (uint32_t h = 0; h <= 3; ++h) {
      Field("hcount" + n + "_" + std::to_string(h), QZScreenSide::Molecule(mol).ElementHCount(e, h));
    }
    for (uint32_t c = 1; c <= 4; ++c) {
      Field("connections" + n + "_" + std::to_string(c), QZScreenSide::Molecule(mol).ElementConnections(e, c));
      Field("degree" + n + "_" + std::to_string(c), QZScreenSide::Molecule(mol).ElementDegree(e, c));
    }
    for (int q : {-1, 1}) {
      Field("charge" + n + "_" + std::to_string(q), QZScreenSide::Molecule(mol).ChargedAtoms(q, e));
    }
  }
  Field("triple", QZScreenSide::Molecule(mol).TripleBonds());
  Field("halides", QZScreenSide::Molecule(mol).Halides());
  Field("charged", QZScreenSide::Molecule(mol).AnyChargedAtoms());
  Field("chain", QZScreenSide::Molecule(mol).ChainBonds(0, 0, 0));
  Field("chainCN", QZScreenSide::Molecule(mol).ChainBonds(0, 6, 7));
  Field("adjacentNO", QZScreenSide::Molecule(mol).AdjacentElementPairs(QZScreenNOElementSet(),
                                                        QZScreenNOElementSet()));
  Field("ringsystem", QZScreenLargestRingSystemSize(mol));
  Field("carbonfragment", QZScreenSide::Molecule(mol).LargestCarbonFragment());
  Field("ringcarbonfragment", QZScreenSide::Molecule(mol).LargestRingCarbonFragment());
  for (uint32_t n = 1; n <= 2; ++n) {
    for (uint32_t k = 1; k <= 3; ++k) {
      Field("nearnoncarbon" + std::to_string(k) + "_" + std::to_string(n),
            QZScreenCountAtLeast(QZScreenSide::Molecule(mol).NonCarbonNearEachAtom(n), k));
    }
    Field("nearring7_" + std::to_string(n), QZScreenSide::Molecule(mol).ElementNearRingAtoms(7, 1, n));
  }
  QZScreenHistogram histogram;
  Field("histogram", QZScreenNearAtomHistogram(mol, histogram, 2, QZSystem::QZIsTrue<QZAtomBase>()));
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s SMILES\n", argv[0]);
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::fprintf(stderr, "cannot open %s\n", argv[1]);
    return 1;
  }
  QZSmilesParseOptions options;
  options.quiet = 1;
  for (std::string line; std::getline(in, line);) {
    QZGraphMolecule mol;
    if (!QZParseSmiles(mol, line.substr(0, line.find_first_of("\t ")), options)) {
      std::printf("-\n");
      continue;
    }
    QZFoldHydrogensIntoCounts(mol, false, false, true);
    QZPerceiveRings(mol);
    PrintCounts(mol);
  }
  return 0;
}
