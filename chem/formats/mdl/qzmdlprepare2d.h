// The 2D drawing that MDL (and other 2D) output needs before its wedges are chosen: a molecule
// without usable coordinates is laid out anew with its stereo depiction checked and repaired, or
// a 2D molecule gets positions for its explicit hydrogens; stereo the drawing still contradicts is
// cleared, or the coordinates are given up; then wedge and hash marks are chosen.
#ifndef QZ_CHEM_FORMATS_MDL_QZMDLPREPARE2D_H
#define QZ_CHEM_FORMATS_MDL_QZMDLPREPARE2D_H

namespace QZChem {

class QZMolBase;

// With stereoHydrogens and exactly two coordinate axes in use only the explicit hydrogens are
// placed; otherwise the depiction pass lays the molecule out. Then, with clearMisleading, the atom
// and bond stereo the drawing contradicts is cleared with a warning naming the count; without it,
// a drawing that contradicts any stereo loses its coordinates (dimension 0, all zero, no marks)
// and nothing more is done. Last the wedge and hash marks are chosen from the stereo.
void QZPrepare2DCoordinates(QZMolBase& mol, bool clearMisleading, bool stereoHydrogens);

// The warning of a writer that lays out afresh a molecule of dimension 0 whose coordinates are
// not all zero: the code that made them forgot to set its dimension.
void QZWarnLayoutOfZeroDimensionCoordinates();

}  // namespace QZChem

#endif
