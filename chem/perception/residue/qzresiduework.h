// The per-atom work record of residue perception, shared by chain tracing, the residue template
// matcher and hetero-group perception, and the small operations they all use on it.
#ifndef QZ_CHEM_PERCEPTION_RESIDUE_QZRESIDUEWORK_H
#define QZ_CHEM_PERCEPTION_RESIDUE_QZRESIDUEWORK_H

#include <cstdint>  // for uint8_t, int32_t, uint32_t

namespace QZChem {

class QZAtomBase;

// One per atom index, zero-filled before use (so it can live in a QZScratchArray).
struct QZResidueAtomWork {
  uint32_t roles;          // candidate backbone roles; 0 for atoms no chain tracing names
  uint32_t code;           // atom-name code, 0 while the atom has none
  int32_t residueNumber;   // 0: in no residue yet; -1: a cap awaiting its number
  char residueName[4];     // three characters and a terminator
  char atomName[5];        // the name of the code, four characters and a terminator
  uint8_t atomicNum;
  char chain;              // 0 while the atom belongs to no chain; a blank for no letter
};

// Neighbours that are not hydrogen, over bonds of non-zero order.
uint32_t QZHeavyDegree(const QZAtomBase& atom);

// Sets the residue name (its first three characters, blank-padded), number and chain letter.
void QZSetWorkResidue(QZResidueAtomWork& work, const char* residueName, int32_t number,
                      char chain);
// Sets the atom code and the name of that code (empty for a code without one).
void QZSetWorkAtomCode(QZResidueAtomWork& work, uint32_t code);

// Gives every atom reachable from start through atoms without a chain letter (start included, over
// every bond, hydrogens too) the residue name, number and chain; an atom that has a chain letter
// stops the fill. work is indexed by atom index and covers the atoms' molecule.
void QZFloodResidue(const QZAtomBase& start, QZResidueAtomWork* work, const char* residueName,
                    int32_t number, char chain);

}  // namespace QZChem

#endif
