// The ring-atom classes of aromaticity perception (which kind of ring atom an atom is, 0 to 30)
// and the electron table that gives, per aromaticity model, the pi electrons of each class.
#ifndef QZ_CHEM_PERCEPTION_QZAROMATICCLASSES_H
#define QZ_CHEM_PERCEPTION_QZAROMATICCLASSES_H

#include <cstdint>  // for uint8_t, uint32_t

namespace QZChem {

class QZAtomBase;

constexpr uint32_t QZNumAromaticAtomClasses = 31;
// An electron value that keeps the atom out of every aromatic ring.
constexpr uint8_t QZAromaticExcluded = 3;

// Rows are models 1 to 5, columns classes 0 to 30; entries are 0, 1 or 2 pi electrons, or
// QZAromaticExcluded.
extern const uint8_t QZAromaticElectronTable[5][QZNumAromaticAtomClasses];

// The class of a ring atom of degree at most 3 (implicit hydrogens counted) from its element,
// formal charge, valence, degree and double bonds, or 0 when it cannot be aromatic (not in a ring,
// degree above 3, charge outside -1 to +1, or no matching kind). Reads the ring flags as they
// stand.
uint32_t QZGetAromaticAtomClass(const QZAtomBase& atom);

// The table entry for a model from 1 to 5 and a class below QZNumAromaticAtomClasses; excluded
// for anything else.
uint8_t QZGetAromaticElectrons(uint32_t model, uint32_t atomClass);

}  // namespace QZChem

#endif
