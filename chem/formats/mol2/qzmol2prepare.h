// The steps that prepare a molecule for the MOL2 writer, each chosen by an output flavor bit:
// Tripos atom and bond type texts, unique atom names, and atoms in residue order.
#ifndef QZ_CHEM_FORMATS_MOL2_QZMOL2PREPARE_H
#define QZ_CHEM_FORMATS_MOL2_QZMOL2PREPARE_H

namespace QZChem {

class QZMolBase;

// Every atom's type text becomes the name of its perceived Tripos type ("Du" for none); false
// when some atom got none (true for a molecule without atoms).
bool QZAssignTriposAtomTypeNames(QZMolBase& mol);
// Every bond's type text: "ar" for aromatic bonds, "am" for an amide C-N single bond, else the
// order as a digit, "du" for order 0.
void QZAssignTriposBondTypeNames(QZMolBase& mol);
// Every atom is named by its element symbol and a count per element ("C1", "C2", "O1"); lone
// pairs "Lp1", ..., other atoms without an element "Du1", ...
void QZAssignUniqueAtomNames(QZMolBase& mol);
// A stable sort of the atoms: atoms with residue data first, by model, chain (the blank chain
// " " last), residue number and insertion code.
void QZOrderAtomsForMOL2(QZMolBase& mol);

}  // namespace QZChem

#endif
