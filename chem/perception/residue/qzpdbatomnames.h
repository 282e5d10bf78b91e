// PDB atom names: hydrogens named after the heavy atom that carries them (" HB2", "HG12", " H1 "),
// element-and-number names, and names for atoms that still have none.
#ifndef QZ_CHEM_PERCEPTION_RESIDUE_QZPDBATOMNAMES_H
#define QZ_CHEM_PERCEPTION_RESIDUE_QZPDBATOMNAMES_H

#include <cstdint>  // for uint32_t

namespace QZChem {

class QZAtomBase;
class QZMolBase;

// Counts each hydrogen for its first neighbour (unless that is a hydrogen) and names the hydrogens
// of every counted heavy atom. False when some heavy atom had more than nine hydrogens to number
// (reported as a warning: input data must not end the process); the molecule stays valid.
bool QZNameHydrogens(QZMolBase& mol);
// Names the hydrogens of a heavy atom whose total hydrogen count is above 0; false as above.
bool QZNameAtomHydrogens(QZAtomBase& atom);
// Gives each hydrogen neighbour of heavy its residue and a name, count being the hydrogens to
// number. More than nine: reported as a warning, the rest keep their names and residues, false.
bool QZNameHeavyAtomHydrogens(QZAtomBase& heavy, uint32_t count);
// Writes an element-and-number name ("C12 ", "CL5 ", " UNK") and its terminator into buffer;
// number 0 means the atom's index + 1.
void QZMakeElementAtomName(const QZAtomBase& atom, char buffer[5], uint32_t number);
// Names every atom whose name is empty, by element and a counter per residue.
void QZNameUnnamedAtoms(QZMolBase& mol);

}  // namespace QZChem

#endif
