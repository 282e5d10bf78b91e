// The molecules of a SMILES file for the bench programs that time work on molecules in memory.
#ifndef QZ_BENCH_QZBENCHMOLECULES_H
#define QZ_BENCH_QZBENCHMOLECULES_H

#include <cstdio>   // for std::fprintf
#include <fstream>  // for std::ifstream
#include <memory>   // for std::unique_ptr
#include <string>   // for std::string, std::getline
#include <vector>   // for std::vector

#include "chem/formats/smiles/qzsmilesline.h"  // for QZChem::QZSmilesToMolecule
#include "chem/model/qzgraphmolecule.h"  // for QZChem::QZGraphMolecule

namespace QZBench {

using Molecules = std::vector<std::unique_ptr<QZChem::QZGraphMolecule>>;

// One molecule per line, from the line's first tab- or blank-separated field (a SMILES that does
// not parse gives the molecule the parser leaves). False, after saying so, when the file won't open.
inline bool ReadSmilesMolecules(const char* path, Molecules& mols) {
  std::ifstream in(path);
  if (!in) {
    std::fprintf(stderr, "cannot open %s\n", path);
    return false;
  }
  for (std::string line; std::getline(in, line);) {
    mols.emplace_back(new QZChem::QZGraphMolecule);
    QZChem::QZSmilesToMolecule(*mols.back(), line.substr(0, line.find_first_of("\t ")));
  }
  return true;
}

}  // namespace QZBench

#endif
