// Neighbours of a stereocentre in CIP priority order (a hierarchical digraph ranked sphere by
// sphere by atomic number, then by mass) and tetrahedral stereo from an R/S label code.
#ifndef QZ_CHEM_PERCEPTION_QZCIPRANKING_H
#define QZ_CHEM_PERCEPTION_QZCIPRANKING_H

#include <cstdint>  // for uint32_t
#include <vector>   // for std::vector

namespace QZChem {

class QZAtomBase;
class QZMolBase;

// Label codes 1 and 2 store tetrahedral stereo value Left and Right on the ranked neighbours (an
// implicit hydrogen counts as the last reference). Any other code, or a centre that cannot be
// ranked, gives false and leaves the atom's stereo as it was; otherwise the result of SetStereo.
bool QZSetAtomStereoFromCIP(QZMolBase& mol, QZAtomBase& atom, uint32_t code);

// Replaces neighbours with the atom's bonded neighbours in decreasing priority. Each implicit
// hydrogen that ranks at position 0 or 2 of the full ranked list toggles parity, so that the
// list read with the hydrogen last keeps its handedness. False (with a warning for internal
// failures) when the atom has not 3 or 4 substituents, two of them stay tied over the whole
// digraph, or the digraph would exceed 131072 nodes.
bool QZRankCIPNeighbours(const QZMolBase& mol, const QZAtomBase& atom,
                         std::vector<QZAtomBase*>& neighbours, bool& parity);

}  // namespace QZChem

#endif
