// Heavy-atom skeletons as element-labelled graphs of at most 64 atoms with single bonds, and the
// reading of the small SMILES subset in which the hetero-group dictionary writes them.
#ifndef QZ_CHEM_PERCEPTION_RESIDUE_QZSKELETONGRAPH_H
#define QZ_CHEM_PERCEPTION_RESIDUE_QZSKELETONGRAPH_H

#include <cstdint>  // for uint32_t, uint64_t
#include <vector>   // for std::vector

namespace QZChem {

// Bit j of adjacency[i] says that atoms i and j are bonded; the bond relation is symmetric and
// has no loops.
struct QZSkeletonGraph {
  static constexpr uint32_t MaxAtoms = 64;

  std::vector<uint32_t> elements;  // atomic number by atom
  std::vector<uint64_t> adjacency;

  uint32_t NumAtoms() const { return static_cast<uint32_t>(elements.size()); }
  uint32_t NumBonds() const;
  // Appends an atom and returns its index; atoms from MaxAtoms on cannot be bonded.
  uint32_t AddAtom(uint32_t atomicNumber);
  // False (and nothing changes) for a loop, a repeated bond or an index out of range or not below
  // MaxAtoms.
  bool AddBond(uint32_t first, uint32_t second);
};

// Reads bracket atoms holding only an element symbol ("[C]", "[Fe]"), the bare organic atoms B C
// N O P S F Cl Br I, branches, single-digit ring closures and "-" bonds. Atoms are numbered in the
// order the text lists them; every bond is single. False, with graph unspecified, for any other
// syntax, an unknown element, an unclosed ring or branch, or more than MaxAtoms atoms.
bool QZParseSkeletonSmiles(const char* text, QZSkeletonGraph& graph);

}  // namespace QZChem

#endif
