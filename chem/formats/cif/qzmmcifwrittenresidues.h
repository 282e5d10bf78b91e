// Residues that an mmCIF file cannot tell apart: an atom-site row shows a residue by model, chain,
// number, insertion code and name, as the writer cleans them, and a reader (gemmi's connection
// lookup too) takes rows that show the same as one residue.
#ifndef QZ_CHEM_FORMATS_CIF_QZMMCIFWRITTENRESIDUES_H
#define QZ_CHEM_FORMATS_CIF_QZMMCIFWRITTENRESIDUES_H

#include "chem/formats/cif/qzmmcifresidueatoms.h"  // for QZChem::QZEditableAtomsByResidue

namespace QZChem {

class QZMolBase;

// Gives the atoms of each residue record that is shown as an earlier one is (records that differ
// in a padding blank, in a byte the writer cleans, or in a field no row shows apart: fragment,
// entity, subchain) the residue fields of that earlier record, each atom keeping its own site
// fields; one warning for the molecule names the first such pair. A bond between them is then
// written as a link between atoms of one residue, which a reader finds.
// residues: the molecule's (QZCollectEditableAtomsByResidue). True when some atom took another
// record's fields: residues then no longer groups the atoms as they are.
bool QZMergeResiduesWrittenAlike(QZMolBase& mol, const QZEditableAtomsByResidue& residues);

}  // namespace QZChem

#endif
