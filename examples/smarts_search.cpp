// Prints the molecules of a file that hold a SMARTS pattern, with their number of unique matches
// and the atoms of the first match, then how many of the file's molecules matched.
// Usage: smarts_search SMARTS FILE
#include <cstdint>  // for uint32_t
#include <cstdio>   // for std::printf, std::fprintf

#include "api/qzsearch.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s SMARTS FILE\n", argv[0]);
    return 2;
  }
  const QZChem::QZSubSearch search(argv[1]);
  if (search.HasParseError()) {
    std::fprintf(stderr, "the SMARTS \"%s\" does not parse\n", argv[1]);
    return 2;
  }
  QZChem::qzmolistream input;
  if (!input.open(argv[2])) return 1;

  uint32_t molecules = 0;
  uint32_t hits = 0;
  QZChem::QZGraphMol mol;
  while (QZChem::QZReadMoleculeLoop(input, mol)) {
    ++molecules;
    uint32_t matches = 0;
    for (QZSystem::QZIterHandle<QZChem::QZMatchBase> match(search.Match(mol, true)); match;
         ++match) {
      if (!match->IsValid()) continue;
      if (++matches == 1) {
        std::printf("%s: atoms", mol->GetTitle());
        for (QZSystem::QZIterHandle<QZChem::QZAtomMatchPair> pair(match->GetAtoms()); pair; ++pair)
          std::printf(" %u", pair->target->GetIdx() + 1);
      }
    }
    if (matches > 0) {
      ++hits;
      std::printf("  (%u unique matches)\n", matches);
    }
  }
  std::printf("%u of %u molecules match %s\n", hits, molecules, argv[1]);
  return 0;
}
