// Reads SMARTS patterns (one per line) and SMILES (the first tab- or blank-separated field of each
// line) and prints, per molecule, a line "A" followed by the number of aromatic atoms of our
// reading (or "A -" when it cannot be read); then per pattern one line with, for that molecule,
// the count of all matches, of unique matches and the single-match verdict (0 or 1), each search
// limited to LIMIT stored matches. The hydrogen atoms our reading makes for bracket hydrogens of
// stereo centres are folded back into hydrogen counts first, as the peers keep them implicit.
// Usage: qz_subsearch_counts PATTERNS SMILES LIMIT. tests/chem/match/check_rdkit_counts.py
// compares its output with RDKit and Open Babel.
#include <cstdint>  // for uint32_t
#include <cstdio>   // for std::fprintf, std::printf
#include <cstdlib>  // for std::strtoul
#include <fstream>  // for std::ifstream
#include <memory>   // for std::unique_ptr
#include <string>   // for std::string, std::getline
#include <vector>   // for std::vector

#include "chem/match/qzmatch.h"              // for QZChem::QZMatchBase
#include "chem/match/qzsubsearch.h"          // for QZChem::QZSubSearch
#include "chem/model/qzatombase.h"           // for QZChem::QZAtomBase
#include "chem/model/qzgraphmolecule.h"      // for QZChem::QZGraphMolecule
#include "chem/perception/qzhydrogenfold.h"  // for QZChem::QZFoldHydrogensIntoCounts
#include "chem/smiles/qzsmilesparse.h"       // for QZChem::QZParseSmiles
#include "foundation/qziterhandle.h"         // for QZSystem::QZIterHandle

namespace {

std::vector<std::string> Lines(const char* path) {
  std::ifstream in(path);
  if (!in) {
    std::fprintf(stderr, "cannot open %s\n", path);
    std::exit(1);
  }
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

uint32_t Count(const QZChem::QZSubSearch& search, const QZChem::QZMolBase& mol, bool unique) {
  uint32_t count = 0;
  for (QZSystem::QZIterHandle<QZChem::QZMatchBase> match(search.Match(mol, unique)); match;
       ++match) {
    ++count;
  }
  return count;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s PATTERNS SMILES LIMIT\n", argv[0]);
    return 2;
  }
  const auto limit = static_cast<uint32_t>(std::strtoul(argv[3], nullptr, 10));
  std::vector<std::unique_ptr<QZChem::QZSubSearch>> searches;
  for (const std::string& pattern : Lines(argv[1])) {
    searches.push_back(std::make_unique<QZChem::QZSubSearch>(pattern.c_str()));
    searches.back()->SetMaxMatches(limit);
  }
  QZChem::QZSmilesParseOptions options;
  options.quiet = 1;
  for (const std::string& line : Lines(argv[2])) {
    QZChem::QZGraphMolecule mol;
    if (!QZChem::QZParseSmiles(mol, line.substr(0, line.find_first_of("\t ")), options)) {
      std::printf("A -\n");
      continue;
    }
    QZChem::QZFoldHydrogensIntoCounts(mol, false, false, true);
    uint32_t aromatic = 0;
    for (QZSystem::QZIterHandle<QZChem::QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
      aromatic += atom->IsAromatic();
    }
    std::printf("A %u\n", aromatic);
    for (const auto& search : searches) {
      std::printf("%u %u %d\n", Count(*search, mol, false), Count(*search, mol, true),
                  search->SingleMatch(mol) ? 1 : 0);
    }
  }
  return 0;
}
