// The rings of seven, eight and nine atoms of the MDL and SMARTS creators: a ring of the size, one
// with at least one and one with at least two heteroatoms, and for seven atoms an aromatic and a
// saturated one. Both creators keep these eleven slots in a row.
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENMEDIUMRINGS_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENMEDIUMRINGS_H

#include <cstdint>  // for int32_t, uint32_t
#include <vector>   // for std::vector

namespace QZChem {

class QZScreenSide;
class QZSubSearchScreen;

// The bits of the eleven slots in their order: seven atoms (ring, min 1 hetero, min 2 hetero,
// aromatic, saturated), then eight and nine atoms (ring, min 1 hetero, min 2 hetero).
constexpr uint32_t QZScreenMediumRingSlotCount = 11;

// bits holds QZScreenMediumRingSlotCount entries; screenType is the creator's type id, which decides what counts as an aromatic ring. A size the
// structure has no ring of sets none of its bits.
void QZScreenSetMediumRingBits(QZSubSearchScreen& screen, const QZScreenSide& side, int screenType,
                               const std::vector<int32_t>& bits);

}  // namespace QZChem

#endif
