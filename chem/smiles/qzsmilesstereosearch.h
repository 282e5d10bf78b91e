// The stereo-aware canonical ordering search: when classes alone cannot tell specified stereo
// apart, depth-first orderings of each component are enumerated with a bounded number of steps
// and the best one under a fixed comparison becomes the order array.
#ifndef QZ_CHEM_SMILES_QZSMILESSTEREOSEARCH_H
#define QZ_CHEM_SMILES_QZSMILESSTEREOSEARCH_H

namespace QZChem {

class QZSmilesTraversal;

// On success the order array holds the new order, every class has one member whose class index
// is its position, and the ambiguous-stereo marks are cleared. On failure (an enumeration ran out
// of steps before covering its component) the order array is unchanged.
bool QZSmilesStereoOrderSearch(QZSmilesTraversal& traversal);

}  // namespace QZChem

#endif
