// Residue perception: residue records and PDB atom names for every atom, from the bond graph
// alone (protein and nucleic-acid chains with their caps, side chains and bases, common hetero
// groups, ions and waters, and "UNL" for the rest), then the conventional atom order and serials.
#ifndef QZ_CHEM_PERCEPTION_RESIDUE_QZRESIDUEPERCEPTION_H
#define QZ_CHEM_PERCEPTION_RESIDUE_QZRESIDUEPERCEPTION_H

#include <cstdint>  // for uint32_t

namespace QZChem {

class QZMolBase;

// Replaces the residue record and name of every atom and reorders the atoms by residue.
// keepFlags (QZKeepResidue bits of qzresidueperceptionrecords.h) keeps fields of records that
// atoms already carry; writers pass QZKeepResidue::All or 0. Coordinates only break one tie.
void QZPerceiveResidues(QZMolBase& mol, uint32_t keepFlags);

}  // namespace QZChem

#endif
