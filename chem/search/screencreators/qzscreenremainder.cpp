// The sums stop growing once they reach the generic count: that saves matching, and it keeps the
// unsigned sums from wrapping round.
#include "chem/search/screencreators/qzscreenremainder.h"

#include <cstddef>     // for size_t
#include <functional>  // for std::function

#include "chem/model/qzqmolbase.h"                          // for QZChem::QZQMolBase
#include "chem/search/screenbase/qzscreenbits.h"            // for QZChem::QZScreenSetBitIf
#include "chem/search/screencreators/qzscreencollectors.h"  // for QZChem::QZScreenQueryHasUncertainElement
#include "chem/search/screencreators/qzscreenside.h"          // for QZChem::QZScreenSide

namespace QZChem {

namespace {

using Counter = std::function<uint32_t(const QZScreenPatternBase&)>;

// The list's counts added up until the sum (starting at start) reaches target.
uint32_t SumUpTo(const QZScreenPatternList& list, const Counter& count, uint32_t start,
                 uint32_t target) {
  uint32_t sum = start;
  for (size_t i = 0; i < list.size() && sum < target; ++i) sum += count(*list[i]);
  return sum;
}

// A molecule's counts (answered by a walk where the pattern has a shape); a query's, the matches
// certain in every hit.
Counter SideCounter(const QZScreenSide& side) {
  if (const QZQMolBase* query = side.QueryOrNull()) {
    return [query](const QZScreenPatternBase& pattern) { return pattern.CountInQuery(*query); };
  }
  return [&molecule = side.Graph()](const QZScreenPatternBase& pattern) {
    return pattern.CountInMolecule(molecule);
  };
}

}  // namespace

void QZScreenRemainderTest(QZSubSearchScreen& screen, const QZScreenSide& side,
                           const QZScreenPatternBase& generic, uint32_t uncommonBit,
                           const QZScreenPatternList& common, uint32_t rareBit,
                           const QZScreenPatternList& uncommon) {
  const Counter count = SideCounter(side);
  const uint32_t total = count(generic);
  if (total == 0) return;
  const uint32_t commonSum = SumUpTo(common, count, 0, total);
  if (commonSum >= total) return;
  QZScreenSetBitIf(screen, uncommonBit, true);
  QZScreenSetBitIf(screen, rareBit, SumUpTo(uncommon, count, commonSum, total) < total);
}

void QZScreenTotalRemainderTest(QZSubSearchScreen& screen, const QZScreenSide& side, uint32_t bit,
                                uint32_t total, const QZScreenPatternList& list) {
  if (side.QueryOrNull() && QZScreenQueryHasUncertainElement(*side.QueryOrNull())) return;
  QZScreenSetBitIf(screen, bit, SumUpTo(list, SideCounter(side), 0, total) < total);
}

}  // namespace QZChem
