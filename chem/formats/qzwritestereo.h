// Stereo from 3D coordinates, derived before a writer that records stereo writes a molecule, and
// the stereo a writer that keeps it only in coordinates would lose or add.
#ifndef QZ_CHEM_FORMATS_QZWRITESTEREO_H
#define QZ_CHEM_FORMATS_QZWRITESTEREO_H

namespace QZChem {

class QZAtomBase;
class QZBondBase;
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

// The first bond of mol, in bond order, that has no cis/trans stereo while its coordinates show
// one (QZ3DToBondStereo, told on a copy with the stereogenic bonds perceived again): a writer that
// keeps stereo only in coordinates cannot say that the bond's is unspecified. Null for a molecule
// whose coordinates coincide (no stereo to show) or without such a bond.
const QZBondBase* QZFindUnspecifiedStereoBondTheCoordinatesShow(const QZMolBase& mol);

}  // namespace QZChem

#endif
