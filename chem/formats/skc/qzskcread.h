// The reader of ISIS sketch files: a whole sketch into one molecule, the atoms and bonds of all
// its fragments with their positions, charges, isotopes, radicals, valences, texts, map indices,
// bond orders and stereo codes, split into reactants and products when one arrow is drawn.
#ifndef QZ_CHEM_FORMATS_SKC_QZSKCREAD_H
#define QZ_CHEM_FORMATS_SKC_QZSKCREAD_H

namespace QZChem {

class QZMolBase;
class qzmolistream;

// Reads the rest of the stream as one sketch into mol (cleared). False for a header that names
// no byte order and for a record that does not fit its object or its length, with one warning
// naming the record, its position and the stream; mol keeps what was read.
bool QZReadSKC(qzmolistream& ims, QZMolBase& mol);

}  // namespace QZChem

#endif
