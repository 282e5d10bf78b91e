// Stereo from 3D coordinates, derived before a writer that records stereo writes a molecule.
#ifndef QZ_CHEM_FORMATS_QZWRITESTEREO_H
#define QZ_CHEM_FORMATS_QZWRITESTEREO_H

namespace QZChem {

class QZMolBase;

// Only for 3D molecules: the stereocentres (perceived again with resetChiral), then cis/trans and
// tetrahedral stereo from the coordinates; a problem of either is a warning naming caller and the
// molecule's title.
void QZPrepareStereoForWrite(QZMolBase& mol, bool resetChiral, const char* caller);

}  // namespace QZChem

#endif
