// Bits for rings whose size lies in a range (10-12, 13-15 and so on), shared by the creators'
// large-ring routines. A ring is any cycle of the size, so the outer cycle of fused rings counts.
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENRINGSIZERANGES_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENRINGSIZERANGES_H

#include <cstdint>  // for int32_t, uint32_t
#include <vector>   // for std::vector

namespace QZChem {

class QZMolBase;
class QZSubSearchScreen;

struct QZScreenRingSizeRange {
  int32_t bit;
  uint32_t smallest;  // ring sizes, both ends included
  uint32_t largest;
};

// Each range's bit when QZScreenHasRingOfSizes finds a ring of one of its sizes, given the ring
// systems of QZDetermineRingSystems (labels by atom index, systems their number). Ranges are
// tried in list order; a query molecule is screened by its own graph the same way.
void QZScreenSetRingSizeRangeBits(QZSubSearchScreen& screen, const QZMolBase& mol,
                                  uint32_t systems, const std::vector<uint32_t>& labels,
                                  const std::vector<QZScreenRingSizeRange>& ranges);

}  // namespace QZChem

#endif
