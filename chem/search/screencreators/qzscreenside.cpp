// The side's own members; its counts are defined beside the counters they share code with
// (qzscreenelementcounters.cpp, qzscreenringcounters.cpp, qzscreenfragmentcounters.cpp,
// qzscreenpathtests.cpp).
#include "chem/search/screencreators/qzscreenside.h"

#include "chem/model/qzqmolbase.h"                                // for QZChem::QZQMolBase
#include "chem/search/screencreators/qzscreenrings.h"             // for the bridged-system tests

namespace QZChem {

QZScreenSide QZScreenSide::Query(const QZQMolBase& query) { return {query, &query}; }

bool QZScreenSide::HasBridgedRingSystem() const {
  return query_ ? QZScreenQueryHasBridgedRingSystem(*query_)
                : QZScreenHasBridgedRingSystem(graph_);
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
