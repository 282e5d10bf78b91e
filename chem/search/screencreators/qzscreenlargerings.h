// The large-ring routine of the MDL and SMARTS creators: rings of 10 to 30 atoms in the ranges
// 10-12, 13-15, 16-19, 20-24 and 25-30. It reads only the graph and its ring flags, so it serves
// molecules and query molecules alike.
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENLARGERINGS_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENLARGERINGS_H

#include <cstdint>  // for int32_t
#include <vector>   // for std::vector

namespace QZChem {

class QZMolBase;
class QZSubSearchScreen;

// bits[i] for the i-th range when the structure has a ring of one of its sizes (entries past the
// list set nothing). A structure with fewer than ten ring atoms sets none.
void QZScreenSetLargeRingBits(QZSubSearchScreen& screen, const QZMolBase& structure,
                              const std::vector<int32_t>& bits);

}  // namespace QZChem

#endif
