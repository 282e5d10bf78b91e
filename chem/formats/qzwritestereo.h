// Stereo from 3D coordinates, derived before a writer that records stereo writes a molecule, and
// the stereo a writer that keeps it only in 3D coordinates would lose.
#ifndef QZ_CHEM_FORMATS_QZWRITESTEREO_H
#define QZ_CHEM_FORMATS_QZWRITESTEREO_H

namespace QZChem {

class QZAtomBase;
class QZMolBase;

// Only for 3D molecules: the stereocentres (perceived again with resetChiral), then cis/trans and
// tetrahedral stereo from the coordinates; a problem of either is a warning naming caller and the
// molecule's title.
void QZPrepareStereoForWrite(QZMolBase& mol, bool resetChiral, const char* caller);

// The first atom of mol, in atom order, with tetrahedral stereo that coordinates without depth
// cannot show: the first atom that has the stereo and can carry it (QZGetTetrahedralStereoAtoms,
// told on a copy: a mark on an atom that is no stereocentre says nothing a reader could lose) and,
// in a molecule that is 3D by its coordinates (QZDetermineDimension), lies flat among its
// neighbours (QZCoordinatesShowTetrahedralHand); or null.
const QZAtomBase* QZFindStereoAtomWithoutDepth(const QZMolBase& mol);

}  // namespace QZChem

#endif
