// The dictionary of common hetero groups (buffer molecules, cofactors, small anions) that residue
// perception recognises by their heavy-atom skeleton.
#ifndef QZ_CHEM_PERCEPTION_RESIDUE_QZHETEROGROUPTABLE_H
#define QZ_CHEM_PERCEPTION_RESIDUE_QZHETEROGROUPTABLE_H

#include <cstdint>  // for uint32_t

namespace QZChem {

struct QZHeteroGroup {
  const char* residueName;  // three characters
  // The hydrogen-free skeleton as SMILES with every bond single, as the toolkit's SMILES writer
  // gives it: elements outside the organic subset, and atoms whose bond count is not a normal
  // valence of their element, are written in brackets.
  const char* skeleton;
  // Four characters per atom, in the order in which the skeleton text lists its atoms.
  const char* atomNames;
};

constexpr uint32_t QZNumHeteroGroups = 21;
// In lookup order; no skeleton occurs twice, so the order decides nothing but the cost.
extern const QZHeteroGroup QZHeteroGroupTable[QZNumHeteroGroups];

}  // namespace QZChem

#endif
