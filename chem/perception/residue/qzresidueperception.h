// Residue perception: residue records and PDB atom names for every atom, from the bond graph
// alone (protein and nucleic-acid chains with their caps, side chains and bases, common hetero
// groups, ions and waters, and "UNL" for the rest), then the conventional atom order and serials.
#ifndef QZ_CHEM_PERCEPTION_RESIDUE_QZRESIDUEPERCEPTION_H
#define QZ_CHEM_PERCEPTION_RESIDUE_QZRESIDUEPERCEPTION_H

#include <cstdint>  // for uint32_t

namespace QZChem {

class QZMolBase;

// What perception makes of a connected part that chain tracing names only in part, and of a
// single atom whose hydrogens are not those of the ion or water it resembles.
enum class QZPartialResidues {
  // The recognised residues stay; the rest of the part becomes "UNK" and "UNL" beside them.
  KeepRecognised,
  // The part is one hetero group (a dictionary group or "UNL"), the atom "UNL": how a drawn
  // molecule without residue records is written, so that no reader rebuilds it as residues.
  OneLigand,
};

// Replaces the residue record and name of every atom and reorders the atoms by residue.
// keepFlags (QZKeepResidue bits of qzresidueperceptionrecords.h) keeps fields of records that
// atoms already carry; writers pass QZKeepResidue::All or 0. Coordinates only break one tie.
void QZPerceiveResidues(QZMolBase& mol, uint32_t keepFlags,
                        QZPartialResidues partial = QZPartialResidues::KeepRecognised);

}  // namespace QZChem

#endif
