// The sums stop growing once they reach the generic count: that saves matching, and it keeps the
// unsigned sums from wrapping round.
#include "chem/search/screencreators/qzscreenremainder.h"

#include <cstddef>     // for size_t
#include <functional>  // for std::function
#include <optional>    // for std::optional

#include "chem/model/qzqmolbase.h"                          // for QZChem::QZQMolBase
#include "chem/search/screenbase/qzscreenbits.h"            // for QZChem::QZScreenSetBitIf
#include "chem/search/screencreators/qzscreencollectors.h"  // for QZChem::QZScreenQueryHasUncertainElement
#include "chem/search/screencreators/qzscreenshapeanswers.h"  // for QZScreenAnswerShape
#include "chem/search/screencreators/qzscreenside.h"          // for QZChem::QZScreenSide
#include "chem/search/screencreators/qzscreenstarcounts.h"    // for QZChem::QZScreenStarCounts

namespace QZChem {

namespace {

using Counter = std::function<uint32_t(const QZScreenPatternBase&)>;
// The count of entry i of a row of patterns.
using RowCounter = std::function<uint32_t(size_t)>;

// The counts of entries [begin, end) added up until the sum (starting at start) reaches target.
uint32_t SumUpTo(const RowCounter& count, size_t begin, size_t end, uint32_t start,
                 uint32_t target) {
  uint32_t sum = start;
  for (size_t i = begin; i < end && sum < target; ++i) sum += count(i);
  return sum;
}

// count runs over the row of QZScreenRemainderPatterns: the generic pattern, then the common
// list of commonSize patterns, then the uncommon list of uncommonSize.
void CountedRemainderTest(QZSubSearchScreen& screen, const RowCounter& count, size_t commonSize,
                          size_t uncommonSize, uint32_t uncommonBit, uint32_t rareBit) {
  const uint32_t total = count(0);
  if (total == 0) return;
  const size_t uncommonBegin = 1 + commonSize;
  const uint32_t commonSum = SumUpTo(count, 1, uncommonBegin, 0, total);
  if (commonSum >= total) return;
  QZScreenSetBitIf(screen, uncommonBit, true);
  QZScreenSetBitIf(
      screen, rareBit,
      SumUpTo(count, uncommonBegin, uncommonBegin + uncommonSize, commonSum, total) < total);
}

void CountedRemainderTest(QZSubSearchScreen& screen, const Counter& count,
                          const QZScreenPatternBase& generic, uint32_t uncommonBit,
                          const QZScreenPatternList& common, uint32_t rareBit,
                          const QZScreenPatternList& uncommon) {
  const RowCounter byEntry = [&](size_t i) {
    if (i == 0) return count(generic);
    return count(i <= common.size() ? *common[i - 1] : *uncommon[i - 1 - common.size()]);
  };
  CountedRemainderTest(screen, byEntry, common.size(), uncommon.size(), uncommonBit, rareBit);
}

uint32_t SumUpTo(const QZScreenPatternList& list, const Counter& count, uint32_t target) {
  return SumUpTo([&](size_t i) { return count(*list[i]); }, 0, list.size(), 0, target);
}

// A molecule's counts, each answered by a walk first where the pattern is a bare element graph;
// a query's, the matches certain in every hit.
Counter SideCounter(const QZScreenSide& side) {
  if (const QZQMolBase* query = side.QueryOrNull()) {
    return [query](const QZScreenPatternBase& pattern) { return pattern.CountInQuery(*query); };
  }
  return [&molecule = side.Graph()](const QZScreenPatternBase& pattern) {
    QZScreenAnswerShape(molecule, pattern, QZScreenShapeNeed::Count);
    return pattern.CountInMolecule(molecule);
  };
}

}  // namespace

std::vector<const QZScreenPatternBase*> QZScreenRemainderPatterns(
    const QZScreenPatternBase& generic, const QZScreenPatternList& common,
    const QZScreenPatternList& uncommon) {
  std::vector<const QZScreenPatternBase*> row{&generic};
  for (const auto& pattern : common) row.push_back(pattern.get());
  for (const auto& pattern : uncommon) row.push_back(pattern.get());
  return row;
}

void QZScreenRemainderTest(QZSubSearchScreen& screen, const QZScreenSide& side,
                           const QZScreenPatternBase& generic, uint32_t uncommonBit,
                           const QZScreenPatternList& common, uint32_t rareBit,
                           const QZScreenPatternList& uncommon, const QZScreenStarCounts* stars) {
  if (const std::optional<std::vector<uint32_t>> counts =
          stars && !side.QueryOrNull() ? stars->Count(side.Graph()) : std::nullopt) {
    CountedRemainderTest(
        screen, [&counts](size_t i) { return (*counts)[i]; }, common.size(), uncommon.size(),
        uncommonBit, rareBit);
    return;
  }
  CountedRemainderTest(screen, SideCounter(side), generic, uncommonBit, common, rareBit,
                       uncommon);
}

void QZScreenTotalRemainderTest(QZSubSearchScreen& screen, const QZScreenSide& side, uint32_t bit,
                                uint32_t total, const QZScreenPatternList& list) {
  if (side.QueryOrNull() && QZScreenQueryHasUncertainElement(*side.QueryOrNull())) return;
  QZScreenSetBitIf(screen, bit, SumUpTo(list, SideCounter(side), total) < total);
}

}  // namespace QZChem
