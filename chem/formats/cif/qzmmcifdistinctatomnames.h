// Atom names that tell the atoms of each residue apart, which mmCIF needs: a chemical component's
// atoms and bonds, and the connections between residues, name an atom by its residue and name.
#ifndef QZ_CHEM_FORMATS_CIF_QZMMCIFDISTINCTATOMNAMES_H
#define QZ_CHEM_FORMATS_CIF_QZMMCIFDISTINCTATOMNAMES_H

#include "chem/formats/cif/qzmmcifresidueatoms.h"  // for QZChem::QZEditableAtomsByResidue

namespace QZChem {

// Gives each atom whose name is empty, or repeats the name of an earlier atom of its residue and
// alternate location, a new name: its element symbol in capitals ("X" without one) and a number,
// counted on through the residue, that makes a name no atom of the residue has. The other names
// stay. residues: the molecule's atoms by residue (QZCollectEditableAtomsByResidue).
void QZMakeAtomNamesDistinct(const QZEditableAtomsByResidue& residues);

}  // namespace QZChem

#endif
