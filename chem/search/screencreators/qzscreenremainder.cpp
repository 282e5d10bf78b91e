// The sums stop growing once they reach the generic count: that saves matching, and it keeps the
// unsigned sums from wrapping round.
#include "chem/search/screencreators/qzscreenremainder.h"

#include <functional>  // for std::function

#include "chem/model/qzqmolbase.h"                          // for QZChem::QZQMolBase
#include "chem/search/screenbase/qzscreenbits.h"            // for QZChem::QZScreenSetBitIf
#include "chem/search/screencreators/qzscreencollectors.h"  // for QZChem::QZScreenQueryHasUncertainElement
#include "chem/search/screencreators/qzscreenshapeanswers.h"  // for QZScreenAnswerShape

namespace QZChem {

namespace {

using Counter = std::function<uint32_t(const QZScreenPatternBase&)>;

// The list's counts added up until the sum (starting at start) reaches target.
uint32_t SumUpTo(const QZScreenPatternList& list, const Counter& count, uint32_t start,
                 uint32_t target) {
  uint32_t sum = start;
  for (const auto& pattern : list) {
    if (sum >= target) break;
    sum += count(*pattern);
  }
  return sum;
}

void CountedRemainderTest(QZSubSearchScreen& screen, const Counter& count,
                   const QZScreenPatternBase& generic, uint32_t uncommonBit,
                   const QZScreenPatternList& common, uint32_t rareBit,
                   const QZScreenPatternList& uncommon) {
  const uint32_t total = count(generic);
  if (total == 0) return;
  const uint32_t commonSum = SumUpTo(common, count, 0, total);
  if (commonSum >= total) return;
  QZScreenSetBitIf(screen, uncommonBit, true);
  QZScreenSetBitIf(screen, rareBit, SumUpTo(uncommon, count, commonSum, total) < total);
}

// A molecule's counts, each answered by a walk first where the pattern is a bare element graph.
Counter MoleculeCounter(const QZMolBase& molecule) {
  return [&molecule](const QZScreenPatternBase& pattern) {
    QZScreenAnswerShape(molecule, pattern, QZScreenShapeNeed::Count);
    return pattern.CountInMolecule(molecule);
  };
}

}  // namespace

void QZScreenRemainderTest(QZSubSearchScreen& screen, const QZMolBase& molecule,
                           const QZScreenPatternBase& generic, uint32_t uncommonBit,
                           const QZScreenPatternList& common, uint32_t rareBit,
                           const QZScreenPatternList& uncommon) {
  CountedRemainderTest(screen, MoleculeCounter(molecule), generic, uncommonBit, common, rareBit,
                       uncommon);
}

void QZScreenQueryRemainderTest(QZSubSearchScreen& screen, const QZQMolBase& query,
                                const QZScreenPatternBase& generic, uint32_t uncommonBit,
                                const QZScreenPatternList& common, uint32_t rareBit,
                                const QZScreenPatternList& uncommon) {
  const Counter count = [&query](const QZScreenPatternBase& p) { return p.CountInQuery(query); };
  CountedRemainderTest(screen, count, generic, uncommonBit, common, rareBit, uncommon);
}

void QZScreenTotalRemainderTest(QZSubSearchScreen& screen, const QZMolBase& molecule, uint32_t bit,
                                uint32_t total, const QZScreenPatternList& list) {
  QZScreenSetBitIf(screen, bit, SumUpTo(list, MoleculeCounter(molecule), 0, total) < total);
}

void QZScreenQueryTotalRemainderTest(QZSubSearchScreen& screen, const QZQMolBase& query,
                                     uint32_t bit, uint32_t total, const QZScreenPatternList& list) {
  if (QZScreenQueryHasUncertainElement(query)) return;
  const Counter count = [&query](const QZScreenPatternBase& p) { return p.CountInQuery(query); };
  QZScreenSetBitIf(screen, bit, SumUpTo(list, count, 0, total) < total);
}

}  // namespace QZChem
