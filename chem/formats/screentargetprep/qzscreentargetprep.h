// Screen target preparation: the one normal form in which every screen creator counts a target
// molecule (no hydrogen atoms, rings, aromaticity model 2, hybridisation and stereo perceived).
// Installed as the creators' PrepareMolecule when the library loads.
#ifndef QZ_CHEM_FORMATS_SCREENTARGETPREP_QZSCREENTARGETPREP_H
#define QZ_CHEM_FORMATS_SCREENTARGETPREP_QZSCREENTARGETPREP_H

namespace QZChem {

class QZMolBase;

// Removes every hydrogen atom, whatever its charge, isotope or number of neighbours, adding one
// implicit hydrogen to each of its neighbours; an isolated hydrogen leaves nothing.
void QZScreenSuppressHydrogens(QZMolBase& mol);
// Rings, aromaticity under model 2 (unless already recorded), hybridisation, then atom and bond
// stereo unless already perceived. The result of the last step performed: the bond stereo
// perception, or true when there was nothing to do.
bool QZScreenPerceiveTarget(QZMolBase& mol);
// Some atom carries the MDL atom parity 1 or 2.
bool QZScreenHasMDLAtomParity(const QZMolBase& mol);

}  // namespace QZChem

#endif
