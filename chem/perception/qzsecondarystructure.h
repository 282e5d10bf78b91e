// Protein secondary structure from backbone geometry: helices, turns and beta strands grouped into
// sheets, stored per residue in the SecondaryStructure field of the atoms' residue records.
#ifndef QZ_CHEM_PERCEPTION_QZSECONDARYSTRUCTURE_H
#define QZ_CHEM_PERCEPTION_QZSECONDARYSTRUCTURE_H

#include <cstdint>  // for uint32_t

namespace QZChem {

class QZMolBase;

// The packed value: type code in bits 0-7, helix, turn or sheet serial in bits 8-23, strand number
// within the sheet in bits 24-31. Type codes: 9, 10, 12 helices of 3-, 4- and 5-turns (plus 128
// when left-handed); 17, 18, 20 turns; 32 strand, 96 strand running opposite to the sheet's first.
int QZPackResidueCode(uint32_t type, uint32_t serial, uint32_t strand);

// Returns true at once when the molecule already has secondary structure (perceived bit
// QZPerceived::SecondaryStructure) and force is false. Otherwise works on a copy with polar
// hydrogens placed; when some residue gets a structure, every residue's value is written (0 for
// none), the bit is set and the result is true. False, with the molecule unchanged, when nothing
// was found (no C-alpha atoms, no hydrogen bonds).
bool QZPerceiveSecondaryStructure(QZMolBase& mol, bool force);

}  // namespace QZChem

#endif
