// Tetrahedral atom stereo from the marks an MDL connection table leaves after reading: here the
// atom parities ("MDLAtomParity").
#ifndef QZ_CHEM_FORMATS_MDL_QZMDLMARKSTEREO_H
#define QZ_CHEM_FORMATS_MDL_QZMDLMARKSTEREO_H

namespace QZChem {

class QZMolBase;

// Parity 1 gives Right and 2 gives Left relative to the centre's neighbours in parity order with
// positions by atom index (file order for a molecule as read); centres with other than 3 or 4
// neighbours, and parities 0 and 3, are left alone. Marks the atom stereo as perceived and returns
// the result of that marking.
bool QZMDLStereoFromParity(QZMolBase& mol);

}  // namespace QZChem

#endif
