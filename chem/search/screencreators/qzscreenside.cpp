// Each count asks the query-side counter when the side has a query and the molecule-side one
// otherwise; the query counters count only what the query's expressions fix.
#include "chem/search/screencreators/qzscreenside.h"

#include "chem/model/qzqmolbase.h"                                // for QZChem::QZQMolBase
#include "chem/search/screencreators/qzscreenringpairs.h"         // for the ring-position pairs
#include "chem/search/screencreators/qzscreenrings.h"             // for the bridged-system tests

namespace QZChem {

QZScreenSide QZScreenSide::Query(const QZQMolBase& query) { return {query, &query}; }

bool QZScreenSide::HasBridgedRingSystem() const {
  return query_ ? QZScreenQueryHasBridgedRingSystem(*query_)
                : QZScreenHasBridgedRingSystem(graph_);
}

bool QZScreenSide::AnyHeteroPair(const QZScreenRingPositionPairs& pairs) const {
  return query_ ? pairs.AnyQueryHeteroPair() : pairs.AnyHeteroPair();
}

bool QZScreenSide::AnyElementPair(const QZScreenRingPositionPairs& pairs, uint32_t first,
                                  uint32_t second) const {
  return query_ ? pairs.AnyQueryElementPair(first, second) : pairs.AnyElementPair(first, second);
}

uint32_t QZScreenSide::RingSystemElementAtomCarriers(
    QZScreenRingSystems& systems, uint32_t k, uint32_t ringElement,
    const std::vector<uint32_t>& substituents) const {
  return query_
             ? QZScreenQueryRingSystemElementAtomCarriers(systems, k, ringElement, substituents)
             : QZScreenRingSystemElementAtomCarriers(systems, k, ringElement, substituents);
}

uint32_t QZScreenSide::RunSetter(const QZScreenSetterBase& setter,
                                 QZSubSearchScreen& screen) const {
  return query_ ? setter.SetQueryBits(screen, *query_) : setter.SetMoleculeBits(screen, graph_);
}

void QZScreenSide::RunSetters(const QZScreenSetterList& setters, QZSubSearchScreen& screen) const {
  for (const auto& setter : setters) RunSetter(*setter, screen);
}

void QZScreenSide::RunGatedSetters(const std::vector<QZScreenGatedSetters>& lists,
                                   QZSubSearchScreen& screen) const {
  for (const QZScreenGatedSetters& list : lists) {
    if (RunSetter(list.gate, screen) != 0) RunSetters(list.setters, screen);
  }
}

}  // namespace QZChem
