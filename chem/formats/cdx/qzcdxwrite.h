// The CDX writer: one molecule as one ChemDraw CDX document of one page holding one fragment, its
// atoms as nodes and its bonds, with the wedges and hashes of a 2D drawing.
#ifndef QZ_CHEM_FORMATS_CDX_QZCDXWRITE_H
#define QZ_CHEM_FORMATS_CDX_QZCDXWRITE_H

namespace QZChem {

class QZMolBase;
class qzmolostream;

// The document: header, CreationProgram "QZChem", the title as Name (when there is one),
// BondLength 30 points, then the page and fragment. A 2D molecule is written with its y values
// mirrored (CDX's y axis points down), other molecules as 3D nodes. False, writing nothing, for a
// molecule without atoms (with a warning) and when the output fails.
bool QZWriteCDXFile(qzmolostream& oms, const QZMolBase& mol);

}  // namespace QZChem

#endif
