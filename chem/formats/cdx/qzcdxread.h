// The CDX reader: one ChemDraw CDX document into one molecule, all atoms and bonds of all its
// fragments, with 2D or 3D coordinates, charges, isotopes, hydrogen counts, wedges and CIP labels.
#ifndef QZ_CHEM_FORMATS_CDX_QZCDXREAD_H
#define QZ_CHEM_FORMATS_CDX_QZCDXREAD_H

#include <cstdint>  // for uint32_t

namespace QZChem {

class QZCDXInput;
class QZMolBase;
class qzmolistream;

// The next document of the stream into mol (cleared) with the CDX input flavor word
// (QZIFlavor::CDX); false without reading when the stream has no format or nothing left.
bool QZReadCDX(qzmolistream& ims, QZMolBase& mol, uint32_t flavor);

// The header, the document level and the finishing steps (Kekule form, implicit hydrogens,
// dimension, rings, the y mirror, atom stereo from wedges and CIP labels, double-bond stereo from
// the drawing). False on any failure, a document cut short included, with the messages of the
// reads; mol then keeps what was read so far, unfinished.
bool QZReadCDXDocument(QZCDXInput& in, QZMolBase& mol, uint32_t flavor);

}  // namespace QZChem

#endif
