// How atom stereo compares a caller's reference atoms with the order an atom derives from its own
// bond list.
#ifndef QZ_CHEM_MODEL_QZNEIGHBOURORDER_H
#define QZ_CHEM_MODEL_QZNEIGHBOURORDER_H

#include <vector>  // for std::vector

namespace QZChem {

class QZAtomBase;

enum class QZPermutationParity { Even, Odd, NoMatch };

// The atom's live neighbours that are not hydrogen, in bond-list order, then its hydrogen
// neighbours in bond-list order.
std::vector<const QZAtomBase*> QZStereoReferenceOrder(const QZAtomBase& atom);

// Compares the first three of refs with the reference order of three or four neighbours; with four,
// the fourth is the remaining neighbour. NoMatch when refs has fewer than three atoms, when one of
// them is not a neighbour or when one repeats.
QZPermutationParity QZCompareWithReferenceOrder(const std::vector<QZAtomBase*>& refs,
                                                const std::vector<const QZAtomBase*>& order);

}  // namespace QZChem

#endif
