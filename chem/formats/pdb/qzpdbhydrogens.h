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

// Makes atoms of the implicit hydrogens that a reader would not count again, as the PDB writer
// does before it writes (placed in 3D): those of an atom without bonds whose count differs from
// the one a reader gives it alone (ammonia would read back as ammonium, borane as bare boron; no
// CONECT record can name such an atom, its N-H bonds can), those of a drawn molecule that a reader
// would not complete from charges (QZMakeDrawnMoleculeHydrogensExplicit), and then, where
// QZPDBLosesImplicitHydrogens, every other. True when some were made.
bool QZPDBMakeHydrogensExplicit(QZMolBase& mol);

}  // namespace QZChem

#endif
