// Reading and writing XYZ records: an atom count line, a title line and one line per atom with an
// element, three coordinates and an optional partial charge.
#ifndef QZ_CHEM_FORMATS_XYZ_QZXYZ_H
#define QZ_CHEM_FORMATS_XYZ_QZXYZ_H

namespace QZChem {

class QZMolBase;
class qzmolistream;
class qzmolostream;

// One record into mol, with dimension 3 and no bonds (the read dispatch perceives them). False,
// without a message and keeping the atoms read so far, for a count line that is no unsigned
// number, a missing title or atom line, an atom line of fewer than four fields or coordinates that
// are no numbers. An element field that is neither a symbol nor an atomic number becomes the atom's
// name, with atomic number 0.
bool QZReadXYZ(qzmolistream& ims, QZMolBase& mol);
// One record of mol's atoms; the charge column only when some partial charge is not 0; symbols or
// atomic numbers as labels; coordinates "%23.18f" or "%10.5f".
void QZWriteXYZ(qzmolostream& oms, const QZMolBase& mol, bool writeCharges, bool writeSymbols,
                bool doublePrecision);

}  // namespace QZChem

#endif
