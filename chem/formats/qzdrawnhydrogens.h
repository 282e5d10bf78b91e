// The hydrogens PDB and mmCIF files keep of a drawn molecule: they have no hydrogen counts, only
// hydrogen atoms and the formal charges from which a reader completes the rest.
#ifndef QZ_CHEM_FORMATS_QZDRAWNHYDROGENS_H
#define QZ_CHEM_FORMATS_QZDRAWNHYDROGENS_H

namespace QZChem {

class QZMolBase;

// For a drawn molecule (no residue records, so its hydrogen counts are its chemistry rather than a
// reader's guess), makes the implicit hydrogens explicit on every atom whose count a reader would
// not give back: it completes the octet of each atom's stated charged state
// (QZGetChargedStateImplicitHCount), which a halogen, a metal or silicon has none of, so HCl's
// hydrogen would be lost. In 3D the new hydrogens are placed. True when some were made.
bool QZMakeDrawnMoleculeHydrogensExplicit(QZMolBase& mol);

}  // namespace QZChem

#endif
