// The reference atoms against which the molecule JSON format records the stereo of an atom and
// the cis/trans stereo of a bond, shared by its reader and writer so that a value written reads
// back the same.
#ifndef QZ_CHEM_FORMATS_JSON_QZJSONSTEREOREF_H
#define QZ_CHEM_FORMATS_JSON_QZJSONSTEREOREF_H

#include <vector>  // for std::vector

namespace QZChem {

class QZAtomBase;

// The neighbours of atom by ascending atom index: the order of its tetrahedral stereo value.
std::vector<QZAtomBase*> QZJSONAtomStereoNeighbours(const QZAtomBase& atom);

// The first neighbour of atom other than other, non-hydrogen atoms before hydrogens, then by
// ascending atom index; null when there is none.
QZAtomBase* QZJSONStereoReference(const QZAtomBase& atom, const QZAtomBase& other);

}  // namespace QZChem

#endif
