// How a query-side screen count sees through a one-atom query made of recursive SMARTS: over OR
// alternatives a molecule that matches holds one of the patterns, so the count is the smallest
// over them; over AND conjuncts it holds every pattern, so the count is the largest. Any other
// query is counted directly. Recursion follows the nesting of "$(...)", which the SMARTS parser
// bounds.
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENQUERYSCHEME_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENQUERYSCHEME_H

#include <algorithm>  // for std::min, std::max
#include <cstdint>    // for uint32_t
#include <vector>     // for std::vector

#include "chem/model/qzqmolbase.h"                          // for QZChem::QZQMolBase
#include "chem/search/screencreators/qzscreencollectors.h"  // for QZChem::QZScreenCollectOrAlternatives

namespace QZChem {

enum class QZScreenRecursionRule {
  AlternativesAndConjuncts,  // minimum over alternatives, maximum over conjuncts
  AlternativesOnly,          // conjuncts are counted directly
  DirectOnly,                // recursive patterns are never looked into
};

// direct (const QZQMolBase&) -> uint32_t counts one query without looking into its patterns.
template <class Direct>
uint32_t QZScreenQueryCount(const QZQMolBase& query, QZScreenRecursionRule rule,
                            const Direct& direct) {
  if (rule == QZScreenRecursionRule::DirectOnly) return direct(query);
  std::vector<const QZQMolBase*> patterns;
  if (QZScreenCollectOrAlternatives(patterns, query) > 0) {
    uint32_t smallest = UINT32_MAX;
    for (const QZQMolBase* pattern : patterns) {
      smallest = std::min(smallest, QZScreenQueryCount(*pattern, rule, direct));
    }
    return smallest;
  }
  if (rule == QZScreenRecursionRule::AlternativesAndConjuncts &&
      QZScreenCollectAndConjuncts(patterns, query) > 0) {
    uint32_t largest = 0;
    for (const QZQMolBase* pattern : patterns) {
      largest = std::max(largest, QZScreenQueryCount(*pattern, rule, direct));
    }
    return largest;
  }
  return direct(query);
}

// The same for a yes/no feature: over alternatives it holds only when it holds in every one.
template <class Direct>
bool QZScreenQueryHas(const QZQMolBase& query, const Direct& direct) {
  std::vector<const QZQMolBase*> patterns;
  if (QZScreenCollectOrAlternatives(patterns, query) > 0) {
    for (const QZQMolBase* pattern : patterns) {
      if (!QZScreenQueryHas(*pattern, direct)) return false;
    }
    return true;
  }
  return direct(query);
}

}  // namespace QZChem

#endif
