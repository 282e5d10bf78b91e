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

}  // namespace QZChem
