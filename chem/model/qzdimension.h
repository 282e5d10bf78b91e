// A molecule's dimension derived from its coordinates: how many axes are used, and whether the
// molecule is flat (2) or not (3).
#ifndef QZ_CHEM_MODEL_QZDIMENSION_H
#define QZ_CHEM_MODEL_QZDIMENSION_H

#include <cstdint>  // for uint32_t

namespace QZChem {

class QZMolBase;

// The number of axes (0 to 3) on which some live atom has a non-zero coordinate. Coordinates are
// read in single precision; NaN counts as zero.
uint32_t QZCountCoordinateDimensions(const QZMolBase& mol);

// 3 when some atom has a non-zero z, else 2 when some atom has a non-zero x or y, else 0 -- except
// that a lone atom at the origin keeps the molecule's stored dimension, since one point cannot
// show whether it was placed in 2D or 3D. NaN counts as zero.
uint32_t QZDetermineDimension(const QZMolBase& mol);

// Whether mol has two or more atoms and all of them sit on one point (at the origin, as a file
// written from a molecule without coordinates has them): such coordinates show no geometry, so no
// stereo or bond may be perceived from them. Single precision, as above.
bool QZCoordinatesCoincide(const QZMolBase& mol);

// Stores QZDetermineDimension(mol) with SetDimension and returns that call's result.
bool QZSetDimensionFromCoords(QZMolBase& mol);

}  // namespace QZChem

#endif
