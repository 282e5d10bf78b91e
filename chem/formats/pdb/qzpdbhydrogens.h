// The hydrogens a PDB file keeps of a molecule: it has no hydrogen counts, only hydrogen atoms.
#ifndef QZ_CHEM_FORMATS_PDB_QZPDBHYDROGENS_H
#define QZ_CHEM_FORMATS_PDB_QZPDBHYDROGENS_H

namespace QZChem {

class QZMolBase;

// Whether a file of mol's atoms would read back without some of its implicit hydrogens: a reader
// counts hydrogens only where some carbon lacks them (QZPerceiveAfterPDBRead), so a molecule that
// has hydrogen atoms, no carbon with implicit ones and another atom with some (the P-H of a
// phosphite beside the carbons' hydrogen atoms) would lose those. The writer makes them atoms.
bool QZPDBLosesImplicitHydrogens(const QZMolBase& mol);

}  // namespace QZChem

#endif
