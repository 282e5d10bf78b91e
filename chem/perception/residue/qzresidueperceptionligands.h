// Whole ligands for drawn molecules: a connected part in which chain tracing names only some
// atoms (a glycine backbone inside a drug, its rings left "UNK") goes back to hetero-group
// perception as one group, and a single atom whose hydrogens do not make the ion, element or
// water it was named after (HCl's chlorine, ammonia's nitrogen) becomes "UNL". A reader that
// rebuilds a named residue's bonds from its component would otherwise make another molecule.
#ifndef QZ_CHEM_PERCEPTION_RESIDUE_QZRESIDUEPERCEPTIONLIGANDS_H
#define QZ_CHEM_PERCEPTION_RESIDUE_QZRESIDUEPERCEPTIONLIGANDS_H

namespace QZChem {

class QZMolBase;
struct QZResidueAtomWork;

// After chain tracing, side chains, bases and their floods: clears the work records of every
// connected part (over all bonds) that has a chain atom and a heavy atom of a "UNK" or "UNL"
// residue, so that hetero-group perception takes the part as one group.
void QZReleasePartialPolymers(const QZMolBase& mol, QZResidueAtomWork* work);

// After hetero-group perception: renames to "UNL" each single-atom residue whose atom carries
// other hydrogens than its name says (none for an ion or element, four for "CH4", "NH4" and
// "PH4", none or two for "HOH"); hydrogens bonded only to hydrogens join the first one's residue.
void QZRenameIncompleteSingleAtoms(const QZMolBase& mol, QZResidueAtomWork* work);

}  // namespace QZChem

#endif
