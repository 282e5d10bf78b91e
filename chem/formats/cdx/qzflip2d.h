// The y mirror of 2D drawings in CDX files, whose y axis points down: both the reader and the
// writer turn the y values about their mean.
#ifndef QZ_CHEM_FORMATS_CDX_QZFLIP2D_H
#define QZ_CHEM_FORMATS_CDX_QZFLIP2D_H

namespace QZChem {

class QZMolBase;

// Only for a 2D molecule with atoms: every y becomes (S + S) / n - y in single precision, S the
// float sum of the y values in atom order and n the number of atoms; x and z stay. The
// coordinates go back in single precision.
void QZFlip2DYCoords(QZMolBase& mol);

// The same mirror into coords, three floats per atom index up to mol.GetMaxAtomIdx(), leaving the
// molecule as it is (the writer mirrors what it writes); false when the coordinates cannot be had.
bool QZGetFlipped2DYCoords(const QZMolBase& mol, float* coords);

}  // namespace QZChem

#endif
