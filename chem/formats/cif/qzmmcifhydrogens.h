// The hydrogens an mmCIF file keeps of a molecule: it has no hydrogen counts, only hydrogen atoms
// and the formal charges from which the reader completes the rest.
#ifndef QZ_CHEM_FORMATS_CIF_QZMMCIFHYDROGENS_H
#define QZ_CHEM_FORMATS_CIF_QZMMCIFHYDROGENS_H

namespace QZChem {

class QZMolBase;

// Makes the implicit hydrogens explicit on every atom whose count the reader would not give back:
// it completes the octet of each atom's stated charged state (QZGetChargedStateImplicitHCount),
// which a halogen, a metal or silicon has none of, so HCl's hydrogen would be lost. In 3D the new
// hydrogens are placed. True when some were made.
bool QZMakeUnstatedMMCIFHydrogensExplicit(QZMolBase& mol);

}  // namespace QZChem

#endif
