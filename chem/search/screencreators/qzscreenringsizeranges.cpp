#include "chem/search/screencreators/qzscreenringsizeranges.h"

#include <algorithm>  // for std::min

#include "chem/search/screenbase/qzscreenbits.h"       // for QZChem::QZScreenSetBitIf
#include "chem/search/screencreators/qzscreenrings.h"  // for QZChem::QZScreenHasRingOfSizes

namespace QZChem {

void QZScreenSetRingSizeRangeBits(QZSubSearchScreen& screen, const QZMolBase& mol,
                                  uint32_t systems, const std::vector<uint32_t>& labels,
                                  const std::vector<QZScreenRingSizeRange>& ranges) {
  std::vector<uint32_t> sizes;
  for (const QZScreenRingSizeRange& range : ranges) {
    sizes.clear();
    // No size past the largest ring pattern has a pattern to match; stopping there also keeps the
    // loop finite for a range that ends at UINT32_MAX.
    const uint32_t largest = std::min(range.largest, QZScreenMaxRingSize);
    for (uint32_t size = range.smallest; size <= largest; ++size) sizes.push_back(size);
    QZScreenSetBitIf(screen, static_cast<uint32_t>(range.bit),
                     QZScreenHasRingOfSizes(mol, systems, labels, sizes));
  }
}

}  // namespace QZChem
