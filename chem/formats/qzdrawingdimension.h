// The dimension of a molecule read from a format that stores coordinates but no dimension
// (MacroModel, MOL2): a record whose z are all 0 is a drawing.
#ifndef QZ_CHEM_FORMATS_QZDRAWINGDIMENSION_H
#define QZ_CHEM_FORMATS_QZDRAWINGDIMENSION_H

namespace QZChem {

class QZMolBase;

// The dimension from the coordinates (QZSetDimensionFromCoords): read as 3D, the flat coordinates
// of a drawing would give tetrahedral stereo it never had. A drawing's double bonds show their
// cis/trans stereo, as a 2D molfile's do; the atoms' integer types, which the stereocentre
// perception behind it uses for its symmetry classes, are kept as the reader set them.
void QZSetDimensionOfReadCoordinates(QZMolBase& mol);

}  // namespace QZChem

#endif
